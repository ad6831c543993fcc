// A progress store that is damaged on disk: the gauntlane binary moves it aside with one
// warning, starts from the defaults and writes to a fresh store from then on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "hardening/gauntlane_run_fixture.h"

namespace gl {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using testing::GauntlaneRun;

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct BadStoreFileTest : ::testing::Test {
  fs::path root;
  int dirs = 0;

  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "gl-bad-store-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
  }
  void TearDown() override { fs::remove_all(root); }

  fs::path NewDataDir() {
    const fs::path dir = root / std::to_string(++dirs);
    fs::create_directories(dir);
    return dir;
  }
  static GauntlaneRun Store(const fs::path& dir, std::vector<std::string> args) {
    args.insert(args.begin(), "store");
    args.insert(args.end(), {"--data-dir", dir.string()});
    return GauntlaneRun::Of(args);
  }
  // The bytes of a real store holding a few dozen keys, written through the binary.
  std::string RealStore() {
    const fs::path dir = NewDataDir();
    for (int i = 0; i < 40; ++i) Store(dir, {"set", "key_" + std::to_string(i), std::string(300, 'x'), "--type", "string"});
    return ReadFile(dir / "progress.db");
  }
  // An SQLite file of someone else's making, with a table of the store's name.
  std::string ForeignDatabase() {
    const fs::path file = NewDataDir() / "other.db";
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE entries (a INTEGER); INSERT INTO entries VALUES (1);", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return ReadFile(file);
  }
  static std::vector<fs::path> MovedAside(const fs::path& dir) {
    std::vector<fs::path> moved;
    for (const auto& e : fs::directory_iterator(dir)) {
      const std::string name = e.path().filename().string();
      if (name.starts_with("progress.db.corrupt-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
        moved.push_back(e.path());
    }
    return moved;
  }
};

TEST_F(BadStoreFileTest, ADamagedStoreIsMovedAsideAndTheDefaultsStart) {
  const std::string real = RealStore();
  ASSERT_GT(real.size(), 8192u);
  std::string wiped = real;
  std::fill(wiped.begin(), wiped.begin() + 100, '\0');
  std::string garbage;
  for (int i = 0; i < 4096; ++i) garbage += static_cast<char>((i * 131) & 0xff);
  struct Case {
    const char* what;
    std::string bytes;
    bool readable;  // SQLite reads it (and may switch its journal), though it is no store
  };
  const std::vector<Case> cases = {
      {"garbage", garbage, false},
      {"cut in half", real.substr(0, real.size() / 2), false},
      {"header wiped", wiped, false},
      {"another program's database", ForeignDatabase(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path dir = NewDataDir();
    std::ofstream(dir / "progress.db", std::ios::binary) << c.bytes;

    // Looking changes nothing: the store cannot be opened, and the file stays where it is.
    for (const char* verb : {"get", "list"}) {
      SCOPED_TRACE(verb);
      const GauntlaneRun look = Store(dir, verb == std::string("get") ? std::vector<std::string>{"get", "key_1"}
                                                                      : std::vector<std::string>{"list"});
      EXPECT_EQ(look.signal, 0);
      EXPECT_EQ(look.exitCode, 3);
      EXPECT_TRUE(look.out.empty());
      EXPECT_THAT(look.err, HasSubstr("cannot open the store"));
      EXPECT_TRUE(MovedAside(dir).empty());
      EXPECT_TRUE(ReadFile(dir / "progress.db") == c.bytes);
    }

    // The game's first write starts the defaults on a fresh store, the old file kept beside it.
    const GauntlaneRun first = Store(dir, {"set", "key_1", "1", "--type", "int"});
    EXPECT_EQ(first.signal, 0);
    EXPECT_EQ(first.exitCode, 0);
    ASSERT_EQ(first.errLines().size(), 1u) << first.err;
    EXPECT_THAT(first.err, HasSubstr("warning: store: " + (dir / "progress.db").string() + " could not be read"));
    EXPECT_THAT(first.err, HasSubstr("moved it to"));
    const std::vector<fs::path> moved = MovedAside(dir);
    ASSERT_EQ(moved.size(), 1u);
    // Kept, for a player's progress to be recovered.
    if (c.readable) {
      EXPECT_NE(ReadFile(moved[0]).find("CREATE TABLE entries (a INTEGER)"), std::string::npos);
    } else {
      EXPECT_TRUE(ReadFile(moved[0]) == c.bytes);
    }

    const GauntlaneRun set = Store(dir, {"set", "Stage", "4", "--type", "int"});
    EXPECT_EQ(set.exitCode, 0);
    EXPECT_TRUE(set.err.empty()) << set.err;
    const GauntlaneRun get = Store(dir, {"get", "Stage"});
    EXPECT_EQ(get.exitCode, 0);
    EXPECT_EQ(get.out, "4\n");
    EXPECT_TRUE(get.err.empty()) << get.err;
    EXPECT_EQ(MovedAside(dir).size(), 1u);
  }
}

TEST_F(BadStoreFileTest, TheGamePlaysOnAFreshStoreAndAnEmptyFileIsOne) {
  // The first scene the game loads, at its smallest.
  const fs::path assets = root / "assets";
  fs::create_directories(assets / "scenes");
  std::ofstream(assets / "scenes" / "Splash.json")
      << R"({"objects": [{"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]}]})";
  const fs::path damaged = NewDataDir();
  std::ofstream(damaged / "progress.db", std::ios::binary) << "SQLite format 3" << std::string(200, '\x7f');
  const GauntlaneRun play = GauntlaneRun::Of({"play", "--headless", "--seconds", "1", "--data-dir", damaged.string()},
                                             {"GAUNTLANE_ASSETS=" + assets.string()});
  EXPECT_EQ(play.signal, 0);
  EXPECT_EQ(play.exitCode, 0) << play.err;
  EXPECT_THAT(play.out, StartsWith("ran "));
  EXPECT_THAT(play.err, HasSubstr("moved it to"));
  EXPECT_EQ(MovedAside(damaged).size(), 1u);

  // An empty file is what SQLite makes of a new database: nothing to move aside.
  const fs::path empty = NewDataDir();
  std::ofstream(empty / "progress.db", std::ios::binary).flush();
  const GauntlaneRun get = Store(empty, {"get", "Stage"});
  EXPECT_EQ(get.exitCode, 1);
  EXPECT_TRUE(get.err.empty()) << get.err;
  EXPECT_TRUE(MovedAside(empty).empty());
  EXPECT_EQ(Store(empty, {"set", "Stage", "2", "--type", "int"}).exitCode, 0);
  EXPECT_EQ(Store(empty, {"get", "Stage"}).out, "2\n");
}

}  // namespace
}  // namespace gl
