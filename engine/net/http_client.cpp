// The world's HTTP client, the same on every platform: the transfers in flight, their ids,
// the count of those still out, and their handlers, run on the main loop at the start of a
// frame. The platform's transport (http_transport.h) carries each transfer over the network.
#include "engine/net/http_client.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/world.h"
#include "engine/net/http_transport.h"
#include "platform/fields.h"
#include "platform/resources.h"

namespace gl {

namespace {
bool HttpUrl(std::string_view url) { return url.starts_with("http://") || url.starts_with("https://"); }
}  // namespace

void HttpSettings::Fields(FieldVisitor& v) {
  Field(v, "timeoutSeconds", timeoutSeconds);
  Field(v, "connectTimeoutSeconds", connectTimeoutSeconds);
}

// Reports only the first limit that fails, the whole-transfer one before the connection one: a
// timeoutSeconds of 0 gives "timeoutSeconds: 0 is not from 0.01 to 300 seconds".
std::string HttpSettings::OutOfRange() const {
  for (const auto& [name, seconds] : {std::pair{"timeoutSeconds", timeoutSeconds},
                                      std::pair{"connectTimeoutSeconds", connectTimeoutSeconds}}) {
    // Phrased as what passes, so a NaN, which fails both comparisons, is reported too.
    if (seconds >= kShortestSeconds && seconds <= kLongestSeconds) continue;
    char text[128];
    std::snprintf(text, sizeof text, "%s: %g is not from %g to %g seconds", name, static_cast<double>(seconds),
                  static_cast<double>(kShortestSeconds), static_cast<double>(kLongestSeconds));
    return text;
  }
  return {};
}

// Shared between the client and the request handles it gives out, which cancel or query a transfer
// by id. Entries are only flagged finished or dead here; HttpClient::Input takes them off the
// list.
struct HttpClient::Transfers final : PendingCall::Owner {
  struct Transfer {
    unsigned long id = 0;
    HttpHandler done;
    bool dead = false;
    bool finished = false;
    HttpResult result;
  };
  std::vector<std::unique_ptr<Transfer>> list;
  unsigned long nextId = 1;
  // Declared last, so it goes first: it reports into `list`.
  std::unique_ptr<HttpTransport> transport;

  Transfers() {
    list.reserve(8);
    transport = MakeHttpTransport([this](unsigned long id, const HttpResult& result) { Finish(id, result); });
  }
  // Stores the result without running the handler. The first result stands, and one for a
  // cancelled or unknown id is ignored.
  void Finish(unsigned long id, const HttpResult& result) {
    for (auto& t : list)
      if (t->id == id && !t->dead && !t->finished) {
        t->finished = true;
        t->result = result;
      }
  }
  void CancelCall(unsigned long id) override {
    for (auto& t : list)
      if (t->id == id && !t->dead) {
        t->dead = true;
        transport->Drop(id);
      }
  }
  // A finished transfer still counts as pending until Input collects it; by the time its handler
  // runs it no longer does.
  bool Pending(unsigned long id) const override {
    return std::any_of(list.begin(), list.end(), [id](const auto& t) { return t->id == id && !t->dead; });
  }
};

HttpClient::HttpClient() : transfers_(std::make_shared<Transfers>()) {}
HttpClient::~HttpClient() = default;

HttpClient& HttpClient::Of(World& world) {
  if (HttpClient* c = world.System<HttpClient>()) return *c;
  return world.AddSystem(std::make_unique<HttpClient>());
}

void HttpClient::Configure(const HttpSettings& settings) {
  settings_ = settings;
  configured_ = true;
}

const HttpSettings& HttpClient::settings() {
  if (!configured_) {
    // Set before loading, so a failed load is not retried and the defaults stay. An earlier
    // Configure skips the load altogether.
    configured_ = true;
    HttpSettings loaded;
    if (Resources::LoadSettings("Http", loaded)) settings_ = loaded;
  }
  return settings_;
}

int HttpClient::active() const {
  return static_cast<int>(std::count_if(transfers_->list.begin(), transfers_->list.end(),
                                        [](const auto& t) { return !t->dead; }));
}

HttpRequest HttpClient::PostForm(std::string_view url, std::string body, HttpHandler done) {
  Transfers& ts = *transfers_;
  auto t = std::make_unique<Transfers::Transfer>();
  t->id = ts.nextId++;
  t->done = std::move(done);
  ++started_;

  const HttpSettings& limits = settings();
  // The body is moved out only once the URL and the transport have passed.
  const bool started = HttpUrl(url) && ts.transport && ts.transport->Start(t->id, url, std::move(body), limits);
  if (!started) {
    // Reported like any failed transfer, in a later frame.
    t->finished = true;
    t->result.networkError = true;
    t->result.error = HttpUrl(url) ? "the request could not be started" : "not an http or https URL";
  }
  const unsigned long id = t->id;
  // The entry joins the list after Start, so a transport has to report from a later Poll: Finish
  // would not find an id reported inside Start.
  ts.list.push_back(std::move(t));
  return HttpRequest(transfers_, id);
}

void HttpClient::Input() {
  Transfers& ts = *transfers_;
  if (ts.list.empty()) return;
  ts.transport->Poll();
  // The transport lets go of each finished transfer before any handler runs: a handler may
  // start or cancel requests.
  std::vector<std::unique_ptr<Transfers::Transfer>> done;
  for (auto& t : ts.list)
    if (t->finished && !t->dead) {
      ts.transport->Drop(t->id);
      // Leaves a null entry behind for the erase below. With 1 finished, 2 running and 3
      // cancelled, `done` receives 1 and the list keeps only 2.
      done.push_back(std::move(t));
    }
  std::erase_if(ts.list, [](const auto& t) { return !t || t->dead; });
  // Handlers run from the local vector, so a PostForm made inside one can grow the list without
  // disturbing this loop.
  for (auto& t : done)
    if (t->done) t->done(t->result);
}

void HttpClient::Wait(int milliseconds) {
  if (transfers_->list.empty() || milliseconds <= 0) return;
  transfers_->transport->Wait(milliseconds);
}

HttpRequest Http::PostForm(std::string_view url, const HttpForm& form, HttpHandler done) {
  World* w = World::CurrentOrNull();
  // With no current world nothing is posted, and `done` is never called.
  if (!w) return {};
  return HttpClient::Of(*w).PostForm(url, form.Encoded(), std::move(done));
}

}  // namespace gl
