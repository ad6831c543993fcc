// Where the ad SDK key comes from: the environment, then the user's configuration directory,
// then the settings object that ships with the app, which in the repository holds none.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "platform/ads_sdk.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "support/scoped_env.h"

namespace gl {
namespace {

namespace fs = std::filesystem;

// Receives the settings object. Fields ties the JSON name to the member, so the name there has to
// match the file's.
struct ShippedAdSdkSettings {
  std::string sdkKey;
  void Fields(FieldVisitor& v) { Field(v, "sdkKey", sdkKey); }
};

struct AdSdkKeyTest : ::testing::Test {
  // Process id and test name keep tests that run in parallel out of each other's directory.
  // Declared first because the next member takes its characters.
  fs::path config = fs::temp_directory_path() / ("gauntlane-config-" + std::to_string(::getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
  // Both variables are set before the world below is created, and members go in reverse order, so
  // the world is gone before they are.
  testing::ScopedEnv home{"XDG_CONFIG_HOME", config.c_str()};
  testing::ScopedEnv variable{"GAUNTLANE_AD_SDK_KEY", nullptr};
  std::unique_ptr<World> world = CreateWorld(WorldOptions{.assetDir = GAUNTLANE_SOURCE_DIR "/assets", .quietLog = true});

  // Not every test creates the directory; remove_all accepts a missing path.
  ~AdSdkKeyTest() override { fs::remove_all(config); }
  void WriteUserSettings(const std::string& text) const {
    fs::create_directories(config / "gauntlane");
    std::ofstream(config / "gauntlane" / "AdSdkSettings.json") << text;
  }
};

TEST_F(AdSdkKeyTest, TheShippedSettingsHoldNoKey) {
  ShippedAdSdkSettings shipped;
  ASSERT_TRUE(Resources::LoadSettings("AdSdkSettings", shipped));
  EXPECT_EQ(shipped.sdkKey, "");
}

TEST_F(AdSdkKeyTest, TheEnvironmentComesBeforeTheUsersSettingsFile) {
  EXPECT_EQ(AdsSdk::ConfiguredSdkKey(), "");
  // Equal lengths and different letters: the result shows which source won, and length can't be
  // the reason.
  const std::string fromFile(86, 'f'), fromEnvironment(86, 'e');
  WriteUserSettings(R"({"sdkKey": ")" + fromFile + R"("})");
  // The file was written after the world started and after a first lookup, so the key is looked up
  // afresh at the call.
  EXPECT_EQ(AdsSdk::ConfiguredSdkKey(), fromFile);
  variable.Set(fromEnvironment.c_str());
  EXPECT_EQ(AdsSdk::ConfiguredSdkKey(), fromEnvironment);
}

TEST_F(AdSdkKeyTest, ABadSettingsFileIsNamedButNothingOfItsTextIsLogged) {
  // An unterminated string, a number where text belongs, and a list where an object belongs. The
  // marker word in the first and last would show up if a parse error quoted its input.
  for (const char* text : {R"({"sdkKey": "secret-start)", R"({"sdkKey": 12})", R"(["secret-in-a-list"])"}) {
    Log::ClearEntries();
    WriteUserSettings(text);
    EXPECT_EQ(AdsSdk::ConfiguredSdkKey(), "") << text;
    EXPECT_TRUE(Log::Contains("AdSdkSettings.json")) << text;
    EXPECT_FALSE(Log::Contains("secret")) << text;
  }
}

}  // namespace
}  // namespace gl
