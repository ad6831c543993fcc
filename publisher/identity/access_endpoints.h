#pragma once
// The settings object "AccessEndpoints": the bases (scheme, host and port) of the ping
// endpoints. Phones talk to the publisher's server; other platforms to a development server.
#include <string>
#include <string_view>

#include "platform/fields.h"

namespace gl::Brindle {

struct AccessEndpoints {
  std::string phoneEndpoint;
  std::string developmentEndpoint;

  void Fields(FieldVisitor& v);
  // `base` + path when `base` is an http or https URL (the scheme in either case, written
  // lower-case) of a host or bracketed IPv6 address, and a port, alone; else empty.
  static std::string Compose(std::string_view base, std::string_view path);
};

}  // namespace gl::Brindle
