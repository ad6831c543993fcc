#include "apps/commands.h"

#include <cstdio>
#include <cstdlib>

#include "apps/option_values.h"

namespace gl::app {

const std::vector<Command>& Commands() {
  static const std::vector<Command> commands = {
      {"play", RunPlay},
      {"store", RunStore},
      {"scene", RunScene},
      {"ping", RunPing},
      {"layout", RunLayout},
      {"bench", RunBench},
      {"generate", RunGenerate},
      {"stages", RunStages},
      {"assets", RunAssets},
      {"balance", RunBalance},
      {"traffic", RunTraffic},
      {"endpoint", RunEndpoint},
  };
  return commands;
}

std::optional<std::string> TakeOption(Args& args, const std::string& name) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] != name) continue;
    if (i + 1 >= args.size()) {
      std::fprintf(stderr, "gauntlane: %s needs a value\n", name.c_str());
      std::exit(2);
    }
    std::string value = args[i + 1];
    args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
    RefuseRepeat(args, name);
    return value;
  }
  return std::nullopt;
}

bool TakeFlag(Args& args, const std::string& name) {
  for (std::size_t i = 0; i < args.size(); ++i)
    if (args[i] == name) {
      args.erase(args.begin() + static_cast<long>(i));
      RefuseRepeat(args, name);
      return true;
    }
  return false;
}

std::filesystem::path DataDir(Args& args) {
  if (auto dir = TakeOption(args, "--data-dir")) {
    // An empty path would be taken as no folder at all, and a throwaway one stand in for it.
    if (dir->empty()) {
      std::fprintf(stderr, "gauntlane: --data-dir needs a folder, not an empty value\n");
      std::exit(2);
    }
    return *dir;
  }
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "gauntlane";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "gauntlane";
  return std::filesystem::path(".gauntlane");
}

}  // namespace gl::app
