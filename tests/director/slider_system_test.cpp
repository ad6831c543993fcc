#include <gtest/gtest.h>

#include "hero/run_fixture.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/time.h"

namespace gl {
namespace {

// Drags on the steering surface with the scripted pointer, measured on the plane 10 units
// in front of the camera, as the steering measures them. One stage at a time: the game's
// single instances belong to the stage loaded last.
struct Steering {
  testing::RunWorld run;

  Steering() {
    EXPECT_TRUE(run.Start());
    run.world->RunFrames(3);  // the surfaces have been through a physics step
  }
  // The screen point over the world point `dx` to the right of the camera's line and at
  // height y, on the depth-10 plane.
  static Vec2 Screen(float dx, float y) {
    const Camera& camera = *Camera::main();
    const Vec3 c = camera.transform().position();
    const Vec3 s = camera.WorldToScreenPoint({c.x + dx, y, c.z - 10});
    return {s.x, s.y};
  }
  // Presses above the hero and moves the finger by `dx` world units; the frame that hears
  // the move has run when this returns, the pointer is still held.
  void Drag(float dx) {
    PointerDriver::Press(Screen(0, 3));
    run.world->RunFrames(1);
    PointerDriver::MoveTo(Screen(dx, 3));
    run.world->RunFrames(1);
  }
  void Release() {
    PointerDriver::Release();
    run.world->RunFrames(1);
  }
  float HeroX() const { return run.director().player->transform().position().x; }
  int pulses() const { return run.pulses(); }
};

struct SliderSystemTest : ::testing::Test, Steering {};

TEST(SliderSystem, MovesTheHeroByTheFingersDistanceTimesTheSensitivityWithinTheRange) {
  struct Case {
    float dx, fieldLimit, blockLimit, x;
  };
  for (const Case c : {Case{1, 2, 0, 0.75f}, Case{-1, 2, 0, -0.75f}, Case{4, 2, 0, 2}, Case{-4, 2, 0, -2},
                       Case{1, 0, 0, 0}, Case{1, 2, 3, 1}, Case{-1, 2, -3, -1}}) {
    Steering s;
    s.run.director().fieldLimit = c.fieldLimit;
    s.run.steering().blockLimit = c.blockLimit;
    ASSERT_FLOAT_EQ(s.run.steering().swaipeDic, 0.75f);  // handed on by the director
    s.Drag(c.dx);
    s.run.world->RunFrames(1);
    EXPECT_NEAR(s.HeroX(), c.x, 1e-4f) << "drag " << c.dx << " limit " << c.fieldLimit << " centre " << c.blockLimit;
    s.Release();
  }
}

TEST_F(SliderSystemTest, EveryDragCountsFromThePreviousEvent) {
  Drag(1);
  PointerDriver::MoveTo(Screen(0.5f, 3));  // half a unit back
  run.world->RunFrames(2);
  EXPECT_NEAR(HeroX(), 0.75f - 0.375f, 1e-4f);
  // Only the sideways part of the finger's path steers.
  PointerDriver::MoveTo(Screen(0.5f, 5));
  run.world->RunFrames(2);
  EXPECT_NEAR(HeroX(), 0.375f, 1e-4f);
  Release();
}

TEST(SliderSystem, TheFirstDragStartsTheRunAndPlacesTheMinionsAlsoAfterAStartPress) {
  for (const bool pressedStart : {false, true}) {
    Steering s;
    testing::RunWorld& fresh = s.run;
    MainSystem& d = fresh.director();
    GameObject& prompt = testing::RunWorld::Find("Prompt");
    ASSERT_TRUE(prompt.activeSelf());
    const float barX = testing::RunWorld::Find("Options").transform().position().x;
    if (pressedStart) {
      const Vec3 area = Camera::main()->WorldToScreenPoint({0, -3, 3});
      PointerDriver::Press({area.x, area.y});
      fresh.world->RunFrames(1);
      PointerDriver::Release();
      fresh.world->RunFrames(1);
      EXPECT_FALSE(fresh.start().ready());
      EXPECT_FALSE(prompt.activeSelf());
      EXPECT_EQ(d.RunningRoutines("GameController"), 1);
      EXPECT_EQ(d.midderCnt, 0);  // the start press places no minion
      fresh.world->RunSeconds(1.1);  // the option bar has slid away once
    }
    PointerDriver::Press(Steering::Screen(0, 3));
    fresh.world->RunFrames(1);
    PointerDriver::MoveTo(Steering::Screen(1, 3));
    fresh.world->RunFrames(1);
    EXPECT_TRUE(fresh.steering().switching);
    EXPECT_FALSE(prompt.activeSelf());
    EXPECT_EQ(d.RunningRoutines("GameController"), pressedStart ? 2 : 1) << pressedStart;
    EXPECT_EQ(d.midderCnt, 3);  // every minion row of the stage
    EXPECT_EQ(d.first.get(), &testing::RunWorld::Find("Midder Near"));
    EXPECT_EQ(testing::RunWorld::Find("Midder Near").transform().childCount(), 3);
    // Later drags start nothing more.
    PointerDriver::MoveTo(Steering::Screen(1.5f, 3));
    fresh.world->RunFrames(1);
    EXPECT_EQ(d.midderCnt, 3);
    EXPECT_EQ(d.RunningRoutines("GameController"), pressedStart ? 2 : 1);
    PointerDriver::Release();
    fresh.world->RunSeconds(1.1);
    EXPECT_LT(d.player->transform().position().z, -5);  // running, at one step a frame
    EXPECT_NEAR(testing::RunWorld::Find("Options").transform().position().x, barX + (pressedStart ? 1000 : 500), 1e-3f);
  }
}

// The press that starts the run lands on the start area, which then steps aside: the same
// hold goes on to the steering surface, so one continuous swipe starts and steers.
TEST_F(SliderSystemTest, OneSwipeFromTheStartAreaStartsTheRunAndSteers) {
  const Vec3 area = Camera::main()->WorldToScreenPoint({0, -3, 3});
  PointerDriver::Press({area.x, area.y});
  run.world->RunFrames(1);
  EXPECT_FALSE(run.start().ready());  // the start area took the press
  const Vec3 aside = Camera::main()->WorldToScreenPoint({1, -3, 3});
  PointerDriver::MoveTo({aside.x, aside.y});
  run.world->RunFrames(2);
  EXPECT_TRUE(run.steering().switching);  // the drag reached the steering surface
  EXPECT_GT(HeroX(), 0.1f);
  EXPECT_EQ(run.director().RunningRoutines("GameController"), 2);  // started by both, as a press then a drag does
  Release();
}

TEST_F(SliderSystemTest, AfterTheBossArenaEntryDragsNoLongerSteer) {
  run.steering().bossSwitch = true;
  Drag(1);
  run.world->RunFrames(2);
  EXPECT_TRUE(run.steering().switching);  // the first drag still starts the run
  EXPECT_EQ(run.director().RunningRoutines("GameController"), 1);
  EXPECT_EQ(HeroX(), 0);
  Release();
}

TEST_F(SliderSystemTest, SlowMotionDoublesTheSensitivityAndStretchesTheStep) {
  run.gateGroup().OnTriggerEnter(testing::RunWorld::Toucher("Player"));
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f);
  EXPECT_FLOAT_EQ(run.steering().swaipeDic, 1.5f);
  Drag(1);
  // The 0.01 s step lasts 0.1 s of real time, six frames.
  EXPECT_GT(HeroX(), 0);
  EXPECT_LT(HeroX(), 1.5f);
  run.world->RunFrames(6);
  EXPECT_NEAR(HeroX(), 1.5f, 1e-4f);
  Release();
}


// Through the physics world: the hero's body volume meets the items as the run carries it.
// The stage keeps its templates, and so the pooled items, away from the hero's start.
TEST(SliderSystem, SteeringIntoALaneCollectsItsItemOnTheRun) {
  Steering s;
  MainSystem& d = s.run.director();
  PlayerController& hero = s.run.hero();
  s.Drag(0.01f);  // starts the run, barely off the centre line
  s.Release();
  // The first item lies on the centre line 15 units ahead.
  s.run.world->RunSeconds(2);
  EXPECT_EQ(hero.power, 2);
  EXPECT_EQ(s.pulses(), 1);
  // The second lies one unit to the right, 25 units ahead: steer over to it.
  s.Drag(1 / 0.75f);
  s.Release();
  EXPECT_NEAR(s.HeroX(), 1, 0.02f);
  s.run.world->RunSeconds(1.2);
  EXPECT_EQ(hero.power, 4);
  EXPECT_EQ(d.itemCnt, 2);
}

}  // namespace
}  // namespace gl
