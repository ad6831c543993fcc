// What the HUD tells a player, shot in a real window on the real generated stages and checked
// by the frame's pixels and by its texts (play --screen-text): the hero's power over the hero,
// following a pickup; the failure card coming in only after the hero's fall, with how far the
// run got and what beat the hero; fever's banner; the shade behind the cards reaching every
// edge of screens of other shapes; the player's own stage count on the start screen; and the
// developer's test panel saying what it did, and opening on the stage asked for; and on a
// tall screen the top bar at the screen's top edge.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "viewer/run_command.h"
#include "viewer/shot.h"

namespace gl {
namespace {

using test::Like;
using test::Rgb;
using test::Shot;

// One line of --screen-text: what it is ("hero", "label", "text"), where, how opaque, what.
struct Said {
  std::string kind;
  float x = 0, y = 0, alpha = 1;
  std::string text;
};

struct Frame {
  Shot shot;
  std::vector<Said> said;

  std::optional<Said> Find(const std::string& kind, const std::string& text) const {
    for (const Said& s : said)
      if (s.kind == kind && s.text == text) return s;
    return std::nullopt;
  }
  std::optional<Said> Hero() const {
    for (const Said& s : said)
      if (s.kind == "hero") return s;
    return std::nullopt;
  }
};

struct Outing {
  std::string flags;
  std::string window = "450x800";
  int storedStage = 0;  // written to the store before the run when set
};

// Plays to `at` seconds of game time and reads the frame back; empty when no display.
std::optional<Frame> Play(const std::string& name, const Outing& run, double at) {
  const auto display = test::DisplayPrefix();
  if (!display) return std::nullopt;
  const auto scratch = test::Scratch("feel-" + name);
  const std::string data = (scratch / "data").string();
  const std::string bin = "env GAUNTLANE_ASSETS='" GAUNTLANE_SOURCE_DIR "/assets' '" GAUNTLANE_BINARY "'";
  if (run.storedStage > 0) {
    test::RunCommand(bin + " store set User 1 --type float --data-dir '" + data + "'", scratch);
    test::RunCommand(bin + " store set Stage " + std::to_string(run.storedStage) + " --type int --data-dir '" + data + "'",
                     scratch);
  }
  const auto png = scratch / "shot.png", text = scratch / "shot.txt";
  char time[32];
  std::snprintf(time, sizeof time, "%g", at);
  const test::CommandResult r = test::RunCommand(*display + bin + " play --data-dir '" + data + "' --window " + run.window +
                                                     " " + run.flags + " --screenshot '" + png.string() +
                                                     "' --screen-text '" + text.string() + "' --at " + time,
                                                 scratch);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  Frame f;
  EXPECT_TRUE(f.shot.Load(png)) << "no PNG at " << png;
  std::ifstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    Said s;
    words >> s.kind;
    if (s.kind != "scene") words >> s.x >> s.y;
    if (s.kind != "hero" && s.kind != "scene") words >> s.alpha;
    std::getline(words >> std::ws, s.text);
    f.said.push_back(s);
  }
  return f;
}

#define PLAY_OR_SKIP(var, name, run, at)                                                                   \
  const std::optional<Frame> var##_ = Play(name, run, at);                                                 \
  if (!var##_) GTEST_SKIP() << "no DISPLAY and no xvfb-run (Debian package xvfb): the window cannot open here"; \
  const Frame& var = *var##_

// The hero's number: the all-digit world label standing nearest over the hero's feet.
std::optional<Said> HeroNumber(const Frame& f) {
  const std::optional<Said> hero = f.Hero();
  if (!hero) return std::nullopt;
  std::optional<Said> best;
  for (const Said& s : f.said) {
    if (s.kind != "label" || s.text.empty() || s.text.find_first_not_of("0123456789") != std::string::npos) continue;
    const float above = s.y - hero->y, aside = std::fabs(s.x - hero->x);
    if (above < 20 || above > 260 || aside > 60 || s.alpha < 0.9f) continue;
    if (!best || above < best->y - hero->y) best = s;
  }
  return best;
}

TEST(GameFeelScreens, TheHerosPowerFloatsOverItAndChangesWithAPickup) {
  PLAY_OR_SKIP(before, "power-before", Outing{"--stage 1 --autoplay"}, 0.8);
  PLAY_OR_SKIP(after, "power-after", Outing{"--stage 1 --autoplay"}, 3.6);
  const std::optional<Said> a = HeroNumber(before), b = HeroNumber(after);
  ASSERT_TRUE(a) << "no number over the hero at 0.8 s";
  ASSERT_TRUE(b) << "no number over the hero at 3.6 s";
  EXPECT_NE(a->text, b->text) << "the number did not follow the pickups";
  // Drawn where it stands: white digits on the badge's dark face.
  const Vec2 at{b->x, b->y};
  EXPECT_GE(after.shot.CountScreen(at - Vec2(22, 12), at + Vec2(22, 12), test::Light), 15);
  EXPECT_GE(after.shot.CountScreen(at - Vec2(22, 12), at + Vec2(22, 12), test::Dark), 60);
}

// Stage 2 with one early tap: the hero runs unarmed into a red enemy at about 8 s.
const Outing kLoss{"--stage 2 --tap 540,500@0.5"};

TEST(GameFeelScreens, TheFailureCardComesInOnlyAfterTheFallAndSaysHowFarTheRunGot) {
  PLAY_OR_SKIP(falling, "fail-falling", kLoss, 8.6);
  PLAY_OR_SKIP(card, "fail-card", kLoss, 9.9);
  // The failure screen is up (the game put it up at the hit), its card not yet in.
  const std::optional<Said> early = falling.Find("text", "Failed");
  ASSERT_TRUE(early) << "the failure screen is not up at 8.6 s";
  EXPECT_LE(early->alpha, 0.05f);
  EXPECT_EQ(falling.shot.Count({540, 1300}, {300, 70}, Like(255, 89, 77, 40)), 0) << "the title shows during the fall";

  const std::optional<Said> title = card.Find("text", "Failed");
  ASSERT_TRUE(title);
  EXPECT_GE(title->alpha, 0.95f);
  EXPECT_GE(card.shot.Count({540, 1300}, {300, 70}, Like(255, 89, 77, 40)), 300);
  std::optional<Said> reached, cause;
  for (const Said& s : card.said) {
    if (s.kind == "text" && s.text.find("% of the way to the boss") != std::string::npos) reached = s;
    if (s.kind == "text" && s.text.rfind("Beaten by", 0) == 0) cause = s;
  }
  ASSERT_TRUE(reached) << "no progress on the card";
  const int percent = std::stoi(reached->text);
  EXPECT_GT(percent, 5);
  EXPECT_LT(percent, 95);
  ASSERT_TRUE(cause) << "nothing says what beat the hero";
  EXPECT_EQ(cause->text, "Beaten by a red enemy|Take a weapon at the gates first");
  // The bar's fill reaches as far as the percentage says, and no farther.
  const float left = 540 - 320, right = 540 + 320, edge = left + (right - left) * static_cast<float>(percent) / 100;
  EXPECT_GE(card.shot.Count({(left + edge) / 2, 1150}, {(edge - left) / 2 - 8, 10}, Like(115, 217, 255, 30)), 200);
  EXPECT_EQ(card.shot.Count({(edge + right) / 2, 1150}, {(right - edge) / 2 - 12, 10}, Like(115, 217, 255, 30)), 0);
}

TEST(GameFeelScreens, FeverStartsWithItsBanner) {
  PLAY_OR_SKIP(fever, "fever", (Outing{"--stage 40 --autoplay", "450x800", 40}), 34.2);
  const std::optional<Said> banner = fever.Find("text", "FEVER!");
  ASSERT_TRUE(banner) << "no fever banner";
  EXPECT_GE(banner->alpha, 0.9f);
  EXPECT_GE(fever.shot.Count({540, 360}, {380, 75}, Like(255, 224, 77, 40)), 400);
  // Its timer, the level gauge, stands inside the frame.
  const std::optional<Said> timer = fever.Find("text", "FEVER");
  ASSERT_TRUE(timer);
  EXPECT_GT(timer->x, 0);
  // The gauge's icon turns into a flame, drawn as a picture: not a box of its tint's one colour.
  const Vec2 icon{52, 1715}, half{40, 40};
  const int box = fever.shot.Count(icon, half, [](Rgb) { return true; });
  EXPECT_LT(fever.shot.Count(icon, half, Like(255, 217, 64, 24)), box / 3) << "the fever icon is a flat square";
  EXPECT_GE(fever.shot.Count(icon, half, [](Rgb c) { return c.r > 200 && c.g < 150 && c.b < 60; }), box / 20)
      << "no orange flame in the fever icon";
}

// The shade behind the failure card darkens the margins beyond the canvas too.
class ShadeOnEveryShape : public ::testing::TestWithParam<const char*> {};

TEST_P(ShadeOnEveryShape, ReachesTheScreensEdges) {
  const std::string window = GetParam();
  PLAY_OR_SKIP(running, "shade-run-" + window, (Outing{kLoss.flags, window}), 7.0);
  PLAY_OR_SKIP(lost, "shade-lost-" + window, (Outing{kLoss.flags, window}), 9.9);
  const Shot& a = running.shot;
  const Shot& b = lost.shot;
  // The margins: left and right of a wide screen, top and bottom of a tall one.
  const bool wide = a.width * 1920 > a.height * 1080;
  std::vector<std::pair<Vec2, Vec2>> strips;
  if (wide) {
    strips = {{{0, 0}, {12, static_cast<float>(a.height)}},
              {{static_cast<float>(a.width - 12), 0}, {static_cast<float>(a.width), static_cast<float>(a.height)}}};
  } else {
    strips = {{{0, 0}, {static_cast<float>(a.width), 12}},
              {{0, static_cast<float>(a.height - 12)}, {static_cast<float>(a.width), static_cast<float>(a.height)}}};
  }
  for (const auto& [lo, hi] : strips) {
    const float before = a.Brightness(lo, hi), after = b.Brightness(lo, hi);
    EXPECT_GT(before, 60) << window << ": the margin is dark before the loss";
    EXPECT_LT(after, before * 0.6f) << window << ": the shade stops short of the edge at " << lo.x << "," << lo.y;
  }
}

INSTANTIATE_TEST_SUITE_P(RealStages, ShadeOnEveryShape, ::testing::Values("600x800", "450x975"),
                         [](const auto& info) { return std::string(info.param[0] == '6' ? "ThreeByFour" : "NineByNineteen"); });

TEST(GameFeelScreens, OnATallScreenTheTopBarStaysAtTheTopEdge) {
  // At 9:19.5 the canvas has 88 pixels to spare above it (450 x 975): the coins, the run's
  // progress and the gauges use them rather than floating over the track.
  PLAY_OR_SKIP(tall, "tall-top-bar", (Outing{"--stage 1 --autoplay", "450x975"}), 6);
  const std::optional<Said> goal = tall.Find("text", "BOSS");
  ASSERT_TRUE(goal) << "no progress bar";
  EXPECT_GT(goal->y, 975 - 50) << "the progress bar floats below the top edge";
  // The coin's lit gold stands in the top corner.
  EXPECT_GE(tall.shot.CountScreen({0, 975 - 70}, {70, 975}, Like(250, 205, 70, 30)), 60) << "no coin at the top edge";
}

TEST(GameFeelScreens, ABurstLightsTheHerosSpotAndNeverWashesOutTheTrack) {
  // Stage 1: the new form arriving after the gate (its larger burst), and Thor's finisher in
  // the arena, a stream of strikes round the hero. Near white over a fifth of the screen's
  // lower half is the track washed out; the lightning's own bolts stay well under it.
  const struct {
    const char* name;
    double at;
    int most;  // near-white pixels in the lower half, of 180000
  } cases[] = {{"form-arrives", 9.8, 18000}, {"finisher", 23.2, 27000}};
  const auto nearWhite = [](Rgb c) { return c.r > 215 && c.g > 215 && c.b > 215; };
  for (const auto& c : cases) {
    PLAY_OR_SKIP(f, c.name, Outing{"--autoplay"}, c.at);
    EXPECT_LE(f.shot.CountScreen({0, 0}, {450, 400}, nearWhite), c.most) << c.name << ": the lower screen is washed white";
  }
}

TEST(GameFeelScreens, AGateNameStaysOutFromUnderTheCrossPromotionButton) {
  // Stage 3 on a tall phone (450 x 975): as its gates come near, "Cowboy" is lifted above
  // "Muscle" and rises toward the top right corner, where the cross-promotion button and
  // its caption stand.
  PLAY_OR_SKIP(f, "promo-clear", (Outing{"--autoplay", "450x975", 3}), 7.5);
  const std::optional<Said> caption = f.Find("text", "More games");
  ASSERT_TRUE(caption) << "no cross-promotion button";
  ASSERT_TRUE(f.Find("label", "Cowboy")) << "no Cowboy gate in view";
  const auto gateName = Like(255, 235, 102, 30);
  // The button and its caption (about 80 x 14 pixels at this size), and a few pixels round
  // them: no letters of a gate's name.
  const Vec2 lo{caption->x - 48, caption->y - 12}, hi{450, caption->y + 85};
  EXPECT_EQ(f.shot.CountScreen(lo, hi, gateName), 0) << "a gate's name reaches under the button";
  // The name is still drawn, beside it.
  EXPECT_GE(f.shot.CountScreen({200, 975 - 230}, {lo.x, 975 - 150}, gateName), 100) << "the Cowboy gate's name is gone";
}

TEST(GameFeelScreens, TheStartScreenShowsThePlayersOwnStageCount) {
  // Past stage 55 the scenes repeat (a stage from 11 to 55 is drawn), the count goes on.
  PLAY_OR_SKIP(start, "stage-56", (Outing{"", "450x800", 56}), 4.5);
  const std::optional<Said> title = start.Find("text", "Stage 56");
  ASSERT_TRUE(title) << "the title does not read Stage 56";
  EXPECT_GE(title->alpha, 0.9f);
  for (const Said& s : start.said) {
    if (s.kind == "text" && s.text.rfind("Stage ", 0) == 0) {
      EXPECT_EQ(s.text, "Stage 56");
    }
  }
}

TEST(GameFeelScreens, TheTestPanelSaysWhatItsLastButtonDid) {
  PLAY_OR_SKIP(shown, "panel-try", Outing{"--developer-panel --tap 540,880@3.5"}, 4.0);
  std::optional<Said> status;
  for (const Said& s : shown.said)
    if (s.kind == "text" && s.text.rfind("Try Stage:", 0) == 0) status = s;
  ASSERT_TRUE(status) << "the panel does not say what Try Stage did";
  EXPECT_EQ(status->text, "Try Stage: sent \"Try\" for stage 1");
}

TEST(GameFeelScreens, TheDeveloperPanelOpensOnTheStageAskedFor) {
  // The panel comes with the splash's services: the splash first, then the stage.
  PLAY_OR_SKIP(shown, "panel-stage", Outing{"--stage 3 --developer-panel"}, 5.0);
  EXPECT_TRUE(shown.Find("scene", "Stage_3")) << "not on Stage_3";
  const std::optional<Said> button = shown.Find("text", "Interstitial");
  ASSERT_TRUE(button) << "the panel is not open";
  EXPECT_GE(button->alpha, 0.9f);
}

}  // namespace
}  // namespace gl
