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

// One package per run (cpack strips and compresses for seconds), looked at in three ways.
TEST(DebPackage, HoldsTheGameWhereDebianKeepsItAndPassesItsCheckers) {
  const fs::path scratch = test::Scratch("deb");
  const auto run = [&](const std::string& line) { return test::RunCommand(line, scratch / "run"); };
  const test::CommandResult made = run("cd '" + scratch.string() + "' && cpack --config '" GAUNTLANE_BUILD_DIR
                                       "/CPackConfig.cmake' -G DEB -B '" + scratch.string() + "'");
  fs::path deb;
  for (const auto& entry : fs::directory_iterator(scratch))
    if (entry.path().extension() == ".deb") deb = entry.path();
  ASSERT_FALSE(deb.empty()) << made.out << made.err;
  const std::string id = GAUNTLANE_APP_ID;

  const test::CommandResult list = run("dpkg-deb -c '" + deb.string() + "'");
  ASSERT_EQ(list.exitCode, 0) << list.err;
  for (const std::string& file : {std::string("./usr/games/gauntlane"), std::string("./usr/share/gauntlane/scenes/Stage_1.json"),
                                  "./usr/share/applications/" + id + ".desktop", "./usr/share/metainfo/" + id + ".metainfo.xml",
                                  std::string("./usr/share/doc/gauntlane/copyright"),
                                  std::string("./usr/share/doc/gauntlane/changelog.gz")})
    EXPECT_NE(list.out.find(" " + file + "\n"), std::string::npos) << file;
  if (GAUNTLANE_HAS_MAN_PAGE) {
    EXPECT_NE(list.out.find(" ./usr/share/man/man6/gauntlane.6.gz\n"), std::string::npos);
  }
  if (GAUNTLANE_HAS_ICONS) {
    EXPECT_NE(list.out.find(" ./usr/share/icons/hicolor/48x48/apps/" + id + ".png\n"), std::string::npos);
  }
  EXPECT_EQ(list.out.find(" ./usr/bin/"), std::string::npos) << "a game's binary goes to /usr/games";

  // The libraries come from the binary itself, not from a list kept by hand.
  const test::CommandResult depends = run("dpkg-deb -f '" + deb.string() + "' Depends");
  for (const char* library : {"libbullet", "libsdl2", "libsqlite3", "libcurl", "libc6"})
    EXPECT_NE(depends.out.find(library), std::string::npos) << library << " in " << depends.out;

  // Unpacked anywhere, the binary finds the assets packed beside it.
  const fs::path root = scratch / "root";
  ASSERT_EQ(run("dpkg-deb -x '" + deb.string() + "' '" + root.string() + "'").exitCode, 0);
  const test::CommandResult where =
      run("cd '" + scratch.string() + "' && env -u GAUNTLANE_ASSETS '" + (root / "usr/games/gauntlane").string() + "' assets");
  ASSERT_EQ(where.exitCode, 0) << where.err;
  EXPECT_EQ(where.out.substr(0, where.out.find('\n')), (root / "usr/share/gauntlane").string());

  // The checkers Debian and the desktops run, each where it is installed (scripts/setup.sh
  // installs them).
  if (Have("lintian")) {
    const test::CommandResult lint = run("lintian --no-tag-display-limit '" + deb.string() + "'");
    for (std::size_t at = 0; (at = lint.out.find("E: ", at)) != std::string::npos; ++at)
      ADD_FAILURE() << lint.out.substr(at, lint.out.find('\n', at) - at);
    EXPECT_NE(lint.exitCode, 2) << lint.err;  // 2: lintian itself could not run
  }
  if (Have("desktop-file-validate")) {
    const test::CommandResult r = run("desktop-file-validate '" + (root / "usr/share/applications" / (id + ".desktop")).string() + "'");
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  }
  if (Have("appstreamcli")) {
    const test::CommandResult r =
        run("appstreamcli validate --no-net '" + (root / "usr/share/metainfo" / (id + ".metainfo.xml")).string() + "'");
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  }
  fs::remove_all(scratch);
}

}  // namespace
}  // namespace gl
