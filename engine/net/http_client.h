#pragma once
// The engine side of platform/http.h: the world's HTTP client, polled at the start of every
// frame, so transfers run in the background and their handlers run on the main loop. Each
// platform carries the transfers its own way (http_transport.h): libcurl on the desktop, where
// peers are verified (TLS peer and host name), only http and https are spoken, redirects are
// not followed, and every transfer has a time limit; fetch() in the browser. Nothing in a
// frame blocks on the network.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/world_system.h"
#include "platform/fields.h"
#include "platform/http.h"

namespace gl {

class World;

// The settings object "Http".
struct HttpSettings {
  // Each limit lies in this range: a limit of ages would let a request wait without end,
  // and none at all fail every request.
  static constexpr float kShortestSeconds = 0.01f;
  static constexpr float kLongestSeconds = 300.0f;

  float timeoutSeconds = 10.0f;        // a whole transfer, connection included
  float connectTimeoutSeconds = 5.0f;
  void Fields(FieldVisitor& v);
  // What is out of range, as "field: value is not from ... seconds"; empty when nothing is.
  std::string OutOfRange() const;
};

class HttpClient final : public WorldSystem {
 public:
  HttpClient();
  ~HttpClient() override;
  // The client of `world`, installed on first use.
  static HttpClient& Of(World& world);
  std::string_view name() const override { return "http"; }

  // Collects finished transfers and runs their handlers.
  void Input() override;

  void Configure(const HttpSettings& settings);
  const HttpSettings& settings();

  HttpRequest PostForm(std::string_view url, std::string body, HttpHandler done);

  // Waits up to `milliseconds` for network activity. For tools and tests that pace their
  // frames while a transfer is out; never called from within a frame.
  void Wait(int milliseconds);
  int active() const;
  long started() const { return started_; }

 private:
  struct Transfers;
  std::shared_ptr<Transfers> transfers_;
  HttpSettings settings_;
  bool configured_ = false;
  long started_ = 0;
};

}  // namespace gl
