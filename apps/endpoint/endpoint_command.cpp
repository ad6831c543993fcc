// gauntlane endpoint: the development access endpoint, where a desktop game's daily ping goes.
// It answers POST /client/access with the identity library's form, checks every field, keeps
// each ping in its own SQLite database and reports daily actives, installs and returns.
//
//   gauntlane endpoint [--listen ADDR:PORT] [--data-dir DIR]
//   gauntlane endpoint --report [--data-dir DIR]
#include <httplib.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <thread>

#include "apps/asset_option.h"
#include "apps/commands.h"
#include "apps/endpoint/access_form.h"
#include "apps/endpoint/access_log.h"
#include "apps/option_values.h"
#include "platform/resources.h"
#include "publisher/identity/access_endpoints.h"
#include "publisher/identity/accessor.h"

namespace gl::app {

namespace {

constexpr std::size_t kMaxBody = 4096;        // a ping's form is a few hundred bytes
constexpr double kPingsPerSecond = 5;         // per client address, after a burst of
constexpr double kBurst = 20;
constexpr std::size_t kTrackedClients = 4096;  // addresses remembered for the rate

void PrintEndpointHelp() {
  std::puts(
      "usage: gauntlane endpoint [--listen ADDR:PORT] [--data-dir DIR]\n"
      "       gauntlane endpoint --report [--data-dir DIR]\n"
      "\n"
      "The development access endpoint: answers POST /client/access with the URL-encoded form of\n"
      "the game's daily ping (cc, platform, package_name, cuid, idfv, access_type, and idfa when\n"
      "tracking is allowed), checks every field (400 with the reason when one is missing or\n"
      "malformed, and nothing is kept), keeps each ping as a row of DIR/access-endpoint.db and\n"
      "answers 200. It stops cleanly on Ctrl-C or SIGTERM.\n"
      "\n"
      "  --listen ADDR:PORT  where to listen (default: the development endpoint the game pings,\n"
      "                      from the AccessEndpoints settings, 127.0.0.1:8080); only loopback\n"
      "                      unless another address is named; port 0 takes a free one\n"
      "  --data-dir DIR      the folder of its database (default: the game's data folder)\n"
      "  --report            print daily active users by platform and by country, first pings\n"
      "                      (installs) per day and day-N return, then exit\n"
      "\n"
      "Bodies over 4 KB are refused (413), more than 5 pings a second from one address after a\n"
      "burst of 20 too (429). The game's ping reaches it when GAUNTLANE_ACCESS_ENDPOINT names it,\n"
      "or by default on a desktop.");
}

// ADDR:PORT, ADDR an IPv4 address, a host name or a bracketed IPv6 address.
bool ParseListen(const std::string& text, std::string& host, int& port) {
  const std::size_t colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  host = text.substr(0, colon);
  if (host.front() == '[') {
    if (host.back() != ']' || host.size() < 3) return false;
    host = host.substr(1, host.size() - 2);
  }
  const std::optional<long long> p = ParseWhole(text.substr(colon + 1));
  if (!p || *p < 0 || *p > 65535 || text[colon + 1] == '+' || text[colon + 1] == '-') return false;
  port = static_cast<int>(*p);
  return true;
}

// The development endpoint's host and port, as the game's settings name them.
std::string DefaultListen() {
  Brindle::AccessEndpoints endpoints;
  Resources::LoadSettings("AccessEndpoints", endpoints);
  const std::string url = Brindle::AccessEndpoints::Compose(endpoints.developmentEndpoint, "");
  if (!url.starts_with("http://")) return "127.0.0.1:8080";
  std::string hostPort = url.substr(7);
  if (hostPort.find(':', hostPort.rfind(']') == std::string::npos ? 0 : hostPort.rfind(']')) == std::string::npos)
    hostPort += ":80";
  return hostPort;
}

// Pings a second per client address, with a burst; old addresses are forgotten in a bound.
class RateLimit {
 public:
  bool Allow(const std::string& client) {
    const auto now = std::chrono::steady_clock::now();
    std::lock_guard<std::mutex> lock(mutex_);
    if (buckets_.size() >= kTrackedClients && !buckets_.count(client)) buckets_.clear();
    Bucket& b = buckets_.try_emplace(client, Bucket{kBurst, now}).first->second;
    b.tokens = std::min(kBurst, b.tokens + kPingsPerSecond * std::chrono::duration<double>(now - b.at).count());
    b.at = now;
    if (b.tokens < 1) return false;
    b.tokens -= 1;
    return true;
  }

 private:
  struct Bucket {
    double tokens;
    std::chrono::steady_clock::time_point at;
  };
  std::mutex mutex_;
  std::map<std::string, Bucket> buckets_;
};

void Answer(httplib::Response& res, int status, const std::string& text) {
  res.status = status;
  res.set_content(text + "\n", "text/plain; charset=utf-8");
}

}  // namespace

int RunEndpoint(Args& args) {
  if (TakeHelp(args)) {
    PrintEndpointHelp();
    return 0;
  }
  const bool report = TakeFlag(args, "--report");
  const std::filesystem::path database = DataDir(args) / "access-endpoint.db";
  std::optional<std::string> listen = TakeOption(args, "--listen");
  if (!args.empty()) {
    std::fprintf(stderr, "gauntlane: endpoint does not know \"%s\" (see gauntlane endpoint --help)\n", args[0].c_str());
    return 2;
  }
  std::string error;
  if (report) {
    if (listen) {
      std::fprintf(stderr, "gauntlane: endpoint --report reads the database; it does not listen\n");
      return 2;
    }
    auto log = AccessLog::Open(database, true, error);
    if (!log) {
      std::fprintf(stderr, "gauntlane: %s\n", error.c_str());
      return 1;
    }
    std::fputs(log->Report().c_str(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  if (!listen) {
    if (!UseAssets(args)) return 1;
    listen = DefaultListen();
  }
  std::string host;
  int port = 0;
  if (!ParseListen(*listen, host, port)) {
    std::fprintf(stderr, "gauntlane: --listen wants ADDR:PORT (127.0.0.1:8080, [::1]:8080), not \"%s\"\n", listen->c_str());
    return 2;
  }
  auto log = AccessLog::Open(database, false, error);
  if (!log) {
    std::fprintf(stderr, "gauntlane: %s\n", error.c_str());
    return 1;
  }

  // Ctrl-C and SIGTERM are taken by one thread of their own, which stops the server; every
  // other thread (the server's too) has them blocked.
  // A signal ignored by the parent (as some test runners and service managers leave them)
  // would never be pending, so never waited for: they are set back to their default first.
  signal(SIGINT, SIG_DFL);
  signal(SIGTERM, SIG_DFL);
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  httplib::Server server;
  server.set_payload_max_length(kMaxBody);
  server.set_read_timeout(5, 0);
  server.set_write_timeout(5, 0);
  server.set_keep_alive_max_count(20);
  server.new_task_queue = [] { return new httplib::ThreadPool(4); };
  RateLimit rate;
  server.Post(std::string(Brindle::Accessor::kAccessPath), [&](const httplib::Request& req, httplib::Response& res) {
    if (!rate.Allow(req.remote_addr)) return Answer(res, 429, "too many pings from this address; wait a moment");
    const std::string type = req.get_header_value("Content-Type");
    if (type.substr(0, type.find(';')) != "application/x-www-form-urlencoded")
      return Answer(res, 400, "the ping is a form: Content-Type application/x-www-form-urlencoded");
    const FormCheck form = ReadAccessForm(req.body);
    if (!form.ping) {
      std::printf("endpoint: 400 from %s: %s\n", req.remote_addr.c_str(), form.problem.c_str());
      std::fflush(stdout);
      return Answer(res, 400, form.problem);
    }
    std::string problem;
    if (!log->Add(*form.ping, req.remote_addr, problem)) {
      std::fprintf(stderr, "gauntlane: endpoint: a ping could not be kept: %s\n", problem.c_str());
      return Answer(res, 500, "the ping could not be kept");
    }
    // The ids stay in the database; the log line says only what kind of ping came.
    std::printf("endpoint: 200 %s from %s (%s, %s)\n", form.ping->accessType.c_str(), req.remote_addr.c_str(),
                form.ping->platform.c_str(), form.ping->cc.empty() ? "no region" : form.ping->cc.c_str());
    std::fflush(stdout);
    Answer(res, 200, "ok");
  });
  server.Get(std::string(Brindle::Accessor::kAccessPath), [](const httplib::Request&, httplib::Response& res) {
    res.set_header("Allow", "POST");
    Answer(res, 405, "the access ping is a POST");
  });
  // Every other path.
  server.set_error_handler([](const httplib::Request&, httplib::Response& res) {
    if (res.status == 404) res.set_content("not found: the endpoint answers POST /client/access\n", "text/plain");
  });

  if (port == 0) {
    port = server.bind_to_any_port(host);
    if (port < 0) port = 0;
  } else if (!server.bind_to_port(host, port)) {
    port = 0;
  }
  if (port == 0) {
    std::fprintf(stderr, "gauntlane: endpoint cannot listen on %s (in use, or not an address of this machine)\n",
                 listen->c_str());
    return 1;
  }
  const std::string shown = host.find(':') != std::string::npos ? "[" + host + "]" : host;
  std::printf("endpoint: listening on http://%s:%d%s (database %s)\n", shown.c_str(), port,
              std::string(Brindle::Accessor::kAccessPath).c_str(), database.string().c_str());
  std::fflush(stdout);

  std::thread stopper([&] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    server.stop();
  });
  const bool listened = server.listen_after_bind();
  // Should the server have ended by itself, the stopper is woken so it can be joined; after a
  // stop by signal this one stays pending, blocked, and is dropped at exit.
  kill(getpid(), SIGTERM);
  stopper.join();
  const long kept = log->Count();
  std::printf("endpoint: stopped (%ld ping%s kept in all)\n", kept, kept == 1 ? "" : "s");
  return listened ? 0 : 1;
}

}  // namespace gl::app
