#pragma once
// The subcommands of the gauntlane executable, one file each.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace gl {
class MainSystem;
class World;
}

namespace gl::app {

// A command's words after its name. Options are taken out by name ("--name VALUE" or
// "--name=VALUE"); what stays are the operands and any option no one asked for. The words
// after a "--" are operands whatever they look like (a file named "-x", a value "-5").
struct Args : std::vector<std::string> {
  Args() = default;
  // Splits the words at their first "--", which itself is dropped.
  explicit Args(std::vector<std::string> words);
  // How many of the last words came after "--".
  std::size_t operandsOnly = 0;
  // Whether word i stands before the "--", where options are.
  bool MayBeOption(std::size_t i) const { return i < size() && size() - i > operandsOnly; }
};

struct Command {
  const char* name;
  int (*run)(Args& args);
};

const std::vector<Command>& Commands();

// Removes "--name VALUE" or "--name=VALUE" from args and returns VALUE; nothing when
// absent. Exits with a message (code 2) when the value is missing or the option is given twice.
std::optional<std::string> TakeOption(Args& args, const std::string& name);
// Removes "--name"; exits with a message (code 2) when it is given twice or with a value.
bool TakeFlag(Args& args, const std::string& name);
// Whether "--name" is among the options, leaving it there.
bool HasFlag(const Args& args, const std::string& name);
// Removes "--help" and "-h": whether either was given.
bool TakeHelp(Args& args);
// The data directory: --data-dir (never empty), else $XDG_DATA_HOME/gauntlane when that is
// an absolute path, else ~/.local/share/gauntlane.
std::filesystem::path DataDir(Args& args);
// Takes the data folder's lock for the rest of this process (engine/store/data_folder_lock.h):
// every command that writes into the data folder (a game, a ping, store set) takes it before
// it opens the store. False, after naming the process that holds it, when another one does.
bool LockDataFolder(const std::filesystem::path& dataDir, const std::string& holder);
// Whether every change the run made to the player's progress reached the file; false, after
// saying how many did not, when the disk refused some (it filled up during the run).
bool ProgressSaved(World& world);
// Whether the records a run keeps in the data folder were written whole: the simulated SDKs'
// traffic files and the device id made for this machine. False, after naming each file and
// why, when a write to one failed (the disk filled up); a write-protected data folder, where
// the run says up front what it will not record, is not a failure.
bool RecordsKept(World& world);
// The base directory that an XDG variable names: empty when it is unset, empty or relative,
// which the base directory rules say to ignore.
std::filesystem::path XdgBase(const char* variable);

int RunPlay(Args& args);
int RunStore(Args& args);
int RunScene(Args& args);
int RunPing(Args& args);
int RunLayout(Args& args);
int RunBench(Args& args);
int RunGenerate(Args& args);
int RunStages(Args& args);
int RunAssets(Args& args);
int RunBalance(Args& args);
int RunTraffic(Args& args);
int RunEndpoint(Args& args);
// play --headless: the app flow without a window (apps/play_flow.cpp).
int RunHeadlessPlay(Args& args, const std::filesystem::path& dataDir);
// The world that play runs, window or not: every engine system and component, the game's
// components and the identity library, over the player's data directory.
std::unique_ptr<World> CreatePlayWorld(const std::filesystem::path& dataDir, uint64_t seed);
// Takes --stage N (1 to 55) and --stages K from args; false with a message on a bad value.
bool TakeStageOptions(Args& args, std::optional<int>& stage, std::optional<int>& stages);
// Counts the stages that have ended (cleared or lost) and been left, looking once a frame.
class EndedStages {
 public:
  int Observe();

 private:
  const MainSystem* director_ = nullptr;
  bool ended_ = false;
  int count_ = 0;
};

}  // namespace gl::app
