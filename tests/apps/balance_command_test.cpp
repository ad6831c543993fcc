/*
 * Runs the program's balance command over small ranges of stages and seeds, and checks the rows it
 * writes against what separate play runs print for the same stage, seed and skill. Play's own
 * output is the expected value, so a change in game tuning needs no new figures here. Each fixture
 * test keeps its reports and play stores in one scratch folder, while the refusal test looks at
 * exit codes alone.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_gauntlane.h"
#include "support/temp_folder.h"

namespace gl {
namespace {

namespace fs = std::filesystem;
using gl::testing::RunGauntlane;

// A closing newline adds no empty line: "a\nb\n" gives two entries, and empty text gives none. The
// row counts below rely on this.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream s(text);
  for (std::string line; std::getline(s, line);) lines.push_back(line);
  return lines;
}

struct BalanceCommandTest : ::testing::Test {
  gl::testing::TempFolder scratch{"gl-balance"};
  // Must stay declared after scratch, since members are initialised in declaration order and this
  // one reads it.
  const fs::path dir = scratch.path();
  // What play --headless --autoplay --json says of one stage and seed, on a fresh store.
  std::string PlayLine(int stage, int seed, const std::string& skill = "") {
    // Stage, seed and skill all go into the folder name, so stage 9, seed 3, "weak" plays in
    // "play-9-3weak" and no other combination can hand it saved progress.
    const fs::path data = dir / ("play-" + std::to_string(stage) + "-" + std::to_string(seed) + skill);
    std::vector<std::string> args = {"play", "--headless", "--autoplay", "--stage", std::to_string(stage), "--stages", "1",
                                     "--json", "--seed", std::to_string(seed), "--data-dir", data.string()};
    if (!skill.empty()) args.insert(args.end(), {"--skill", skill});
    const auto played = RunGauntlane(args);
    // An ASSERT would not compile here, because it returns void from a function that returns a
    // string. Callers get an empty string when nothing was printed.
    EXPECT_EQ(played.code, 0);
    return Lines(played.out).empty() ? "" : Lines(played.out).front();
  }
};

// The rows are play --json's, stage for stage and seed for seed, with the seed and the skill
// after them; the CSV carries the same fields; a second run writes the same rows.
TEST_F(BalanceCommandTest, RowsArePlaysOwnAndRepeat) {
  const fs::path out = dir / "report";
  ASSERT_EQ(RunGauntlane({"balance", "--stages", "2-3", "--seeds", "4-5", "--jobs", "3", "--out", out.string()}).code, 0);
  const std::vector<std::string> rows = Lines(gl::testing::ReadWholeFile(out / "runs.jsonl"));
  // Two stages times two seeds make four rows; the CSV has one line more for its header.
  ASSERT_EQ(rows.size(), 4u);
  const std::vector<std::string> csv = Lines(gl::testing::ReadWholeFile(out / "runs.csv"));
  ASSERT_EQ(csv.size(), 5u);
  EXPECT_EQ(csv[0], "stage,result,hero,heroType,power,level,score,multiplier,base,finalScore,starFill,gameSeconds,frames,seed,skill");
  // Walks the rows with the stage outermost: 2/4, 2/5, 3/4, 3/5. That order has to hold although
  // three jobs share the work.
  std::size_t i = 0;
  for (int stage : {2, 3})
    for (int seed : {4, 5}) {
      SCOPED_TRACE("stage " + std::to_string(stage) + ", seed " + std::to_string(seed));
      const std::string played = PlayLine(stage, seed);
      ASSERT_FALSE(played.empty());
      // Field for field: the row is the play line with two more fields at its end.
      ASSERT_EQ(rows[i].substr(0, played.size() - 1), played.substr(0, played.size() - 1));
      // The play line's closing brace is where the two extra fields begin, so both comparisons
      // split at size() - 1.
      EXPECT_EQ(rows[i].substr(played.size() - 1), ",\"seed\":" + std::to_string(seed) + ",\"skill\":\"autopilot\"}");
      // The CSV's cells are the JSON's values, in the same order.
      const auto j = nlohmann::ordered_json::parse(played);
      std::string expected;
      // ordered_json keeps the fields as printed, where plain nlohmann::json would sort them by
      // name. Strings are taken raw because dump() would put quotes around them.
      for (auto it = j.begin(); it != j.end(); ++it)
        expected += (it.value().is_string() ? it.value().get<std::string>() : it.value().dump()) + ",";
      EXPECT_EQ(csv[i + 1], expected + std::to_string(seed) + ",autopilot");
      ++i;
    }

  const std::string page = gl::testing::ReadWholeFile(out / "report.html");
  std::size_t plots = 0;
  // Each search restarts one character past the last hit, so no tag is counted twice.
  for (std::size_t at = page.find("<svg"); at != std::string::npos; at = page.find("<svg", at + 1)) ++plots;
  EXPECT_EQ(plots, 6u) << "clear rate, power, multiplier, final score, star fill and time";
  for (const char* title : {"Clear rate", "power", "multiplier", "Final score", "Star fill", "Time of the stage", "Hardest",
                            "Easiest"})
    EXPECT_NE(page.find(title), std::string::npos) << title;
  EXPECT_EQ(page.find("<script"), std::string::npos) << "one self-contained page, no scripts";
  EXPECT_EQ(page.find("http"), std::string::npos) << "nothing fetched from elsewhere";

  const fs::path again = dir / "again";
  // One job now instead of three: equal files show that the number of jobs affects neither the
  // values nor their order.
  ASSERT_EQ(RunGauntlane({"balance", "--stages", "2-3", "--seeds", "4-5", "--jobs", "1", "--out", again.string()}).code, 0);
  EXPECT_EQ(gl::testing::ReadWholeFile(again / "runs.jsonl"), gl::testing::ReadWholeFile(out / "runs.jsonl"));
  EXPECT_EQ(gl::testing::ReadWholeFile(again / "runs.csv"), gl::testing::ReadWholeFile(out / "runs.csv"));
}

// A skill level plays as play --skill does, and a weak player is not the autopilot.
TEST_F(BalanceCommandTest, SkillLevelsAreTheAutopilotsSetting) {
  const fs::path out = dir / "skills";
  ASSERT_EQ(RunGauntlane({"balance", "--stages", "9", "--seeds", "3", "--skill", "weak,strong", "--out", out.string()}).code, 0);
  const std::vector<std::string> rows = Lines(gl::testing::ReadWholeFile(out / "runs.jsonl"));
  // One stage and one seed under two skills give two rows, in the order the skills were listed.
  ASSERT_EQ(rows.size(), 2u);
  const std::string weak = PlayLine(9, 3, "weak");
  EXPECT_EQ(rows[0], weak.substr(0, weak.size() - 1) + ",\"seed\":3,\"skill\":\"weak\"}");
  EXPECT_NE(rows[1].find("\"skill\":\"strong\""), std::string::npos);
}

TEST(BalanceCommand, RefusesBadOptions) {
  // Stages run from 1 to 55, so "0-3" and "1-56" each miss by one at an end, and "5-2" runs
  // backwards. Exit code 2 marks a refused command line.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--stages", "0-3"}, {"--stages", "5-2"}, {"--stages", "1-56"}, {"--seeds", "x"}, {"--skill", "expert"},
           {"--jobs", "0"}, {"--out", ""}, {"--nonsense"}}) {
    std::vector<std::string> call = {"balance"};
    call.insert(call.end(), args.begin(), args.end());
    EXPECT_EQ(RunGauntlane(call).code, 2) << args[0];
  }
  EXPECT_EQ(RunGauntlane({"play", "--headless", "--skill", "weak", "--seconds", "1"}).code, 2)
      << "a skill without the autopilot";
}

}  // namespace
}  // namespace gl
