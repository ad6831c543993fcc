/*
 * Checks the facts the app reads about its device: region, identifiers, platform, clock, delayed
 * calls and start hooks. Most tests make a World, set up that world's DeviceSystem and read the
 * result through the static Device calls. Delayed calls and the advertising id's answer arrive
 * only while the world is run, so a test must advance it before looking. Start hooks are kept
 * outside the worlds and have to be cleared by the test that adds one.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/device/device_system.h"
#include "engine/device/machine_id.h"
#include "engine/engine.h"
#include "engine/scene/scene_switcher.h"
#include "platform/device.h"
#include "platform/game_object.h"
#include "support/alloc_counter.h"
#include "support/temp_folder.h"

namespace gl {
namespace {

TEST(DeviceFacts, RegionComesFromTheLocaleName) {
  // The region is the two letters after the underscore, in capitals, with any encoding or @ part
  // cut off. Three letters (en_USA) or a digit (en_U1) give no region, and neither does a name
  // without an underscore.
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"en_US.UTF-8", "US"}, {"ja_JP", "JP"}, {"de_DE@euro", "DE"}, {"pt_br.utf8", "BR"},
      {"C", ""},             {"POSIX", ""},   {"C.UTF-8", ""},      {"en_USA", ""}, {"en_U1", ""},
  };
  for (const auto& [locale, region] : cases) EXPECT_EQ(DeviceSystem::RegionOf(locale), region) << locale;
}

TEST(DeviceFacts, DeviceIdIsAnAppSpecificHashOfTheMachineId) {
  // Parsing drops the line end and lowers the letters, so one machine gives one text however its
  // id was written.
  EXPECT_EQ(MachineId::Parse("0123456789ABCDEF0123456789abcdef\n"), "0123456789abcdef0123456789abcdef");
  for (const char* bad : {"", "0123", "00000000000000000000000000000000", "0123456789abcdef0123456789abcdeg"})
    EXPECT_FALSE(MachineId::Parse(bad)) << bad;

  const std::string machine = "0123456789abcdef0123456789abcdef";
  // The result depends on both the machine and the app: the same pair repeats it, another app
  // changes it, and the machine's own id is not what comes out.
  const std::string id = MachineId::AppSpecific(machine, "com.example.one");
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(id, MachineId::AppSpecific(machine, "com.example.one"));
  EXPECT_NE(id, MachineId::AppSpecific(machine, "com.example.two"));
  EXPECT_NE(id, machine);

  // Stable from run to run on the same device.
  const auto dir = std::filesystem::temp_directory_path() / ("gauntlane-device-" + std::to_string(std::random_device{}()));
  // Declared outside the two blocks so that the id outlives the first world, which is destroyed
  // before the second opens the same data folder.
  std::string first;
  {
    World world{WorldOptions{.dataDir = dir, .quietLog = true}};
    first = Device::deviceUniqueIdentifier();
  }
  {
    World world{WorldOptions{.dataDir = dir, .quietLog = true}};
    EXPECT_EQ(Device::deviceUniqueIdentifier(), first);
  }
  EXPECT_EQ(first.size(), 32u);
  std::filesystem::remove_all(dir);
}

// Without a system machine id, the one made for the device is kept in the data folder; when it
// cannot be (the disk is full), the reason names the file and no cut-short id is left behind.
TEST(DeviceFacts, AMadeIdIsKeptWholeOrNotAtAll) {
  const testing::TempFolder scratch{"gl-device-id"};
  const std::filesystem::path data = scratch.path();
  std::string error;
  // The empty first argument leaves no system id to read, so one is made and stored; the second
  // call must find that stored one.
  const std::string made = MachineId::Read({}, data, &error);
  EXPECT_EQ(error, "");
  EXPECT_EQ(MachineId::Read({}, data, &error), made);
  // Without the stored file the child has to make and write an id again, this time under the size
  // limit.
  std::filesystem::remove(data / "device-id");

  // The file size limit holds for a whole process, so it is set in a child. The child leaves
  // through _exit, which skips destructors, so it does not remove the parent's scratch folder; its
  // exit code tells which step failed.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // This signal ends the process by default; once it is ignored, the write fails with "File too
    // large" instead.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{10, 10};  // less than the id's 33 bytes
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(90);
    std::string why;
    // An id of full length is still returned when it cannot be stored; only the reason is told
    // besides.
    if (MachineId::Read({}, data, &why).size() != 32) _exit(91);
    _exit(why == "cannot write " + (data / "device-id").string() + ": File too large" ? 0 : 92);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_FALSE(std::filesystem::exists(data / "device-id"));
}

TEST(DeviceFacts, PlatformComesFromTheSettingUnlessOverridden) {
  World world{WorldOptions{.quietLog = true}};
  DeviceSystem& device = DeviceSystem::Of(world);
  for (const auto& [text, kind] : {std::pair{"android", PlatformKind::Android}, std::pair{"iOS", PlatformKind::IOS},
                                   std::pair{"other", PlatformKind::Other}, std::pair{"", PlatformKind::Other}}) {
    DeviceSettings s;
    s.platform = text;
    device.Configure(s);
    EXPECT_EQ(Device::platform(), kind) << text;
  }
  // The loop ended with Other configured, so the explicit platform must win over the setting.
  device.SetPlatform(PlatformKind::IOS);
  EXPECT_EQ(Device::platform(), PlatformKind::IOS);
  EXPECT_EQ(Device::platformName(), "iOS");
}

TEST(DeviceFacts, ClockGivesUtcAndLocalTimeAndUnixSeconds) {
  World world{WorldOptions{.quietLog = true}};
  const DateTime utc = DateTime::FromParts(2024, 2, 29, 22, 30, 15, DateTimeKind::Utc);
  // The offset is in seconds: 22:30:15 UTC on the leap day plus two hours is 00:30:15 on 1 March.
  DeviceSystem::Of(world).SetClock(utc, 2 * 3600);
  EXPECT_EQ(Device::UnixSeconds(), 1709245815);
  const DateTime local = Device::Now();
  EXPECT_EQ(local.kind(), DateTimeKind::Local);
  EXPECT_EQ(std::vector({local.year(), local.month(), local.day(), local.hour(), local.minute(), local.second()}),
            std::vector({2024, 3, 1, 0, 30, 15}));
  EXPECT_EQ(local.ToUnixSeconds(), 1709245815);
  EXPECT_EQ(DateTime::FromUnixSeconds(0).ticks(), DateTime::kUnixEpochTicks);
  // The set clock runs on with the world's real time.
  world.RunRealSeconds(2.5);
  // The clock stands at 15 + 2.5 = 17.5 seconds, and the fraction is dropped.
  EXPECT_EQ(Device::UnixSeconds(), 1709245817);
  // One day, one short date text; the next day another.
  EXPECT_EQ(utc.ShortDateText(), utc.AddHours(1.4).ShortDateText());
  // From 22:30:15, 1.4 hours lead to 23:54:15 on the same date, and 1.5 hours to 00:00:15 on the
  // next.
  EXPECT_NE(utc.ShortDateText(), utc.AddHours(1.5).ShortDateText());
}

TEST(DeviceFacts, RealTimeDelaysRunOnTheMainLoopUnlessDropped) {
  World world{WorldOptions{.quietLog = true}};
  world.SetTimeScale(0);  // real time goes on while game time stands
  int ran = 0, dropped = 0;
  // The returned PendingCall controls the delay: resetting it drops the call, so it has to be held
  // for as long as the call is wanted.
  PendingCall kept = Device::DelayRealtime(1.0, [&] { ++ran; });
  PendingCall gone = Device::DelayRealtime(1.0, [&] { ++dropped; });
  gone.Reset();
  world.RunRealSeconds(0.98);
  EXPECT_EQ(ran, 0);
  EXPECT_TRUE(kept.pending());
  // Together 1.03 seconds, just past the delay; the 0.98 before it was just short.
  world.RunRealSeconds(0.05);
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(dropped, 0);
  EXPECT_FALSE(kept.pending());
}

TEST(DeviceFacts, AdvertisingIdIsRefusedAtOnceOffPhones) {
  World world{WorldOptions{.quietLog = true}};
  DeviceSystem& device = DeviceSystem::Of(world);
  DeviceSettings s;
  s.advertisingAnswerSeconds = 0.1f;
  device.Configure(s);
  PendingCall request;
  EXPECT_FALSE(Device::RequestAdvertisingIdentifierAsync([](const std::string&, bool, const std::string&) {}, request));

  device.SetPlatform(PlatformKind::Android);
  std::string id = "none";
  ASSERT_TRUE(Device::RequestAdvertisingIdentifierAsync([&](const std::string& a, bool, const std::string&) { id = a; }, request));
  EXPECT_EQ(id, "none");  // answered later, on the main loop
  // Twice the configured 0.1 seconds, so the answer is due within this run.
  world.RunRealSeconds(0.2);
  EXPECT_EQ(id.size(), 36u);
}

// Hooks are registered as a plain function's address, which can capture nothing, so the count has
// to be global.
int g_hookRuns = 0;
void CountHook() { ++g_hookRuns; }

TEST(DeviceFacts, StartHooksRunOnceAfterTheFirstSceneOfTheBuildLoads) {
  g_hookRuns = 0;
  Device::RunAfterFirstSceneLoad(&CountHook);
  auto world = CreateWorld(WorldOptions{.quietLog = true});
  // Frames without a loaded scene must not set the hook off.
  world->RunFrames(3);
  EXPECT_EQ(g_hookRuns, 0);
  SceneSwitcher& scenes = SceneSwitcher::Of(*world);
  const std::string empty = R"({"objects": [{"name": "Loader"}]})";
  ASSERT_TRUE(scenes.LoadText(empty, "Splash.json", "Splash", 0));
  world->RunFrames(1);
  EXPECT_EQ(g_hookRuns, 1);
  ASSERT_TRUE(scenes.LoadText(empty, "Stage_1.json", "Stage_1", 1));
  world->RunFrames(3);
  EXPECT_EQ(g_hookRuns, 1);
  // Each run of the app (each world) has its own first scene.
  world.reset();
  world = CreateWorld(WorldOptions{.quietLog = true});
  ASSERT_TRUE(SceneSwitcher::Of(*world).LoadText(empty, "Splash.json", "Splash", 0));
  world->RunFrames(1);
  EXPECT_EQ(g_hookRuns, 2);
  // The list outlives the worlds, as the second run above relies on; left filled, it would run
  // this hook in later tests too.
  DeviceSystem::StartHooks().clear();
}

TEST(DeviceFacts, IdleServiceFramesDoNotAllocate) {
  auto world = CreateWorld(WorldOptions{.quietLog = true});
  // Kept pending through the measured frames, so that they include a delay that is waiting.
  PendingCall later = Device::DelayRealtime(100.0, [] {});
  world->RunFrames(10);
  testing::AllocationCounter counter;
  world->RunFrames(60);
  EXPECT_EQ(counter.count(), 0u);
}

}  // namespace
}  // namespace gl
