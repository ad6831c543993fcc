#pragma once
// How the HTTP client's transfers reach the network: the desktop's libcurl multi handle or the
// browser's fetch(). The client keeps the transfers, their ids and handlers and runs the
// handlers on the main loop; a transport only starts a transfer, reports it finished, and
// drops it. One file per platform implements it (http_transport_curl.cpp, web/).
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/http.h"

namespace gl {

struct HttpSettings;

class HttpTransport {
 public:
  // Takes the result of transfer `id`; the client ignores ids it no longer holds.
  using Finished = std::function<void(unsigned long id, const HttpResult& result)>;

  virtual ~HttpTransport() = default;
  // Starts posting `body` to `url` (an http or https URL) as transfer `id`; false when it
  // could not be started.
  virtual bool Start(unsigned long id, std::string_view url, std::string body, const HttpSettings& settings) = 0;
  // Reports the transfers that have finished since the last poll.
  virtual void Poll() = 0;
  // Lets go of transfer `id`, finished or not; a later answer for it is not reported.
  virtual void Drop(unsigned long id) = 0;
  // Waits up to `milliseconds` for network activity, where the platform can.
  virtual void Wait(int milliseconds) = 0;
};

// This platform's transport; it reports finished transfers to `finished`.
std::unique_ptr<HttpTransport> MakeHttpTransport(HttpTransport::Finished finished);

}  // namespace gl
