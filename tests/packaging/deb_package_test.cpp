// `cpack -G DEB`: the package holds the game as Debian lays one out (the binary in
// /usr/games), works out its library dependencies, passes lintian without an error, and
// the binary unpacked from it finds the packaged assets.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "viewer/run_command.h"

namespace gl {
namespace {

namespace fs = std::filesystem;

bool Have(const std::string& program) { return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0; }

class DebPackage : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    scratch_ = test::Scratch("deb");
    const test::CommandResult r = test::RunCommand("cd '" + scratch_.string() + "' && cpack --config '" GAUNTLANE_BUILD_DIR
                                                   "/CPackConfig.cmake' -G DEB -B '" + scratch_.string() + "'",
                                                   scratch_ / "cpack");
    for (const auto& entry : fs::directory_iterator(scratch_))
      if (entry.path().extension() == ".deb") deb_ = entry.path();
    if (r.exitCode != 0 || deb_.empty()) std::fprintf(stderr, "cpack failed:\n%s%s", r.out.c_str(), r.err.c_str());
  }
  static void TearDownTestSuite() { fs::remove_all(scratch_); }
  void SetUp() override { ASSERT_FALSE(deb_.empty()); }

  static test::CommandResult Run(const std::string& line) { return test::RunCommand(line, scratch_ / "run"); }

  static inline fs::path scratch_, deb_;
};

TEST_F(DebPackage, HoldsTheGameWhereDebianKeepsIt) {
  const test::CommandResult list = Run("dpkg-deb -c '" + deb_.string() + "'");
  ASSERT_EQ(list.exitCode, 0) << list.err;
  const std::string id = GAUNTLANE_APP_ID;
  for (const std::string& file : {std::string("./usr/games/gauntlane"), std::string("./usr/share/gauntlane/scenes/Stage_1.json"),
                                  "./usr/share/applications/" + id + ".desktop", "./usr/share/metainfo/" + id + ".metainfo.xml",
                                  std::string("./usr/share/doc/gauntlane/copyright"),
                                  std::string("./usr/share/doc/gauntlane/changelog.gz")})
    EXPECT_NE(list.out.find(" " + file + "\n"), std::string::npos) << file;
  if (GAUNTLANE_HAS_MAN_PAGE) {
    EXPECT_NE(list.out.find(" ./usr/share/man/man6/gauntlane.6.gz\n"), std::string::npos);
  }
  EXPECT_EQ(list.out.find(" ./usr/bin/"), std::string::npos) << "a game's binary goes to /usr/games";

  // The libraries come from the binary itself, not from a list kept by hand.
  const test::CommandResult depends = Run("dpkg-deb -f '" + deb_.string() + "' Depends");
  for (const char* library : {"libbullet", "libsdl2", "libsqlite3", "libcurl", "libc6"})
    EXPECT_NE(depends.out.find(library), std::string::npos) << library << " in " << depends.out;

  // Unpacked anywhere, the binary finds the assets packed beside it.
  const fs::path root = scratch_ / "root";
  ASSERT_EQ(Run("dpkg-deb -x '" + deb_.string() + "' '" + root.string() + "'").exitCode, 0);
  const test::CommandResult where =
      Run("cd '" + scratch_.string() + "' && env -u GAUNTLANE_ASSETS '" + (root / "usr/games/gauntlane").string() + "' assets");
  ASSERT_EQ(where.exitCode, 0) << where.err;
  EXPECT_EQ(where.out.substr(0, where.out.find('\n')), (root / "usr/share/gauntlane").string());
}

// The checkers Debian and the desktops run; each is skipped where it is not installed
// (scripts/setup.sh installs them).
TEST_F(DebPackage, PassesLintianAndTheDesktopValidators) {
  if (!Have("lintian") && !Have("desktop-file-validate") && !Have("appstreamcli")) GTEST_SKIP() << "no checker installed";
  if (Have("lintian")) {
    const test::CommandResult lint = Run("lintian --no-tag-display-limit '" + deb_.string() + "'");
    for (std::size_t at = 0; (at = lint.out.find("E: ", at)) != std::string::npos; ++at)
      ADD_FAILURE() << lint.out.substr(at, lint.out.find('\n', at) - at);
    EXPECT_NE(lint.exitCode, 2) << lint.err;  // 2: lintian itself could not run
  }
  const fs::path root = scratch_ / "meta";
  ASSERT_EQ(Run("dpkg-deb -x '" + deb_.string() + "' '" + root.string() + "'").exitCode, 0);
  const std::string id = GAUNTLANE_APP_ID;
  if (Have("desktop-file-validate")) {
    const test::CommandResult r = Run("desktop-file-validate '" + (root / "usr/share/applications" / (id + ".desktop")).string() + "'");
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  }
  if (Have("appstreamcli")) {
    const test::CommandResult r =
        Run("appstreamcli validate --no-net '" + (root / "usr/share/metainfo" / (id + ".metainfo.xml")).string() + "'");
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  }
}

}  // namespace
}  // namespace gl
