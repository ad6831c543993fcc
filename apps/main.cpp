// gauntlane: play the game (in a window or headless), and the commands that players,
// designers and developers use to look into it.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "apps/commands.h"

namespace {

#ifndef GAUNTLANE_VERSION
// Used when the build defines no version. The value must be a string literal, because --version
// joins it to the one beside it.
#define GAUNTLANE_VERSION "unknown"
#endif

// The caller picks the stream: standard output when help was asked for, standard error when the
// command is missing. The generate entry is compiled in only when GAUNTLANE_NO_GENERATOR is not
// defined.
void PrintHelp(std::FILE* to) {
  std::fputs(
      "Usage: gauntlane <command> [options]\n"
      "\n"
      "commands:\n"
      "  play [--headless] [--seconds S] [--seed N] [--autoplay] [--data-dir DIR] [--screenshot FILE --at SECONDS]\n"
      "                                      play the game (a window where a display exists)\n"
      "  play --headless [--autoplay] [--stage N] [--stages K] [--json] [--seed S] [--data-dir DIR]\n"
      "                                      the app without a window: from the splash (or Stage_N), until K\n"
      "                                      stages have ended; --json prints one line per ended stage\n"
      "  store list|get KEY|set KEY VALUE --type int|float|string|delete KEY [--data-dir DIR]\n"
      "                                      look into and edit the player's stored progress; get exits\n"
      "                                      0 found, 1 absent, 3 the store cannot be opened (store --help)\n"
      "  scene dump FILE                     print a scene file's hierarchy, components and fields as JSON\n"
      "  scene dump --stage N --at SECONDS [--seed S] [--data-dir D]\n"
      "                                      the same for the live stage of an autoplayed headless run\n"
      "  ping [--data-dir DIR] [--platform android|ios|other]  send the day's access ping (GAUNTLANE_ACCESS_ENDPOINT: base URL)\n"
      "  layout read FILE | capture STAGE [--data-dir DIR]   print a layout file's rows; write a stage's layout files\n"
#ifndef GAUNTLANE_NO_GENERATOR
      "  generate [--out DIR]                write the splash and the 55 stage scenes with their layout rows\n"
#endif
      "  stages check [--seconds S] [SCENE...]  load and run every scene; one line each, exit 1 on a failure\n"
      "  bench [--stages A-B] [--assets DIR] [--seed N]   the simulation's cost: median frame by phase, stage load, frames/s\n"
      "  assets                              where the game's assets are found, and the places looked in\n"
      "  balance [--stages A-B] [--seeds A-B] [--skill LEVELS] [--jobs N] [--out DIR]\n"
      "                                      every stage and seed played headless at once: rows (CSV, JSON lines)\n"
      "                                      and a page of plots of how hard each stage is (balance --help)\n"
      "  traffic [--data-dir DIR] [--json]   what the simulated ad, analytics and attribution SDKs recorded, summed up\n"
      "  endpoint [--listen ADDR:PORT] [--data-dir DIR] | --report\n"
      "                                      the development access endpoint the desktop's ping goes to, and its report\n"
      "\n"
      "  --assets DIR                        (play, ping, layout capture, stages check, bench, assets) read the\n"
      "                                      assets from DIR; else from GAUNTLANE_ASSETS, else the first of: assets/\n"
      "                                      beside the binary, the installed share/gauntlane, the source tree's\n"
      "                                      assets/, assets/ in the current directory\n"
      "  --help, -h                          this text; every command takes --help (or -h) for its own\n"
      "  --version                           the version of gauntlane\n"
      "\n"
      "Options take --name=VALUE as well as --name VALUE; after -- every word is an operand, even\n"
      "one that begins with a dash.\n"
      "exit status: 0 done; 1 a failure the command names; 2 a bad command line;\n"
      "3 (store) the store cannot be opened\n",
      to);
}

// All that a command printed must have reached standard output (a full disk, /dev/full):
// a command whose output was lost does not exit 0.
int WithOutputChecked(int code) {
  // Cleared so that a value left by some earlier call is not reported as the reason for a lost
  // write.
  errno = 0;
  // The flush covers what is still buffered; ferror remembers a write that failed earlier, while
  // the command was running, which a later flush may not report.
  const bool flushed = std::fflush(stdout) == 0 && !std::ferror(stdout);
  // Saved at once, since later calls may change errno.
  const int flushError = errno;
  // Closing can report a failure the flush did not. It happens only after a good flush, and
  // nothing may print to standard output afterwards, so this function has to be the last step
  // before main returns.
  if (flushed && std::fclose(stdout) == 0) return code;
  // When only ferror told of the failure both values can be 0, and the message falls back to
  // "write error".
  const int error = flushError != 0 ? flushError : errno;
  std::fprintf(stderr, "gauntlane: cannot write standard output: %s\n", error != 0 ? std::strerror(error) : "write error");
  // A command's own failure code is kept: 2 stays 2, while 0 becomes 1.
  return code == 0 ? 1 : code;
}

}  // namespace

// Handles the words that stand in place of a command, then hands the rest of the line to the
// matching entry of Commands(). Paths that print to standard output return through
// WithOutputChecked; the bad command lines found here write to standard error and return 2
// directly.
int main(int argc, char** argv) {
  gl::app::Args args(std::vector<std::string>(argv + 1, argv + argc));
  // No command at all is a mistake: the help goes where mistakes go.
  if (args.empty()) {
    PrintHelp(stderr);
    return 2;
  }
  // Only the first word is looked at, so `play --help` passes by here and reaches the play command
  // with its --help intact.
  if (args.MayBeOption(0) && (args[0] == "--help" || args[0] == "-h" || args[0] == "help")) {
    PrintHelp(stdout);
    return WithOutputChecked(0);
  }
  if (args.MayBeOption(0) && args[0] == "--version") {
    std::puts("gauntlane " GAUNTLANE_VERSION);
    return WithOutputChecked(0);
  }
  // Copied out before the erase, which removes the word from args.
  const std::string command = args[0];
  // The command must see only its own words, since commands treat what they do not recognize as an
  // error.
  args.erase(args.begin());
  // The name must match in full, and the first match ends the search.
  for (const gl::app::Command& c : gl::app::Commands())
    if (command == c.name) return WithOutputChecked(c.run(args));
  std::fprintf(stderr, "gauntlane: unknown command \"%s\" (see gauntlane --help)\n", command.c_str());
  return 2;
}
