#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/run_gauntlane.h"
#include "support/temp_folder.h"

namespace gl {
namespace {

namespace fs = std::filesystem;
using gl::testing::RunGauntlane;

struct TrafficCommandTest : ::testing::Test {
  gl::testing::TempFolder scratch{"gl-traffic"};
  const fs::path dir = scratch.path();
};

// Four stages from a first launch: the interstitial's placement rule shows one ad after the
// fourth clear, so the summary has a funnel, an impression and its revenue.
TEST_F(TrafficCommandTest, SumsUpAPlayedRunWithAnInterstitial) {
  ASSERT_EQ(RunGauntlane({"play", "--headless", "--autoplay", "--stages", "4", "--data-dir", dir.string()}).code, 0);
  // A line cut short by a crash is skipped and counted, not taken for the end of the file.
  std::ofstream(dir / "analytics.jsonl", std::ios::app) << "{\"name\":\"Try\",\"para\n";
  const auto summary = RunGauntlane({"traffic", "--json", "--data-dir", dir.string()});
  ASSERT_EQ(summary.code, 0);
  const auto j = nlohmann::json::parse(summary.out);
  for (int stage = 1; stage <= 4; ++stage) {
    SCOPED_TRACE(stage);
    const auto& row = j["funnel"][stage - 1];
    EXPECT_EQ(row["stage"], stage);
    EXPECT_EQ(row["tries"], 1);
    EXPECT_EQ(row["clears"], 1);
  }
  EXPECT_EQ(j["analyticsEvents"]["Try"], 4);
  EXPECT_EQ(j["analyticsEvents"]["ad_impression"], 1);
  EXPECT_EQ(j["retentionDays"][0]["day"], 0);
  const auto& interstitial = j["adsByFormat"]["interstitial"];
  EXPECT_GE(interstitial["requests"].get<int>(), 1);
  EXPECT_GE(interstitial["fills"].get<int>(), 1);
  EXPECT_EQ(interstitial["impressions"], 1);
  EXPECT_GT(interstitial["revenue"].get<double>(), 0);
  EXPECT_EQ(j["revenueByPlacement"]["IS"]["impressions"], 1);
  EXPECT_DOUBLE_EQ(j["revenueByPlacement"]["IS"]["revenue"].get<double>(), interstitial["revenue"].get<double>());
  double networks = 0;
  for (const auto& [name, counts] : j["adsByNetwork"].items()) networks += counts["impressions"].get<double>();
  EXPECT_EQ(networks, 1) << "the one impression is counted for the network that filled it";
  EXPECT_EQ(j["files"][0]["name"], "analytics.jsonl");
  EXPECT_EQ(j["files"][0]["skipped"], 1);

  const auto text = RunGauntlane({"traffic", "--data-dir", dir.string()});
  ASSERT_EQ(text.code, 0);
  for (const char* part : {"Stage funnel", "Day 0", "interstitial", "IS", "1 not JSON, skipped"})
    EXPECT_NE(text.out.find(part), std::string::npos) << part << " in\n" << text.out;
}

TEST_F(TrafficCommandTest, AFolderWithoutTrafficIsSaid) {
  EXPECT_EQ(RunGauntlane({"traffic", "--data-dir", (dir / "never-played").string()}).code, 1);
  EXPECT_EQ(RunGauntlane({"traffic", "--data-dir", dir.string(), "--what"}).code, 2);
}

}  // namespace
}  // namespace gl
