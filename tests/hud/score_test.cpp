/*
 * Checks the running score, the result screen's tally and the star that fills with the result.
 * FinScore counts up to the hero's power, shows the multiplier label, then counts up the final
 * score, all spread over time. The tests therefore set the power and the multiplier first, start
 * the tally and let the world run. Both counters are reached through their static inst pointers,
 * which the started track has filled.
 */
#include <gtest/gtest.h>

#include "enemies/track_world.h"
#include "hud/master_score_system.h"
#include "hud/score_system.h"
#include "hud/star_score.h"
#include "platform/ui.h"

namespace gl {
namespace {

const std::string& Shown(const Ref<Text>& text) { return text->text; }

struct ScoreTest : ::testing::Test {
  testing::TrackWorld track;
  MasterScoreSystem* tally = nullptr;

  void SetUp() override {
    ASSERT_TRUE(track.Start());
    tally = MasterScoreSystem::inst;
    ASSERT_NE(tally, nullptr);
  }
  // Runs the result screen's tally for a hero power and multiplier to its end.
  void Tally(float power, float point) {
    track.hero().power = power;
    track.control().SetPoint(point);
    tally->FinScore();
    // Long enough for both counts and the pauses between them at the small powers used here; the
    // counters climb by a fixed step, so a large power would need more time.
    track.world->RunSeconds(3);
  }
};

TEST_F(ScoreTest, TheRunningScoreCountsDownBelowZeroAndPulsesItsIcon) {
  ScoreSystem& score = *ScoreSystem::inst;
  score.ScoreUp();
  score.ScoreUp();
  EXPECT_EQ(Shown(score.score), "2");
  // The icon is still swollen at 0.03 s and back to its normal size by 0.13 s.
  track.world->RunSeconds(0.03);
  EXPECT_GT(score.image->transform().localScale().x, 1.2f);
  track.world->RunSeconds(0.1);
  EXPECT_EQ(score.image->transform().localScale().x, score.normalSize);
  EXPECT_EQ(score.score->transform().localScale().x, 1);

  // 2 - 5 = -3: the counter is not held at zero.
  score.DelScore(5);
  EXPECT_EQ(score.GetScore(), -3);
  EXPECT_EQ(Shown(score.score), "-3");
  score.ResetScore();
  EXPECT_EQ(Shown(score.score), "0");
}

TEST_F(ScoreTest, ASecondCounterNeitherReplacesTheFirstNorRemovesItself) {
  GameObject& o = GameObject::Create("Second Score");
  o.AddComponent<ScoreSystem>();
  o.AddComponent<MasterScoreSystem>();
  track.world->RunFrames(1);
  EXPECT_EQ(ScoreSystem::inst, track.Find("Score").GetComponent<ScoreSystem>());
  EXPECT_EQ(MasterScoreSystem::inst, tally);
  EXPECT_NE(o.GetComponent<ScoreSystem>(), nullptr);
}

TEST(ScoreMath, CountsPowerThenShowsTheMultiplierThenCountsTheFinalScore) {
  struct Case {
    float power;
    float point;
    int base;
    int final;
    const char* label;
  };
  // Counting goes in twos and may overshoot: power 7 ends at 8. The final score multiplies that
  // counted base, not the power, so 7 with x2 gives 8 x 2 = 16 rather than 14. It overshoots in
  // the same way: 6 x 1.5 = 9 ends at 10.
  for (const Case c : {Case{7, 1.5f, 8, 12, "x1.5"}, Case{6, 1.5f, 6, 10, "x1.5"}, Case{7, 2, 8, 16, "x2"},
                       Case{7, 0, 8, 0, "x0"}, Case{0, 3, 0, 0, "x3"}}) {
    // Each case needs a fresh world because a second tally would add to the first one's counters.
    testing::TrackWorld fresh;
    ASSERT_TRUE(fresh.Start());
    MasterScoreSystem& result = *MasterScoreSystem::inst;
    fresh.hero().power = c.power;
    fresh.control().SetPoint(c.point);
    result.FinScore();
    fresh.world->RunSeconds(3);
    EXPECT_EQ(result.GetScore(), c.base) << c.power << " x " << c.point;
    EXPECT_EQ(Shown(result.score), std::to_string(c.base)) << c.power << " x " << c.point;
    EXPECT_EQ(result.GetFinalScore(), c.final) << c.power << " x " << c.point;
    EXPECT_EQ(Shown(result.bae), c.label) << c.power << " x " << c.point;
    EXPECT_TRUE(result.bae->gameObject().activeSelf());
  }
}

TEST_F(ScoreTest, TheCountersClimbTwoAFrameAndTheLabelFollowsTheLastPassByAThirdOfASecond) {
  track.hero().power = 7;
  track.control().SetPoint(1);
  tally->FinScore();
  // The first pass runs inside FinScore itself, before any frame, which is why the loop starts at
  // frame 2.
  EXPECT_EQ(tally->GetScore(), 2);
  for (int frame = 2; frame <= 4; ++frame) {
    track.world->RunFrames(1);
    EXPECT_EQ(tally->GetScore(), 2 * frame);
  }
  track.world->RunFrames(5);
  // The fourth pass reached 8, past the power of 7, so the count stays there.
  EXPECT_EQ(tally->GetScore(), 8);
  EXPECT_FALSE(tally->bae->gameObject().activeSelf());
  track.world->RunSeconds(0.3);
  EXPECT_TRUE(tally->bae->gameObject().activeSelf());
  EXPECT_EQ(tally->GetFinalScore(), 0);
  track.world->RunSeconds(0.35);
  EXPECT_EQ(tally->GetFinalScore(), 8);
}

TEST_F(ScoreTest, WithNoPowerTheLabelShowsAThirdOfASecondAfterTheTallyStarts) {
  track.hero().power = 0;
  tally->FinScore();
  // With no power there is nothing to count, so the wait for the label begins at once and ends
  // between 0.28 and 0.32 s.
  track.world->RunSeconds(0.28);
  EXPECT_FALSE(tally->bae->gameObject().activeSelf());
  track.world->RunSeconds(0.04);
  EXPECT_TRUE(tally->bae->gameObject().activeSelf());
}

TEST_F(ScoreTest, ASecondTallyAddsOnTopOfTheCounters) {
  Tally(4, 1);
  Tally(4, 1);
  EXPECT_EQ(tally->GetScore(), 8);
  // The second tally multiplies the whole base of 8, not just its own 4, and adds that to the
  // first final score of 4.
  EXPECT_EQ(tally->GetFinalScore(), 4 + 8);
}

TEST(MultiplierLabel, WritesTheGeneralFormatWithTheGivenSeparator) {
  EXPECT_EQ(MasterScoreSystem::MultiplierLabel(2, '.'), "x2");
  EXPECT_EQ(MasterScoreSystem::MultiplierLabel(1.5f, '.'), "x1.5");
  EXPECT_EQ(MasterScoreSystem::MultiplierLabel(1.5f, ','), "x1,5");
  // A third is cut to seven significant digits.
  EXPECT_EQ(MasterScoreSystem::MultiplierLabel(1.0f / 3, '.'), "x0.3333333");
}

TEST_F(ScoreTest, TheStarFillsInProportionToPowerTimesMultiplierUpToFull) {
  struct Case {
    float power;
    float point;
    float fill;
  };
  // 100 x 1 gives 0.33, so 200 x 2 would give 1.32 and is held at 1.
  for (const Case c : {Case{200, 2, 1}, Case{100, 1, 0.33f}, Case{400, 3, 1}, Case{0, 5, 0}}) {
    track.hero().power = c.power;
    track.control().SetPoint(c.point);
    GameObject& o = GameObject::Create("Star");
    Image& image = o.AddComponent<Image>();
    image.fillAmount = 0;
    StarScore& star = o.AddComponent<StarScore>();
    star.star = &image;
    track.world->RunFrames(1);
    EXPECT_NEAR(star.target(), c.fill, 1e-6f) << c.power << " x " << c.point;
    // The fill is short of its target at about 2.45 s and there at about 2.55 s, whatever the
    // target is. A target of 0 can't be undercut, so it skips the first check.
    track.world->RunSeconds(2.45);
    if (c.fill > 0) {
      EXPECT_LT(image.fillAmount, c.fill);
    }
    track.world->RunSeconds(0.1);
    EXPECT_NEAR(image.fillAmount, c.fill, 1e-6f) << c.power << " x " << c.point;
  }
}

}  // namespace
}  // namespace gl
