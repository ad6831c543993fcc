/*
 * Takes the director through the life of a stage: scene start, running, stopping, losing,
 * clearing, retrying and moving on. Tests call its methods or start a routine by name, advance the
 * StageWorld by frames or seconds, and read the hero's position, the number of running routines,
 * the Store counters or the active scene. MainSystem::inst changes when a scene is replaced, so
 * after a load the tests read it afresh instead of using the pointer taken in SetUp.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "director/stage_fixture.h"
#include "director/stage_mover.h"
#include "hero/hero_data_system.h"
#include "platform/camera.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "platform/time.h"
#include "platform/tween.h"
#include "support/alloc_counter.h"

namespace gl {
namespace {

// Hands the director a container at its own scene start, as the game's small registration
// components do; it starts after the director.
class LateRegistrar final : public Component {
 public:
  Ref<GameObject> container;
  // Replaces the director's enemy container during scene start. Rows placed before this ran would
  // end up under the old container, which is why the director's first placement has to wait.
  void Start() override { MainSystem::inst->enemys = container; }
};

struct MainSystemTest : ::testing::Test {
  testing::StageWorld stage;
  MainSystem* director = nullptr;

  void SetUp() override {
    ASSERT_TRUE(stage.Load());
    director = MainSystem::inst;
    ASSERT_NE(director, nullptr);
  }
  static GameObject& Find(std::string_view name) { return testing::StageWorld::Find(name); }
  float HeroZ() const { return director->player->transform().position().z; }
  // The hero's advance over one frame once the run is in its stride.
  float StepPerFrame() {
    // Ten frames pass first, so the measured frame is one of steady running and not the start
    // itself.
    stage.world->RunFrames(10);
    const float before = HeroZ();
    stage.world->RunFrames(1);
    // The hero runs toward negative z, so the earlier position minus the later one gives a
    // positive step.
    return before - HeroZ();
  }
};

TEST_F(MainSystemTest, SceneStartWiresTheStageThenPlacesTheFirstRowsAMomentLater) {
  GameObject& late = GameObject::Create("Late Enemies");
  GameObject::Create("Registrar").AddComponent<LateRegistrar>().container = &late;
  // The time scale and point are set to odd values beforehand, so that the checks for 1 prove
  // scene start resets them.
  Time::SetTimeScale(0.3f);
  director->point = 4;
  stage.world->RunFrames(1);

  EXPECT_EQ(MainSystem::inst, director);
  EXPECT_EQ(MainSystem::heroData, HeroDataSystem::inst);
  EXPECT_EQ(director->cameraObj.get(), &Camera::main()->transform());
  EXPECT_FALSE(Application::multiTouchEnabled());
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(director->point, 1.0f);
  EXPECT_EQ(CsvDataManager::inst->RunningRoutines("BooFalse"), 1);
  EXPECT_EQ(CsvDataManager::inst->RunningRoutines("BooTrue"), 1);
  EXPECT_EQ(director->enemyCnt, 0);  // the placement waits for the other registrations

  stage.world->RunSeconds(0.05);
  EXPECT_EQ(director->enemyCnt, 3);
  EXPECT_EQ(director->itemCnt, 2);
  EXPECT_EQ(late.transform().childCount(), 3);  // under the container registered after the director
  // The three placed enemies came out of the pool, which is left with 17.
  EXPECT_EQ(stage.pools()._enemys.Count(), 17);
}

TEST(MainSystemForward, StepsEveryFrameAtTheScrollSpeedHoweverManyRoutinesRun) {
  struct Case {
    float scrollSpeed;
    int starts;
    float step;
  };
  // A scroll speed of 1 moves 0.15 a frame and 2 moves 0.3. A second start adds a routine but must
  // not double the step, so the expected step is the same for one start and two.
  for (const Case c : {Case{1, 1, 0.15f}, Case{1, 2, 0.15f}, Case{2, 1, 0.3f}, Case{2, 2, 0.3f}, Case{0, 1, 0}}) {
    testing::StageWorld fresh;
    ASSERT_TRUE(fresh.Load());
    MainSystem& d = fresh.director();
    fresh.world->RunFrames(1);
    d.scrollSpeed = c.scrollSpeed;
    for (int i = 0; i < c.starts; ++i) d.GameStart();
    fresh.world->RunFrames(10);
    const float heroBefore = d.player->transform().position().z;
    const float cameraBefore = d.cameraObj->position().z;
    fresh.world->RunFrames(1);
    EXPECT_NEAR(heroBefore - d.player->transform().position().z, c.step, 1e-4f)
        << "speed " << c.scrollSpeed << ", starts " << c.starts;
    // The camera has to advance by the same step as the hero, or the distance between them would
    // drift.
    EXPECT_NEAR(cameraBefore - d.cameraObj->position().z, c.step, 1e-4f);
    EXPECT_EQ(d.RunningRoutines("GameController"), c.starts);
  }
}

TEST_F(MainSystemTest, AStartPressThenADragSlideTheOptionBarTwiceAtOneSpeed) {
  stage.world->RunFrames(1);
  const float x = director->optionBar->transform().position().x;
  director->animationSpeed = 1.5f;
  director->GameStart();
  stage.world->RunSeconds(1.1);
  // The second start comes after the first slide has ended, so the two slides add up to the 1000
  // checked below.
  director->GameStart();
  EXPECT_NEAR(StepPerFrame(), 0.15f, 1e-4f);
  stage.world->RunSeconds(1.1);
  EXPECT_NEAR(director->optionBar->transform().position().x, x + 1000, 1e-3f);
  EXPECT_TRUE(director->slider->activeSelf());
  EXPECT_EQ(director->playerAnim->GetFloat("Running"), 1);
  EXPECT_EQ(director->playerAnim->speed, 1.5f);
}

TEST_F(MainSystemTest, RunningFramesMakeNoHeapAllocation) {
  stage.world->RunFrames(1);
  director->GameStart();
  // Started twice on purpose, so the allocation count also covers frames with two GameController
  // routines.
  director->GameStart();
  stage.world->RunSeconds(1.5);  // past the first placement and the option bar's slide
  // Counting begins only here, because loading, placing rows and sliding the bar may allocate; the
  // 60 running frames may not.
  testing::AllocationCounter counter;
  stage.world->RunFrames(60);
  EXPECT_EQ(counter.count(), 0u);
}

TEST_F(MainSystemTest, StopperResumesTheRunAfterItsDelay) {
  stage.world->RunFrames(1);
  director->GameStart();
  stage.world->RunFrames(5);
  director->Stopper(1.4f);
  // The run stops at once, in the call itself; only the restart is delayed.
  EXPECT_EQ(director->RunningRoutines("GameController"), 0);
  const float z = HeroZ();
  // Checked on both sides of the 1.4 s delay: still at 1.3 s, running again at 1.5 s.
  stage.world->RunSeconds(1.3);
  EXPECT_EQ(HeroZ(), z);
  stage.world->RunSeconds(0.2);
  EXPECT_EQ(director->RunningRoutines("GameController"), 1);
  EXPECT_NEAR(StepPerFrame(), 0.15f, 1e-4f);
}

TEST_F(MainSystemTest, ALostStageShowsTheFailureAndAScheduledStartNoLongerMovesTheHero) {
  stage.world->RunFrames(1);
  director->GameStart();
  stage.world->RunFrames(5);
  // Schedules a restart for 1.4 s. The stage is lost at 0.5 s, so the restart falls due while the
  // failure is showing and must not move the hero from the dead point.
  director->Stopper(1.4f);
  stage.world->RunSeconds(0.5);
  director->GameOver();
  EXPECT_FALSE(director->slider->activeSelf());
  EXPECT_TRUE(director->grayback->enabled());
  EXPECT_FALSE(director->expBar->activeSelf());
  EXPECT_TRUE(director->failCanvas->activeSelf());

  stage.world->RunSeconds(1.0);  // the throw to the dead point takes 1 s
  EXPECT_NEAR(glm::distance(director->player->transform().position(), director->deadPoint->position()), 0, 1e-4f);
  stage.world->RunSeconds(1.0);  // past the scheduled start
  EXPECT_EQ(director->RunningRoutines("GameController"), 0);
  EXPECT_NEAR(glm::distance(director->player->transform().position(), director->deadPoint->position()), 0, 1e-4f);
  // A stop requested after the loss must not bring the run back either, even once its short delay
  // is over.
  director->Stopper(0.1f);
  stage.world->RunSeconds(0.5);
  EXPECT_EQ(director->RunningRoutines("GameController"), 0);
}

TEST_F(MainSystemTest, ClearCountsTheStageAndMovesThePaletteOnEveryFifthStage) {
  struct Case {
    int stage;
    int code;
    int codeAfter;
  };
  // The palette code moves on when the stage just cleared is a multiple of five: 5 takes code 2 to
  // 3 and 10 takes 0 to 1, while 6 and 54 leave it alone.
  for (const Case c : {Case{5, 2, 3}, Case{6, 2, 2}, Case{10, 0, 1}, Case{54, 4, 4}}) {
    Store::SetInt("Stage", c.stage);
    Store::SetInt("stageCode", c.code);
    director->StartRoutine("Clear");
    Time::SetTimeScale(0.5f);
    stage.world->RunSeconds(0.2);  // 0.2 s of game time at half speed
    // The counters are written after a wait inside the routine, not when it starts: unchanged at
    // 0.2 s and counted by 0.45 s.
    EXPECT_EQ(Store::GetInt("Stage"), c.stage);
    stage.world->RunSeconds(0.25);
    EXPECT_EQ(Store::GetInt("Stage"), c.stage + 1) << "stage " << c.stage;
    EXPECT_EQ(Store::GetInt("stageCode"), c.codeAfter) << "stage " << c.stage;
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(director->playerAnim->GetFloat("Victory"), 1);
    stage.world->RunSeconds(0.5);
    EXPECT_EQ(director->RunningRoutines("Clear"), 0);
    // Then the interstitial placement: through the time gate, as no retry came before.
    EXPECT_TRUE(director->IsInvoking("CallIS"));
    stage.world->RunSeconds(0.6);
  }
}

// A counter edited up to the largest int stays there: adding one would wrap it negative.
TEST_F(MainSystemTest, ClearHoldsTheCountersAtTheLargestStoredValue) {
  constexpr int kLargest = std::numeric_limits<int32_t>::max();
  struct Case {
    int stage;
    int code;
    int stageAfter;
    int codeAfter;
  };
  // The first case stays at the limit and the second steps up to it; neither stage is a multiple
  // of five, so their codes stay. In the third, stage 5 makes a palette step due, but the code is
  // already at the limit and is held.
  for (const Case c : {Case{kLargest, 2, kLargest, 2}, Case{kLargest - 1, 0, kLargest, 0}, Case{5, kLargest, 6, kLargest}}) {
    SCOPED_TRACE(c.stage);
    Store::SetInt("Stage", c.stage);
    Store::SetInt("stageCode", c.code);
    director->StartRoutine("Clear");
    stage.world->RunSeconds(0.5);
    EXPECT_EQ(Store::GetInt("Stage"), c.stageAfter);
    EXPECT_EQ(Store::GetInt("stageCode"), c.codeAfter);
    stage.world->RunSeconds(1.2);
  }
}

TEST_F(MainSystemTest, RetryReloadsTheStageAndKeepsTheProgress) {
  Store::SetInt("Stage", 4);
  Store::SetInt("stageCode", 2);
  stage.world->RunFrames(1);
  director->GameStart();
  stage.world->RunFrames(3);
  director->Retry();
  // Checked before another frame runs: Retry itself has to end the tweens and the run, so that
  // nothing goes on moving objects of the scene about to be replaced.
  EXPECT_EQ(Tweens::ActiveTweens(), 0);
  EXPECT_EQ(director->RunningRoutines("GameController"), 0);
  stage.world->RunFrames(1);
  // The scene that was standing is loaded again, whatever the stored progress says: Stage is 4
  // here, yet Stage_7 comes back.
  EXPECT_EQ(SceneManager::ActiveScene().name(), "Stage_7");
  ASSERT_NE(MainSystem::inst, nullptr);
  EXPECT_EQ(MainSystem::inst->player->transform().position().z, 0);  // a fresh stage
  EXPECT_EQ(Store::GetInt("Re"), 1);
  EXPECT_EQ(Store::GetInt("Stage"), 4);
  EXPECT_EQ(Store::GetInt("stageCode"), 2);
}

TEST(MainSystemNextLevel, LoadsTheNextStageAndLoopsBackToElevenAfterTheLast) {
  struct Case {
    int level;
    const char* next;
  };
  // Stage 55 is the last and leads back to 11; the others go up by one, including 54 to 55.
  for (const Case c : {Case{10, "Stage_11"}, Case{54, "Stage_55"}, Case{55, "Stage_11"}, Case{7, "Stage_8"}}) {
    testing::StageWorld stage;
    ASSERT_TRUE(stage.Load());
    // Overrides the level of the loaded stage, so the next scene follows from this field and not
    // from the scene's name.
    stage.director().stageLevel = c.level;
    stage.director().NextLevel();
    stage.world->RunFrames(1);
    EXPECT_EQ(SceneManager::ActiveScene().name(), c.next) << "from " << c.level;
    EXPECT_EQ(MainSystem::inst, nullptr);  // the old stage's director is gone with it
  }
}

TEST_F(MainSystemTest, TheGaugeEmptiesOverFiveSeconds) {
  stage.world->RunFrames(1);
  director->CloseEXP();
  // The bar's second child carries the fill image whose amount is drained.
  Image* fill = director->expBar->transform().GetChild(1)->gameObject().GetComponent<Image>();
  stage.world->RunSeconds(2.5);
  EXPECT_GT(fill->fillAmount, 0);
  // Brings the total to 5.1 s, just past the five seconds, when the fill must be exactly 0.
  stage.world->RunSeconds(2.6);
  EXPECT_EQ(fill->fillAmount, 0);
}

TEST_F(MainSystemTest, TheStagePanelShowsThisStageAndLoadsTheOneTypedIn) {
  GameObject& panel = GameObject::Create("Stage Panel");
  Text& typed = GameObject::Create("Typed").AddComponent<Text>();
  Text& shown = GameObject::Create("Shown").AddComponent<Text>();
  StageMover& mover = panel.AddComponent<StageMover>();
  // The panel reads the wanted stage from one text and writes the current one to the other, so the
  // typed text must be set before MoveStage is called.
  mover.text = &typed;
  mover.stage = &shown;
  stage.world->RunFrames(1);
  EXPECT_EQ(shown.text, "7");
  typed.text = "8";
  mover.MoveStage();
  stage.world->RunFrames(1);
  EXPECT_EQ(SceneManager::ActiveScene().name(), "Stage_8");
}

}  // namespace
}  // namespace gl
