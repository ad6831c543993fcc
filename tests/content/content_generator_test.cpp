// The authored content: the committed files are what the generator writes, the generator
// writes the same bytes every time, and every stage line describes a playable stage.
#include "content/content_generator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "content/sound_library.h"
#include "sound/sound_clips.h"
#include "content/stage_description.h"
#include "content/stage_table.h"
#include "content/track_frame.h"

namespace gl::content {
namespace {

// Binary mode keeps line endings, sounds and pictures byte for byte. A file that can't be opened
// reads as an empty string, so a missing asset shows up as a difference from the generated text.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Generated {
  std::vector<GeneratedFile> files;
  std::vector<StageSummary> stages;
  std::string error;
  // Members are initialised in the order they are declared, and this initialiser runs the
  // generator into the three above it. Moved above them, it would write into objects that are not
  // constructed yet.
  bool ok = ContentGenerator::Generate(files, stages, error);
};

// The generator runs on the first call and its result is shared, read-only, by the tests that need
// it.
const Generated& Once() {
  static const Generated g;
  return g;
}

TEST(ContentGenerator, CommittedAssetsAreUpToDate) {
  const Generated& g = Once();
  ASSERT_TRUE(g.ok) << g.error;
  const std::filesystem::path assets = GAUNTLANE_SOURCE_DIR "/assets";
  // The texts are compared inside EXPECT_TRUE, not with EXPECT_EQ, so a failure prints the path
  // and the advice instead of two whole files.
  for (const GeneratedFile& f : g.files)
    EXPECT_TRUE(ReadFile(assets / f.path) == f.text)
        << f.path << " differs from what the generator writes; run `gauntlane generate`";
}

TEST(ContentGenerator, WritesTheSameBytesEveryTime) {
  const Generated& a = Once();
  // A second full run of the generator, deliberately not Once(), which would compare the shared
  // result with itself.
  const Generated b;
  ASSERT_TRUE(a.ok && b.ok);
  // Stops on different counts, since the loop indexes both lists with the same i. Comparing the
  // paths by index also holds the order of the files fixed.
  ASSERT_EQ(a.files.size(), b.files.size());
  for (std::size_t i = 0; i < a.files.size(); ++i) {
    EXPECT_EQ(a.files[i].path, b.files[i].path);
    EXPECT_TRUE(a.files[i].text == b.files[i].text) << a.files[i].path;
  }
}

TEST(ContentGenerator, WritesTheSplashEveryStageAndItsThreeLayoutsThenTheSoundsAndPictures) {
  const Generated& g = Once();
  ASSERT_TRUE(g.ok);
  const std::size_t clips = sound::SoundClips().size();
  // One splash, four files for each stage, the clips, then six pictures. Stage n's scene is
  // therefore at index 4n - 3, the first clip at 1 + 4 * kStages, and the first picture another
  // `clips` places on.
  ASSERT_EQ(g.files.size(), 1u + 4u * StageTable::kStages + clips + 6u);
  EXPECT_EQ(g.files[1u + 4u * StageTable::kStages].path.rfind("audio/", 0), 0u);
  // The last clip is at 1 + 4 * kStages + clips - 1, which is why the leading 1 is absent here.
  const std::string& lastClip = g.files[4u * StageTable::kStages + clips].path;
  EXPECT_EQ(lastClip.substr(lastClip.size() - 4), ".wav");
  EXPECT_EQ(g.files[1u + 4u * StageTable::kStages + clips].path, "images/logo.png");
  EXPECT_EQ(g.files[2u + 4u * StageTable::kStages + clips].path, "images/coin.png");
  EXPECT_EQ(g.files[3u + 4u * StageTable::kStages + clips].path, "images/hand.png");
  EXPECT_EQ(g.files[4u + 4u * StageTable::kStages + clips].path, "images/fire.png");
  EXPECT_EQ(g.files[0].path, "scenes/Splash.json");
  EXPECT_EQ(g.files[1].path, "scenes/Stage_1.json");
  EXPECT_EQ(g.files[2].path, "text/Stage_1_data.txt");
  EXPECT_EQ(g.files[3].path, "text/Stage_1_item.txt");
  EXPECT_EQ(g.files[4].path, "text/Stage_1_midder.txt");
  // Layout text: six values a line, ending with one empty line.
  const std::string& rows = g.files[2].text;
  // Needed before the next line: on a shorter text size() - 2 would wrap round and substr would
  // throw.
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows.substr(rows.size() - 2), "\n\n");
  const std::string first = rows.substr(0, rows.find('\n'));
  EXPECT_EQ(std::count(first.begin(), first.end(), ','), 5);
}

TEST(ContentGenerator, StagesGrowFullerWithTheirNumber) {
  const Generated& g = Once();
  ASSERT_TRUE(g.ok);
  // Adds up enemy and item rows over the stages from `from` to `to`, both included. The two ranges
  // compared below hold ten stages each, so their sums can be set side by side without averaging.
  const auto rowsOf = [&](int from, int to) {
    std::size_t n = 0;
    for (const StageSummary& s : g.stages)
      if (s.stage >= from && s.stage <= to) n += s.enemyRows + s.itemRows;
    return n;
  };
  EXPECT_LT(rowsOf(1, 10), rowsOf(46, 55));
  for (const StageSummary& s : g.stages) {
    EXPECT_GT(s.enemyRows, 0u) << s.stage;
    EXPECT_GT(s.itemRows, 0u) << s.stage;
    EXPECT_GT(s.minionRows, 0u) << s.stage;
    // A stage loads in well under the frame budget of a load (about 10 us an object).
    EXPECT_LT(s.objects, 2000u) << s.stage;
  }
}

TEST(StageDescription, EveryStageLineIsPlayable) {
  for (int n = 1; n <= StageTable::kStages; ++n) {
    // A fresh description for each line, so nothing read from one stage can carry over into the
    // next.
    StageDescription d;
    std::string error;
    EXPECT_TRUE(ParseStageDescription(n, StageTable::Line(n), d, error)) << error;
  }
}

TEST(StageDescription, ReadsEveryEntry) {
  StageDescription d;
  std::string error;
  ASSERT_TRUE(ParseStageDescription(
      9,
      "length 260; gate 50; pickups 8; early 2; hazards 1; enemies 20; items 12; midboss 80:38 190:20; figure 120;"
      " jumps 140 150; traps 3 fire saw; corners 100L 130R; slowturn; fork 160; speed 145:1.3:66:2.5; fever 10;"
      " buildings 2; walls 1; bricks 4; bar; giant",
      d, error))
      << error;
  EXPECT_EQ(d.length, 260);
  ASSERT_EQ(d.midBosses.size(), 2u);
  // Entries are written place:minions, so "190:20" gives at 190 and minions 20. The order in the
  // text is kept, which makes it the second one.
  EXPECT_EQ(d.midBosses[1].at, 190);
  EXPECT_EQ(d.midBosses[1].minions, 20);
  ASSERT_EQ(d.corners.size(), 2u);
  EXPECT_TRUE(d.corners[0].left);
  EXPECT_FALSE(d.corners[1].left);
  ASSERT_EQ(d.speeds.size(), 1u);
  // The speed is the second of the four values in "145:1.3:66:2.5".
  EXPECT_FLOAT_EQ(d.speeds[0].speed, 1.3f);
  // The number after "traps" is a count and is not among the kinds.
  EXPECT_EQ(d.trapKinds, (std::vector<std::string>{"fire", "saw"}));
  EXPECT_TRUE(d.slowTurn && d.bar && d.giant);
  EXPECT_EQ(d.fork, 160);
}

TEST(StageDescription, RefusesStagesThatCannotBePlayed) {
  // Holds no midboss entry, so each case has to bring its own, and the case with an empty rest is
  // refused for lacking one. In the others one thing is wrong, such as corners at 100 and 110,
  // only 10 m apart, or a fork at 110 before the corner at 120.
  const std::string base = "length 200; gate 50; pickups 8; enemies 10; items 6; ";
  const struct {
    const char* rest;
    const char* problem;
  } cases[] = {
      {"midboss 90:12; dance 3", "unknown entry"},
      {"midboss 90:12; length abc", "expected a length"},
      {"", "midboss: one or two"},
      {"midboss 90:12 150:12", "the first holds 38"},
      {"midboss 60:12", "after the gates"},
      {"midboss 90:40", "1 to 38 minions"},
      {"midboss 90:12; corners 40L", "corners"},
      {"midboss 90:12; corners 100L 110R", "25 m apart"},
      {"midboss 90:12; corners 120L; fork 110", "fork: after the last corner"},
      {"midboss 90:12; slowturn", "slowturn: needs a corner"},
      {"midboss 90:12; traps 2 lava", "unknown kind"},
      {"midboss 90:12; corners 100Q", "ending in L or R"},
  };
  for (const auto& c : cases) {
    StageDescription d;
    std::string error;
    EXPECT_FALSE(ParseStageDescription(4, base + c.rest, d, error)) << c.rest;
    // The refusal alone isn't enough: the message must name the expected problem, or a line turned
    // down for some other reason would pass.
    EXPECT_NE(error.find(c.problem), std::string::npos) << c.rest << ": " << error;
  }
  StageDescription d;
  std::string error;
  // Written out in full because `base` already sets 8 pickups, and this case is about having only
  // 3.
  EXPECT_FALSE(ParseStageDescription(4, "length 200; gate 50; pickups 3; midboss 90:12", d, error));
  EXPECT_NE(error.find("power can stand at 10"), std::string::npos) << error;
}

// A point authored along the run lands, once its corners have turned, straight ahead.
Vec3 TurnAbout(Vec3 p, Vec3 pivot, float yaw) {
  const float r = yaw * 3.14159265f / 180.0f;
  const Vec3 d = p - pivot;
  // Turns the offset from the pivot about the vertical axis and leaves the height alone. With yaw
  // 90 and pivot (0, 0, -100), the point (20, 0, -100) has the offset (20, 0, 0), which becomes
  // (0, 0, -20) and lands on (0, 0, -120), straight ahead.
  return pivot + Vec3{d.x * std::cos(r) + d.z * std::sin(r), d.y, -d.x * std::sin(r) + d.z * std::cos(r)};
}

TEST(TrackFrame, CornersBendTheTrackSoThatTurningStraightensIt) {
  const std::vector<Corner> corners = {{100, true}, {140, false}};
  // The second argument is how many corners have been turned already: none here, then one, then
  // both.
  const TrackFrame loaded(corners, 0);
  const TrackFrame afterOne(corners, 1);
  const TrackFrame straight(corners, 2);
  // Before the first corner every frame agrees: the run is x = 0, z = -s.
  EXPECT_NEAR(loaded.At(50, 1).x, 1, 1e-4);
  EXPECT_NEAR(loaded.At(50, 1).z, -50, 1e-4);
  // After a left corner the loaded track heads to +x, and the hero's right (+x) lies to +z.
  EXPECT_NEAR(loaded.At(120, 0).x, 20, 1e-4);
  // 120 is 20 m past the corner at 100, so z stays at -100 while x grows to 20.
  EXPECT_NEAR(loaded.At(120, 0).z, -100, 1e-4);
  EXPECT_NEAR(loaded.At(120, 1).z, -99, 1e-4);
  // The first turn: +90 about (0, 0, -100) takes the loaded point to the frame after it.
  for (float s : {105.0f, 120.0f, 139.0f, 150.0f}) {
    // The sample at 150 lies past both corners. Loaded, it is at x 40.5, z -110; the turn takes it
    // to x -10, z -140.5, where afterOne has it with the right corner still to come.
    const Vec3 turned = TurnAbout(loaded.At(s, 0.5f), {0, 0, -100}, 90);
    const Vec3 expected = afterOne.At(s, 0.5f);
    // The tolerance is wider than elsewhere to allow for float rounding in the sine and cosine.
    EXPECT_NEAR(turned.x, expected.x, 1e-3) << s;
    EXPECT_NEAR(turned.z, expected.z, 1e-3) << s;
  }
  // After both turns the run is straight.
  EXPECT_NEAR(straight.At(170, -2).x, -2, 1e-4);
  EXPECT_NEAR(straight.At(170, -2).z, -170, 1e-4);
  // The left corner's -90 is what the +90 turn cancels. By 150 the right corner has added 90
  // again, so the track faces the way it started.
  EXPECT_NEAR(loaded.Yaw(120), -90, 1e-4);
  EXPECT_NEAR(loaded.Yaw(150), 0, 1e-4);
}

}  // namespace
}  // namespace gl::content
