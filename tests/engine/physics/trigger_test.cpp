#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "platform/tween.h"

namespace gl {
namespace {

// Members are built in the order they are declared, so each box exists before its log is added to
// it. The runner starts 5 units short of the gate, clear of it.
struct TriggerTest : PhysicsTest {
  // A thin gate across the z axis, and a box that runs through it along z.
  GameObject& gate = Box("gate", {0, 0, 0}, {4, 4, 0.1f}, true, "Gate");
  TriggerLog& gateLog = gate.AddComponent<TriggerLog>();
  GameObject& runner = Box("runner", {0, 0, -5}, {1, 1, 1}, false, "Player");
  TriggerLog& runnerLog = runner.AddComponent<TriggerLog>();
};

// PerFrame takes a hundred small moves, Tween lets the engine move the runner for a second, and
// OneFrame jumps the whole way at once.
enum class Mover { PerFrame, Tween, OneFrame };

struct CrossingCase {
  const char* name;
  Mover mover;
};

class TriggerCrossing : public TriggerTest, public ::testing::WithParamInterface<CrossingCase> {};

TEST_P(TriggerCrossing, ReportsOneEnterAndOneExitToBothSides) {
  // The runner has to go through a step at its starting place first: a collider placed before its
  // first step is not swept, and the OneFrame case depends on the sweep.
  world.RunFrames(2);
  switch (GetParam().mover) {
    case Mover::PerFrame:
      for (int i = 0; i < 100; ++i) {
        // i + 1 makes the first move end at -4.9 and the hundredth at 5, the same end point as the
        // other movers have.
        runner.transform().SetPosition({0, 0, -5 + 0.1f * static_cast<float>(i + 1)});
        world.RunFrames(1);
      }
      break;
    case Mover::Tween:
      Tweens::MoveZ(runner.transform(), 5, 1.0f).SetEase(Ease::Linear);
      // The extra 0.2 s lets the one-second tween finish and leaves frames for the last events to
      // arrive.
      world.RunSeconds(1.2);
      break;
    case Mover::OneFrame:
      // Farther than the runner is long, past a gate thinner than a frame's move.
      runner.transform().SetPosition({0, 0, 5});
      world.RunFrames(3);
      break;
  }
  EXPECT_EQ(gateLog.Count(true, "Player"), 1);
  EXPECT_EQ(gateLog.Count(false, "Player"), 1);
  EXPECT_EQ(runnerLog.Count(true, "Gate"), 1);
  EXPECT_EQ(runnerLog.Count(false, "Gate"), 1);
  // Exactly two entries rule out events under any other tag, and make the two index reads below
  // valid.
  ASSERT_EQ(gateLog.entries.size(), 2u);
  EXPECT_TRUE(gateLog.entries[0].enter);
  EXPECT_FALSE(gateLog.entries[1].enter);
}

// The last argument turns each case's name into the test's suffix, so a failure shows as PerFrame,
// Tween or OneFrame and not as a number.
INSTANTIATE_TEST_SUITE_P(Movers, TriggerCrossing,
                         ::testing::Values(CrossingCase{"PerFrame", Mover::PerFrame}, CrossingCase{"Tween", Mover::Tween},
                                           CrossingCase{"OneFrame", Mover::OneFrame}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerTest, EnterAndExitComeOnTheStepAfterTheChange) {
  world.RunFrames(2);
  runner.transform().SetPosition({0, 0, 0});
  EXPECT_TRUE(gateLog.entries.empty());
  // Taken before the frame runs, so the log's frame stamps can be compared with the frame of the
  // move.
  const long moved = Time::frameCount();
  world.RunFrames(1);
  ASSERT_EQ(gateLog.entries.size(), 1u);
  EXPECT_EQ(gateLog.entries[0].frame, moved + 1);
  world.RunFrames(5);
  EXPECT_EQ(gateLog.entries.size(), 1u);  // a lasting overlap reports nothing more

  runner.transform().SetPosition({0, 0, -5});
  world.RunFrames(1);
  ASSERT_EQ(gateLog.entries.size(), 2u);
  EXPECT_FALSE(gateLog.entries[1].enter);
  // One frame for the enter, five of lasting overlap and one after moving back: 1 + 5 + 1 = 7.
  EXPECT_EQ(gateLog.entries[1].frame, moved + 7);
}

TEST_F(TriggerTest, DisabledComponentsHearToo) {
  // Only the log component is switched off; the gate's collider stays on, so the overlap itself
  // still happens.
  gateLog.SetEnabled(false);
  runner.transform().SetPosition({0, 0, 0});
  world.RunFrames(2);
  EXPECT_EQ(gateLog.Count(true, "Player"), 1);
}

TEST_F(TriggerTest, TwoSolidsReportNothing) {
  // With the gate made solid neither box is a trigger, and an overlap without a trigger has nobody
  // to tell.
  gate.GetComponent<BoxCollider>()->SetTrigger(false);
  runner.transform().SetPosition({0, 0, 0});
  world.RunFrames(3);
  EXPECT_TRUE(gateLog.entries.empty());
  EXPECT_TRUE(runnerLog.entries.empty());
}

// The hero's box and sphere share one object, and the part's box belongs to a child under the same
// body. All three are triggers at the same place, so they would report each other if ownership
// were not looked at.
TEST_F(TriggerTest, TriggersOnTheSameObjectOrBodyNeverMeet) {
  GameObject& hero = Box("hero", {10, 0, 0}, {1, 1, 1}, true, "Player");
  auto& log = hero.AddComponent<TriggerLog>();
  GameObject& part = Box("part", {10, 0, 0}, {1, 1, 1}, true, "Body");
  part.transform().SetParent(&hero.transform());
  hero.AddComponent<SphereCollider>().SetTrigger(true);
  Body(hero, 1, true);
  world.RunFrames(3);
  EXPECT_TRUE(log.entries.empty());
}

// The ways a collider can drop out of the simulation without moving away.
enum class Leave { Deactivate, DisableCollider, Destroy };

struct LeaveCase {
  const char* name;
  Leave leave;
};

class TriggerLeaving : public TriggerTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(TriggerLeaving, ColliderLeavingWhileOverlappingSendsNoExit) {
  runner.transform().SetPosition({0, 0, 0});
  world.RunFrames(2);
  // Without a reported enter, the missing exit checked below would prove nothing.
  ASSERT_EQ(gateLog.Count(true, "Player"), 1);
  switch (GetParam().leave) {
    case Leave::Deactivate: runner.SetActive(false); break;
    case Leave::DisableCollider: runner.GetComponent<BoxCollider>()->SetEnabled(false); break;
    case Leave::Destroy: GameObject::Destroy(&runner); break;
  }
  world.RunFrames(3);
  EXPECT_EQ(gateLog.exits(), 0);
  // A destroyed runner takes its log and collider with it, so neither may be read after that case.
  if (GetParam().leave != Leave::Destroy) {
    EXPECT_EQ(runnerLog.exits(), 0);
    // Coming back while still inside is a new enter.
    runner.SetActive(true);
    // Both switches are turned on whichever way the runner left; the one that was not used is
    // already on. The count of 2 below is the first enter plus this one.
    runner.GetComponent<BoxCollider>()->SetEnabled(true);
    world.RunFrames(2);
    EXPECT_EQ(gateLog.Count(true, "Player"), 2);
  }
}

INSTANTIATE_TEST_SUITE_P(Ways, TriggerLeaving,
                         ::testing::Values(LeaveCase{"Deactivate", Leave::Deactivate},
                                           LeaveCase{"DisableCollider", Leave::DisableCollider},
                                           LeaveCase{"Destroy", Leave::Destroy}),
                         [](const auto& info) { return std::string(info.param.name); });

// Deactivates the object it hears about, as a pooled enemy does when it meets the "Out" volume.
class Sweeper final : public Component {
 public:
  // Counts the calls themselves, so the test can tell whether a second sweeper heard of a runner
  // that was already switched off.
  int heard = 0;
  void OnTriggerEnter(Collider& other) override {
    ++heard;
    other.gameObject().SetActive(false);
  }
};

TEST_F(TriggerTest, CallbacksThatDeactivateStopLaterEventsOfThatCollider) {
  // The runner enters two gates in one step; the first to hear of it switches it off.
  GameObject& second = Box("second", {0, 0, 0.3f}, {4, 4, 0.1f}, true, "Gate");
  auto& secondSweeper = second.AddComponent<Sweeper>();
  auto& firstSweeper = gate.AddComponent<Sweeper>();
  // Halfway between the gates at 0 and 0.3, so that the runner overlaps both in the same step.
  runner.transform().SetPosition({0, 0, 0.15f});
  world.RunFrames(2);
  EXPECT_FALSE(runner.activeSelf());
  // The sum leaves open which gate is served first; it only demands that the other one hears
  // nothing.
  EXPECT_EQ(firstSweeper.heard + secondSweeper.heard, 1);
  // The runner may be switched off before its own side of the first pair is told, so none or one
  // enter is right.
  EXPECT_LE(runnerLog.enters(), 1);
  world.RunFrames(2);
  EXPECT_EQ(runnerLog.exits(), 0);
  EXPECT_EQ(gateLog.exits(), 0);
}

// A running crowd: many bodies that each jump past thin triggers in one step, some of them
// long enough to lie along the whole track, and one a lane's own. Every member hears every
// trigger it passed through once, however many of them moved in that step.
TEST_F(TriggerTest, EachOfACrowdJumpingInOneStepHearsWhatItPassedThrough) {
  constexpr int kCrowd = 24;
  constexpr float kLane = 1.5f;
  // Across every lane, thin in z: one behind the middle of the jump, one ahead of it.
  Box("behind", {0, 0, -1.5f}, {80, 8, 0.1f}, true, "Behind");
  Box("ahead", {0, 0, 1.5f}, {80, 8, 0.1f}, true, "Ahead");
  // Thin in y and along the whole stretch of track: crossed halfway up.
  Box("sheet", {0, 0, 0}, {80, 0.1f, 30}, true, "Sheet");
  // Thin in y, from well behind the crowd to a little way into its jump: crossed early on.
  Box("step", {0, -2, -3.25f}, {80, 0.1f, 3.5f}, true, "Step");
  // A small one in the last lane only, where its member passes.
  Box("lane", {kLane * (kCrowd - 1), 1.5f, 1.5f}, {0.1f, 0.1f, 0.1f}, true, "Lane");
  std::vector<TriggerLog*> logs;
  for (int i = 0; i < kCrowd; ++i) {
    GameObject& member = Box("member", {kLane * static_cast<float>(i), -3, -3}, {1, 1, 1}, false, "Member");
    Body(member, 1, true, false);
    logs.push_back(&member.AddComponent<TriggerLog>());
  }
  world.RunFrames(2);
  for (TriggerLog* log : logs) log->transform().SetPosition(log->transform().position() + Vec3{0, 6, 6});
  world.RunFrames(2);
  for (int i = 0; i < kCrowd; ++i) {
    const TriggerLog& log = *logs[static_cast<std::size_t>(i)];
    for (const char* tag : {"Behind", "Ahead", "Sheet", "Step"}) {
      EXPECT_EQ(log.Count(true, tag), 1) << "member " << i << ", " << tag;
      EXPECT_EQ(log.Count(false, tag), 1) << "member " << i << ", " << tag;
    }
    EXPECT_EQ(log.Count(true, "Lane"), i == kCrowd - 1 ? 1 : 0) << "member " << i;
  }
}

// The sensor is a trigger on a child of the stone, so it moves only because the body moves its
// parent.
TEST_F(TriggerTest, TriggerFollowsADynamicBodyOntoTheFloor) {
  GameObject& floor = Floor();
  auto& floorLog = floor.AddComponent<TriggerLog>();
  GameObject& stone = Ball("stone", {5, 3, 5}, 0.5f);
  stone.SetTag("Stone");
  GameObject& sensor = GameObject::Create("sensor");
  sensor.SetTag("Sensor");
  sensor.transform().SetParent(&stone.transform(), false);
  sensor.AddComponent<SphereCollider>().SetTrigger(true);
  // The sensor reaches 0.1 beyond the stone's radius of 0.5, so it still overlaps the floor while
  // the stone rests on it. That is why no exit may come.
  sensor.GetComponent<SphereCollider>()->SetRadius(0.6f);
  auto& sensorLog = sensor.AddComponent<TriggerLog>();
  Body(stone);
  world.RunSeconds(2);
  EXPECT_EQ(sensorLog.Count(true, "Floor"), 1);
  EXPECT_EQ(floorLog.Count(true, "Sensor"), 1);
  EXPECT_EQ(sensorLog.exits(), 0);
}

}  // namespace
}  // namespace gl

namespace gl {
namespace {

// A pooled object is switched on and placed at its layout row in one frame: it jumps there,
// it does not sweep through what lies between its pool spot and the row.
TEST_F(TriggerTest, AColliderSwitchedOnAndPlacedInOneFrameIsNotSwept) {
  struct Case {
    const char* name;
    bool withBody;
  };
  for (const Case c : {Case{"standalone", false}, Case{"kinematic body", true}}) {
    GameObject& pooled = Box(c.name, {0, 0, -5}, {1, 1, 1}, false, "Player");
    // The body is kinematic, so the transform places it, as it does the standalone collider.
    if (c.withBody) Body(pooled, 1, true, false);
    TriggerLog& log = pooled.AddComponent<TriggerLog>();
    // Switched off before any frame has run, so the pooled object has not been through a step when
    // it is activated below.
    pooled.SetActive(false);
    world.RunFrames(2);
    // gateLog is shared by both cases; clearing it makes each count start from zero.
    gateLog.entries.clear();
    pooled.SetActive(true);
    // A straight line from -5 to 5 crosses the gate at 0, so a sweep here would show up as an
    // enter.
    pooled.transform().SetPosition({0, 0, 5});
    world.RunFrames(3);
    EXPECT_EQ(gateLog.Count(true, "Player"), 0) << c.name;
    EXPECT_TRUE(log.entries.empty()) << c.name;
    // Once it has been through a step, a move across the gate is swept again.
    pooled.transform().SetPosition({0, 0, -5});
    world.RunFrames(2);
    EXPECT_EQ(gateLog.Count(true, "Player"), 1) << c.name;
    // Removed, with a frame run after it, so that the next case starts without this box on the far
    // side.
    GameObject::Destroy(&pooled);
    world.RunFrames(1);
  }
}

}  // namespace
}  // namespace gl
