// The browser's transport: each form post goes out through the page's fetch(), and its answer
// is taken in between frames, so the client delivers it at the start of a later frame, as it
// does the desktop's libcurl transfers. No answer at all (refused, unreachable, a cross-origin
// answer the page may not read, the time limit) is a network error; an answer of 400 or more
// an HTTP error.
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "engine/net/http_client.h"
#include "engine/net/http_transport.h"

namespace gl {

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

class FetchTransport;

namespace {
// Where the page's answers go: the newest client's transport (the page has one world).
FetchTransport* current = nullptr;
}  // namespace

class FetchTransport final : public HttpTransport {
 public:
  explicit FetchTransport(Finished finished) : finished_(std::move(finished)) { current = this; }
  ~FetchTransport() override {
    if (current == this) current = nullptr;
  }

  bool Start(unsigned long id, std::string_view url, std::string body, const HttpSettings& settings) override {
    const std::string target(url);
    const double ms = std::clamp(static_cast<double>(settings.timeoutSeconds) * 1000.0, 1.0, 2e9);
    gauntlane_fetch_post(static_cast<unsigned>(id), target.c_str(), body.c_str(), static_cast<int>(ms));
    return true;
  }
  // The answers are taken as the page gets them (Answer); there is nothing to poll.
  void Poll() override {}
  // A fetch() already out runs to its end; the client ignores its answer.
  void Drop(unsigned long) override {}
  // The browser answers between frames; there is nothing to wait on inside one.
  void Wait(int) override {}

  void Answer(unsigned id, int status, bool networkError) {
    HttpResult result;
    result.responseCode = networkError ? 0 : status;
    result.networkError = networkError;
    result.httpError = !networkError && status >= 400;
    if (networkError) result.error = "the browser's fetch got no answer";
    finished_(id, result);
  }

 private:
  Finished finished_;
};

std::unique_ptr<HttpTransport> MakeHttpTransport(HttpTransport::Finished finished) {
  return std::make_unique<FetchTransport>(std::move(finished));
}

}  // namespace gl

extern "C" EMSCRIPTEN_KEEPALIVE void gauntlane_http_done(unsigned id, int status, int networkError) {
  if (gl::current) gl::current->Answer(id, status, networkError != 0);
}
