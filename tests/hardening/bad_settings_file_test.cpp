// Settings files that are malformed, cut short or written to hurt: each is refused with one
// error naming the file and the place, and the game goes on with the values built in.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "hardening/bad_file_folder.h"
#include "engine/net/http_client.h"
#include "engine/services/ads_sim.h"
#include "platform/log.h"
#include "publisher/ads/ad_unit_id.h"
#include "publisher/crosspromo/cp_video_list.h"

namespace gl {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Builds well-formed JSON: depth 3 gives {"networks": [[[]]]}. The brackets balance, so the
// refusal has to come from the type of the first element and not from the syntax.
std::string DeepLists(int depth) { return R"({"networks": )" + std::string(depth, '[') + std::string(depth, ']') + "}"; }

// place is text the error must contain; in many cases it covers the problem as well as the field.
// what only labels the case in test output.
struct Case {
  const char* what;
  std::string text;
  std::string place;
};

// Each text is wrong in one way, from broken syntax through wrong types to values that parse but
// fall outside a field's limits.
std::vector<Case> BadSettings() {
  const std::string good = R"({
  "initSeconds": 2.0,
  "loadPattern": "LF",
  "networks": ["SimNetwork Alpha"]
})";
  std::string garbage;
  // 37 is odd, so the products modulo 256 run through all byte values, twice in 512 steps. The
  // first byte is zero, which is why the error is expected at column 1.
  for (int i = 0; i < 512; ++i) garbage += static_cast<char>((i * 37) & 0xff);
  return {
      {"cut short", good.substr(0, good.size() - 20), "line 4"},
      {"empty", "", "line 1, column 1"},
      {"binary garbage", garbage, "line 1, column 1"},
      {"broken UTF-8", "{\"rewardLabel\": \"c\xc3\x28\"}", "line 1"},
      {"a number no number type holds", R"({"initSeconds": 1e401})", "number overflow parsing '1e401'"},
      {"a number beyond a float", R"({"initSeconds": 1e39})", "initSeconds: a number beyond a float's range"},
      {"a count beyond 32 bits", R"({"rewardAmount": 99999999999})", "rewardAmount: expected a whole number in the 32-bit range"},
      {"a hundred thousand nested lists", DeepLists(100000), "networks[0]: expected a string"},
      {"control characters in a key", R"({"rewardLabel\n\u001b[2J": "coins"})", "rewardLabel??[2J: unknown field"},
      {"a reference", R"({"rewardLabel": {"path": "Stage/Hero"}})", "rewardLabel: expected a string"},
      {"a key given twice", R"({"initSeconds": 2.0, "loadPattern": "F", "initSeconds": 3.0})",
       "initSeconds: the key is given twice"},
      {"a negative wait", R"({"loadSeconds": -1})", "loadSeconds: -1 is not from 0 to 3600 seconds"},
      {"a wait of ages", R"({"initSeconds": 1e38})", "initSeconds: 1e+38 is not from 0 to 3600 seconds"},
      {"an ad on screen for ages", R"({"interstitialSeconds": 1e38})", "interstitialSeconds: 1e+38 is not from -3600 to 3600"},
      {"a pattern of other letters", R"({"loadPattern": "ZZZ"})", "loadPattern: \"ZZZ\" holds letters other than L and F"},
      {"a revenue below nothing", R"({"bannerRevenue": -0.5})", "bannerRevenue: -0.5 is not from 0 to 1000"},
  };
}

struct BadSettingsFileTest : testing::BadFileFolder {
  BadSettingsFileTest() : BadFileFolder("settings") {}

  // The size is asserted first because errors[0] needs an element. A failed ASSERT leaves only
  // this helper, so the calling test still goes on to its own checks.
  void ExpectOneErrorAbout(const fs::path& file, const std::string& place) const {
    const std::vector<std::string> errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], StartsWith(file.string() + ": "));
    EXPECT_THAT(errors[0], HasSubstr(place));
  }
};

TEST_F(BadSettingsFileTest, TheAdSimulationKeepsItsBuiltInSettings) {
  // A default-constructed record supplies the expected values, so the test need not repeat them.
  const AdsSimSettings builtIn;
  for (const Case& c : BadSettings()) {
    SCOPED_TRACE(c.what);
    const fs::path file = Write("AdsSimulation", c.text);
    // A new World for each case gives an AdsSim that has not yet read its settings. It is made
    // after the file is written, and its data folder lies inside assets, so TearDown removes both.
    auto world = CreateWorld(WorldOptions{.dataDir = assets / "data", .assetDir = assets, .quietLog = true});
    // Cleared between building the World and asking for the settings, so the one error counted is
    // logged by the settings() call.
    Log::ClearEntries();
    const AdsSimSettings& settings = world->System<AdsSim>()->settings();
    ExpectOneErrorAbout(file, c.place);
    // Good fields beside the bad one must not stick either: the text with the repeated key also
    // holds a valid loadPattern.
    EXPECT_EQ(settings.initSeconds, builtIn.initSeconds);
    EXPECT_EQ(settings.loadPattern, builtIn.loadPattern);
    EXPECT_EQ(settings.rewardAmount, builtIn.rewardAmount);
    EXPECT_EQ(settings.networks, builtIn.networks);
  }
}

TEST_F(BadSettingsFileTest, StoredListsAndIdsAreNotLoadedFromThem) {
  // One World serves all the cases here, because each LoadStored call reads the file afresh and
  // reports its error again.
  auto world = CreateWorld(WorldOptions{.dataDir = assets / "data", .assetDir = assets, .quietLog = true});
  // Places count from zero, so the second video is list[1]. Its weight of -1e39 shows that the
  // float range is checked on the negative side too.
  const std::vector<Case> cases = {
      {"video list cut short", R"({"list": [{"name": "Tower", "weight": 2}, {"name": "Ro)", "line 1"},
      {"video weight beyond a float", R"({"list": [{"name": "Tower"}, {"weight": -1e39}]})",
       "list[1].weight: a number beyond a float's range"},
      {"video list nested deep", R"({"list": )" + std::string(100000, '[') + std::string(100000, ']') + "}",
       "list[0]: expected a record of fields"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path file = Write("VideoList", c.text);
    Log::ClearEntries();
    EXPECT_EQ(CPVideoList::LoadStored("VideoList"), nullptr);
    ExpectOneErrorAbout(file, c.place);
  }
  // Write adds .json, giving AdUnitIDs.asset.json. The first id is valid, but one wrong type
  // refuses the whole record.
  const fs::path ids = Write("AdUnitIDs.asset", R"({"AOS_IS_AdUnitID": "sim-aos-interstitial-0001", "AOS_RV_AdUnitID": 7})");
  Log::ClearEntries();
  EXPECT_EQ(AdUnitID::LoadStored("AdUnitIDs.asset"), nullptr);
  ExpectOneErrorAbout(ids, "AOS_RV_AdUnitID: expected a string");
}

// A time limit of ages would let a ping wait without end, and none at all fail every ping:
// the network settings keep their built-in limits unless each value is in its range.
TEST_F(BadSettingsFileTest, NetworkTimeLimitsOutOfRangeAreRefused) {
  const HttpSettings builtIn;
  // In the last case timeoutSeconds is 3, which is in range, yet it is dropped together with the
  // bad -5: the file is taken whole or not at all.
  const std::vector<Case> cases = {
      {"a limit of ages", R"({"timeoutSeconds": 1e38})", "timeoutSeconds: 1e+38 is not from 0.01 to 300 seconds"},
      {"no limit", R"({"timeoutSeconds": 0})", "timeoutSeconds: 0 is not from 0.01 to 300 seconds"},
      {"a negative limit", R"({"connectTimeoutSeconds": -5, "timeoutSeconds": 3})",
       "connectTimeoutSeconds: -5 is not from 0.01 to 300 seconds"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path file = Write("Http", c.text);
    auto world = CreateWorld(WorldOptions{.dataDir = assets / "data", .assetDir = assets, .quietLog = true});
    Log::ClearEntries();
    const HttpSettings& settings = HttpClient::Of(*world).settings();
    ExpectOneErrorAbout(file, c.place);
    EXPECT_EQ(settings.timeoutSeconds, builtIn.timeoutSeconds);
    EXPECT_EQ(settings.connectTimeoutSeconds, builtIn.connectTimeoutSeconds);
  }
  // Both ends of the range are allowed: 300 and 0.01 are taken exactly and log no error. This
  // overwrites the last bad file, and a new World is needed to read it.
  Write("Http", R"({"timeoutSeconds": 300, "connectTimeoutSeconds": 0.01})");
  auto world = CreateWorld(WorldOptions{.dataDir = assets / "data", .assetDir = assets, .quietLog = true});
  Log::ClearEntries();
  EXPECT_EQ(HttpClient::Of(*world).settings().timeoutSeconds, 300.0f);
  EXPECT_EQ(HttpClient::Of(*world).settings().connectTimeoutSeconds, 0.01f);
  EXPECT_TRUE(Errors().empty());
}

}  // namespace
}  // namespace gl
