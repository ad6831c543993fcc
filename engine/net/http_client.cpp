#include "engine/net/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/world.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace gl {

namespace {

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The answer body is not used; it is read and dropped so the transfer can finish.
size_t DropBody(char*, size_t size, size_t count, void*) { return size * count; }

// A head ends with an empty line; a status line (after an interim 1xx answer) opens another.
// libcurl takes a connection closed inside the head for a whole answer, so the client
// watches for that line itself.
size_t WatchHead(char* data, size_t size, size_t count, void* ended) {
  const std::string_view line(data, size * count);
  if (line.starts_with("HTTP/"))
    *static_cast<bool*>(ended) = false;
  else if (line == "\r\n" || line == "\n")
    *static_cast<bool*>(ended) = true;
  return size * count;
}

// A limit in whole milliseconds, at least one. A limit of ages is held at some thirty years
// rather than cast past what a long holds.
long Milliseconds(float seconds) {
  const double ms = static_cast<double>(seconds) * 1000.0;
  if (!(ms >= 1.0)) return 1;
  return ms >= 1e12 ? 1000000000000L : static_cast<long>(ms);
}

bool HttpUrl(std::string_view url) { return url.starts_with("http://") || url.starts_with("https://"); }

}  // namespace

struct HttpClient::Transfers final : PendingCall::Owner {
  struct Transfer {
    unsigned long id = 0;
    CURL* easy = nullptr;
    std::string body;
    HttpHandler done;
    bool dead = false;
    bool finished = false;
    bool headEnded = false;
    HttpResult result;
  };
  CURLM* multi = nullptr;
  std::vector<std::unique_ptr<Transfer>> list;
  unsigned long nextId = 1;

  Transfers() {
    GlobalInit();
    multi = curl_multi_init();
    list.reserve(8);
  }
  ~Transfers() override {
    for (auto& t : list) Release(*t);
    if (multi) curl_multi_cleanup(multi);
  }
  void Release(Transfer& t) {
    if (t.easy) {
      curl_multi_remove_handle(multi, t.easy);
      curl_easy_cleanup(t.easy);
      t.easy = nullptr;
    }
  }
  void CancelCall(unsigned long id) override {
    for (auto& t : list)
      if (t->id == id && !t->dead) {
        t->dead = true;
        Release(*t);
      }
  }
  bool Pending(unsigned long id) const override {
    return std::any_of(list.begin(), list.end(), [id](const auto& t) { return t->id == id && !t->dead; });
  }
  Transfer* Find(CURL* easy) {
    for (auto& t : list)
      if (t->easy == easy) return t.get();
    return nullptr;
  }
};

HttpClient::HttpClient() : transfers_(std::make_shared<Transfers>()) {}
HttpClient::~HttpClient() = default;

int HttpClient::active() const {
  return static_cast<int>(std::count_if(transfers_->list.begin(), transfers_->list.end(),
                                        [](const auto& t) { return !t->dead; }));
}

HttpRequest HttpClient::PostForm(std::string_view url, std::string body, HttpHandler done) {
  Transfers& ts = *transfers_;
  auto t = std::make_unique<Transfers::Transfer>();
  t->id = ts.nextId++;
  t->body = std::move(body);
  t->done = std::move(done);
  ++started_;

  const long timeoutMs = Milliseconds(settings().timeoutSeconds);
  const long connectMs = Milliseconds(settings().connectTimeoutSeconds);
  CURL* easy = HttpUrl(url) && ts.multi ? curl_easy_init() : nullptr;
  if (easy) {
    const std::string target(url);
    curl_easy_setopt(easy, CURLOPT_URL, target.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, connectMs);
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t->body.c_str());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->body.size()));
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "gauntlane");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, DropBody);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, WatchHead);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &t->headEnded);
    if (curl_multi_add_handle(ts.multi, easy) != CURLM_OK) {
      curl_easy_cleanup(easy);
      easy = nullptr;
    }
  }
  t->easy = easy;
  if (!easy) {
    // Reported like any failed transfer, in a later frame.
    t->finished = true;
    t->result.networkError = true;
    t->result.error = HttpUrl(url) ? "the request could not be started" : "not an http or https URL";
  }
  const unsigned long id = t->id;
  ts.list.push_back(std::move(t));
  return HttpRequest(transfers_, id);
}

void HttpClient::Input() {
  Transfers& ts = *transfers_;
  if (ts.list.empty()) return;
  int running = 0;
  curl_multi_perform(ts.multi, &running);
  int queued = 0;
  while (CURLMsg* msg = curl_multi_info_read(ts.multi, &queued)) {
    if (msg->msg != CURLMSG_DONE) continue;
    Transfers::Transfer* t = ts.Find(msg->easy_handle);
    if (!t) continue;
    // An answer cut off inside its head did not arrive, whatever its status line said.
    const CURLcode code = msg->data.result == CURLE_OK && !t->headEnded ? CURLE_PARTIAL_FILE : msg->data.result;
    long status = 0;
    curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
    t->finished = true;
    t->result.responseCode = status;
    t->result.networkError = code != CURLE_OK;
    t->result.httpError = code == CURLE_OK && status >= 400;
    if (code != CURLE_OK) {
      // curl's own words for the kind of failure, and the system's for its cause ("Connection
      // reset by peer"); never curl's detailed text, which names the host.
      t->result.error = curl_easy_strerror(code);
      long osError = 0;
      if (curl_easy_getinfo(t->easy, CURLINFO_OS_ERRNO, &osError) == CURLE_OK && osError != 0)
        t->result.error += std::string(": ") + std::strerror(static_cast<int>(osError));
    }
  }
  // Handles are released before any handler runs: a handler may start or cancel requests.
  std::vector<std::unique_ptr<Transfers::Transfer>> done;
  for (auto& t : ts.list)
    if (t->finished && !t->dead) {
      ts.Release(*t);
      done.push_back(std::move(t));
    }
  std::erase_if(ts.list, [](const auto& t) { return !t || t->dead; });
  for (auto& t : done)
    if (t->done) t->done(t->result);
}

void HttpClient::Wait(int milliseconds) {
  if (transfers_->list.empty() || milliseconds <= 0) return;
  int events = 0;
  curl_multi_poll(transfers_->multi, nullptr, 0, milliseconds, &events);
}

}  // namespace gl

namespace gl {

HttpRequest Http::PostForm(std::string_view url, const HttpForm& form, HttpHandler done) {
  World* w = World::CurrentOrNull();
  if (!w) return {};
  return HttpClient::Of(*w).PostForm(url, form.Encoded(), std::move(done));
}

}  // namespace gl
