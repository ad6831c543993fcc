#pragma once
// Runs the real gauntlane binary in a process of its own, for tests of its commands.
#include <string>
#include <vector>

namespace gl::testing {

struct Outcome {
  int code = -1;
  std::string out;  // what it printed on standard output (standard error is dropped)
};

Outcome RunGauntlane(std::vector<std::string> args);

}  // namespace gl::testing
