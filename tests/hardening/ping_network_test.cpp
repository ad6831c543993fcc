// The daily access ping against servers that hang, hang up, answer garbage or answer late:
// every attempt ends by the HTTP time limit of the Http settings, failures are retried as
// many times as the platform allows, and frames go on while an answer is awaited.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/device/device_system.h"
#include "engine/engine.h"
#include "engine/net/http_client.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/store.h"
#include "publisher/identity/sundial.h"
#include "hardening/raw_tcp_server.h"

namespace gl::Brindle {
namespace {

namespace fs = std::filesystem;
using gl::testing::RawTcpServer;
using Behaviour = RawTcpServer::Behaviour;

constexpr const char* kError = "[SUNDIAL] ERROR: ";
const DateTime kDay = DateTime::FromParts(2024, 5, 20, 1, 0, 0, DateTimeKind::Utc);

// Counts the frames its routine has seen.
class FrameCounter final : public Component {
 public:
  long frames = 0;
  Routine Count() {
    for (;;) {
      co_await NextFrame();
      ++frames;
    }
  }
};

std::vector<std::string> ErrorLines() {
  std::vector<std::string> lines;
  for (const LogEntry& e : Log::Entries())
    if (e.message.starts_with(kError)) lines.push_back(e.message);
  return lines;
}

bool Logged(std::string_view text) {
  for (const LogEntry& e : Log::Entries())
    if (e.message == text) return true;
  return false;
}

struct PingNetworkTest : ::testing::Test {
  RawTcpServer server;
  fs::path root = fs::temp_directory_path() / ("gauntlane-ping-network-" + std::to_string(std::random_device{}()));
  std::unique_ptr<World> world;

  PingNetworkTest() { setenv(Accessor::kEndpointVariable, server.base().c_str(), 1); }
  ~PingNetworkTest() override {
    Sundial::Shutdown();
    world.reset();
    unsetenv(Accessor::kEndpointVariable);
    std::error_code ec;
    fs::remove_all(root, ec);
  }

  // A run of the app on a fresh installation whose shipped Http settings hold `limitSeconds`
  // as the time limit of a request (and of its connection).
  void Launch(PlatformKind kind, double limitSeconds) {
    Sundial::Shutdown();
    world.reset();
    fs::remove_all(root);
    const fs::path settings = root / "assets" / "settings";
    fs::create_directories(settings);
    fs::copy(fs::path(GAUNTLANE_SOURCE_DIR) / "assets" / "settings", settings, fs::copy_options::overwrite_existing);
    std::ofstream(settings / "Http.json") << "{\"timeoutSeconds\": " << limitSeconds
                                          << ", \"connectTimeoutSeconds\": " << limitSeconds << "}\n";
    world = CreateWorld(WorldOptions{.dataDir = root / "data", .assetDir = root / "assets", .quietLog = true});
    DeviceSystem& device = DeviceSystem::Of(*world);
    DeviceSettings s = device.settings();
    s.advertisingAnswerSeconds = 0.1f;
    device.Configure(s);
    device.SetPlatform(kind);
    device.SetClock(kDay, 0);
    Log::ClearEntries();
    Sundial::AfterSceneLoad();
  }
  HttpClient& client() { return HttpClient::Of(*world); }
  // Between frames the test waits a little on the network; never inside a frame.
  template <class Done>
  bool RunUntil(Done done, int maxFrames = 20000) {
    for (int i = 0; i < maxFrames && !done(); ++i) {
      world->RunFrames(1);
      client().Wait(2);
    }
    return done();
  }
  // What only the server's thread does (noticing that the client hung up) takes real time,
  // which frames with nothing in flight do not: a loaded machine may run thousands of them
  // before that thread is scheduled.
  template <class Done>
  static bool WaitForServer(Done done) {
    for (int i = 0; i < 10000 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return done();
  }
  // Until the ping has succeeded or spent its retries, then two seconds more in which
  // nothing else may go out.
  void RunPingToItsEnd() {
    ASSERT_TRUE(RunUntil([&] { return client().started() > 0; }));
    ASSERT_TRUE(RunUntil([&] { return !Accessor::AnyUnderWay(); }));
    const long sent = client().started();
    world->RunRealSeconds(2.0);
    EXPECT_EQ(client().started(), sent);
    EXPECT_EQ(client().active(), 0);
  }
};

TEST_F(PingNetworkTest, MisbehavingServerFailsEveryAttemptUpToThePlatformsRetries) {
  struct Case {
    const char* what;
    Behaviour behaviour;
    long code;  // in the log line of each failure
  };
  const std::string ok = RawTcpServer::Ok();
  static constexpr char kNoise[] = "\x00\xff\x13\x37\r\n\x80garbage";
  const std::vector<Case> cases = {
      {"accepts and never answers", RawTcpServer::Hang(), 0},
      {"hangs up at once", RawTcpServer::HangUp(), 0},
      {"hangs up after reading the request", RawTcpServer::Answer(""), 0},
      {"answers text that is not HTTP", RawTcpServer::Answer("hello, this is not a web server\r\n\r\n"), 0},
      {"answers binary noise", RawTcpServer::Answer(std::string(kNoise, sizeof(kNoise) - 1)), 0},
      {"answers a status line without a status", RawTcpServer::Answer("HTTP/1.1 OK\r\n\r\n"), 0},
      // The status line alone is no answer: the head had not ended when the server hung up.
      {"drops the connection after the status line", RawTcpServer::Answer("HTTP/1.1 200 OK\r\n"), 200},
      {"drops the connection inside the head", RawTcpServer::Answer("HTTP/1.1 200 OK\r\nContent-Le"), 200},
      {"drops the connection inside the head after an interim answer",
       RawTcpServer::Answer("HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nServer: x"), 200},
      {"drops the connection inside the body",
       RawTcpServer::Answer("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nok"), 200},
      {"answers after the time limit", RawTcpServer::Answer(ok, 1.0), 0},
      {"trickles its answer past the time limit", RawTcpServer::Trickle(ok, 0.05), 0},
  };
  struct Platform {
    PlatformKind kind;
    int retries;
  };
  for (const Platform p : {Platform{PlatformKind::Android, 10}, Platform{PlatformKind::Other, 1}}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (p.kind == PlatformKind::Android ? " (android)" : " (other)"));
      server.Always(c.behaviour);
      const std::size_t before = server.connections();
      Launch(p.kind, 0.1);
      RunPingToItsEnd();

      EXPECT_EQ(client().started(), p.retries + 1);
      EXPECT_EQ(server.connections() - before, static_cast<std::size_t>(p.retries + 1));
      EXPECT_EQ(ErrorLines(), std::vector<std::string>(static_cast<std::size_t>(p.retries),
                                                       kError + std::to_string(c.code)));
      EXPECT_FALSE(Logged("[SUNDIAL] SUCCESSFUL: 200"));
      EXPECT_EQ(Store::GetString(Accessor::lastAccess, "new"), "new");
    }
  }
}

TEST_F(PingNetworkTest, SlowAnswerSucceedsWithinTheTimeLimitAndFailsBeyondIt) {
  struct Case {
    const char* what;
    Behaviour behaviour;
    double limit;
    bool success;
  };
  const std::string ok = RawTcpServer::Ok();
  const std::vector<Case> cases = {
      {"late answer within the limit", RawTcpServer::Answer(ok, 0.3), 2.0, true},
      {"late answer within a limit of ages", RawTcpServer::Answer(ok, 0.3), 1e30, true},
      {"late answer after an interim one", RawTcpServer::Answer("HTTP/1.1 100 Continue\r\n\r\n" + ok, 0.3), 2.0, true},
      {"trickled answer within the limit", RawTcpServer::Trickle(ok, 0.015), 2.0, true},
      {"the same late answer beyond a shorter limit", RawTcpServer::Answer(ok, 0.3), 0.1, false},
      {"the same trickled answer beyond a shorter limit", RawTcpServer::Trickle(ok, 0.015), 0.1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server.Always(c.behaviour);
    Launch(PlatformKind::Other, c.limit);
    RunPingToItsEnd();
    EXPECT_EQ(Logged("[SUNDIAL] SUCCESSFUL: 200"), c.success);
    EXPECT_EQ(client().started(), c.success ? 1 : 2);
    EXPECT_EQ(ErrorLines(), std::vector<std::string>(c.success ? 0 : 1, std::string(kError) + "0"));
    EXPECT_EQ(Store::GetString(Accessor::lastAccess, "new"), c.success ? kDay.ShortDateText() : "new");
  }
}

TEST_F(PingNetworkTest, RetryAfterAHangAHangUpAndGarbageSucceedsWithTheSameForm) {
  server.Script({RawTcpServer::Hang(), RawTcpServer::HangUp(), RawTcpServer::Answer("garbage\r\n\r\n")},
                RawTcpServer::Answer(RawTcpServer::Ok()));
  Launch(PlatformKind::Android, 0.1);
  // An interstitial holds the game's time still; the retries wait in real time.
  world->SetTimeScale(0);
  RunPingToItsEnd();

  EXPECT_EQ(server.connections(), 4u);
  EXPECT_EQ(ErrorLines(), std::vector<std::string>(3, std::string(kError) + "0"));
  EXPECT_TRUE(Logged("[SUNDIAL] SUCCESSFUL: 200"));
  EXPECT_EQ(Store::GetString(Accessor::lastAccess), kDay.ShortDateText());
  // The hang-up read nothing; every other attempt carried the first one's form.
  const std::vector<std::string> bodies = server.bodies();
  ASSERT_EQ(bodies.size(), 3u);
  EXPECT_NE(bodies[0].find("access_type=install"), std::string::npos);
  EXPECT_EQ(bodies[1], bodies[0]);
  EXPECT_EQ(bodies[2], bodies[0]);
}

TEST_F(PingNetworkTest, FramesGoOnWhileTheServerHoldsTheAnswer) {
  struct Case {
    const char* what;
    Behaviour behaviour;
  };
  const std::vector<Case> cases = {
      {"accepts and never answers", RawTcpServer::Hang()},
      {"sends its head, then nothing", RawTcpServer::AnswerThenHang("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n")},
      {"streams a body without end", RawTcpServer::Trickle("HTTP/1.1 200 OK\r\n\r\n", 0.001, true)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server.Always(c.behaviour);
    // The 600 frames below take well under a second on a quiet machine and a few on a loaded
    // one, a small part of the limit. Were a frame to wait on the network, the first one
    // would sit out the whole limit and the request would end in an error before they do.
    Launch(PlatformKind::Android, 10.0);
    FrameCounter& counter = GameObject::Create("counter").AddComponent<FrameCounter>();
    counter.StartRoutine("Count", counter.Count());
    const std::size_t before = server.finished();
    ASSERT_TRUE(RunUntil([&] { return server.connections() == before + 1; }));

    const long start = counter.frames;
    world->RunFrames(600);
    EXPECT_EQ(counter.frames - start, 600);
    EXPECT_EQ(client().active(), 1);
    EXPECT_TRUE(Sundial::accessor->underWay());
    EXPECT_TRUE(ErrorLines().empty());

    // The end of the run drops the request, and with it the connection.
    Sundial::Shutdown();
    EXPECT_EQ(client().active(), 0);
    ASSERT_TRUE(WaitForServer([&] { return server.finished() == before + 1; }));
    EXPECT_EQ(server.connections(), before + 1);
  }
}

}  // namespace
}  // namespace gl::Brindle
