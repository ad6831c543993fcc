// What the desktop's and the browser's HTTP clients share: the world's one client and the
// network's time limits as the settings file gives them.
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/world.h"
#include "engine/net/http_client.h"
#include "platform/fields.h"
#include "platform/resources.h"

namespace gl {

void HttpSettings::Fields(FieldVisitor& v) {
  Field(v, "timeoutSeconds", timeoutSeconds);
  Field(v, "connectTimeoutSeconds", connectTimeoutSeconds);
}

// Reports the first bad field only, total timeout before connect timeout: a timeoutSeconds of 0
// gives "timeoutSeconds: 0 is not from 0.01 to 300 seconds".
std::string HttpSettings::OutOfRange() const {
  for (const auto& [name, seconds] : {std::pair{"timeoutSeconds", timeoutSeconds},
                                      std::pair{"connectTimeoutSeconds", connectTimeoutSeconds}}) {
    // Written as a test for being in range so that NaN, which fails both comparisons, is reported
    // too.
    if (seconds >= kShortestSeconds && seconds <= kLongestSeconds) continue;
    char text[128];
    std::snprintf(text, sizeof text, "%s: %g is not from %g to %g seconds", name, static_cast<double>(seconds),
                  static_cast<double>(kShortestSeconds), static_cast<double>(kLongestSeconds));
    return text;
  }
  return {};
}


HttpClient& HttpClient::Of(World& world) {
  if (HttpClient* c = world.System<HttpClient>()) return *c;
  return world.AddSystem(std::make_unique<HttpClient>());
}

// Marks the settings as configured, so a later settings() call does not load the file over them.
// Requests already started keep their limits.
void HttpClient::Configure(const HttpSettings& settings) {
  settings_ = settings;
  configured_ = true;
}

const HttpSettings& HttpClient::settings() {
  if (!configured_) {
    // Set before the load, so a failed load is not retried and the defaults stay.
    configured_ = true;
    HttpSettings loaded;
    if (Resources::LoadSettings("Http", loaded)) settings_ = loaded;
  }
  return settings_;
}

}  // namespace gl
