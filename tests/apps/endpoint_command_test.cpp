/*
 * Starts the endpoint command as a real child process, posts forms to it over HTTP, then checks
 * its counts through the report command and through what it prints on stopping. An Endpoint object
 * owns the child: the constructor blocks until the first printed line gives the port, and Stop or
 * the destructor ends and reaps the process. The ping command learns the address from an
 * environment variable, which has to be set before it is launched.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/run_gauntlane.h"
#include "support/temp_folder.h"

// POSIX leaves this declaration to the program. Passing it to posix_spawn gives the child the
// test's own environment.
extern char** environ;

namespace gl {
namespace {

namespace fs = std::filesystem;
using gl::testing::RunGauntlane;

// `gauntlane endpoint` on a free loopback port, in a process of its own.
class Endpoint {
 public:
  explicit Endpoint(const fs::path& dataDir) {
    // Port 0 lets the system choose a free port, so the real number is known only from the child's
    // output.
    std::vector<std::string> args = {GAUNTLANE_BINARY, "endpoint", "--listen", "127.0.0.1:0", "--data-dir", dataDir.string()};
    std::vector<char*> argv;
    // These pointers lead into the strings of args, which must therefore stay unchanged until the
    // spawn; the null entry after them ends the list.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int ends[2];
    if (pipe(ends) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, ends[0]);
    posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to drop its copy of the write end, or the reading loop in Stop would never
    // reach end of file.
    close(ends[1]);
    out_ = fdopen(ends[0], "r");
    // "endpoint: listening on http://127.0.0.1:PORT/client/access (...)"
    char line[512];
    // Blocks until the child prints a line or closes its output. In the latter case port_ stays 0,
    // which the test checks before going on.
    if (out_ && std::fgets(line, sizeof line, out_)) {
      const std::string text = line;
      const std::size_t at = text.find("127.0.0.1:");
      // Skips the ten characters just matched; atoi then stops at the slash, so "40123/client"
      // gives 40123.
      if (at != std::string::npos) port_ = std::atoi(text.c_str() + at + 10);
    }
  }
  ~Endpoint() {
    // kill with a pid of -1 would signal every process the user may signal, so a child that never
    // started must not reach Stop.
    if (pid_ > 0 && !stopped_) Stop();
    if (out_) std::fclose(out_);
  }
  int port() const { return port_; }
  // SIGTERM, then the exit code and what it printed since it began listening.
  int Stop(std::string* said = nullptr) {
    // Output is drained to end of file before waitpid, because a child blocked on a full pipe
    // would never exit.
    kill(pid_, SIGTERM);
    std::string rest;
    char line[512];
    while (out_ && std::fgets(line, sizeof line, out_)) rest += line;
    int status = 0;
    waitpid(pid_, &status, 0);
    stopped_ = true;
    if (said) *said = rest;
    // A child killed by the signal itself gives -1, so only one that handles SIGTERM and exits by
    // itself can report 0.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  FILE* out_ = nullptr;
  int port_ = 0;
  bool stopped_ = false;
};

struct EndpointCommandTest : ::testing::Test {
  gl::testing::TempFolder scratch{"gl-endpoint"};
  const fs::path dir = scratch.path();
  // setenv changes the whole test process, so without this later tests would pass the old address
  // on to their children.
  void TearDown() override { unsetenv("GAUNTLANE_ACCESS_ENDPOINT"); }
};

// The game's own ping, as `gauntlane ping` sends it, reaches the endpoint and is counted;
// malformed forms are answered 400 with the reason and kept nowhere.
TEST_F(EndpointCommandTest, TheGamesPingIsKeptAndBadFormsAreRefused) {
  Endpoint endpoint(dir / "server");
  ASSERT_GT(endpoint.port(), 0);
  const std::string base = "http://127.0.0.1:" + std::to_string(endpoint.port());
  setenv("GAUNTLANE_ACCESS_ENDPOINT", base.c_str(), 1);
  const auto ping = RunGauntlane({"ping", "--data-dir", (dir / "game").string()});
  EXPECT_EQ(ping.code, 0) << ping.out;
  EXPECT_NE(ping.out.find("[SUNDIAL] SUCCESSFUL: 200"), std::string::npos) << ping.out;

  httplib::Client client(base);
  const std::string good = "cc=US&platform=android&package_name=com.brindle.gauntlane&cuid=0123456789abcdef0123456789abcdef"
                           "&idfv=device-1&access_type=access";
  struct Case {
    std::string body, reason;
  };
  // Apart from the first, each body changes one thing in the good form, which ties the answer to
  // that field. For example, substr(5) drops "cc=US" so that "cc=usa" can replace it, and rfind
  // finds the value "access", not the "access" inside "access_type".
  for (const Case& c : {Case{"cc=US&platform=android", "missing field \"package_name\""},
                        Case{good + "&cc=FR", "given twice"},
                        Case{good + "&extra=1", "unknown field \"extra\""},
                        Case{"cc=usa" + good.substr(5), "\"cc\""},
                        Case{good.substr(0, good.find("&platform")) + "&platform=windows" +
                                 good.substr(good.find("&package_name")),
                             "\"platform\""},
                        Case{good.substr(0, good.find("cuid=") + 5) + "XYZ" + good.substr(good.find("&idfv")), "\"cuid\""},
                        Case{good.substr(0, good.rfind("access")) + "reinstall", "\"access_type\""},
                        Case{good + "&idfa=%zz", "percent escape"}}) {
    SCOPED_TRACE(c.body);
    const auto answer = client.Post("/client/access", c.body, "application/x-www-form-urlencoded");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 400);
    EXPECT_NE(answer->body.find(c.reason), std::string::npos) << answer->body;
  }
  const auto notAForm = client.Post("/client/access", good, "application/json");
  ASSERT_TRUE(notAForm);
  EXPECT_EQ(notAForm->status, 400);
  // These 65,536 bytes are no valid form either, yet the answer must be 413 and not 400: size is
  // what decides.
  const auto tooBig = client.Post("/client/access", std::string(64 * 1024, 'a'), "application/x-www-form-urlencoded");
  ASSERT_TRUE(tooBig);
  EXPECT_EQ(tooBig->status, 413);

  // Runs while the server is still up, so the report must be able to read the database in use.
  // None of the ten refused posts may appear in its counts.
  const auto report = RunGauntlane({"endpoint", "--report", "--data-dir", (dir / "server").string()});
  EXPECT_EQ(report.code, 0);
  EXPECT_NE(report.out.find("1 ping from 1 user,"), std::string::npos) << report.out;
  EXPECT_NE(report.out.find("1 new user  (1 ping marked install)"), std::string::npos) << report.out;
  EXPECT_NE(report.out.find("unknown"), std::string::npos) << "the desktop's platform\n" << report.out;

  std::string said;
  EXPECT_EQ(endpoint.Stop(&said), 0) << "SIGTERM stops it cleanly";
  EXPECT_NE(said.find("stopped (1 ping kept in all)"), std::string::npos) << said;
}

TEST_F(EndpointCommandTest, AReportNeedsADatabaseAndListenWantsAnAddress) {
  // A missing database is a failure at run time, code 1. The two below are bad options, code 2:
  // "8080" has no host, and 99999 is above the highest port, 65535.
  EXPECT_EQ(RunGauntlane({"endpoint", "--report", "--data-dir", dir.string()}).code, 1);
  EXPECT_EQ(RunGauntlane({"endpoint", "--listen", "8080", "--data-dir", dir.string()}).code, 2);
  EXPECT_EQ(RunGauntlane({"endpoint", "--listen", "127.0.0.1:99999", "--data-dir", dir.string()}).code, 2);
}

}  // namespace
}  // namespace gl
