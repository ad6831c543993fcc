#pragma once
// Runs the real gauntlane binary in a process of its own, as a player or a tool would, and
// keeps what it printed and how it ended.
#include <string>
#include <vector>

namespace gl::testing {

struct GauntlaneRun {
  int exitCode = -1;  // -1 when it did not exit by itself
  int signal = 0;     // the signal that ended it, if one did
  std::string out;
  std::string err;

  // The lines it wrote to standard error.
  std::vector<std::string> errLines() const;

  // `env` adds or replaces variables ("GAUNTLANE_ASSETS=/tmp/a") of this process's environment.
  static GauntlaneRun Of(const std::vector<std::string>& args, const std::vector<std::string>& env = {});
};

}  // namespace gl::testing
