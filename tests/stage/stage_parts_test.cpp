// The stage's parts as the subsystems reach them (the first director's, from its waking to its
// end, with a link kept from the start going empty with it) and the steering record.
#include <gtest/gtest.h>

#include "director/main_system.h"
#include "director/slider_system.h"
#include "hero/steering_surface.h"
#include "engine/engine.h"
#include "platform/game_object.h"
#include "stage/run_control.h"
#include "stage/stage.h"
#include "stage/stage_context.h"
#include "stage/stage_effects.h"

namespace gl {
namespace {

struct StagePartsTest : ::testing::Test {
  std::unique_ptr<World> world = CreateWorld(WorldOptions{.quietLog = true});
};

TEST_F(StagePartsTest, TheFirstDirectorsPartsFromItsWakingToItsEnd) {
  EXPECT_EQ(Stage::context(), nullptr);
  EXPECT_FALSE(Stage::Link());

  GameObject& first = GameObject::Create("Director");
  MainSystem& director = first.AddComponent<MainSystem>();
  const StageLink link = Stage::Link();
  EXPECT_EQ(Stage::context(), static_cast<StageContext*>(&director));
  EXPECT_EQ(Stage::run(), static_cast<RunControl*>(&director));
  EXPECT_EQ(Stage::effects(), static_cast<StageEffects*>(&director));
  EXPECT_EQ(Stage::refill(), static_cast<StageRefill*>(&director));
  EXPECT_EQ(link.context(), static_cast<StageContext*>(&director));
  EXPECT_EQ(link.director(), &director);

  // A second director waits: the first one registered wins.
  GameObject& second = GameObject::Create("Second Director");
  second.AddComponent<MainSystem>();
  EXPECT_EQ(Stage::context(), static_cast<StageContext*>(&director));

  // The first one gone, its parts and the link read empty, as its single instance does: the
  // second one had started while the first was the director.
  GameObject::Destroy(&first);
  world->RunFrames(1);
  EXPECT_EQ(MainSystem::inst, nullptr);
  EXPECT_EQ(Stage::context(), nullptr);
  EXPECT_EQ(Stage::run(), nullptr);
  EXPECT_FALSE(link);
  EXPECT_EQ(link.effects(), nullptr);
}

}  // namespace
}  // namespace gl

namespace gl {
namespace {

// The steering record the game's parts change is the first steering surface's, while it lives.
TEST_F(StagePartsTest, TheSteeringRecordIsTheFirstSurfacesWhileItLives) {
  EXPECT_EQ(SteeringSurface::Current(), nullptr);
  GameObject& first = GameObject::Create("Slider");
  SliderSystem& surface = first.AddComponent<SliderSystem>();
  GameObject::Create("Second Slider").AddComponent<SliderSystem>();
  EXPECT_EQ(SteeringSurface::Current(), &surface);

  SteeringSurface::Current()->swaipeDic *= 2;  // as slow motion's gate does
  EXPECT_EQ(surface.swaipeDic, 1.5f);

  GameObject::Destroy(&first);
  world->RunFrames(1);
  EXPECT_EQ(SteeringSurface::Current(), nullptr);
}

}  // namespace
}  // namespace gl
