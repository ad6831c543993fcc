#pragma once
// Runs the real gauntlane binary in a process of its own, as a player or a tool would, and
// keeps what it printed and how it ended. Every run has a time limit, so a run that hangs
// fails its test instead of stopping the suite.
#include <functional>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace gl::testing {

struct RunOptions {
  // Adds or replaces variables ("GAUNTLANE_ASSETS=/tmp/a") of this process's environment.
  std::vector<std::string> env;
  // Wall-clock seconds before the run is killed and counted as hung.
  double timeoutSeconds = 120;
  // The largest file the run may write or grow (a full disk), with SIGXFSZ ignored so a
  // write past it fails as on a full disk; unlimited when negative.
  long long fileSizeLimit = -1;
  // Run as the user "nobody" when the tests run as root, so file modes bind it as they
  // bind a player.
  bool unprivileged = false;
  // Standard output goes to this file (/dev/full) instead of being kept in `out`.
  std::string stdoutFile;
  // Called with the run's process id once it has started, while it runs (to signal it).
  std::function<void(int pid)> whileRunning;
};

struct GauntlaneRun {
  int exitCode = -1;  // -1 when it did not exit by itself
  int signal = 0;     // the signal that ended it, if one did
  bool timedOut = false;
  std::string out;
  std::string err;

  // The lines it wrote to standard error.
  std::vector<std::string> errLines() const;

  static GauntlaneRun Of(const std::vector<std::string>& args, const RunOptions& options);
  static GauntlaneRun Of(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
    return Of(args, RunOptions{.env = env});
  }
};

}  // namespace gl::testing
