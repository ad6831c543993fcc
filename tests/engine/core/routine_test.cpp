/*
 * Checks routines and delayed calls against game time, using a component that notes the time
 * whenever one of its routines resumes. A routine is started under a name, suspends at its
 * co_await, and goes on while the world runs frames; stopping and counting go by that name. The
 * expected numbers rest on a frame adding 1/60 s of game time at scale 1, and proportionally less
 * at smaller scales.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/world.h"
#include "platform/game_object.h"
#include "platform/time.h"

namespace gl {
namespace {

// Records the game time of each step of its routines.
class Stepper final : public Component {
 public:
  std::vector<double> steps;
  float wait = 0.01f;
  int calls = 0;

  // Has no end of its own, so it runs until it is stopped by name or its object is deactivated.
  Routine Loop() {
    for (;;) {
      co_await Wait(wait);
      steps.push_back(Time::timeAsDouble());
    }
  }
  Routine Once(double seconds) {
    co_await Wait(seconds);
    steps.push_back(Time::timeAsDouble());
  }
  void Ping() { ++calls; }
  // Calls that pass only a string find their target through these names: Invoke("Ping") reaches
  // Ping, and StartRoutine("Loop") gets a fresh routine from the factory each time.
  void Operations(OperationVisitor& v) override {
    v.Operation("Ping", [this] { Ping(); });
    v.RoutineOp("Loop", [this] { return Loop(); });
  }
};

struct RoutineTest : ::testing::Test {
  World world{WorldOptions{.quietLog = true}};
  GameObject& object = GameObject::Create("stepper");
  Stepper& stepper = object.AddComponent<Stepper>();
};

TEST_F(RoutineTest, ShortWaitStepsOncePerFrame) {
  stepper.StartRoutine("Loop", stepper.Loop());
  world.RunFrames(5);
  ASSERT_EQ(stepper.steps.size(), 5u);
  // The 0.01 s wait is shorter than a frame, yet leftover time buys no second step: step 0 falls
  // at 1/60 s, step 4 at 5/60 s.
  for (std::size_t i = 0; i < 5; ++i) EXPECT_NEAR(stepper.steps[i], (i + 1) / 60.0, 1e-9);
}

TEST_F(RoutineTest, TinyWaitNeverEndsInTheSameFrame) {
  world.RunFrames(1);
  stepper.StartRoutine("Once", stepper.Once(0.0));
  EXPECT_TRUE(stepper.steps.empty());
  world.RunFrames(1);
  EXPECT_EQ(stepper.steps.size(), 1u);
}

TEST_F(RoutineTest, WaitEndsAtFirstFrameAfterItsGameTime) {
  struct Case {
    double wait;
    float scale;
    int framesToEnd;
  };
  // A frame adds scale/60 s. At scale 0.1 that is 1/600 s, so 0.01 s takes 6 frames; at scale 0.5
  // it is 1/120 s, so 0.5 s takes 60.
  for (const Case c : {Case{0.05, 1, 3}, Case{1.0, 1, 60}, Case{0.01, 0.1f, 6}, Case{0.5, 0.5f, 60}}) {
    World w{WorldOptions{.quietLog = true}};
    GameObject& o = GameObject::Create();
    auto& s = o.AddComponent<Stepper>();
    w.SetTimeScale(c.scale);
    s.StartRoutine("Once", s.Once(c.wait));
    int frames = 0;
    // The cap turns a routine that never ends into a failed check instead of a hang.
    while (s.steps.empty() && frames < 1000) {
      w.RunFrames(1);
      ++frames;
    }
    EXPECT_EQ(frames, c.framesToEnd) << "wait " << c.wait << " at scale " << c.scale;
  }
}

TEST_F(RoutineTest, TimeScaleZeroFreezesWaits) {
  stepper.StartRoutine("Once", stepper.Once(0.1));
  world.SetTimeScale(0);
  world.RunFrames(100);
  EXPECT_TRUE(stepper.steps.empty());
  world.SetTimeScale(1);
  // The wait of 0.1 s is 6 frames; the seventh leaves room for rounding. None of the frozen frames
  // count towards it.
  world.RunFrames(7);
  EXPECT_EQ(stepper.steps.size(), 1u);
}

TEST_F(RoutineTest, DeactivatingTheObjectEndsItsRoutinesButDisablingDoesNot) {
  stepper.StartRoutine("Loop", stepper.Loop());
  stepper.SetEnabled(false);
  world.RunFrames(2);
  EXPECT_EQ(stepper.steps.size(), 2u);
  // Going off and on with no frame between is enough to end the routine, and reactivation does not
  // revive it.
  object.SetActive(false);
  object.SetActive(true);
  world.RunFrames(3);
  EXPECT_EQ(stepper.steps.size(), 2u);
  EXPECT_EQ(stepper.RunningRoutines("Loop"), 0);
}

TEST_F(RoutineTest, DeactivatingAParentEndsAChildsRoutines) {
  GameObject& parent = GameObject::Create("parent");
  object.transform().SetParent(&parent.transform());
  stepper.StartRoutine("Loop", stepper.Loop());
  world.RunFrames(1);
  parent.SetActive(false);
  world.RunFrames(3);
  EXPECT_EQ(stepper.steps.size(), 1u);
}

TEST_F(RoutineTest, StopByNameEndsEveryInstance) {
  stepper.StartRoutine("Loop");
  stepper.StartRoutine("Loop");
  // This runs the same coroutine under another name, so stopping "Loop" must leave it alone: three
  // steps in the first frame, then one more.
  stepper.StartRoutine("Other", stepper.Loop());
  EXPECT_EQ(stepper.RunningRoutines("Loop"), 2);
  world.RunFrames(1);
  EXPECT_EQ(stepper.steps.size(), 3u);
  stepper.StopRoutine("Loop");
  world.RunFrames(1);
  EXPECT_EQ(stepper.steps.size(), 4u);
  EXPECT_EQ(stepper.RunningRoutines("Loop"), 0);
  EXPECT_EQ(stepper.RunningRoutines("Other"), 1);
}

TEST_F(RoutineTest, RoutineOnInactiveObjectDoesNotStart) {
  object.SetActive(false);
  stepper.StartRoutine("Loop", stepper.Loop());
  // The start was refused, not postponed, so activation brings nothing back.
  object.SetActive(true);
  world.RunFrames(2);
  EXPECT_TRUE(stepper.steps.empty());
}

TEST_F(RoutineTest, DelayedCallRunsByNameInGameTime) {
  stepper.Invoke("Ping", 0.5f);
  world.SetTimeScale(0.5f);
  world.RunSeconds(0.49);
  EXPECT_EQ(stepper.calls, 0);
  EXPECT_TRUE(stepper.IsInvoking("Ping"));
  // RunSeconds counts game time here: 0.49 + 0.02 passes the 0.5 s delay even at half scale.
  world.RunSeconds(0.02);
  EXPECT_EQ(stepper.calls, 1);
  EXPECT_FALSE(stepper.IsInvoking("Ping"));
}

TEST_F(RoutineTest, DelayedCallOfADestroyedComponentNeverRuns) {
  stepper.Invoke("Ping", 0.1f);
  GameObject::Destroy(&object);
  world.RunSeconds(0.5);  // would crash on a dangling owner
  EXPECT_EQ(world.activeScene().objects().size(), 0u);
}

}  // namespace
}  // namespace gl
