// The browser build's HTTP client: each form post goes out through the page's fetch(), and
// its answer is collected at the start of a later frame, as the desktop client's libcurl
// transfers are. No answer at all (refused, unreachable, a cross-origin answer the page may
// not read, the time limit) is a network error; an answer of 400 or more an HTTP error.
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/world.h"
#include "engine/net/http_client.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace gl {

namespace {
bool HttpUrl(std::string_view url) { return url.starts_with("http://") || url.starts_with("https://"); }
}  // namespace

// The page's side: posts the body and calls gauntlane_http_done(id, status, networkError).
// Redirects are not followed, and the whole request has a time limit.
EM_JS(void, gauntlane_fetch_post, (unsigned id, const char* url, const char* body, int timeoutMs), {
  const target = UTF8ToString(url);
  const form = UTF8ToString(body);
  const abort = new AbortController();
  const timer = setTimeout(() => abort.abort(), timeoutMs);
  fetch(target, {
    method: "POST",
    headers: {"Content-Type": "application/x-www-form-urlencoded"},
    body: form,
    redirect: "manual",
    signal: abort.signal,
  }).then((answer) => {
    clearTimeout(timer);
    // A redirect the page may not follow arrives as an opaque answer of status 0.
    if (answer.type === "opaqueredirect" || answer.status === 0) Module._gauntlane_http_done(id, 0, 1);
    else Module._gauntlane_http_done(id, answer.status, 0);
  }).catch(() => {
    clearTimeout(timer);
    Module._gauntlane_http_done(id, 0, 1);
  });
});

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

  Transfers() { list.reserve(8); }
  void CancelCall(unsigned long id) override {
    for (auto& t : list)
      if (t->id == id) t->dead = true;
  }
  bool Pending(unsigned long id) const override {
    return std::any_of(list.begin(), list.end(), [id](const auto& t) { return t->id == id && !t->dead; });
  }
};

namespace {
// Where the page's answers go, by request id: the client's transfers (the page has one world).
std::function<void(unsigned, int, bool)>& Answers() {
  static std::function<void(unsigned, int, bool)> answers;
  return answers;
}
}  // namespace

HttpClient::HttpClient() : transfers_(std::make_shared<Transfers>()) {
  Answers() = [weak = std::weak_ptr<Transfers>(transfers_)](unsigned id, int status, bool networkError) {
    const auto transfers = weak.lock();
    if (!transfers) return;
    for (auto& t : transfers->list)
      if (t->id == id && !t->finished) {
        t->finished = true;
        t->result.responseCode = networkError ? 0 : status;
        t->result.networkError = networkError;
        t->result.httpError = !networkError && status >= 400;
        if (networkError) t->result.error = "the browser's fetch got no answer";
      }
  };
}
HttpClient::~HttpClient() = default;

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
  if (HttpUrl(url)) {
    const std::string target(url);
    const double ms = std::clamp(static_cast<double>(settings().timeoutSeconds) * 1000.0, 1.0, 2e9);
    gauntlane_fetch_post(static_cast<unsigned>(t->id), target.c_str(), body.c_str(), static_cast<int>(ms));
  } else {
    // Reported like any failed transfer, in a later frame.
    t->finished = true;
    t->result.networkError = true;
    t->result.error = "not an http or https URL";
  }
  const unsigned long id = t->id;
  ts.list.push_back(std::move(t));
  return HttpRequest(transfers_, id);
}

void HttpClient::Input() {
  Transfers& ts = *transfers_;
  if (ts.list.empty()) return;
  std::vector<std::unique_ptr<Transfers::Transfer>> done;
  for (auto& t : ts.list)
    if (t->finished && !t->dead) done.push_back(std::move(t));
  std::erase_if(ts.list, [](const auto& t) { return !t || (t->dead && t->finished); });
  for (auto& t : done)
    if (t->done) t->done(t->result);
}

// The browser answers between frames; there is nothing to wait on inside one.
void HttpClient::Wait(int) {}

}  // namespace gl

extern "C" EMSCRIPTEN_KEEPALIVE void gauntlane_http_done(unsigned id, int status, int networkError) {
  if (gl::Answers()) gl::Answers()(id, status, networkError != 0);
}

namespace gl {

HttpRequest Http::PostForm(std::string_view url, const HttpForm& form, HttpHandler done) {
  World* w = World::CurrentOrNull();
  if (!w) return {};
  return HttpClient::Of(*w).PostForm(url, form.Encoded(), std::move(done));
}

}  // namespace gl
