#pragma once
// Runs the gauntlane binary through the shell for the viewer's end-to-end tests.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace gl::test {

struct CommandResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

inline std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs `line` with its output captured in files under `scratch`, numbered by call, so a
// test's second command leaves the first one's messages to read.
inline CommandResult RunCommand(const std::string& line, const std::filesystem::path& scratch) {
  std::filesystem::create_directories(scratch);
  static int calls = 0;
  const std::string n = std::to_string(++calls);
  const auto out = scratch / ("stdout-" + n + ".txt"), err = scratch / ("stderr-" + n + ".txt");
  const int status = std::system((line + " >'" + out.string() + "' 2>'" + err.string() + "'").c_str());
  CommandResult r;
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = ReadAll(out);
  r.err = ReadAll(err);
  return r;
}

// What to put before a command that needs a display: nothing where one exists, else a
// virtual one from xvfb-run (24-bit, as GL needs); nothing to offer when neither is there.
inline std::optional<std::string> DisplayPrefix() {
  if (const char* d = std::getenv("DISPLAY"); d && *d) return std::string();
  // Each test process looks for a free display from a number of its own: xvfb-run's search
  // from its default is a race between tests run side by side (two took one display, and one
  // of them lost its window or its exit code).
  if (std::system("command -v xvfb-run >/dev/null 2>&1") == 0)
    return "xvfb-run -a -n " + std::to_string(100 + ::getpid() % 20000) + " -s '-screen 0 1280x1024x24' ";
  return std::nullopt;
}

// A fresh scratch folder for one test.
inline std::filesystem::path Scratch(const std::string& name) {
  const auto dir = std::filesystem::temp_directory_path() / ("gauntlane-viewer-" + std::to_string(::getpid()) + "-" + name);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace gl::test
