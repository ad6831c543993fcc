/*
 * Holds the table of subcommands and the helpers those commands share for options, the data folder
 * and write failures. Option parsing works by removal: a Take call erases what it recognises, so a
 * command can refuse whatever is left once its last Take call is done. Command-line mistakes found
 * here end the process with code 2, while the lock and the two checks for failed writes print to
 * stderr and return false, leaving the exit code to the caller.
 */
#include "apps/commands.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "apps/option_values.h"
#include "engine/core/world.h"
#include "engine/device/device_system.h"
#include "engine/services/ads_sim.h"
#include "engine/services/analytics_sim.h"
#include "engine/services/attribution_sim.h"
#include "engine/store/data_folder_lock.h"
#include "engine/store/store_system.h"

namespace gl::app {

const std::vector<Command>& Commands() {
  // Built on the first call and shared by later ones. The guards drop the entry itself, so a build
  // that leaves a command out needs no definition of its Run function.
  static const std::vector<Command> commands = {
      {"play", RunPlay},
      {"store", RunStore},
      {"scene", RunScene},
      {"ping", RunPing},
      {"layout", RunLayout},
      {"bench", RunBench},
#ifndef GAUNTLANE_NO_GENERATOR  // the browser build carries the stages, not their generator
      {"generate", RunGenerate},
#endif
      {"stages", RunStages},
      {"assets", RunAssets},
#ifndef __EMSCRIPTEN__  // the designer's and publisher's tools start processes and listen on sockets
      {"balance", RunBalance},
      {"traffic", RunTraffic},
      {"endpoint", RunEndpoint},
#endif
  };
  return commands;
}

Args::Args(std::vector<std::string> words) {
  const auto split = std::find(words.begin(), words.end(), "--");
  assign(words.begin(), split);
  if (split != words.end()) {
    insert(end(), split + 1, words.end());
    // Counted from the end, so erasing options in front leaves it right. "a -- b c" becomes a, b,
    // c with a count of 2: for word 0, 3 - 0 > 2 holds and it may be an option; for word 1, 3 - 1
    // > 2 fails.
    operandsOnly = static_cast<std::size_t>(words.end() - (split + 1));
  }
}

namespace {
// "--name=VALUE": the value after the sign.
std::optional<std::string> InlineValue(const std::string& word, const std::string& name) {
  // The length test comes first so that word[name.size()] lies inside the word. The '=' test keeps
  // "--stage" from matching "--stages=3", which has an 's' there. "--seed=" yields an empty value,
  // which is not the same as no value.
  if (word.size() > name.size() && word.compare(0, name.size(), name) == 0 && word[name.size()] == '=')
    return word.substr(name.size() + 1);
  return std::nullopt;
}

bool Names(const std::string& word, const std::string& name) { return word == name || InlineValue(word, name); }

// Runs after the first occurrence has been erased, so a match in either spelling is a second one.
// Words after the "--" are not looked at.
void RefuseRepeatedOption(const Args& args, const std::string& name) {
  for (std::size_t i = 0; args.MayBeOption(i); ++i)
    if (Names(args[i], name)) {
      std::fprintf(stderr, "gauntlane: %s is given twice\n", name.c_str());
      std::exit(2);
    }
}
}  // namespace

std::optional<std::string> TakeOption(Args& args, const std::string& name) {
  for (std::size_t i = 0; args.MayBeOption(i); ++i) {
    std::string value;
    std::size_t words = 1;
    if (std::optional<std::string> inlined = InlineValue(args[i], name)) {
      value = std::move(*inlined);
    } else if (args[i] != name) {
      continue;
    } else if (!args.MayBeOption(i + 1)) {
      std::fprintf(stderr, "gauntlane: %s needs a value\n", name.c_str());
      std::exit(2);
    } else {
      // The next word is the value whatever it looks like, so "--seed -5" gives "-5". Only the end
      // of the words or the "--" boundary makes it missing.
      value = args[i + 1];
      words = 2;
    }
    args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i + words));
    RefuseRepeatedOption(args, name);
    return value;
  }
  return std::nullopt;
}

bool TakeFlag(Args& args, const std::string& name) {
  for (std::size_t i = 0; args.MayBeOption(i); ++i) {
    if (InlineValue(args[i], name)) {
      std::fprintf(stderr, "gauntlane: %s takes no value\n", name.c_str());
      std::exit(2);
    }
    if (args[i] != name) continue;
    args.erase(args.begin() + static_cast<long>(i));
    RefuseRepeatedOption(args, name);
    return true;
  }
  return false;
}

bool HasFlag(const Args& args, const std::string& name) {
  for (std::size_t i = 0; args.MayBeOption(i); ++i)
    if (args[i] == name) return true;
  return false;
}

bool TakeHelp(Args& args) {
  const bool help = TakeFlag(args, "--help");
  // "-h" is taken before help is tested; the other way round, "--help -h" would short-circuit and
  // leave "-h" behind as an unknown word.
  return TakeFlag(args, "-h") || help;
}

bool LockDataFolder(const std::filesystem::path& dataDir, const std::string& holder) {
  // A short holder (a store set) is waited for; a game is not.
  constexpr double kWaitSeconds = 2;
  // Static, so the lock outlives this call and stays held until the process exits or another call
  // replaces it.
  static std::unique_ptr<DataFolderLock> held;
  std::error_code ec;
  // The error_code overload reports a failure without throwing. The code is not examined, and the
  // lock is tried either way.
  std::filesystem::create_directories(dataDir, ec);
  std::string problem;
  held = DataFolderLock::Take(dataDir, holder, kWaitSeconds, problem);
  if (held) return true;
  std::fprintf(stderr, "gauntlane: %s\n", problem.c_str());
  return false;
}

bool ProgressSaved(World& world) {
  const StoreSystem& store = StoreSystem::Of(world);
  if (store.failedWrites() == 0) return true;
  std::fprintf(stderr, "gauntlane: %d changes of the progress could not be saved in %s (see the errors above)\n",
               store.failedWrites(), (world.options().dataDir / StoreSystem::kFileName).string().c_str());
  return false;
}

bool RecordsKept(World& world) {
  // Failures are gathered before printing, so one does not hide another. A system that the world
  // does not have comes back null and counts as no failure.
  std::vector<std::string> errors;
  if (const AdsSim* ads = world.System<AdsSim>(); ads && !ads->trafficError().empty()) errors.push_back(ads->trafficError());
  if (const AnalyticsSim* a = world.System<AnalyticsSim>(); a && !a->trafficError().empty()) errors.push_back(a->trafficError());
  if (const AttributionSim* a = world.System<AttributionSim>(); a && !a->trafficError().empty())
    errors.push_back(a->trafficError());
  if (const DeviceSystem* d = world.System<DeviceSystem>(); d && !d->deviceIdError().empty())
    errors.push_back(d->deviceIdError() + " (the device id)");
  for (const std::string& e : errors) std::fprintf(stderr, "gauntlane: %s\n", e.c_str());
  return errors.empty();
}

std::filesystem::path XdgBase(const char* variable) {
  const char* value = std::getenv(variable);
  if (!value || !*value) return {};
  std::filesystem::path base(value);
  return base.is_absolute() ? base : std::filesystem::path();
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
  if (const std::filesystem::path xdg = XdgBase("XDG_DATA_HOME"); !xdg.empty()) return xdg / "gauntlane";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "gauntlane";
  // Reached when neither variable gives a usable folder; being relative, it depends on the working
  // directory.
  return std::filesystem::path(".gauntlane");
}

}  // namespace gl::app
