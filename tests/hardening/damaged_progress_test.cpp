// Progress that is damaged, mistyped or out of reach: the game never hangs on it and never
// reports success it did not have. A stored stage that is no stage number plays stage 1,
// known keys keep the types the game reads, a store that can be read but not written keeps
// the player's progress, and the store command tells an absent key from a store it cannot
// open.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/store/data_folder_lock.h"
#include "hardening/gauntlane_run_fixture.h"

namespace gl {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using testing::GauntlaneRun;
using testing::RunOptions;

// A stage played from the splash by the autopilot ends well within this; a hang does not.
constexpr double kRunLimitSeconds = 60;

std::vector<std::string> LinesWith(const GauntlaneRun& run, const std::string& part) {
  std::vector<std::string> lines;
  for (const std::string& line : run.errLines())
    if (line.find(part) != std::string::npos) lines.push_back(line);
  return lines;
}

struct DamagedProgressTest : ::testing::Test {
  fs::path root;
  int dirs = 0;

  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "gl-damaged-progress-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
    // The unprivileged runs must reach their data directories.
    fs::permissions(root, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  }
  void TearDown() override {
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(root, ec)) fs::permissions(e.path(), fs::perms::owner_all, ec);
    fs::remove_all(root, ec);
  }

  fs::path NewDataDir() {
    const fs::path dir = root / std::to_string(++dirs);
    fs::create_directories(dir);
    return dir;
  }
  static GauntlaneRun Store(const fs::path& dir, std::vector<std::string> args, RunOptions options = {}) {
    args.insert(args.begin(), "store");
    args.insert(args.end(), {"--data-dir", dir.string()});
    return GauntlaneRun::Of(args, options);
  }
  // A row as another program (or a hand edit) might write it into the store's file.
  static void PutRow(const fs::path& dir, const std::string& key, const std::string& type, const std::string& sqlValue) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "progress.db").c_str(), &db), SQLITE_OK);
    const std::string sql = "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL);"
                            "INSERT OR REPLACE INTO entries VALUES ('" + key + "', '" + type + "', " + sqlValue + ");";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }
  static GauntlaneRun PlayOneStage(const fs::path& dir, RunOptions options = {}) {
    options.timeoutSeconds = kRunLimitSeconds;
    return GauntlaneRun::Of({"play", "--headless", "--autoplay", "--stages", "1", "--json", "--data-dir", dir.string()},
                            options);
  }
};

TEST_F(DamagedProgressTest, AStoredStageThatIsNoStageNumberPlaysStageOneWithOneWarning) {
  struct Case {
    const char* what;
    const char* type;  // as the row is written, or null for an absent key
    const char* value;
    std::string shown;  // how the warning names the value
  };
  const std::vector<Case> cases = {
      {"a string", "string", "'seven'", "\"seven\""},
      {"zero", "int", "0", "0"},
      {"negative", "int", "-4", "-4"},
      {"a float", "float", "2.5", "2.5"},
      {"absent", nullptr, nullptr, "nothing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path dir = NewDataDir();
    ASSERT_EQ(Store(dir, {"set", "User", "1", "--type", "float"}).exitCode, 0);
    // Written behind the store command's back, which refuses a string or float "Stage".
    if (c.type) PutRow(dir, "Stage", c.type, c.value);
    const GauntlaneRun run = PlayOneStage(dir);
    ASSERT_FALSE(run.timedOut) << "still running after " << kRunLimitSeconds << " s:\n" << run.err;
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("{\"stage\":1,"));
    const std::vector<std::string> warnings = LinesWith(run, "not a stage number");
    ASSERT_EQ(warnings.size(), 1u) << run.err;
    EXPECT_THAT(warnings[0], HasSubstr("\"Stage\""));
    EXPECT_THAT(warnings[0], HasSubstr(c.shown));
    // Stage 1 is where the player stands now; a clear moves on from it.
    const GauntlaneRun stage = Store(dir, {"get", "Stage"});
    EXPECT_EQ(stage.exitCode, 0);
    EXPECT_THAT((std::vector<std::string>{"1\n", "2\n"}), ::testing::Contains(stage.out));
  }
}

TEST_F(DamagedProgressTest, KnownKeysKeepTheTypesTheGameReads) {
  const fs::path dir = NewDataDir();
  struct Refused {
    const char* key;
    const char* type;
    const char* reads;  // the type the game reads it as
  };
  for (const Refused r : {Refused{"User", "int", "float"}, Refused{"Stage", "string", "int"},
                          Refused{"PREF_LAST_ACCESS_DATE", "int", "string"}, Refused{"Re", "float", "int"}}) {
    SCOPED_TRACE(r.key);
    const GauntlaneRun set = Store(dir, {"set", r.key, "1", "--type", r.type});
    EXPECT_EQ(set.exitCode, 2);
    EXPECT_THAT(set.err, HasSubstr(std::string("\"") + r.key + "\""));
    EXPECT_THAT(set.err, HasSubstr(std::string("--type ") + r.reads));
    EXPECT_EQ(Store(dir, {"get", r.key}).exitCode, 1);  // nothing was written
  }
  EXPECT_EQ(Store(dir, {"set", "User", "1", "--type", "float"}).exitCode, 0);
  EXPECT_EQ(Store(dir, {"set", "myOwnKey", "1", "--type", "string"}).exitCode, 0);

  // A store written by something else: the game says once what it found.
  const fs::path other = NewDataDir();
  PutRow(other, "User", "int", "1");
  PutRow(other, "Stage", "int", "31");
  const GauntlaneRun play = GauntlaneRun::Of({"play", "--headless", "--seconds", "1", "--data-dir", other.string()},
                                             RunOptions{.timeoutSeconds = kRunLimitSeconds});
  EXPECT_EQ(play.exitCode, 0) << play.err;
  const std::vector<std::string> warnings = LinesWith(play, "\"User\"");
  ASSERT_EQ(warnings.size(), 1u) << play.err;
  EXPECT_THAT(warnings[0], HasSubstr("int"));
  EXPECT_THAT(warnings[0], HasSubstr("float"));
}

// The store's file and folder as a player may find them: read-only, or on a full disk.
TEST_F(DamagedProgressTest, AStoreThatCannotBeWrittenIsReadAndKeepsTheProgress) {
  struct Case {
    const char* what;
    bool readOnly;  // else the disk is full
  };
  for (const Case c : {Case{"read-only folder and file", true}, Case{"full disk", false}}) {
    SCOPED_TRACE(c.what);
    const fs::path dir = NewDataDir();
    fs::permissions(dir, fs::perms::all);
    ASSERT_EQ(Store(dir, {"set", "User", "1", "--type", "float"}).exitCode, 0);
    ASSERT_EQ(Store(dir, {"set", "Stage", "3", "--type", "int"}).exitCode, 0);
    ASSERT_EQ(Store(dir, {"set", "PREF_IDCU", "0123456789abcdef0123456789abcdef", "--type", "string"}).exitCode, 0);
    RunOptions options;
    if (c.readOnly) {
      options.unprivileged = true;
      fs::permissions(dir / "progress.db", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
      fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                               fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    } else {
      options.fileSizeLimit = 4096;  // room for what the run prints, none for the store to grow
    }

    const GauntlaneRun get = Store(dir, {"get", "Stage"}, options);
    EXPECT_EQ(get.exitCode, 0) << get.err;
    EXPECT_EQ(get.out, "3\n");
    const GauntlaneRun list = Store(dir, {"list"}, options);
    EXPECT_EQ(list.exitCode, 0) << list.err;
    EXPECT_THAT(list.out, HasSubstr("Stage\tint\t3\n"));
    const GauntlaneRun set = Store(dir, {"set", "Stage", "4", "--type", "int"}, options);
    EXPECT_NE(set.exitCode, 0);
    EXPECT_THAT(set.err, HasSubstr("cannot be written"));

    const GauntlaneRun play = PlayOneStage(dir, options);
    ASSERT_FALSE(play.timedOut);
    EXPECT_EQ(play.exitCode, 0) << play.err;
    EXPECT_THAT(play.out, HasSubstr("{\"stage\":3,"));  // the stored stage, not a new player's first
    const std::vector<std::string> said = LinesWith(play, "will not be saved");
    EXPECT_EQ(said.size(), 1u) << play.err;
    // The file is as it was.
    options.unprivileged = false;
    EXPECT_EQ(Store(dir, {"get", "Stage"}, options).out, "3\n");
    EXPECT_EQ(Store(dir, {"get", "PREF_IDCU"}, options).out, "0123456789abcdef0123456789abcdef\n");
    fs::permissions(dir, fs::perms::owner_all);
  }
}

TEST_F(DamagedProgressTest, TheStoreCommandTellsAnAbsentKeyFromAStoreItCannotOpen) {
  const fs::path dir = NewDataDir();
  ASSERT_EQ(Store(dir, {"set", "Stage", "3", "--type", "int"}).exitCode, 0);
  EXPECT_EQ(Store(dir, {"get", "Stage"}).exitCode, 0);
  const GauntlaneRun absent = Store(dir, {"get", "Nope"});
  EXPECT_EQ(absent.exitCode, 1);
  EXPECT_TRUE(absent.err.empty()) << absent.err;

  // A data directory that is a file cannot hold a store.
  const fs::path file = root / "a-file";
  std::ofstream(file) << "not a folder\n";
  for (const std::vector<std::string>& words : {std::vector<std::string>{"get", "Stage"}, {"list"}}) {
    SCOPED_TRACE(words[0]);
    const GauntlaneRun run = Store(file, words);
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_TRUE(run.out.empty());
    EXPECT_THAT(run.err, HasSubstr("cannot open"));
  }
  const GauntlaneRun help = GauntlaneRun::Of({"--help"});
  EXPECT_THAT(help.out, HasSubstr("get exits\n"));
  EXPECT_THAT(help.out, HasSubstr("0 found, 1 absent, 3 the store cannot be opened"));

  // An empty data directory is no throwaway folder.
  for (const std::vector<std::string>& words : {std::vector<std::string>{"store", "set", "a", "1", "--type", "int"},
                                                {"store", "list"},
                                                {"play", "--headless", "--seconds", "1"}}) {
    SCOPED_TRACE(words[0] + " " + words[1]);
    std::vector<std::string> args = words;
    args.insert(args.end(), {"--data-dir", ""});
    const GauntlaneRun run = GauntlaneRun::Of(args);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_THAT(run.err, HasSubstr("--data-dir"));
  }
}

TEST_F(DamagedProgressTest, ListKeepsOneLinePerKeyWhateverTheKeysHold) {
  const fs::path dir = NewDataDir();
  ASSERT_EQ(Store(dir, {"set", "two\nlines", "a\tb", "--type", "string"}).exitCode, 0);
  ASSERT_EQ(Store(dir, {"set", "plain", "back\\slash\r", "--type", "string"}).exitCode, 0);
  const GauntlaneRun list = Store(dir, {"list"});
  EXPECT_EQ(list.exitCode, 0);
  EXPECT_EQ(list.out,
            "plain\tstring\tback\\\\slash\\r\n"
            "two\\nlines\tstring\ta\\tb\n");
}

// A run on a write-protected store leaves SQLite's shared-memory file with the store's mode
// of then; once the store's own mode is mended, the next run saves again.
TEST_F(DamagedProgressTest, AWriteProtectedStoreSavesAgainOnceItsModeIsMended) {
  const fs::path dir = NewDataDir();
  fs::permissions(dir, fs::perms::all);
  const RunOptions player{.unprivileged = true};
  ASSERT_EQ(Store(dir, {"set", "User", "1", "--type", "float"}, player).exitCode, 0);
  ASSERT_EQ(Store(dir, {"set", "Stage", "3", "--type", "int"}, player).exitCode, 0);
  const fs::path db = dir / "progress.db";
  fs::permissions(db, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const GauntlaneRun locked = PlayOneStage(dir, player);
  EXPECT_EQ(locked.exitCode, 0) << locked.err;
  EXPECT_EQ(LinesWith(locked, "will not be saved").size(), 1u) << locked.err;

  fs::permissions(db, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
  const GauntlaneRun mended = PlayOneStage(dir, player);
  EXPECT_EQ(mended.exitCode, 0) << mended.err;
  EXPECT_THAT(mended.out, HasSubstr("{\"stage\":3,"));
  EXPECT_THAT(mended.out, HasSubstr("\"result\":\"clear\""));
  EXPECT_TRUE(LinesWith(mended, "store:").empty()) << mended.err;
  EXPECT_EQ(Store(dir, {"get", "Stage"}).out, "4\n");
  if (fs::exists(dir / "progress.db-shm")) {
    EXPECT_EQ(fs::status(dir / "progress.db-shm").permissions(), fs::status(db).permissions());
  }
}

// One game process per data folder: a second is refused with the holder's name, and a store
// change made meanwhile is refused rather than saved over by the game's next save.
TEST_F(DamagedProgressTest, OneWriterAtATimeOnADataFolder) {
  const fs::path dir = NewDataDir();
  ASSERT_EQ(Store(dir, {"set", "User", "1", "--type", "float"}).exitCode, 0);
  ASSERT_EQ(Store(dir, {"set", "Stage", "15", "--type", "int"}).exitCode, 0);
  {
    std::string problem;
    const auto game = DataFolderLock::Take(dir, "gauntlane play", 0, problem);
    ASSERT_TRUE(game) << problem;
    const std::string holder = "in use by gauntlane play (process " + std::to_string(getpid()) + ")";
    for (const std::vector<std::string>& words :
         {std::vector<std::string>{"play", "--headless", "--autoplay", "--stages", "1"},
          {"scene", "dump", "--stage", "1", "--at", "0"},
          {"ping"}}) {
      SCOPED_TRACE(words[0]);
      std::vector<std::string> args = words;
      args.insert(args.end(), {"--data-dir", dir.string()});
      const GauntlaneRun second = GauntlaneRun::Of(args, RunOptions{.timeoutSeconds = kRunLimitSeconds});
      EXPECT_EQ(second.exitCode, 1);
      EXPECT_THAT(second.err, HasSubstr(holder));
      EXPECT_TRUE(second.out.empty()) << second.out;
    }
    const GauntlaneRun set = Store(dir, {"set", "Stage", "40", "--type", "int"});
    EXPECT_EQ(set.exitCode, 1);
    EXPECT_THAT(set.err, HasSubstr(holder));
    EXPECT_THAT(set.err, HasSubstr("nothing was changed"));
    // Looking is no change.
    EXPECT_EQ(Store(dir, {"get", "Stage"}).out, "15\n");
  }
  EXPECT_EQ(Store(dir, {"set", "Stage", "40", "--type", "int"}).exitCode, 0);
  const GauntlaneRun play = PlayOneStage(dir);
  EXPECT_EQ(play.exitCode, 0) << play.err;
  EXPECT_THAT(play.out, HasSubstr("{\"stage\":40,"));
}

// Two processes opening a fresh folder's store at once both get it.
TEST_F(DamagedProgressTest, TwoFirstOpensOfAFreshFolderBothSucceed) {
  for (int round = 0; round < 15; ++round) {
    SCOPED_TRACE(round);
    const fs::path dir = NewDataDir() / "fresh";
    GauntlaneRun a, b, listA, listB;
    if (round == 0) {
      const GauntlaneRun none = Store(dir, {"list"});
      EXPECT_EQ(none.exitCode, 0) << none.err;
      EXPECT_FALSE(fs::exists(dir));  // a look makes no folder and no store
    }
    std::thread other([&] { a = Store(dir, {"set", "a", "1", "--type", "int"}); });
    b = Store(dir, {"set", "b", "2", "--type", "int"});
    other.join();
    EXPECT_EQ(a.exitCode, 0) << a.err;
    EXPECT_EQ(b.exitCode, 0) << b.err;
    std::thread lister([&] { listA = Store(dir, {"list"}); });
    listB = Store(dir, {"list"});
    lister.join();
    EXPECT_EQ(listA.out, "a\tint\t1\nb\tint\t2\n") << listA.err;
    EXPECT_EQ(listB.out, listA.out) << listB.err;
  }
}

}  // namespace
}  // namespace gl
