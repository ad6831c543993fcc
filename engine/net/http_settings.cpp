// The network's time limits as the settings file gives them, shared by the desktop's and the
// browser's HTTP clients.
#include <cstdio>
#include <string>
#include <utility>

#include "engine/net/http_client.h"
#include "platform/fields.h"

namespace gl {

void HttpSettings::Fields(FieldVisitor& v) {
  Field(v, "timeoutSeconds", timeoutSeconds);
  Field(v, "connectTimeoutSeconds", connectTimeoutSeconds);
}

std::string HttpSettings::OutOfRange() const {
  for (const auto& [name, seconds] : {std::pair{"timeoutSeconds", timeoutSeconds},
                                      std::pair{"connectTimeoutSeconds", connectTimeoutSeconds}}) {
    if (seconds >= kShortestSeconds && seconds <= kLongestSeconds) continue;
    char text[128];
    std::snprintf(text, sizeof text, "%s: %g is not from %g to %g seconds", name, static_cast<double>(seconds),
                  static_cast<double>(kShortestSeconds), static_cast<double>(kLongestSeconds));
    return text;
  }
  return {};
}

}  // namespace gl
