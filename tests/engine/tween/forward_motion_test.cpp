#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/tween/tween_engine.h"
#include "platform/game_object.h"
#include "platform/tween.h"
#include "engine/tween/busy_scene.h"
#include "support/alloc_counter.h"

namespace gl {
namespace {

// The director's forward routine: each step reads the hero root's and the camera's z and
// tweens them one step on over 0.01 s.
class Forward final : public Component {
 public:
  Transform* hero = nullptr;
  Transform* camera = nullptr;
  float scrollSpeed = 2;
  Routine GameController() {
    for (;;) {
      co_await Wait(0.01);
      const float z = hero->position().z;
      Tweens::MoveZ(*hero, z - 0.15f * scrollSpeed, 0.01f);
      const float cameraZ = camera->position().z;
      Tweens::MoveZ(*camera, cameraZ - 0.15f * scrollSpeed, 0.01f);
    }
  }
};

struct ForwardMotionTest : ::testing::Test {
  World world{WorldOptions{.quietLog = true}};
  TweenEngine& engine = InstallTweens(world);
  Transform& hero = GameObject::Create("hero").transform();
  Transform& camera = GameObject::Create("camera").transform();
  Forward& forward = GameObject::Create("director").AddComponent<Forward>();

  void SetUp() override {
    Tweens::SetCapacity(1000, 50);
    forward.hero = &hero;
    forward.camera = &camera;
    camera.SetPosition({0, 5, 10});
  }
  void StartRun() { forward.StartRoutine("GameController", forward.GameController()); }
  // Runs frames one at a time, checking that each moves hero and camera by exactly `step`.
  void ExpectSteps(int frames, float step) {
    for (int i = 0; i < frames; ++i) {
      const float heroZ = hero.position().z;
      const float cameraZ = camera.position().z;
      world.RunFrames(1);
      ASSERT_NEAR(heroZ - hero.position().z, step, 1e-4) << "frame " << world.frameCount();
      ASSERT_NEAR(cameraZ - camera.position().z, step, 1e-4) << "frame " << world.frameCount();
    }
  }
};

TEST_F(ForwardMotionTest, HeroAdvancesOneStepEveryFrame) {
  StartRun();
  ExpectSteps(30, 0.3f);
  forward.scrollSpeed = 3;  // read at every step
  ExpectSteps(5, 0.45f);
}

TEST_F(ForwardMotionTest, DuplicateRoutinesAddNoSpeed) {
  StartRun();
  ExpectSteps(5, 0.3f);
  StartRun();  // a press on the start area, then the first drag
  StartRun();
  EXPECT_EQ(forward.RunningRoutines("GameController"), 3);
  ExpectSteps(30, 0.3f);
}

TEST_F(ForwardMotionTest, SlowMotionStretchesEachStepTenfold) {
  StartRun();
  world.RunFrames(3);
  world.SetTimeScale(0.1f);
  const float start = hero.position().z;
  world.RunFrames(120);  // 0.2 s of game time: 20 steps, one per 6 frames
  EXPECT_NEAR(start - hero.position().z, 20 * 0.3f, 0.3f);
  EXPECT_LT(Tweens::ActiveTweens(), 3);  // one step's tweens at a time
}

TEST(SteadyFrame, TwoHundredTweensAndFiftyRoutinesMakeNoHeapAllocation) {
  World world{WorldOptions{.quietLog = true}};
  testing::BusyScene scene(world);
  world.RunFrames(30);  // past the sequence's first tween and every first read
  const int running = Tweens::ActiveTweens();
  EXPECT_EQ(running, testing::BusyScene::kEffects);  // and the runners' steps, made and ended in each frame
  const float before = scene.runners[0]->transform().position().z;
  std::size_t allocations = 0;
  {
    testing::AllocationCounter counter;
    world.RunFrames(300);
    allocations = counter.count();
  }
  EXPECT_EQ(allocations, 0u);
  EXPECT_NEAR(before - scene.runners[0]->transform().position().z, 300 * 0.15f, 1e-2);
  EXPECT_EQ(Tweens::ActiveTweens(), running);
}

}  // namespace
}  // namespace gl
