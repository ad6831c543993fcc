// `cmake --install` into a folder of its own: the files a desktop and a packager expect are
// there, and the installed binary plays a stage from another directory with the installed
// assets.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "viewer/run_command.h"

namespace gl {
namespace {

namespace fs = std::filesystem;

// GoogleTest builds a fresh fixture object for each test, so the install runs once for the suite
// and its results sit in static members that both tests read. Whatever a test writes goes beside
// the prefix in the scratch folder, not into it.
class Install : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    scratch_ = test::Scratch("install");
    prefix_ = scratch_ / "usr";
    // The literals and the two macros join at compile time, before the first +, so both macros
    // must expand to string literals. The single quotes keep a path with spaces as one shell
    // argument.
    const test::CommandResult r = test::RunCommand(
        "'" GAUNTLANE_CMAKE "' --install '" GAUNTLANE_BUILD_DIR "' --prefix '" + prefix_.string() + "'", scratch_ / "install");
    // A failed install is only recorded here, with its output printed once. The assertion in SetUp
    // then fails each test before its body runs, so no test reports a long list of missing files.
    installed_ = r.exitCode == 0;
    if (!installed_) std::fprintf(stderr, "cmake --install failed:\n%s%s", r.out.c_str(), r.err.c_str());
  }
  static void TearDownTestSuite() { fs::remove_all(scratch_); }
  void SetUp() override { ASSERT_TRUE(installed_); }

  static inline fs::path scratch_, prefix_;
  static inline bool installed_ = false;
};

TEST_F(Install, PutsEachFileWhereTheDesktopAndThePackagerLook) {
  const std::string id = GAUNTLANE_APP_ID;
  for (const fs::path& file : {fs::path("bin/gauntlane"), fs::path("share/gauntlane/scenes/Splash.json"),
                               fs::path("share/gauntlane/scenes/Stage_55.json"),
                               fs::path("share/gauntlane/settings/Device.json"),
                               fs::path("share/applications") / (id + ".desktop"),
                               fs::path("share/metainfo") / (id + ".metainfo.xml"),
                               fs::path("share/doc/gauntlane/copyright"), fs::path("share/doc/gauntlane/changelog.gz")})
    EXPECT_TRUE(fs::is_regular_file(prefix_ / file)) << file;
  // These two must stay out of the installed asset tree.
  EXPECT_FALSE(fs::exists(prefix_ / "share/gauntlane/README.md"));
  EXPECT_FALSE(fs::exists(prefix_ / "share/gauntlane/settings/.gitkeep"));

  const fs::path man = prefix_ / "share/man/man6/gauntlane.6.gz";
  // Without a man page this block is skipped and nothing is checked about the file. The icons
  // below differ: when they are not built, their absence is expected.
  if (GAUNTLANE_HAS_MAN_PAGE) {
    // The page is made from --help, so every command --help lists is on it.
    const test::CommandResult page = test::RunCommand("gzip -dc '" + man.string() + "'", scratch_ / "man");
    ASSERT_EQ(page.exitCode, 0);
    for (const char* command : {"play", "store", "scene dump", "ping", "layout", "generate", "stages check", "bench", "assets"})
      EXPECT_NE(page.out.find(command), std::string::npos) << command;
    // ... each command's own options, and what a user looks up in a manual page.
    for (const char* text : {"--frame-log", "--type int|float|string", "--platform android|ios|other", ".SH ENVIRONMENT",
                             ".SH FILES", ".SH \"EXIT STATUS\"", "GAUNTLANE_ASSETS", "GAUNTLANE_ACCESS_ENDPOINT",
                             "GAUNTLANE_AD_SDK_KEY", "XDG_CONFIG_HOME", "AdSdkSettings.json", "progress.db"})
      EXPECT_NE(page.out.find(text), std::string::npos) << text;
  }

  const fs::path icons = prefix_ / "share/icons/hicolor";
  // The sizes are a comma-separated list, so an entry "16" is looked up as 16x16/apps/<id>.png.
  std::istringstream sizes(GAUNTLANE_ICON_SIZES);
  for (std::string size; std::getline(sizes, size, ',');)
    EXPECT_EQ(fs::is_regular_file(icons / (size + "x" + size) / "apps" / (id + ".png")), bool(GAUNTLANE_HAS_ICONS))
        << size;
}

TEST_F(Install, TheInstalledBinaryPlaysAStageFromAnotherDirectory) {
  const fs::path elsewhere = scratch_ / "elsewhere";
  fs::create_directories(elsewhere);
  const std::string exe = "'" + (prefix_ / "bin/gauntlane").string() + "'";
  // With GAUNTLANE_ASSETS unset and another working directory, neither the caller's environment
  // nor a relative path can supply the assets. The string is a prefix: each use appends its
  // subcommand after a space.
  const std::string run = "cd '" + elsewhere.string() + "' && env -u GAUNTLANE_ASSETS " + exe;

  const test::CommandResult where = test::RunCommand(run + " assets", scratch_ / "where");
  ASSERT_EQ(where.exitCode, 0) << where.err;
  // Only the first line of the output has to be the asset folder. Without a newline, find gives
  // npos and substr keeps the whole text.
  EXPECT_EQ(where.out.substr(0, where.out.find('\n')), (prefix_ / "share/gauntlane").string()) << where.out;

  // The data folder lies in the scratch folder, so it is removed with it after the suite.
  const test::CommandResult play = test::RunCommand(
      run + " play --headless --autoplay --stage 1 --stages 1 --json --data-dir '" + (scratch_ / "data").string() + "'",
      scratch_ / "play");
  ASSERT_EQ(play.exitCode, 0) << play.err;
  // These are plain text matches on the JSON, so a space after the colon would already fail them.
  EXPECT_NE(play.out.find("\"stage\":1"), std::string::npos) << play.out;
  EXPECT_NE(play.out.find("\"result\":\"clear\""), std::string::npos) << play.out;
}

}  // namespace
}  // namespace gl
