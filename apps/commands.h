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

using Args = std::vector<std::string>;

struct Command {
  const char* name;
  int (*run)(Args& args);
};

const std::vector<Command>& Commands();

// Removes "--name VALUE" from args and returns VALUE; nothing when absent. Exits with a
// message when the value is missing or the option is given twice.
std::optional<std::string> TakeOption(Args& args, const std::string& name);
// Removes "--name"; exits with a message when it is given twice.
bool TakeFlag(Args& args, const std::string& name);
// The data directory: --data-dir (never empty), else $XDG_DATA_HOME/gauntlane, else
// ~/.local/share/gauntlane.
std::filesystem::path DataDir(Args& args);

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
