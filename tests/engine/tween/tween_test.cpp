/*
 * Tests single tweens by running a World at 60 frames a second and reading the target after a
 * known number of frames. A tween made outside a frame first runs in the next one, reads its start
 * value then, eases towards its end and removes itself when done. The tests also cover what cuts
 * that path short: kills, pauses, a stopped time scale, destroyed objects and a World with no
 * tween engine. Expected values follow from frames / 60 / duration put through the ease, which is
 * OutQuad unless a test sets another.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/world.h"
#include "engine/tween/tween_engine.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/light.h"
#include "platform/log.h"
#include "platform/tween.h"
#include "platform/ui.h"

namespace gl {
namespace {

// The engine is installed into world and t belongs to object, so the members must stay in this
// order.
struct TweenTest : ::testing::Test {
  World world{WorldOptions{.quietLog = true}};
  TweenEngine& engine = InstallTweens(world);
  GameObject& object = GameObject::Create("target");
  Transform& t = object.transform();
};

// Starts a tween from inside a frame, before the tween phase, as a routine would.
class Starter final : public Component {
 public:
  Transform* target = nullptr;
  float to = 0;
  float duration = 0.01f;
  // The wait puts the creation of the tween inside a frame instead of inside StartRoutine. At 0.01
  // s it is shorter than a frame, so the routine goes on in the first frame that runs.
  Routine Once() {
    co_await Wait(0.01);
    Tweens::MoveX(*target, to, duration);
  }
};

// One frame covers 1/60 of the way from 5 to 10. Had the start been read when the tween was made,
// x would be 10/60 instead.
TEST_F(TweenTest, StartValueIsReadAtTheFirstUpdate) {
  Tweens::MoveX(t, 10, 1).SetEase(Ease::Linear);
  t.SetPosition({5, 0, 0});  // moved after the tween was made, before it ran
  world.RunFrames(1);
  EXPECT_NEAR(t.position().x, 5 + 5.0f / 60, 1e-4);
}

TEST_F(TweenTest, TweenStartedInAFrameMovesInThatFrameAndOneStartedByAHandlerWaitsAFrame) {
  auto& starter = GameObject::Create("starter").AddComponent<Starter>();
  starter.target = &t;
  starter.to = 3;
  starter.StartRoutine("Once", starter.Once());
  world.RunFrames(1);
  EXPECT_FLOAT_EQ(t.position().x, 3);  // 0.01 s from a routine ends in its own frame

  GameObject& other = GameObject::Create("other");
  // The handler runs during the tween phase, so the tween it makes is left for the next frame,
  // even though its 0.01 s would fit into this one.
  Tweens::MoveX(t, 4, 0.01f).OnComplete([&] { Tweens::MoveX(other.transform(), 7, 0.01f).SetEase(Ease::Linear); });
  world.RunFrames(1);
  EXPECT_FLOAT_EQ(t.position().x, 4);
  EXPECT_FLOAT_EQ(other.transform().position().x, 0);  // made during the tween phase: not yet run
  other.transform().SetPosition({6, 0, 0});
  world.RunFrames(1);
  EXPECT_FLOAT_EQ(other.transform().position().x, 7);
}

// The curve is 1 - (1 - t)^2: after 15 of 60 frames, 1 - 0.75^2 = 0.4375.
TEST_F(TweenTest, DefaultEaseIsOutQuadratic) {
  Tweens::MoveX(t, 1, 1);
  struct Point {
    int frames;
    float x;
  };
  int ran = 0;
  for (const Point p : {Point{15, 0.4375f}, Point{30, 0.75f}, Point{45, 0.9375f}, Point{60, 1.0f}}) {
    // The table counts frames from the start of the tween, so only the difference to those already
    // run is added.
    world.RunFrames(p.frames - ran);
    ran = p.frames;
    EXPECT_NEAR(t.position().x, p.x, 1e-4) << "after " << p.frames << " frames";
  }
  EXPECT_EQ(Tweens::ActiveTweens(), 0);  // killed itself at the end
}

// Midpoints tell the curves apart, since they all share the same two ends. OutBack is the one
// sampled above 1: it overshoots the end and comes back, so callers can see values outside 0 to 1.
TEST(Ease, CurvesStartAtZeroEndAtOneAndBendAsNamed) {
  struct Case {
    Ease ease;
    float t;
    float value;
  };
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.25f},     {Ease::InQuad, 0.5f, 0.25f},     {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.75f, 0.875f}, {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},   {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::InSine, 0.5f, 0.29289f},
      {Ease::OutSine, 0.5f, 0.70711f},  {Ease::InOutSine, 0.5f, 0.5f},    {Ease::OutBack, 0.8f, 1.04645f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.value, 1e-4) << static_cast<int>(c.ease) << " at " << c.t;
    EXPECT_NEAR(Evaluate(c.ease, 0), 0, 1e-6);
    EXPECT_NEAR(Evaluate(c.ease, 1), 1, 1e-6);
  }
}

TEST_F(TweenTest, CompletionRunsOnceAtTheEndButNotOnKillAll) {
  int done = 0;
  Tweens::MoveX(t, 1, 0.1f).OnComplete([&] { ++done; });
  // The tween lasts six frames, so five must leave the handler uncalled and the sixth must call
  // it.
  world.RunFrames(5);
  EXPECT_EQ(done, 0);
  world.RunFrames(1);
  EXPECT_EQ(done, 1);
  world.RunFrames(10);
  EXPECT_EQ(done, 1);

  int killed = 0;
  Tweens::MoveX(t, 2, 1).OnComplete([&] { ++killed; });
  Tweens::Sequence().AppendInterval(0.1f).OnComplete([&] { ++killed; });
  world.RunFrames(2);
  // The count covers both kinds, here one tween and one sequence. The 120 frames that follow
  // outlast both, so a handler still waiting would show.
  EXPECT_EQ(Tweens::KillAll(), 2);
  world.RunFrames(120);
  EXPECT_EQ(killed, 0);
  EXPECT_EQ(Tweens::ActiveTweens() + Tweens::ActiveSequences(), 0);
}

// A plain kill leaves the value where the last frame put it and drops the handler. A completing
// kill does its work inside the call: no frame has run since MoveY was made, yet y is 2 and the
// handler has been called.
TEST_F(TweenTest, KillCompletingJumpsToTheEndAndRunsTheHandler) {
  int done = 0;
  TweenHandle plain = Tweens::MoveX(t, 5, 1).OnComplete([&] { ++done; });
  world.RunFrames(1);
  const float where = t.position().x;
  plain.Kill();
  EXPECT_FALSE(plain.IsActive());
  world.RunFrames(1);
  EXPECT_EQ(t.position().x, where);
  EXPECT_EQ(done, 0);

  TweenHandle completing = Tweens::MoveY(t, 2, 1).OnComplete([&] { ++done; });
  completing.Kill(true);
  EXPECT_FLOAT_EQ(t.position().y, 2);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, TimeScaleZeroFreezesTweens) {
  Tweens::MoveX(t, 1, 0.5f).SetEase(Ease::Linear);
  world.RunFrames(6);
  const float x = t.position().x;
  world.SetTimeScale(0);
  world.RunFrames(100);
  EXPECT_EQ(t.position().x, x);
  world.SetTimeScale(0.5f);
  world.RunFrames(12);  // 0.1 s of game time
  EXPECT_NEAR(t.position().x, 0.4f, 1e-4);
}

TEST_F(TweenTest, PauseStopsEveryTweenOfThatTargetWhereItIs) {
  GameObject& other = GameObject::Create("other");
  Tweens::MoveX(t, 1, 1);
  Tweens::Scale(t, 3, 1);
  Tweens::MoveX(other.transform(), 1, 1);
  world.RunFrames(10);
  const Vec3 p = t.position();
  const Vec3 s = t.localScale();
  // The count is of tweens, not targets: the move and the scale of t. The move on the other object
  // goes on.
  EXPECT_EQ(Tweens::Pause(t), 2);
  world.RunFrames(10);
  EXPECT_EQ(t.position(), p);
  EXPECT_EQ(t.localScale(), s);
  EXPECT_GT(other.transform().position().x, p.x);
  EXPECT_EQ(Tweens::ActiveTweens(), 3);  // paused tweens stay alive until killed
  EXPECT_EQ(Tweens::Kill(t), 2);
}

TEST_F(TweenTest, DestroyedTargetEndsItsTweensQuietly) {
  int done = 0;
  GameObject& doomed = GameObject::Create("doomed");
  Tweens::Move(doomed.transform(), {1, 1, 1}, 0.5f).OnComplete([&] { ++done; });
  auto& owner = GameObject::Create("owner").AddComponent<Starter>();
  // This tween's target survives. It must end because the component it is linked to goes away with
  // its object.
  Tweens::MoveX(t, 1, 0.5f).SetLink(owner).OnComplete([&] { ++done; });
  Tweens::Scale(doomed.transform(), 2, 0.5f);
  world.RunFrames(2);
  // Pausing first shows that a paused tween is also cleared when its target is destroyed, though
  // it no longer advances.
  Tweens::Pause(doomed.transform());
  GameObject::Destroy(&doomed);
  GameObject::Destroy(&owner.gameObject());
  world.RunFrames(60);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(Tweens::ActiveTweens(), 0);
}

// The object has no parent, so the world and local moves work on the same coordinates. If either
// tween wrote the whole position from its own start, it would undo the other's axis.
TEST_F(TweenTest, AxisMovesLeaveTheOtherAxesToOtherTweens) {
  t.SetPosition({0, 2, 0});
  Tweens::MoveZ(t, -3, 0.5f);
  Tweens::LocalMoveX(t, 4, 0.5f);
  world.RunSeconds(0.5);
  EXPECT_NEAR(t.position().x, 4, 1e-5);
  EXPECT_NEAR(t.position().y, 2, 1e-5);
  EXPECT_NEAR(t.position().z, -3, 1e-5);
}

TEST_F(TweenTest, RotationToEulerAnglesTakesTheShortestWay) {
  t.SetEulerAngles({0, 350, 0});
  Tweens::Rotate(t, {0, 10, 0}, 1).SetEase(Ease::Linear);
  world.RunFrames(30);
  const float yaw = t.eulerAngles().y;
  // Halfway through the 20 degree turn the yaw is about 0, which may be read back as slightly
  // above 0 or slightly below 360. The smaller distance accepts both.
  EXPECT_NEAR(std::min(yaw, 360 - yaw), 0, 0.05f);  // through 0, not through 180
  world.RunFrames(30);
  EXPECT_NEAR(t.eulerAngles().y, 10, 0.01f);
}

// Height is the straight line's share plus the arc. With two jumps, frame 15 is the top of the
// first: 0.25 * 1 + 2 = 2.25. At frame 30 the jumper is between jumps, so only the line's 0.5 is
// left.
TEST(TweenJump, RisesByItsPowerOncePerJumpAndEndsAtTheTarget) {
  struct Case {
    int jumps;
    int frames;  // of 60
    Vec3 expected;
  };
  // from (0, 0, 0) to (4, 1, -8), power 2, linear: y = the end's height share + the arc
  const Case cases[] = {{1, 30, {2, 2.5f, -4}}, {1, 60, {4, 1, -8}}, {2, 15, {1, 2.25f, -2}},
                        {2, 30, {2, 0.5f, -4}}, {2, 45, {3, 2.75f, -6}}};
  for (const Case& c : cases) {
    // A new World for each case puts the jumper back at the origin with no earlier tween running.
    World w{WorldOptions{.quietLog = true}};
    InstallTweens(w);
    Transform& jumper = GameObject::Create("jumper").transform();
    Tweens::Jump(jumper, {4, 1, -8}, 2, c.jumps, 1).SetEase(Ease::Linear);
    w.RunFrames(c.frames);
    const Vec3 p = jumper.position();
    EXPECT_NEAR(p.x, c.expected.x, 1e-4) << c.jumps << " jumps, frame " << c.frames;
    EXPECT_NEAR(p.y, c.expected.y, 1e-4) << c.jumps << " jumps, frame " << c.frames;
    EXPECT_NEAR(p.z, c.expected.z, 1e-4) << c.jumps << " jumps, frame " << c.frames;
  }
}

TEST_F(TweenTest, PresentationValuesReachTheirEnds) {
  GameObject& ui = GameObject::Create("ui");
  Image& image = ui.AddComponent<Image>();
  CanvasGroup& group = ui.AddComponent<CanvasGroup>();
  Light& light = ui.AddComponent<Light>();
  Camera& camera = ui.AddComponent<Camera>();
  image.fillAmount = 0;
  Tweens::FillAmount(image, 1, 0.2f);
  Tweens::ColorTo(image, {1, 0, 0, 0.5f}, 0.2f);
  Tweens::Fade(group, 0, 0.2f);
  Tweens::ColorTo(light, {0, 0, 1, 1}, 0.2f);
  Tweens::FieldOfView(camera, 75, 0.2f);
  world.RunFrames(6);
  // At half the time the default ease is already at 0.75, hence the bound above one half.
  EXPECT_GT(image.fillAmount, 0.5f);
  EXPECT_LT(image.fillAmount, 1.0f);
  world.RunFrames(6);
  EXPECT_FLOAT_EQ(image.fillAmount, 1);
  EXPECT_EQ(image.color, (Color{1, 0, 0, 0.5f}));
  EXPECT_FLOAT_EQ(group.alpha, 0);
  EXPECT_EQ(light.color, (Color{0, 0, 1, 1}));
  EXPECT_FLOAT_EQ(camera.fieldOfView, 75);
  // Fading changes alpha alone, so the red set by the colour tween must still be there at the end.
  Tweens::Fade(image, 0, 0.1f);
  world.RunSeconds(0.1);
  EXPECT_EQ(image.color, (Color{1, 0, 0, 0}));
}

TEST_F(TweenTest, ValueTweenHandsEachStepToItsFunction) {
  // The function passed below captures nothing, so it can reach its results only through variables
  // with static storage.
  static float last = -1;
  static Vec4 seen{0, 0, 0, 0};
  Tweens::Value(object, 10, 20, 0.5f, [](Object&, float v, const Vec4& extra) { last = v, seen = extra; }, {1, 2, 3, 4})
      .SetEase(Ease::Linear);
  world.RunSeconds(0.25);
  EXPECT_NEAR(last, 15, 1e-3);
  world.RunSeconds(0.25);
  EXPECT_FLOAT_EQ(last, 20);
  EXPECT_EQ(seen, (Vec4{1, 2, 3, 4}));
}

// The delay takes frames 1 to 6 and the move frames 7 to 12. At frame 9 half the move is done,
// from 0.5: 0.5 + 0.5 * 0.5 = 0.75.
TEST_F(TweenTest, DelayHoldsTheStartUntilItHasPassed) {
  Tweens::MoveX(t, 1, 0.1f).SetDelay(0.1f).SetEase(Ease::Linear);
  world.RunFrames(3);
  t.SetPosition({0.5f, 0, 0});  // read when the delay ends, not before
  world.RunFrames(3);
  EXPECT_NEAR(t.position().x, 0.5f, 1e-5);
  world.RunFrames(3);
  EXPECT_NEAR(t.position().x, 0.75f, 1e-4);
  world.RunFrames(3);
  EXPECT_FLOAT_EQ(t.position().x, 1);
}

TEST_F(TweenTest, FullPoolsGrowWithAWarning) {
  Log::ClearEntries();
  Tweens::SetCapacity(2, 1);  // below the pools' size: nothing shrinks, nothing warns
  EXPECT_FALSE(Log::Contains("full"));
  const int size = engine.tweenCapacity();
  // The loop makes one tween more than fits, and that last one forces the growth. The count
  // checked below shows that the tweens already running were kept.
  for (int i = 0; i <= size; ++i) Tweens::MoveX(t, 1, 0.1f);
  EXPECT_TRUE(Log::Contains("the tween pool of " + std::to_string(size) + " is full; growing it to " +
                            std::to_string(2 * size)));
  EXPECT_EQ(engine.tweenCapacity(), 2 * size);
  const int sequences = engine.sequenceCapacity();
  for (int i = 0; i <= sequences; ++i) Tweens::Sequence().AppendInterval(0.1f);
  EXPECT_TRUE(Log::Contains("the sequence pool of " + std::to_string(sequences) + " is full"));
  EXPECT_EQ(Tweens::ActiveTweens(), size + 1);
  world.RunSeconds(0.2);
  EXPECT_EQ(Tweens::ActiveTweens() + Tweens::ActiveSequences(), 0);
  EXPECT_FLOAT_EQ(t.position().x, 1);
}

// No engine is installed here. Each call must still return a handle on which further settings can
// be chained, so that game code need not test for the engine first.
TEST(TweensWithoutSystem, CallsLogAnErrorAndReturnInactiveHandles) {
  World world{WorldOptions{.quietLog = true}};
  Transform& t = GameObject::Create("lonely").transform();
  Log::ClearEntries();
  TweenHandle h = Tweens::MoveZ(t, 1, 1).SetEase(Ease::Linear).OnComplete([] {});
  EXPECT_FALSE(h.IsActive());
  EXPECT_TRUE(Log::Contains("Tweens::MoveZ: no tween system is installed"));
  EXPECT_FALSE(Tweens::Sequence().AppendInterval(1).IsActive());
  world.RunFrames(2);
  EXPECT_EQ(t.position().z, 0);
}

}  // namespace
}  // namespace gl
