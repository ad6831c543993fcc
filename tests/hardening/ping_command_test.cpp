// gauntlane ping as a user runs it: a failed attempt says why, and an access that the store
// cannot keep is no success (every later run would ping again).
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "hardening/gauntlane_run_fixture.h"
#include "hardening/raw_tcp_server.h"

namespace gl {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using testing::GauntlaneRun;
using testing::RawTcpServer;
using testing::RunOptions;

// Each test gets its own local server and temporary root. Ping hands the server's address to the
// binary through the environment and stores progress in root/data, which stays the same across
// calls within a test.
struct PingCommandTest : ::testing::Test {
  fs::path root;
  RawTcpServer server;
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "gl-ping-command-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
    // mkdtemp makes the folder for its owner alone; the added exec bits let an unprivileged run
    // pass through to data.
    fs::permissions(root, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  }
  void TearDown() override {
    std::error_code ec;
    // A test may have left data without write permission, which would keep its contents from being
    // deleted. If data does not exist, ec takes the error.
    fs::permissions(root / "data", fs::perms::owner_all, ec);
    fs::remove_all(root, ec);
  }
  GauntlaneRun Ping(RunOptions options = {}) const {
    options.env.push_back("GAUNTLANE_ACCESS_ENDPOINT=" + server.base());
    // Overrides any time limit the caller put in options.
    options.timeoutSeconds = 60;
    return GauntlaneRun::Of({"ping", "--platform", "other", "--data-dir", (root / "data").string()}, options);
  }
};

TEST_F(PingCommandTest, AFailedAttemptSaysWhy) {
  struct Case {
    const char* what;
    RawTcpServer::Behaviour behaviour;
    std::string cause;
  };
  const std::vector<Case> cases = {
      {"a server error", RawTcpServer::Answer("HTTP/1.1 503 Busy\r\nContent-Length: 0\r\n\r\n"), "HTTP status 503"},
      {"a redirect", RawTcpServer::Answer("HTTP/1.1 302 Found\r\nLocation: http://127.0.0.1:9/\r\nContent-Length: 0\r\n\r\n"),
       "HTTP status 302, a redirect, which is not followed"},
      {"a hang-up", RawTcpServer::HangUp(), "ping: the attempt failed: "},
  };
  // The cases share one data folder. The run must report no access recorded today, so the next
  // case still has a reason to ping.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server.Always(c.behaviour);
    const GauntlaneRun run = Ping();
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.out, HasSubstr("[SUNDIAL] ERROR: "));
    EXPECT_THAT(run.out, HasSubstr("ping: the attempt failed: "));
    EXPECT_THAT(run.out, HasSubstr(c.cause));
    EXPECT_THAT(run.out, HasSubstr("ping: no access recorded today"));
  }
}

TEST_F(PingCommandTest, AnAccessTheStoreCannotKeepIsNoSuccess) {
  // The server answers well, so the failure expected below can come only from the store.
  server.Always(RawTcpServer::Answer(RawTcpServer::Ok()));
  fs::create_directories(root / "data");
  // Mode 0555 lets the run enter and list the folder but create no file in it.
  fs::permissions(root / "data", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  // Root would write despite the mode, so the run drops to nobody when the tests run as root.
  const GauntlaneRun run = Ping(RunOptions{.unprivileged = true});
  EXPECT_EQ(run.exitCode, 1) << run.out;
  // The request itself succeeds and is logged so, yet the exit code is 1 because the access was
  // not kept.
  EXPECT_THAT(run.out, HasSubstr("[SUNDIAL] SUCCESSFUL: 200"));
  EXPECT_THAT(run.out, HasSubstr("cannot be recorded"));
  EXPECT_THAT(run.out, ::testing::Not(HasSubstr("today's access is recorded")));
  EXPECT_THAT(run.err, HasSubstr("store:"));
}

}  // namespace
}  // namespace gl
