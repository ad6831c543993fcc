// A process that writes the player's progress is killed with SIGKILL at random moments,
// whether it is opening the store or in the middle of a write. Every write it acknowledged
// must be there afterwards, and the store must open cleanly: nothing moved aside, nothing
// logged.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/store/store_system.h"
#include "platform/log.h"
#include "platform/store.h"

namespace gl {
namespace {

namespace fs = std::filesystem;

std::string NoteKey(int i) { return "note_" + std::to_string(i); }
std::string NoteText(int i) { return "stage " + std::to_string(i) + " cleared"; }

// The child: goes on from the stage the store holds, one acknowledgement per finished
// stage, until it is killed (or its parent goes away and the pipe breaks).
[[noreturn]] void WriteUntilKilled(const fs::path& dir, int ack) {
  World world(WorldOptions{.dataDir = dir, .quietLog = true});
  for (int i = Store::GetInt("Stage") + 1; i < 1000000; ++i) {
    Store::SetString(NoteKey(i), NoteText(i));
    Store::SetInt("Stage", i);
    if (write(ack, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) break;
  }
  _exit(0);
}

struct KillMidWriteTest : ::testing::Test {
  fs::path dir;
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "gl-kill-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override { fs::remove_all(dir); }

  // Starts a writer, kills it once it has acknowledged `acks` stages (0: while it starts),
  // and returns every stage it acknowledged.
  std::vector<int> RunAndKill(int acks) const {
    int ends[2];
    if (pipe(ends) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
      close(ends[0]);
      WriteUntilKilled(dir, ends[1]);
    }
    close(ends[1]);
    std::vector<int> acked;
    int stage = 0;
    while (static_cast<int>(acked.size()) < acks && read(ends[0], &stage, sizeof stage) == sizeof stage)
      acked.push_back(stage);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    // Acknowledgements still in the pipe were sent before the kill: they count too.
    while (read(ends[0], &stage, sizeof stage) == sizeof stage) acked.push_back(stage);
    close(ends[0]);
    return acked;
  }

  std::string IntegrityCheck() const {
    sqlite3* db = nullptr;
    std::string verdict = "cannot open";
    if (sqlite3_open_v2((dir / StoreSystem::kFileName).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_stmt* check = nullptr;
      if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
          sqlite3_step(check) == SQLITE_ROW)
        verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
      sqlite3_finalize(check);
    }
    sqlite3_close(db);
    return verdict;
  }

  bool AnythingMovedAside() const {
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().filename().string().find("corrupt") != std::string::npos) return true;
    return false;
  }
};

TEST_F(KillMidWriteTest, EveryAcknowledgedWriteSurvivesAndTheStoreOpensCleanly) {
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> acksBeforeKill(0, 25);
  int stored = 0;  // the stage the store held after the last kill
  for (int round = 0; round < 24; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const std::vector<int> acked = RunAndKill(acksBeforeKill(random));
    for (std::size_t i = 0; i < acked.size(); ++i)
      ASSERT_EQ(acked[i], stored + 1 + static_cast<int>(i)) << "a writer skipped or repeated a stage";
    const int lastAcked = acked.empty() ? stored : acked.back();

    Log::ClearEntries();
    {
      World world(WorldOptions{.dataDir = dir, .quietLog = true});
      ASSERT_TRUE(StoreSystem::Of(world).persistent());
      // The stage it was writing when killed may or may not have made it; none before it is lost.
      const int stage = Store::GetInt("Stage");
      EXPECT_GE(stage, lastAcked);
      EXPECT_LE(stage, lastAcked + 1);
      for (int i = 1; i <= stage; ++i) ASSERT_EQ(Store::GetString(NoteKey(i)), NoteText(i)) << "stage " << i;
      stored = stage;
    }
    EXPECT_TRUE(Log::Entries().empty()) << Log::Entries().front().message;
    EXPECT_FALSE(AnythingMovedAside());
    EXPECT_EQ(IntegrityCheck(), "ok");
  }
  EXPECT_GT(stored, 0);
}

}  // namespace
}  // namespace gl
