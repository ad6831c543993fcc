// The stage catalog: the build list the engine loads from, what a clear leads to, and the
// keys of the player's progress with the one type each is kept as.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "game/game_components.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "stage/progress_keys.h"
#include "stage/stage_catalog.h"

namespace gl {
namespace {

TEST(StageCatalog, EveryStageSitsAtItsOwnBuildIndexAfterTheSplash) {
  const std::vector<std::string> list = StageCatalog::BuildList();
  ASSERT_EQ(list.size(), static_cast<std::size_t>(StageCatalog::kStages) + 1);
  EXPECT_EQ(list[0], "Splash");
  for (int n = 1; n <= StageCatalog::kStages; ++n) EXPECT_EQ(list[static_cast<std::size_t>(n)], StageCatalog::SceneName(n));
  EXPECT_EQ(list.back(), "Stage_55");
}

TEST(StageCatalog, AClearLeadsToTheNextStageAndThePastTheLastOneToTheReplays) {
  struct Case {
    int cleared, next;
  } cases[] = {{1, 2}, {10, 11}, {54, 55}, {55, 11}};
  for (const Case& c : cases) EXPECT_EQ(StageCatalog::NextStage(c.cleared), c.next) << "after " << c.cleared;
  EXPECT_TRUE(StageCatalog::IsStage(StageCatalog::kFirstReplayStage));
  EXPECT_FALSE(StageCatalog::IsStage(StageCatalog::kPastLastStage));
  EXPECT_FALSE(StageCatalog::IsStage(0));
}

TEST(StageCatalog, RegisteringTheGameGivesTheEngineItsBuildList) {
  SceneManager::SetBuildList({"Splash"});
  RegisterGameComponents();
  EXPECT_EQ(SceneManager::BuildList(), StageCatalog::BuildList());
  EXPECT_EQ(SceneManager::BuildIndexOf("Stage_40"), 40);
  EXPECT_EQ(SceneManager::BuildIndexOf("Stage_56"), -1);
}

struct ProgressKeyTest : ::testing::Test {
  std::unique_ptr<World> world = CreateWorld(WorldOptions{.quietLog = true});
};

// A typed key writes its own type: read as any other type, the stored value is absent.
TEST_F(ProgressKeyTest, EachKeyKeepsItsValueAsItsOwnType) {
  ProgressKeys::kStage.Set(7);
  ProgressKeys::kUser.Set(1.0f);
  ProgressKeys::kIdcu.Set("abc");
  EXPECT_EQ(ProgressKeys::kStage.Get(), 7);
  EXPECT_EQ(ProgressKeys::kUser.Get(), 1.0f);
  EXPECT_EQ(ProgressKeys::kIdcu.Get(), "abc");
  EXPECT_EQ(Store::GetFloat("Stage", -1), -1);
  EXPECT_EQ(Store::GetInt("User", -1), -1);
  EXPECT_EQ(Store::GetInt("PREF_IDCU", -1), -1);
  EXPECT_EQ(ProgressKeys::kRe.Get(-3), -3);  // absent: the caller's default
  EXPECT_FALSE(ProgressKeys::kRe.Has());
}

TEST(ProgressKeys, TheTableNamesEachKeyOnceWithTheTypeItsConstantHolds) {
  std::set<std::string> seen;
  for (const ProgressKeys::Row& row : ProgressKeys::All()) {
    EXPECT_TRUE(seen.insert(std::string(row.name)).second) << row.name;
    EXPECT_EQ(ProgressKeys::TypeOf(row.name), row.type) << row.name;
  }
  EXPECT_EQ(ProgressKeys::TypeOf("Stage"), StoredType::Int);
  EXPECT_EQ(ProgressKeys::TypeOf("User"), StoredType::Float);
  EXPECT_EQ(ProgressKeys::TypeOf("PREF_LAST_ACCESS_DATE"), StoredType::String);
  EXPECT_EQ(ProgressKeys::TypeOf("stage"), std::nullopt);  // names are exact
  EXPECT_EQ(ProgressKeys::TypeOf("myOwnKey"), std::nullopt);
}

}  // namespace
}  // namespace gl
