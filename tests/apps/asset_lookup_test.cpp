// Where the game finds its assets: a binary anywhere finds them beside itself, in its
// installed share folder or in the source tree it was built from, whatever the current
// directory; --assets and GAUNTLANE_ASSETS come first; when nothing holds them, every place
// looked in is named.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/resources/asset_root.h"
#include "viewer/run_command.h"

namespace gl {
namespace {

namespace fs = std::filesystem;

const fs::path kSourceAssets = GAUNTLANE_SOURCE_DIR "/assets";

// The built binary at `exe`: a hard link where the file system allows it, else a copy. Either
// way the program runs from there, not from the build folder.
void PlaceBinary(const fs::path& exe) {
  fs::create_directories(exe.parent_path());
  std::error_code ec;
  fs::create_hard_link(GAUNTLANE_BINARY, exe, ec);
  if (ec) fs::copy_file(GAUNTLANE_BINARY, exe);
}

// `line` run from `dir`, with no GAUNTLANE_ASSETS of the test's own environment.
test::CommandResult RunIn(const fs::path& dir, const std::string& line, const fs::path& scratch) {
  return test::RunCommand("cd '" + dir.string() + "' && env -u GAUNTLANE_ASSETS " + line, scratch / "run");
}

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

struct Layout {
  const char* name;
  const char* binary;  // under the scratch folder
  const char* assets;  // where the assets are put, under the scratch folder; null: nowhere
};

void PrintTo(const Layout& layout, std::ostream* os) { *os << layout.name; }

class CopiedBinary : public ::testing::TestWithParam<Layout> {};

TEST_P(CopiedBinary, PlaysAStageFromAnotherDirectory) {
  const Layout& layout = GetParam();
  const fs::path scratch = test::Scratch(std::string("assets-") + layout.name);
  const fs::path exe = scratch / layout.binary;
  PlaceBinary(exe);
  fs::path expected = kSourceAssets;
  if (layout.assets) {
    expected = scratch / layout.assets;
    fs::create_directories(expected.parent_path());
    fs::create_directory_symlink(kSourceAssets, expected);
  }
  const fs::path elsewhere = scratch / "elsewhere";
  fs::create_directories(elsewhere);

  const test::CommandResult play = RunIn(
      elsewhere, "'" + exe.string() + "' play --headless --stage 1 --seconds 2 --data-dir '" + (scratch / "data").string() + "'",
      scratch);
  EXPECT_EQ(play.exitCode, 0) << play.err;
  const test::CommandResult where = RunIn(elsewhere, "'" + exe.string() + "' assets", scratch);
  EXPECT_EQ(where.exitCode, 0) << where.err;
  EXPECT_EQ(FirstLine(where.out), expected.string()) << where.out;
  fs::remove_all(scratch);
}

INSTANTIATE_TEST_SUITE_P(Layouts, CopiedBinary,
                         ::testing::Values(Layout{"BesideTheBinary", "bin/gauntlane", "bin/assets"},
                                           Layout{"InstalledPrefix", "prefix/bin/gauntlane", "prefix/share/gauntlane"},
                                           Layout{"BuiltFromTheSourceTree", "alone/gauntlane", nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AssetLookup, TheCommandLineComesBeforeTheEnvironmentAndTheEnvironmentBeforeTheSearch) {
  const fs::path scratch = test::Scratch("assets-order");
  const fs::path given = scratch / "given", env = scratch / "env", missing = scratch / "missing";
  fs::create_directories(given);
  fs::create_directories(env);
  const AssetSearch search{.executable = GAUNTLANE_BINARY, .installed = "../share/gauntlane", .sourceTree = kSourceAssets};

  AssetSearch both = search;
  both.commandLine = given;
  both.environment = env;
  EXPECT_EQ(FindAssets(both).folder, given);
  AssetSearch environment = search;
  environment.environment = env;
  EXPECT_EQ(FindAssets(environment).folder, env);
  EXPECT_EQ(FindAssets(search).folder, kSourceAssets);

  // A folder a person named and that is not there is an error, not a reason to look on.
  AssetSearch wrong = search;
  wrong.commandLine = missing;
  const AssetLookup lookup = FindAssets(wrong);
  EXPECT_FALSE(lookup.found());
  EXPECT_NE(lookup.Problem().find(missing.string() + "  (--assets)"), std::string::npos) << lookup.Problem();
  fs::remove_all(scratch);
}

TEST(AssetLookup, NamesEveryPlaceWhenNoneHoldsThem) {
  const fs::path scratch = test::Scratch("assets-none");
  // The share folder is there but holds no scenes: somebody else's, or a broken install.
  fs::create_directories(scratch / "prefix/share/gauntlane/settings");
  const AssetSearch search{.executable = scratch / "prefix/bin/gauntlane",
                           .installed = "../share/gauntlane",
                           .sourceTree = scratch / "gone/assets",
                           .workingDir = scratch / "here"};
  const AssetLookup lookup = FindAssets(search);
  EXPECT_FALSE(lookup.found());
  const std::string problem = lookup.Problem();
  for (const fs::path& place : {scratch / "prefix/bin/assets", scratch / "prefix/share/gauntlane",
                                scratch / "gone/assets", scratch / "here/assets"})
    EXPECT_NE(problem.find("\n  " + place.string() + "  ("), std::string::npos) << place << " in\n" << problem;
  fs::remove_all(scratch);
}

// Each command that reads assets takes --assets DIR and stops at once, naming it, when DIR
// is not there; GAUNTLANE_ASSETS is only used when the command line names nothing.
TEST(AssetLookup, EveryCommandThatReadsAssetsTakesTheAssetsOption) {
  const fs::path scratch = test::Scratch("assets-option");
  const std::string missing = (scratch / "missing").string();
  const std::string bin = std::string("'") + GAUNTLANE_BINARY + "' ";
  const std::string data = " --data-dir '" + (scratch / "data").string() + "'";
  for (const std::string& command : {"play --headless --seconds 1" + data, "ping" + data, "layout capture 1" + data,
                                    std::string("stages check Splash"), std::string("bench --stages 1"),
                                    std::string("assets")}) {
    const test::CommandResult r = RunIn(scratch, bin + command + " --assets '" + missing + "'", scratch);
    EXPECT_EQ(r.exitCode, 1) << command << "\n" << r.err;
    EXPECT_NE(r.err.find(missing + "  (--assets)"), std::string::npos) << command << "\n" << r.err;
  }
  const test::CommandResult chosen =
      RunIn(scratch, "GAUNTLANE_ASSETS='" + missing + "' " + bin + "assets --assets '" + kSourceAssets.string() + "'", scratch);
  EXPECT_EQ(FirstLine(chosen.out), kSourceAssets.string()) << chosen.err;
  const test::CommandResult fromEnvironment =
      RunIn(scratch, "GAUNTLANE_ASSETS='" + kSourceAssets.string() + "' " + bin + "assets", scratch);
  EXPECT_EQ(FirstLine(fromEnvironment.out), kSourceAssets.string()) << fromEnvironment.err;
  fs::remove_all(scratch);
}

}  // namespace
}  // namespace gl
