// The desktop's transport: a libcurl multi handle, driven from the client's poll at the start
// of every frame, so transfers run in the background. Peers are verified (TLS peer and host
// name), only http and https are spoken, redirects are not followed, and every transfer has a
// time limit.
#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/net/http_client.h"
#include "engine/net/http_transport.h"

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

class CurlTransport final : public HttpTransport {
 public:
  explicit CurlTransport(Finished finished) : finished_(std::move(finished)) {
    GlobalInit();
    multi_ = curl_multi_init();
    easies_.reserve(8);
  }
  ~CurlTransport() override {
    for (auto& e : easies_) Release(*e);
    if (multi_) curl_multi_cleanup(multi_);
  }

  bool Start(unsigned long id, std::string_view url, std::string body, const HttpSettings& settings) override {
    if (!multi_) return false;
    const long timeoutMs = Milliseconds(settings.timeoutSeconds);
    const long connectMs = Milliseconds(settings.connectTimeoutSeconds);
    CURL* easy = curl_easy_init();
    if (!easy) return false;
    auto e = std::make_unique<Easy>();
    e->id = id;
    e->easy = easy;
    e->body = std::move(body);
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
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, e->body.c_str());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(e->body.size()));
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "gauntlane");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, DropBody);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, WatchHead);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &e->headEnded);
    if (curl_multi_add_handle(multi_, easy) != CURLM_OK) {
      curl_easy_cleanup(easy);
      return false;
    }
    easies_.push_back(std::move(e));
    return true;
  }

  void Poll() override {
    if (!multi_) return;
    int running = 0;
    curl_multi_perform(multi_, &running);
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_, &queued)) {
      if (msg->msg != CURLMSG_DONE) continue;
      const auto it = std::find_if(easies_.begin(), easies_.end(),
                                   [easy = msg->easy_handle](const auto& e) { return e->easy == easy; });
      if (it == easies_.end()) continue;
      Easy& e = **it;
      // An answer cut off inside its head did not arrive, whatever its status line said.
      const CURLcode code = msg->data.result == CURLE_OK && !e.headEnded ? CURLE_PARTIAL_FILE : msg->data.result;
      long status = 0;
      curl_easy_getinfo(e.easy, CURLINFO_RESPONSE_CODE, &status);
      HttpResult result;
      result.responseCode = status;
      result.networkError = code != CURLE_OK;
      result.httpError = code == CURLE_OK && status >= 400;
      if (code != CURLE_OK) {
        // curl's own words for the kind of failure, and the system's for its cause ("Connection
        // reset by peer"); never curl's detailed text, which names the host.
        result.error = curl_easy_strerror(code);
        long osError = 0;
        if (curl_easy_getinfo(e.easy, CURLINFO_OS_ERRNO, &osError) == CURLE_OK && osError != 0)
          result.error += std::string(": ") + std::strerror(static_cast<int>(osError));
      }
      finished_(e.id, result);
    }
  }

  void Drop(unsigned long id) override {
    const auto it = std::find_if(easies_.begin(), easies_.end(), [id](const auto& e) { return e->id == id; });
    if (it == easies_.end()) return;
    Release(**it);
    easies_.erase(it);
  }

  void Wait(int milliseconds) override {
    if (!multi_) return;
    int events = 0;
    curl_multi_poll(multi_, nullptr, 0, milliseconds, &events);
  }

 private:
  struct Easy {
    unsigned long id = 0;
    CURL* easy = nullptr;
    std::string body;  // libcurl reads the posted body from here while the transfer runs
    bool headEnded = false;
  };
  void Release(Easy& e) {
    if (e.easy) {
      curl_multi_remove_handle(multi_, e.easy);
      curl_easy_cleanup(e.easy);
      e.easy = nullptr;
    }
  }

  Finished finished_;
  CURLM* multi_ = nullptr;
  std::vector<std::unique_ptr<Easy>> easies_;
};

}  // namespace

std::unique_ptr<HttpTransport> MakeHttpTransport(HttpTransport::Finished finished) {
  return std::make_unique<CurlTransport>(std::move(finished));
}

}  // namespace gl
