#pragma once
// The HTTP client: URL-encoded form posts that finish on the main loop.
//
//   HttpForm form;
//   form.AddField("cc", "JP");
//   request_ = Http::PostForm(url, form, [this](const HttpResult& r) { OnDone(r); });
//
// A request runs in the background while frames go on; its handler runs on the main loop in
// a later frame. Dropping (or replacing) the HttpRequest handle cancels a request that has
// not finished, and its handler is never called. TLS peers are always verified.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/device.h"

namespace gl {

// The fields of a form, in the order they were added.
class HttpForm {
 public:
  void AddField(std::string_view name, std::string_view value) {
    fields_.emplace_back(std::string(name), std::string(value));
  }
  const std::vector<std::pair<std::string, std::string>>& fields() const { return fields_; }
  // application/x-www-form-urlencoded: name=value pairs joined by '&', each percent-encoded.
  std::string Encoded() const;

 private:
  std::vector<std::pair<std::string, std::string>> fields_;
};

struct HttpResult {
  bool networkError = false;  // no answer: refused, unreachable, timed out, TLS failure
  bool httpError = false;     // an answer with status 400 or more
  long responseCode = 0;      // 0 when no answer arrived
  std::string error;          // what went wrong, for the log (never holds the URL)
};

using HttpHandler = std::function<void(const HttpResult& result)>;

// A request in flight: dropping or replacing the handle cancels it.
using HttpRequest = PendingCall;

struct Http {
  // Posts `form` URL-encoded to `url` (http or https only). A request that cannot start (a
  // bad URL, no HTTP client in this run) still finishes, as a network error, on a later frame.
  static HttpRequest PostForm(std::string_view url, const HttpForm& form, HttpHandler done);
};

}  // namespace gl
