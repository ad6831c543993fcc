// gauntlane ping: starts the identity library as the app does and runs until the day's
// access ping has succeeded or its retries are spent, printing the library's log lines.
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "apps/asset_option.h"
#include "apps/commands.h"
#include "engine/device/device_system.h"
#include "engine/engine.h"
#include "engine/net/http_client.h"
#include "engine/store/store_system.h"
#include "platform/log.h"
#include "platform/store.h"
#include "publisher/identity/accessor.h"
#include "publisher/identity/sundial.h"

namespace gl::app {

namespace {
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kGiveUpSeconds = 600.0;

// Prints what the log has taken since the last call: the library's lines to standard
// output, anything else (warnings of the engine) to standard error.
void PrintLog() {
  for (const LogEntry& e : Log::Entries()) {
    const bool library = e.message.starts_with("[SUNDIAL]");
    std::fprintf(library ? stdout : stderr, "%s\n", e.message.c_str());
    // The library says a failure's status code alone; the cause goes beside it.
    if (e.message.starts_with("[SUNDIAL] ERROR: ") && !Brindle::Accessor::LastFailure().empty())
      std::printf("ping: the attempt failed: %s\n", Brindle::Accessor::LastFailure().c_str());
  }
  std::fflush(stdout);
  Log::ClearEntries();
}

constexpr const char* kUsage =
    "usage: gauntlane ping [--data-dir DIR] [--assets DIR] [--platform android|ios|other]\n";
constexpr const char* kHelp =
    "\n"
    "  sends the day's access ping as the app does at its start, and waits until it has\n"
    "  succeeded or its retries are spent; the library's log lines go to standard output\n"
    "  GAUNTLANE_ACCESS_ENDPOINT  the base URL of the publisher's access endpoint\n"
    "  exit status: 0 today's access is recorded; 1 it is not; 2 a bad command line\n";
}  // namespace

int RunPing(Args& args) {
  if (TakeHelp(args)) {
    std::fputs(kUsage, stdout);
    std::fputs(kHelp, stdout);
    return 0;
  }
  WorldOptions options;
  options.dataDir = DataDir(args);
  options.quietLog = true;
  if (!UseAssets(args)) return 1;
  const std::optional<std::string> platform = TakeOption(args, "--platform");
  if (!args.empty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  std::optional<PlatformKind> kind;
  if (platform) {
    kind = DeviceSystem::ParsePlatform(*platform);
    if (!kind) {
      std::fprintf(stderr, "gauntlane ping: --platform is android, ios or other\n");
      return 2;
    }
  }

  if (!LockDataFolder(options.dataDir, "gauntlane ping")) return 1;
  auto world = CreateWorld(options);
  // What the store said on opening (progress that will not be saved) stays; the rest of the
  // world's start is no concern of the ping.
  for (const LogEntry& e : Log::Entries())
    if (e.level != LogLevel::Info && e.message.starts_with("store:")) std::fprintf(stderr, "%s\n", e.message.c_str());
  Log::ClearEntries();
  if (kind) DeviceSystem::Of(*world).SetPlatform(*kind);
  HttpClient& client = HttpClient::Of(*world);

  // As at the app's start: the ad manager reads the user id while the first scene is made,
  // then the library starts itself once that scene has loaded.
  Brindle::Sundial::CustomUserID();
  Brindle::Sundial::AfterSceneLoad();
  PrintLog();

  // Frames in real time until the ping has been decided and is no longer under way.
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  while (world->realtime() < kGiveUpSeconds) {
    if (Brindle::Sundial::IsReadyToAccess() && !Brindle::Accessor::AnyUnderWay()) break;
    client.Wait(static_cast<int>(kFrameSeconds * 1000));
    const auto next = last + std::chrono::duration<double>(kFrameSeconds);
    if (Clock::now() < next && client.active() == 0) std::this_thread::sleep_until(next);
    const auto now = Clock::now();
    world->Frame(std::chrono::duration<double>(now - last).count());
    last = now;
    PrintLog();
  }

  const bool today = Store::GetString(Brindle::Accessor::lastAccess) == Device::UtcNow().ShortDateText();
  Brindle::Sundial::Shutdown();
  // The day's access counts as recorded only once the store has kept it: else every later
  // run pings again.
  const StoreSystem& store = StoreSystem::Of(*world);
  if (today && (!store.persistent() || store.failedWrites() > 0)) {
    std::printf("ping: today's access was sent, but it cannot be recorded in %s (see the warning above); the next run "
                "pings again\n",
                (options.dataDir / StoreSystem::kFileName).string().c_str());
    return 1;
  }
  std::printf(today ? "ping: today's access is recorded\n" : "ping: no access recorded today\n");
  return today ? 0 : 1;
}

}  // namespace gl::app
