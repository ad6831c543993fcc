/*
 * Checks how the track's turn, path and speed triggers act on a running stage. Each switch is
 * built at run time, given a frame, then fired by a direct OnTriggerEnter call with a made-up
 * toucher, so no test waits for the hero to reach it. The world is then stepped by frames or
 * seconds, and the outcome is read from the director, the slider object, the hero root and the
 * track's hierarchy. The last test leaves the run unstarted and checks which objects the setup
 * components register.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "director/camera_zoommer.h"
#include "director/field_setup.h"
#include "director/line_manager.h"
#include "director/rotate_switch.h"
#include "director/slider_system.h"
#include "director/starter_setup.h"
#include "enemies/track_world.h"
#include "hero/start_manager.h"
#include "platform/camera.h"
#include "platform/time.h"

namespace gl {
namespace {

// Holds only until the first turn: a turn hangs the track under a new pivot, which lengthens its
// path. That is why the fixture looks up track pieces from fieldBlock instead of from the scene
// root.
constexpr std::string_view kTrack = "Field/Mover/Rotater/Track";

float Distance(Vec3 a, Vec3 b) { return glm::distance(a, b); }

// The stage with the run going.
struct TrackTurningTest : ::testing::Test {
  testing::TrackWorld track;
  MainSystem* director = nullptr;
  Transform* heroRoot = nullptr;

  // The run is started by calling GameStart directly instead of by a drag. A failed ASSERT here
  // keeps the test body from running, so the tests use both pointers unchecked.
  void SetUp() override {
    ASSERT_TRUE(track.Start());
    director = &track.director();
    heroRoot = &director->player->transform();
    director->GameStart();
    track.world->RunFrames(2);
  }
  // Found through the track itself, wherever the turns have hung it.
  Transform& TrackPart(std::string_view path) const { return *director->fieldBlock->transform().Find(path); }
  // Makes a new switch on every call, so one test can turn several times. The fields are filled in
  // before the frame that ends the helper, so the component's first frame already sees them;
  // callers may still change fields before firing it.
  RotateSwitch& Corner(bool sign) {
    GameObject& o = GameObject::Create("Corner Switch");
    RotateSwitch& corner = o.AddComponent<RotateSwitch>();
    corner.rotateSign = sign;
    corner.nextBlock = &TrackPart("Corner").gameObject();
    corner.rotater = &testing::TrackWorld::Find("Templates").transform().Find("Holder")->gameObject();
    track.world->RunFrames(1);
    return corner;
  }
  // With both flags false the fork stands for the centre path. The later way points and both spots
  // share x = -6, which is the x the left-path test expects for the hero, the camera, blockLimit
  // and both moved stages.
  LineManager& Fork(bool left, bool right) {
    GameObject& o = GameObject::Create("Fork");
    LineManager& fork = o.AddComponent<LineManager>();
    fork.left = left;
    fork.right = right;
    for (const Vec3 p : {Vec3{-3, 0, -44}, Vec3{-6, 0, -47}, Vec3{-6, 0, -60}}) {
      GameObject& point = GameObject::Create("Way Point");
      point.transform().SetPosition(p);
      fork.wayPoints.push_back(&point.transform());
    }
    // The same block is set whichever way the fork leads. The right and centre tests still expect
    // their own block to stay visible, so this field does not decide which one is kept.
    fork.nextBlock = &TrackPart("Paths/Left");
    GameObject& boss = GameObject::Create("Boss Spot");
    boss.transform().SetPosition({-6, 0, -100});
    fork.myBoss = &boss.transform();
    GameObject& midder = GameObject::Create("Midder Spot");
    midder.transform().SetPosition({-6, 0, -45});
    fork.myMidder = &midder.transform();
    track.world->RunFrames(1);
    return fork;
  }
  // Steering counts as on while the slider's object is active, whether or not anything is being
  // dragged.
  bool steering() const { return director->slider->activeSelf(); }
};

TEST_F(TrackTurningTest, ATurnStopsTheRunSwingsTheTrackAndRestartsRunAndSteeringAfterRotateSpeed) {
  ASSERT_EQ(director->rotateSpeed, 0.5f);
  // The piece after a left corner is laid out to the side; the swing brings it ahead.
  Transform& beyond = TrackPart("Beyond");
  // The pivot stands at (0, 0, -20), so this piece lies 10 units to its side. A quarter turn
  // carries the offset (10, 0, 0) to (0, 0, -10), which puts the piece at (0, 0, -30), the
  // position checked after the turn.
  beyond.SetPosition({10, 0, -20});
  Vec3 hero = heroRoot->position();
  // One unit off the centre line, so that the check at 0.25 s proves the turn brings the hero back
  // to x = 0 rather than finding it there already.
  heroRoot->SetPosition({1, hero.y, hero.z});
  RotateSwitch& corner = Corner(true);

  corner.OnTriggerEnter(testing::TrackWorld::Toucher("Player"));
  EXPECT_TRUE(corner.toucher);
  EXPECT_FALSE(track.running());
  EXPECT_FALSE(steering());
  ASSERT_TRUE(corner.obj);
  EXPECT_EQ(director->obj.get(), corner.obj.get());
  // During the swing the chain is mover, rotater, pivot, track: turning the pivot carries every
  // piece of the track with it.
  EXPECT_EQ(director->fieldBlock->transform().parent(), &corner.obj->transform());
  EXPECT_EQ(corner.obj->transform().parent(), director->fieldRotater.get());
  EXPECT_EQ(director->fieldRotater->parent(), &director->fieldMover->transform());
  EXPECT_EQ(director->fieldRotater->position(), Vec3(0, 0, -20));

  track.world->RunSeconds(0.25);
  EXPECT_EQ(heroRoot->position().x, 0);
  EXPECT_GT(Distance(beyond.position(), {0, 0, -30}), 1);
  // The samples fall at 0.25, 0.45 and 0.55 s around the 0.5 s turn: run and steering must still
  // be off just before its end and back on just after it.
  track.world->RunSeconds(0.2);
  EXPECT_FALSE(track.running());
  EXPECT_FALSE(steering());

  track.world->RunSeconds(0.1);
  EXPECT_TRUE(track.running());
  EXPECT_TRUE(steering());
  EXPECT_TRUE(director->left);
  EXPECT_FALSE(director->right);
  EXPECT_LT(Distance(beyond.position(), {0, 0, -30}), 1e-3f);
  EXPECT_EQ(track.anim().speed, director->animationSpeed);
  // The forward motion goes on at one step a frame.
  const float z = heroRoot->position().z;
  track.world->RunFrames(1);
  EXPECT_NEAR(heroRoot->position().z, z - 0.15f, 1e-4f);

  // A switch fires once.
  corner.OnTriggerEnter(testing::TrackWorld::Toucher("Player"));
  // A second turn would have stopped the run at once, as the first did, so a run still going shows
  // the repeat was ignored.
  EXPECT_TRUE(track.running());
}

TEST_F(TrackTurningTest, TurnsBothWaysSetLeftAndRightAndStraightenTheTrackAgain) {
  Corner(false).OnTriggerEnter(testing::TrackWorld::Toucher("Player"));
  track.world->RunSeconds(1);
  EXPECT_TRUE(director->right);
  EXPECT_FALSE(director->left);
  Corner(true).OnTriggerEnter(testing::TrackWorld::Toucher("Player"));
  track.world->RunSeconds(1);
  EXPECT_TRUE(director->left);
  // The flags add up over the run: a left turn sets left without clearing the right set earlier.
  EXPECT_TRUE(director->right);
  const Quat q = director->fieldBlock->transform().rotation();
  // q and -q are the same rotation, hence the absolute value. The dot product is the cosine of
  // half the angle, so this bound allows about half a degree.
  EXPECT_GT(std::abs(glm::dot(q, kIdentity)), 1 - 1e-5f);
  // Every turn leaves its pivot under the mover.
  EXPECT_EQ(director->fieldMover->transform().childCount(), 3);
  EXPECT_TRUE(track.running());
}

TEST_F(TrackTurningTest, ARunLostDuringATurnStaysStoppedWithoutSteering) {
  Corner(true).OnTriggerEnter(testing::TrackWorld::Toucher("Player"));
  track.world->RunSeconds(0.2);
  // The loss comes 0.2 s into the 0.5 s turn. The turn still finishes, as the left flag shows, but
  // its end must not restart the run or the steering.
  director->GameOver();
  track.world->RunSeconds(1);
  EXPECT_TRUE(director->left);
  EXPECT_FALSE(track.running());
  EXPECT_FALSE(steering());
}

TEST_F(TrackTurningTest, AStraightOnBranchHidesItsBrothersMovesTheBossArenaAndKeepsTheRun) {
  // Slow motion is imitated by hand, with a sensitivity unlike the director's, so the checks below
  // can tell that the switch restores all three values.
  Time::SetTimeScale(0.1f);
  Time::SetFixedDeltaTime(0.002f);
  SliderSystem::inst->swaipeDic = 0.1f;
  RotateSwitch& straight = Corner(true);
  straight.center = true;
  straight.brothers = {&TrackPart("Paths/Left").gameObject(), &TrackPart("Paths/Right").gameObject()};
  straight.myBoss = &TrackPart("Paths/Center");
  // Count is what is still waiting in the pool, so taking objects out lowers it; the drop of two
  // is measured from here.
  const int greens = track.pools()._green.Count();

  straight.OnTriggerEnter(testing::TrackWorld::Toucher("Player"));
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(Time::fixedDeltaTime(), director->baseTime);
  EXPECT_EQ(SliderSystem::inst->swaipeDic, director->swaipeDic);
  EXPECT_FALSE(TrackPart("Paths/Left").gameObject().activeSelf());
  EXPECT_FALSE(TrackPart("Paths/Right").gameObject().activeSelf());
  EXPECT_TRUE(TrackPart("Paths/Center").gameObject().activeSelf());
  EXPECT_EQ(greens - track.pools()._green.Count(), 2);
  EXPECT_EQ(director->bossStage->transform().position(), Vec3(0, 0, -50));
  // No pivot is made on the straight branch, so the track is not re-hung and nothing has to stop.
  EXPECT_FALSE(straight.obj);
  EXPECT_TRUE(track.running());
  EXPECT_TRUE(steering());
}

TEST_F(TrackTurningTest, ALeftPathSwitchWalksTheHeroThroughItsWayPointsInOnePointFourSeconds) {
  heroRoot->SetPosition({0, 0, -40});
  Transform& camera = Camera::main()->transform();
  LineManager& fork = Fork(true, false);

  fork.OnTriggerEnter(testing::TrackWorld::Toucher("Player"));
  EXPECT_FALSE(track.running());
  EXPECT_FALSE(steering());
  EXPECT_EQ(SliderSystem::inst->blockLimit, -6);
  // Hanging the camera under the hero root makes it follow the walk sideways; afterwards it must
  // be back beside the hero root, six units over.
  EXPECT_EQ(camera.parent(), heroRoot);

  // The walk, frame by frame: through both way points onto the new path.
  float nearFirst = 100;
  float nearSecond = 100;
  double elapsed = 0;
  const double start = track.world->time();
  // The walk is over when steering returns. The two-second cap ends the loop if that never
  // happens, and the elapsed check then fails.
  while (!steering() && elapsed < 2) {
    track.world->RunFrames(1);
    elapsed = track.world->time() - start;
    nearFirst = std::min(nearFirst, Distance(heroRoot->position(), fork.wayPoints[0]->position()));
    nearSecond = std::min(nearSecond, Distance(heroRoot->position(), fork.wayPoints[1]->position()));
  }
  // The tolerance is a little more than one frame at 60 frames a second, since the end can only be
  // noticed on a frame.
  EXPECT_NEAR(elapsed, 1.4, 0.02);
  // Distances are sampled once a frame, so this passes only if some frame ends right on the way
  // point; cutting the corner or stepping past it would fail.
  EXPECT_LT(nearFirst, 1e-3f);
  EXPECT_LT(nearSecond, 1e-3f);
  EXPECT_LT(Distance(heroRoot->position(), {-6, 0, -50}), 1e-3f);
  EXPECT_NEAR(camera.position().x, -6, 1e-3f);
  EXPECT_EQ(camera.parent(), heroRoot->parent());
  // Half a turn about y faces the hero down -z, the direction of the run, so no sideways heading
  // is left over from the walk.
  EXPECT_NEAR(track.hero().transform().eulerAngles().y, 180, 1e-2f);
  EXPECT_TRUE(track.running());

  EXPECT_TRUE(TrackPart("Paths/Left").gameObject().activeSelf());
  EXPECT_FALSE(TrackPart("Paths/Center").gameObject().activeSelf());
  EXPECT_FALSE(TrackPart("Paths/Right").gameObject().activeSelf());
  EXPECT_EQ(director->bossStage->transform().position(), Vec3(-6, 0, -100));
  // Four units further down -z than the fork's own spot at z = -45, unlike the boss stage, which
  // lands exactly on its spot.
  EXPECT_EQ(director->midderStage->transform().position(), Vec3(-6, 0, -49));
}

TEST_F(TrackTurningTest, ARightPathSwitchKeepsTheRightBlock) {
  Fork(false, true).OnTriggerEnter(testing::TrackWorld::Toucher("Player"));
  // Long enough for the 1.4 s walk to finish.
  track.world->RunSeconds(1.5);
  EXPECT_FALSE(TrackPart("Paths/Left").gameObject().activeSelf());
  EXPECT_FALSE(TrackPart("Paths/Center").gameObject().activeSelf());
  EXPECT_TRUE(TrackPart("Paths/Right").gameObject().activeSelf());
}

TEST_F(TrackTurningTest, TheCentrePathHidesTheSidesWithoutStoppingOrMovingTheHero) {
  LineManager& fork = Fork(false, false);
  // Kept from before the trigger because the centre path moves the boss stage but must leave this
  // one where it was.
  const Vec3 midder = director->midderStage->transform().position();
  fork.OnTriggerEnter(testing::TrackWorld::Toucher("Player"));
  EXPECT_TRUE(track.running());
  EXPECT_TRUE(steering());
  EXPECT_EQ(heroRoot->position().x, 0);
  EXPECT_FALSE(TrackPart("Paths/Left").gameObject().activeSelf());
  EXPECT_TRUE(TrackPart("Paths/Center").gameObject().activeSelf());
  EXPECT_FALSE(TrackPart("Paths/Right").gameObject().activeSelf());
  EXPECT_EQ(director->bossStage->transform().position(), Vec3(-6, 0, -100));
  EXPECT_EQ(director->midderStage->transform().position(), midder);
}

TEST_F(TrackTurningTest, ASpeedTriggerSetsSpeedRangeAndViewOnce) {
  GameObject& o = GameObject::Create("Speed Trigger");
  CameraZoommer& zoom = o.AddComponent<CameraZoommer>();
  zoom.speed = 2;
  zoom.zoom = 75;
  zoom.limit = 3.5f;
  track.world->RunFrames(1);
  // Only the toucher made for "Player" counts: the speed stays at 1 here, and the trigger is not
  // used up.
  zoom.OnTriggerEnter(testing::TrackWorld::Toucher("Body"));
  EXPECT_EQ(director->scrollSpeed, 1);
  zoom.OnTriggerEnter(testing::TrackWorld::Toucher("Player"));
  EXPECT_EQ(director->scrollSpeed, 2);
  EXPECT_EQ(director->fieldLimit, 3.5f);
  EXPECT_FALSE(o.activeSelf());
  // The trigger's object is already inactive by now, so the view has to reach 75 without it.
  track.world->RunSeconds(1.05);
  EXPECT_EQ(Camera::main()->fieldOfView, 75);
}

TEST(TrackRegistration, TheSetupsHandTheirObjectsOverAtSceneStart) {
  testing::TrackWorld track;
  ASSERT_TRUE(track.Start());
  MainSystem& director = track.director();
  EXPECT_EQ(director.fieldMover.get(), &testing::TrackWorld::At("Field/Mover").gameObject());
  EXPECT_EQ(director.fieldRotater.get(), &testing::TrackWorld::At("Field/Mover/Rotater"));
  EXPECT_EQ(director.fieldBlock.get(), &testing::TrackWorld::At(kTrack).gameObject());
  EXPECT_EQ(director.player.get(), &testing::TrackWorld::Find("Hero"));
  EXPECT_EQ(SliderSystem::inst->player.get(), &testing::TrackWorld::Find("Hero"));
  EXPECT_EQ(director.enemys.get(), &testing::TrackWorld::At(std::string(kTrack) + "/Enemies").gameObject());
  EXPECT_EQ(director.trap.get(), &testing::TrackWorld::At(std::string(kTrack) + "/Traps").gameObject());

  GameObject& start = GameObject::Create("Start Area");
  start.AddComponent<StartManager>();
  GameObject& prompt = GameObject::Create("Prompt");
  prompt.AddComponent<StarterSetup>();
  // The last field setup made is the one the director asks.
  GameObject& other = GameObject::Create("Other Field");
  FieldSetup& later = other.AddComponent<FieldSetup>();
  // The new components register during this frame; the checks below would be too early without it.
  track.world->RunFrames(1);
  EXPECT_EQ(StartManager::inst->canvasText.get(), &prompt);
  EXPECT_EQ(FieldSetup::inst, &later);
}

}  // namespace
}  // namespace gl
