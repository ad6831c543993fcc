// The whole app, headless, as a player meets it: the splash, stage after stage played by
// the autopilot, the result and failure screens, the stored progress, the analytics and the
// interstitials, checked from the outside (what the program prints and leaves on disk).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>
#include "support/run_gauntlane.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

using gl::testing::Outcome;
using gl::testing::RunGauntlane;

std::vector<json> Lines(const std::string& text) {
  std::vector<json> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(json::parse(line));
  return lines;
}

std::vector<json> FileLines(const fs::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return Lines(text.str());
}

std::string Param(const json& event, const std::string& name) {
  for (const json& p : event["parameters"])
    if (p["name"] == name) return p["value"].get<std::string>();
  return {};
}

// The player's progress as the store command lists it: key -> value text.
std::map<std::string, std::string> Store(const fs::path& dir) {
  std::map<std::string, std::string> keys;
  std::istringstream in(RunGauntlane({"store", "list", "--data-dir", dir.string()}).out);
  for (std::string key, type, value; in >> key >> type >> value;) keys[key] = value;
  return keys;
}

struct FreshDir {
  fs::path dir = fs::temp_directory_path() / ("gauntlane-e2e-" + std::to_string(getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
  FreshDir() { fs::remove_all(dir); }
  ~FreshDir() { fs::remove_all(dir); }
};

TEST(AppFlow, FiftyFiveStagesFromAFreshStart) {
  FreshDir data;
  // A seed on which the autopilot slips once, so that the retry path is walked too.
  const Outcome run = RunGauntlane({"play", "--headless", "--autoplay", "--stages", "55", "--json", "--seed", "18", "--data-dir",
                           data.dir.string()});
  ASSERT_EQ(run.code, 0);
  const std::vector<json> plays = Lines(run.out);
  ASSERT_EQ(plays.size(), 55u);

  // Every stage played ended; the next play is the next stage after a clear, the same one
  // after a failure; the first is stage 1.
  int expected = 1;
  int clears = 0;
  int retriesPending = 0;
  int re = 0;
  std::set<std::string> heroes;
  std::map<int, std::vector<double>> multipliers;
  for (const json& p : plays) {
    for (const char* key : {"stage", "result", "hero", "heroType", "power", "level", "score", "multiplier", "base",
                            "finalScore", "starFill", "gameSeconds", "frames"})
      ASSERT_TRUE(p.contains(key)) << key << " in " << p.dump();
    EXPECT_EQ(p["stage"], expected) << p.dump();
    const bool clear = p["result"] == "clear";
    EXPECT_TRUE(clear || p["result"] == "fail");
    heroes.insert(p["hero"].get<std::string>());
    if (clear) {
      ++clears;
      expected = expected == 55 ? 11 : expected + 1;
      multipliers[p["level"].get<int>()].push_back(p["multiplier"].get<double>());
      // The tally: the base counts the power up in twos, the final the base times the multiplier.
      const double power = p["power"];
      EXPECT_GE(p["base"].get<int>(), static_cast<int>(power)) << p.dump();
      EXPECT_NEAR(p["finalScore"].get<double>(), p["base"].get<double>() * p["multiplier"].get<double>(), 2.0) << p.dump();
      // The star fills with the multiplier the tally printed, full from a product of about 300.
      const float product = p["power"].get<float>() * p["multiplier"].get<float>();
      EXPECT_NEAR(p["starFill"].get<double>(), std::min(product * 0.0033f, 1.0f), 1e-5) << p.dump();
      // The "Re" flag is cleared by the first clear from the fourth stage on.
      if (re == 1 && p["stage"].get<int>() + 1 >= 4) re = 0;
    } else {
      re = 1;
      ++retriesPending;
    }
  }
  // The autopilot loses at most one stage in 55.
  EXPECT_GE(clears, 54);
  // Multipliers grow with the hero's level.
  ASSERT_FALSE(multipliers[1].empty());
  ASSERT_FALSE(multipliers[3].empty());
  const auto mean = [](const std::vector<double>& v) {
    double s = 0;
    for (double x : v) s += x;
    return s / static_cast<double>(v.size());
  };
  EXPECT_GT(mean(multipliers[3]), mean(multipliers[1]));

  // The director's progress: "Stage" counts the clears from 1, "stageCode" moved every five
  // (wrapping over the palettes), "Re" as the retries and clears left it.
  std::map<std::string, std::string> store = Store(data.dir);
  EXPECT_EQ(store["Stage"], std::to_string(1 + clears));
  EXPECT_EQ(store["User"], "1");
  EXPECT_TRUE(store.count("stageCode"));
  // This seed's player slips once: a retry has written "Re".
  EXPECT_GT(retriesPending, 0);
  EXPECT_EQ(store["Re"], std::to_string(re));

  // A "Try" for every stage played and a "Clear" for every clear, with the stage and the
  // retention day.
  const std::vector<json> events = FileLines(data.dir / "analytics.jsonl");
  std::vector<json> tries, clearEvents;
  for (const json& e : events) {
    if (e["name"] == "Try") tries.push_back(e);
    if (e["name"] == "Clear" && Param(e, "Stage") != "Stage 0") clearEvents.push_back(e);
  }
  ASSERT_EQ(tries.size(), plays.size());
  ASSERT_EQ(clearEvents.size(), static_cast<std::size_t>(clears));
  int stageCounter = 1;
  for (std::size_t i = 0; i < plays.size(); ++i) {
    EXPECT_EQ(Param(tries[i], "Stage"), "Stage " + std::to_string(stageCounter));
    EXPECT_EQ(Param(tries[i], "Retention"), "Day 0");
    if (plays[i]["result"] == "clear") ++stageCounter;
  }
  for (std::size_t i = 0; i < clearEvents.size(); ++i) EXPECT_EQ(Param(clearEvents[i], "Stage"), "Stage " + std::to_string(i + 1));

  // The first interstitial only after the third clear; later ones through the time gate,
  // so never sooner than its interval after the last one closed, but after a retry.
  std::vector<double> shows, hidden;
  for (const json& a : FileLines(data.dir / "ads.jsonl")) {
    if (a.value("format", std::string()) != "interstitial") continue;
    if (a["name"] == "Show") shows.push_back(a["t"]);
    if (a["name"] == "Hidden") hidden.push_back(a["t"]);
  }
  ASSERT_GE(clearEvents.size(), 3u);
  ASSERT_FALSE(shows.empty());
  EXPECT_GT(shows.front(), clearEvents[2]["t"].get<double>());
  if (clearEvents.size() > 3) {
    EXPECT_LT(shows.front(), clearEvents[3]["t"].get<double>());
  }
  for (std::size_t i = 1; i < shows.size(); ++i) {
    double lastClosed = 0;
    for (double h : hidden)
      if (h < shows[i]) lastClosed = h;
    bool retried = false;
    for (std::size_t k = 1; k < tries.size(); ++k)
      if (tries[k]["t"].get<double>() > lastClosed && tries[k]["t"].get<double>() < shows[i] &&
          Param(tries[k], "Stage") == Param(tries[k - 1], "Stage"))
        retried = true;
    if (!retried) {
      EXPECT_GT(shows[i] - lastClosed, 45.0) << "interstitial " << i;
    }
  }

  // Five hero types across this seed and another.
  const Outcome other = RunGauntlane({"play", "--headless", "--autoplay", "--stage", "20", "--stages", "12", "--json", "--seed",
                             "7", "--data-dir", (data.dir / "other").string()});
  ASSERT_EQ(other.code, 0);
  for (const json& p : Lines(other.out)) heroes.insert(p["hero"].get<std::string>());
  EXPECT_EQ(heroes, (std::set<std::string>{"Thor", "Lover", "Berserker", "Cowboy", "Musle"}));
}

TEST(AppFlow, StagesCheckPassesForEveryScene) {
  const Outcome check = RunGauntlane({"stages", "check"});
  EXPECT_EQ(check.code, 0) << check.out;
  int lines = 0;
  std::istringstream in(check.out);
  for (std::string line; std::getline(in, line);) {
    ++lines;
    EXPECT_EQ(line.find("FAILED"), std::string::npos) << line;
  }
  EXPECT_EQ(lines, 56);
}

TEST(AppFlow, AStageChosenOnTheCommandLineStartsWithoutTheSplash) {
  FreshDir data;
  const Outcome run = RunGauntlane({"play", "--headless", "--autoplay", "--stage", "7", "--stages", "1", "--json", "--data-dir",
                           data.dir.string()});
  ASSERT_EQ(run.code, 0);
  const std::vector<json> plays = Lines(run.out);
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0]["stage"], 7);
}

TEST(AppFlow, BadOptionsAreRefused) {
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"play", "--headless", "--stage", "56"},
           {"play", "--headless", "--stage", "x"},
           {"play", "--headless", "--stages", "0"},
           {"play", "--headless", "--seed", "-1"},
           {"play", "--headless", "--dance"}})
    EXPECT_EQ(RunGauntlane(args).code, 2) << args[2];
}

}  // namespace
