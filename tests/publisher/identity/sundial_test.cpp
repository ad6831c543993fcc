/*
 * Drives the app's daily access ping against a loopback HTTP server and checks the parts it is
 * built from. A test launches a world on the fixture's data folder, starts the library as the app
 * does and runs frames until the log, the client or the server shows the outcome; then it reads
 * the received form and the stored preferences. Launching again plays a later run of the same
 * installation, and removing the folder first makes it a new one. The endpoint comes from an
 * environment variable, which is set before the launch. Endpoint rules, hashing and the referrer
 * are tested without the server.
 */
#include "publisher/identity/sundial.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <filesystem>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/device/device_system.h"
#include "engine/engine.h"
#include "engine/net/http_client.h"
#include "engine/net/loopback_server.h"
#include "engine/services/attribution_sim.h"
#include "platform/attribution_sdk.h"
#include "platform/log.h"
#include "platform/store.h"
#include "publisher/identity/access_endpoints.h"

namespace gl::Brindle {
namespace {

using gl::testing::LoopbackServer;
using Fields = std::vector<std::pair<std::string, std::string>>;

// Undoes form encoding: a plus becomes a space and a percent sign with two hex digits becomes one
// byte, so text of several bytes per character is rebuilt byte by byte.
std::string Decode(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out.push_back(' ');
    } else if (text[i] == '%' && i + 2 < text.size() + 0) {
      // %3A, for example, is read in base 16 as 58, a colon. An escape cut short by the end of the
      // text does not get here and is copied as it stands.
      out.push_back(static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16)));
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

// Keeps the fields in the order sent, repeated names included. The body is split before anything
// is decoded, so an encoded & or = inside a value does not break it apart.
Fields FormFields(const std::string& body) {
  Fields fields;
  std::size_t start = 0;
  // The end itself is still a valid start, so an empty body gives one field with an empty name,
  // and a trailing & adds another such field.
  while (start <= body.size()) {
    // The last pair has no & after it; the search then gives npos, which is brought down to the
    // body's length.
    const std::size_t end = std::min(body.find('&', start), body.size());
    const std::string pair = body.substr(start, end - start);
    const std::size_t eq = pair.find('=');
    fields.emplace_back(Decode(pair.substr(0, eq)), eq == std::string::npos ? "" : Decode(pair.substr(eq + 1)));
    start = end + 1;
  }
  return fields;
}

std::vector<std::string> Names(const Fields& fields) {
  std::vector<std::string> names;
  for (const auto& f : fields) names.push_back(f.first);
  return names;
}

// The marker keeps a field that was not sent apart from one sent empty.
std::string Value(const Fields& fields, std::string_view name) {
  for (const auto& f : fields)
    if (f.first == name) return f.second;
  return "<absent>";
}

// Compares whole messages, not parts of them, and counts from the last launch, which clears the
// log.
int LogCount(std::string_view text) {
  int n = 0;
  for (const LogEntry& e : Log::Entries())
    if (e.message == text) ++n;
  return n;
}

// At nine hours' offset this is 10:00 local time, so the local date changes 14 hours later but the
// UTC date only after 23. The once-a-day test works in that gap.
const DateTime kDay = DateTime::FromParts(2024, 5, 20, 1, 0, 0, DateTimeKind::Utc);
constexpr int64_t kTokyo = 9 * 3600;

struct SundialTest : ::testing::Test {
  LoopbackServer server;
  std::filesystem::path dataDir =
      std::filesystem::temp_directory_path() / ("gauntlane-sundial-" + std::to_string(std::random_device{}()));
  std::unique_ptr<World> world;

  SundialTest() { PointAt(server.base()); }
  // The library is shut down while its world still exists. The variable is unset so that later
  // tests do not inherit this server's address, and the error code keeps a failed removal from
  // throwing out of a destructor.
  ~SundialTest() override {
    Sundial::Shutdown();
    world.reset();
    unsetenv(Accessor::kEndpointVariable);
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }
  static void PointAt(const std::string& base) { setenv(Accessor::kEndpointVariable, base.c_str(), 1); }

  // A new run of the app on the same installation.
  void Launch(PlatformKind kind, DateTime utcNow = kDay, bool tracking = true) {
    // The previous run is closed completely before the next world opens the same data folder.
    Sundial::Shutdown();
    world.reset();
    world = CreateWorld(WorldOptions{.dataDir = dataDir, .quietLog = true});
    DeviceSystem& device = DeviceSystem::Of(*world);
    // Starts from the new world's own settings, so only the two fields below differ from them.
    DeviceSettings s = device.settings();
    s.advertisingTrackingEnabled = tracking;
    s.advertisingAnswerSeconds = 0.1f;
    device.Configure(s);
    device.SetPlatform(kind);
    device.SetClock(utcNow, kTokyo);
    // Comes last, so that the log counts in a test cover this run alone and none of its setup.
    Log::ClearEntries();
  }
  // The app's start: the ad manager reads the user id while the first scene is made, then
  // the library starts after the scene has loaded.
  static void StartAsTheApp() {
    Sundial::CustomUserID();
    Sundial::AfterSceneLoad();
  }
  HttpClient& client() { return HttpClient::Of(*world); }
  // Waits on the client after the frame, so that requests in flight can move on and a loop of
  // frames does not simply outrun the server.
  void Frame() {
    world->RunFrames(1);
    client().Wait(2);
  }
  // Asks the condition before each frame and once more for the result, so a condition may also
  // record what it sees. The frame limit turns an outcome that never comes into false instead of a
  // hang.
  template <class Done>
  bool RunUntil(Done done, int maxFrames = 20000) {
    for (int i = 0; i < maxFrames && !done(); ++i) Frame();
    return done();
  }
  // Lets the run go on for a while (real time of the world), answers included.
  void Settle(double seconds) {
    // Measured on the world's clock, which the frames advance, and not on the machine's.
    const double end = world->realtime() + seconds;
    while (world->realtime() < end) Frame();
    // The time may run out in the middle of a request; going on until none is active lets its
    // answer reach the log and the store.
    RunUntil([&] { return client().active() == 0; });
  }
  // The UTC date, the same day the library stores after a successful ping.
  std::string Today() const { return Device::UtcNow().ShortDateText(); }
};

TEST_F(SundialTest, FirstPingOfAnInstallationSaysInstallWithItsFieldsInOrder) {
  struct Case {
    PlatformKind kind;
    bool tracking;
    const char* platform;
    bool idfa;
  };
  // The order matters, since the names are compared as a list. The advertising id comes last, and
  // only from a phone that allows tracking.
  const std::vector<std::string> six = {"cc", "platform", "package_name", "cuid", "idfv", "access_type"};
  std::vector<std::string> seven = six;
  seven.push_back("idfa");
  for (const Case& c : {Case{PlatformKind::Other, true, "unknown", false}, Case{PlatformKind::Android, true, "android", true},
                        Case{PlatformKind::Android, false, "android", false}, Case{PlatformKind::IOS, true, "ios", true}}) {
    SCOPED_TRACE(c.platform + std::string(c.tracking ? " tracking" : " no tracking"));
    std::filesystem::remove_all(dataDir);
    // The server lives through all the cases, so each one counts from here.
    const std::size_t before = server.count();
    Launch(c.kind, kDay, c.tracking);
    StartAsTheApp();
    ASSERT_TRUE(RunUntil([&] { return LogCount("[SUNDIAL] SUCCESSFUL: 200") == 1; }));
    // Time for an unwanted second ping to show itself before the requests are counted.
    Settle(2.0);

    const auto got = server.received();
    ASSERT_EQ(got.size(), before + 1);
    EXPECT_EQ(got.back().path, "/client/access");
    const Fields form = FormFields(got.back().body);
    EXPECT_EQ(Names(form), c.idfa ? seven : six);
    EXPECT_EQ(Value(form, "cc"), Device::regionCode());
    EXPECT_EQ(Value(form, "platform"), c.platform);
    EXPECT_EQ(Value(form, "package_name"), Device::packageId());
    // Without this, the comparison above would also hold if both sides were empty.
    EXPECT_FALSE(Device::packageId().empty());
    EXPECT_EQ(Value(form, "cuid"), Store::GetString("PREF_IDCU"));
    EXPECT_EQ(Value(form, "cuid").size(), 32u);
    EXPECT_EQ(Value(form, "idfv"), Device::deviceUniqueIdentifier());
    EXPECT_EQ(Value(form, "access_type"), "install");
    if (c.idfa) {
      EXPECT_EQ(Value(form, "idfa"), Sundial::identifier->ForAdvertising());
      EXPECT_EQ(Value(form, "idfa").size(), 36u);
    }
    // The default of -1 tells a value never stored from a stored 0, which is what both the
    // non-phone case and the phone without tracking must leave.
    EXPECT_EQ(Store::GetInt("PREF_TRACKING_ENABLED", -1), c.idfa ? 1 : 0);
    EXPECT_EQ(Store::GetString("PREF_LAST_ACCESS_DATE"), Today());
    EXPECT_GE(LogCount("[SUNDIAL] INIT"), 1);
  }
}

TEST_F(SundialTest, AtMostOneSuccessfulPingPerUtcDay) {
  Launch(PlatformKind::Other, kDay);
  StartAsTheApp();
  ASSERT_TRUE(RunUntil([&] { return LogCount("[SUNDIAL] SUCCESSFUL: 200") == 1; }));

  // Late the same UTC day (already the next day in local time): nothing is sent.
  Launch(PlatformKind::Other, kDay.AddHours(22.9));
  // 22.9 hours after 01:00 is 23:54 UTC on 20 May but already 08:54 on 21 May in local time, so a
  // day taken from the local clock would send a second ping here.
  StartAsTheApp();
  Settle(3.0);
  EXPECT_EQ(server.count(), 1u);

  // The next UTC day: one ping, an ordinary access.
  Launch(PlatformKind::Other, kDay.AddHours(23.5));
  // 23.5 hours after 01:00 is 00:30 UTC on 21 May, a new day for the ping.
  StartAsTheApp();
  ASSERT_TRUE(RunUntil([&] { return server.count() == 2; }));
  Settle(2.0);
  EXPECT_EQ(server.count(), 2u);
  EXPECT_EQ(Value(FormFields(server.received().back().body), "access_type"), "access");
  EXPECT_EQ(Store::GetString("PREF_LAST_ACCESS_DATE"), Today());
}

TEST_F(SundialTest, FailedPingsAreRetriedOneSecondApartUpToThePlatformLimit) {
  struct Case {
    PlatformKind kind;
    int retries;
  };
  // No ping ever succeeds here, so no date is stored and each case can start on the same data
  // folder.
  server.AlwaysAnswer(500);
  for (const Case& c : {Case{PlatformKind::Android, 10}, Case{PlatformKind::IOS, 10}, Case{PlatformKind::Other, 1}}) {
    SCOPED_TRACE(c.retries);
    const std::size_t before = server.count();
    Launch(c.kind);
    EXPECT_EQ(Accessor().RETRY_THRESHOLD(), c.retries);
    StartAsTheApp();
    // World times at which a request was first seen started and at which a failure was first seen
    // in the log.
    std::vector<double> sent, failed;
    long lastStarted = 0;
    int lastErrors = 0;
    // The condition is also the observer: called before each frame, it notes the time whenever a
    // count has changed, so the times are exact to one frame.
    RunUntil([&] {
      if (client().started() != lastStarted) sent.push_back(world->realtime());
      if (LogCount("[SUNDIAL] ERROR: 500") != lastErrors) failed.push_back(world->realtime());
      lastStarted = client().started();
      lastErrors = LogCount("[SUNDIAL] ERROR: 500");
      // The first ping and its retries: 11 requests on phones, 2 elsewhere.
      return lastStarted == c.retries + 1 && client().active() == 0;
    });
    Settle(3.0);

    EXPECT_EQ(server.count() - before, static_cast<std::size_t>(c.retries + 1));
    // One less than the requests sent, because the last failure, with no retry left, does not
    // write this line.
    EXPECT_EQ(LogCount("[SUNDIAL] ERROR: 500"), c.retries);
    // The default comes back, so no date was stored and a later run may try again.
    EXPECT_EQ(Store::GetString("PREF_LAST_ACCESS_DATE", "new"), "new");
    ASSERT_EQ(sent.size(), static_cast<std::size_t>(c.retries + 1));
    ASSERT_EQ(failed.size(), static_cast<std::size_t>(c.retries));
    for (int i = 0; i < c.retries; ++i) {
      // From failure number i to the request that follows it, which has the index i + 1 because
      // the first request answers to no failure.
      const double wait = sent[static_cast<std::size_t>(i) + 1] - failed[static_cast<std::size_t>(i)];
      EXPECT_GE(wait, 1.0 - 1e-6);
      // A retry falls due between frames and starts with the next one, so up to 1/60 second is
      // added: at most about 1.017 seconds.
      EXPECT_LE(wait, 1.0 + 1.0 / 60 + 1e-6);
    }
  }
}

TEST_F(SundialTest, SuccessAfterFailuresStoresTheDateAndStops) {
  // Two failures are scripted and later requests get the usual 200, so the third attempt succeeds.
  server.Script({500, 500});
  Launch(PlatformKind::Android);
  StartAsTheApp();
  ASSERT_TRUE(RunUntil([&] { return LogCount("[SUNDIAL] SUCCESSFUL: 200") == 1; }));
  Settle(3.0);
  EXPECT_EQ(server.count(), 3u);
  EXPECT_EQ(LogCount("[SUNDIAL] ERROR: 500"), 2);
  EXPECT_EQ(Store::GetString("PREF_LAST_ACCESS_DATE"), Today());
  // Every attempt carried the same form.
  const auto got = server.received();
  EXPECT_EQ(got[0].body, got[2].body);
}

TEST_F(SundialTest, UnreachableServerIsCodeZeroAndTheNextRunTriesAgain) {
  {
    // Lives only long enough to give its address; after this block nobody listens there, and
    // connecting fails.
    LoopbackServer gone;
    PointAt(gone.base());
  }
  Launch(PlatformKind::Other);
  StartAsTheApp();
  // Off phones there is a single retry, so two requests are the whole of this run.
  ASSERT_TRUE(RunUntil([&] { return client().started() == 2 && client().active() == 0; }));
  Settle(2.0);
  // Without an HTTP answer the code is 0. Only the first of the two failures is logged this way.
  EXPECT_EQ(LogCount("[SUNDIAL] ERROR: 0"), 1);
  EXPECT_EQ(client().started(), 2);

  PointAt(server.base());
  Launch(PlatformKind::Other, kDay.AddHours(1));
  StartAsTheApp();
  ASSERT_TRUE(RunUntil([&] { return LogCount("[SUNDIAL] SUCCESSFUL: 200") == 1; }));
  // The failed run recorded no access, so an hour later the ping still counts as the
  // installation's first.
  EXPECT_EQ(Value(FormFields(server.received().back().body), "access_type"), "install");
}

TEST_F(SundialTest, PhonesSendTheirIdsInClearOnlyToThemselves) {
  struct Case {
    PlatformKind kind;
    const char* endpoint;
    bool used;
  };
  // On phones plain http is accepted for the device's own address alone. The third host merely
  // begins like that address and must be refused, while https goes to any host, and other
  // platforms may use http freely.
  for (const Case c : {Case{PlatformKind::Android, "http://ping.example.com", false},
                       Case{PlatformKind::IOS, "http://ping.example.com:8080", false},
                       Case{PlatformKind::Android, "http://127.0.0.1.example.com", false},
                       Case{PlatformKind::Android, "http://127.0.0.1:8080", true},
                       Case{PlatformKind::IOS, "http://localhost:8080", true},
                       Case{PlatformKind::Android, "https://ping.example.com", true},
                       Case{PlatformKind::Other, "http://ping.example.com", true}}) {
    SCOPED_TRACE(c.endpoint);
    PointAt(c.endpoint);
    Launch(c.kind);
    // Building the accessor is enough to settle the address; nothing is sent to these hosts.
    const Accessor accessor;
    EXPECT_EQ(accessor.url(), c.used ? std::string(c.endpoint) + "/client/access" : "");
    // A refusal is told with advice that names https, and an accepted endpoint logs nothing of the
    // kind.
    EXPECT_EQ(Log::Contains("https"), !c.used);
    EXPECT_FALSE(Log::Contains("example"));  // the host is never logged
  }
}

TEST_F(SundialTest, StartingTwiceInOneRunSendsOnePing) {
  for (PlatformKind kind : {PlatformKind::Other, PlatformKind::Android}) {
    SCOPED_TRACE(static_cast<int>(kind));
    std::filesystem::remove_all(dataDir);
    const std::size_t before = server.count();
    Launch(kind);
    // With the answer held back the first ping stays in flight, so the second start has to notice
    // an unfinished request, not a stored date.
    server.Hold(true);
    StartAsTheApp();
    // Reading the user id and the scene hook each start the library, which makes two starts in one
    // run.
    EXPECT_EQ(LogCount("[SUNDIAL] INIT"), 2);
    // Both starts have decided (the advertising id answers within 0.1 s) while the answer is held.
    world->RunRealSeconds(1.0);
    ASSERT_TRUE(RunUntil([&] { return server.count() - before == 1; }));
    server.Hold(false);
    ASSERT_TRUE(RunUntil([&] { return LogCount("[SUNDIAL] SUCCESSFUL: 200") == 1; }));
    Settle(2.0);
    // Counted again after the answer, in case the second start had only put its ping off.
    EXPECT_EQ(server.count() - before, 1u);
  }

  // A start while a failed ping waits for its retry sends nothing of its own.
  std::filesystem::remove_all(dataDir);
  const std::size_t before = server.count();
  server.Script({500});
  Launch(PlatformKind::Android);
  // Called directly, without reading the user id first, so that a single start comes before the
  // failure.
  Sundial::AfterSceneLoad();
  ASSERT_TRUE(RunUntil([&] { return LogCount("[SUNDIAL] ERROR: 500") == 1; }));
  Sundial::AfterSceneLoad();
  ASSERT_TRUE(RunUntil([&] { return LogCount("[SUNDIAL] SUCCESSFUL: 200") == 1; }));
  Settle(2.0);
  // The failed ping and its own retry; a third request would have come from the second start.
  EXPECT_EQ(server.count() - before, 2u);
}

// Redirects are not followed (the form carries the device's ids), so a 3xx answer means the
// access was not recorded.
TEST_F(SundialTest, OnlyA2xxAnswerCountsAsASuccessfulPing) {
  for (const int status : {301, 302, 307, 308}) {
    SCOPED_TRACE(status);
    std::filesystem::remove_all(dataDir);
    // Only the first answer is the redirect; the retry then gets the usual 200.
    server.Script({status});
    Launch(PlatformKind::Other);
    StartAsTheApp();
    ASSERT_TRUE(RunUntil([&] { return client().started() == 2 && client().active() == 0; }));
    Settle(2.0);
    EXPECT_EQ(LogCount("[SUNDIAL] ERROR: " + std::to_string(status)), 1);
    EXPECT_EQ(LogCount("[SUNDIAL] SUCCESSFUL: " + std::to_string(status)), 0);
    EXPECT_EQ(LogCount("[SUNDIAL] SUCCESSFUL: 200"), 1);  // the retry's answer
  }
  std::filesystem::remove_all(dataDir);
  server.Script({204});
  Launch(PlatformKind::Other);
  StartAsTheApp();
  ASSERT_TRUE(RunUntil([&] { return LogCount("[SUNDIAL] SUCCESSFUL: 204") == 1; }));
  // A 204 carries no content, yet it stores the date just as a 200 does.
  EXPECT_EQ(Store::GetString("PREF_LAST_ACCESS_DATE"), Today());
}

TEST_F(SundialTest, AnInvalidEndpointOverrideStopsThePingWithOneError) {
  const std::string base = server.base();
  // The address without its scheme, so that the cases below can put another scheme or a user name
  // in front of the same reachable server.
  const std::string host = base.substr(std::string("http://").size());
  const std::vector<std::string> invalid = {
      base + "/client",     "http://user@" + host, base + "?to=elsewhere", base + "#part",
      base + " ",           base + "\r\n",         base + "\n",            "ftp://" + host,
  };
  for (const std::string& bad : invalid) {
    SCOPED_TRACE(bad);
    std::filesystem::remove_all(dataDir);
    const std::size_t before = server.count();
    PointAt(bad);
    for (const PlatformKind kind : {PlatformKind::Android, PlatformKind::Other}) {
      Launch(kind);
      StartAsTheApp();
      Settle(1.5);
      // The endpoint is refused before any request is made, so there is nothing to retry either.
      EXPECT_EQ(client().started(), 0);
      // Looks only at entries that name the variable. Those not logged as errors are counted as
      // warnings, so a softer second message would be noticed too.
      int errors = 0, warnings = 0;
      for (const LogEntry& e : Log::Entries())
        if (e.message.find(Accessor::kEndpointVariable) != std::string::npos)
          ++(e.level == LogLevel::Error ? errors : warnings);
      // One error for the whole run, although the app's start begins the library twice.
      EXPECT_EQ(errors, 1);
      EXPECT_EQ(warnings, 0);
    }
    EXPECT_EQ(server.count(), before);
  }
  // Scheme letters in either case are one scheme.
  std::filesystem::remove_all(dataDir);
  PointAt("HTTP://" + host);
  Launch(PlatformKind::Other);
  StartAsTheApp();
  ASSERT_TRUE(RunUntil([&] { return LogCount("[SUNDIAL] SUCCESSFUL: 200") == 1; }));
}

TEST(AccessEndpoints, ComposeTakesASchemeAndAHostAlone) {
  struct Case {
    const char* base;
    const char* url;  // empty: refused
  };
  // An accepted base gets the path added after one trailing slash is dropped; the scheme is
  // lowered, while the host keeps its letters. Anything beyond a host and port is refused, as are
  // an empty port, one above 65535, and an IPv6 address whose brackets are empty, unclosed or
  // followed by anything but a port.
  const Case cases[] = {
      {"https://access.example.com", "https://access.example.com/client/access"},
      {"http://127.0.0.1:8080/", "http://127.0.0.1:8080/client/access"},
      {"HTTPS://Access.Example.com", "https://Access.Example.com/client/access"},
      {"Http://localhost:80", "http://localhost:80/client/access"},
      {"http://[::1]:8080", "http://[::1]:8080/client/access"},
      {"https://[2001:db8::7]", "https://[2001:db8::7]/client/access"},
      {"http://[::ffff:127.0.0.1]:80", "http://[::ffff:127.0.0.1]:80/client/access"},
      {"http://host/path", ""},
      {"http://user:pw@host", ""},
      {"http://host?query", ""},
      {"http://host#fragment", ""},
      {"http://host ", ""},
      {"http://host\r\n", ""},
      {"http://host:", ""},
      {"http://host:65536", ""},
      {"http://[::1", ""},
      {"http://[]:80", ""},
      {"http://[::1]x", ""},
      {"ftp://host", ""},
      {"http://", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(AccessEndpoints::Compose(c.base, "/client/access"), c.url) << c.base;
}

TEST(AccessEndpoints, ThePageUsesThePublishersEndpointOverHttpsOnly) {
  struct Case {
    const char* phone;
    const char* url;      // empty: no ping
    bool problem;         // a reason is told (none when nothing is configured)
  };
  // Stricter than on phones: here even the device's own address is refused over http. An empty
  // endpoint means no ping was asked for, so it gives no address and no reason.
  const Case cases[] = {
      {"https://access.example.com", "https://access.example.com/client/access", false},
      {"HTTPS://access.example.com:8443/", "https://access.example.com:8443/client/access", false},
      {"http://access.example.com", "", true},
      {"http://127.0.0.1:8080", "", true},
      {"https://access.example.com/elsewhere", "", true},
      {"", "", false},
  };
  for (const Case& c : cases) {
    AccessEndpoints endpoints;
    endpoints.phoneEndpoint = c.phone;
    // The development endpoint is never the page's, whatever it holds.
    endpoints.developmentEndpoint = "https://dev.example.com";
    // Filled beforehand to show that the call clears an old reason when it has none to tell.
    std::string problem = "stale";
    EXPECT_EQ(endpoints.ForBrowser("/client/access", problem), c.url) << c.phone;
    EXPECT_EQ(!problem.empty(), c.problem) << c.phone;
    EXPECT_EQ(problem.find("example"), std::string::npos);  // the host is never told
  }
}

TEST_F(SundialTest, CustomUserIdIsMadeOnceFromDeviceIdAndUnixSeconds) {
  Launch(PlatformKind::Other, kDay.AddSeconds(17));
  // The moment of making is part of the hash: 17 seconds after kDay, as the clock was set by the
  // launch.
  const std::string expected =
      Identifier::HashMd5(Device::deviceUniqueIdentifier() + std::to_string(kDay.AddSeconds(17).ToUnixSeconds()));
  EXPECT_EQ(Sundial::CustomUserID(), expected);
  EXPECT_EQ(Store::GetString("PREF_IDCU"), expected);

  Launch(PlatformKind::Android, kDay.AddDays(3));
  // Three days later and on another platform a new hash would come out different, so the stored id
  // must have been used.
  EXPECT_EQ(Sundial::CustomUserID(), expected);
}

TEST_F(SundialTest, AttributionSdkRecordsTheCustomUserId) {
  Launch(PlatformKind::Other);
  AttributionSdk::SetCustomUserId(Sundial::CustomUserID());
  EXPECT_EQ(AttributionSdk::customUserId(), Store::GetString("PREF_IDCU"));
  // Reads the log file itself, so the call must already be on disk while the world is still
  // running.
  std::ifstream in(AttributionSim::Of(*world).logPath());
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  const auto record = nlohmann::json::parse(line);
  EXPECT_EQ(record["call"], "setCustomUserId");
  EXPECT_EQ(record["custom_user_id"], Store::GetString("PREF_IDCU"));
}

TEST(HashMd5, IsTheLowercaseHexDigestOfTheUtf8Text) {
  // Texts beyond ASCII are written as bytes, so the digests do not depend on how the compiler
  // reads the source.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
      {"\xC3\xA9", "66ddcd97cfdeabb2f6fb8a999b4bc76f"},                  // é
      {"\xE3\x83\x87\xE3\x83\x90\xE3\x82\xA4\xE3\x82\xB9", "169d8bc64490924c94fb3382d542675d"},  // デバイス
      {"\xFF", "9b759040321a408a5c7768b4511287a6"},  // not UTF-8: hashed as U+FFFD
  };
  for (const auto& [text, digest] : cases) EXPECT_EQ(Identifier::HashMd5(text), digest) << text;
}

TEST(Referrer, IsReadyAtOnceAndOnlyKeepsTheNetwork) {
  World world{WorldOptions{.quietLog = true}};
  int ready = 0;
  Referrer referrer([&] { ++ready; });
  // No frame is run between this and the checks, so the ready callback has to come from within the
  // call.
  referrer.initialize();
  EXPECT_TRUE(referrer.IsReferrerReady());
  EXPECT_EQ(ready, 1);
  EXPECT_FALSE(referrer.AlreadyHasReferrer());

  referrer.SetNetwork(Network::Vungle);
  EXPECT_EQ(Store::GetInt("PREF_REFERRER"), 6);
  referrer.SetNetwork(std::nullopt);
  // Setting no network leaves the one kept before in place.
  EXPECT_EQ(referrer.Network(), Network::Vungle);
  Store::SetString("PREF_REFERRER", "Vungle");
  EXPECT_FALSE(referrer.AlreadyHasReferrer());
}

}  // namespace
}  // namespace gl::Brindle
