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
  // The browser's ping URL: the publisher's endpoint + path, and only over https. A page on
  // a phone has no server of its own, so the development endpoint (plain http to this
  // machine) would be whatever the visitor runs on that port. Empty when none is
  // configured or it is not https; `problem` then says why (empty when none is configured).
  std::string ForBrowser(std::string_view path, std::string& problem) const;
};

}  // namespace gl::Brindle
