// Every test program runs with the game's build list, as the game itself does once it has
// registered its components: engine tests load their fixture scenes under the same names.
#include <gtest/gtest.h>

#include "platform/scene.h"
#include "stage/stage_catalog.h"

namespace gl::testing {
namespace {

class GameBuildList final : public ::testing::Environment {
 public:
  void SetUp() override { SceneManager::SetBuildList(StageCatalog::BuildList()); }
};

[[maybe_unused]] ::testing::Environment* const kGameBuildList = ::testing::AddGlobalTestEnvironment(new GameBuildList);

}  // namespace
}  // namespace gl::testing
