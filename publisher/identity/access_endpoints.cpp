#include "publisher/identity/access_endpoints.h"

namespace gl::Brindle {

void AccessEndpoints::Fields(FieldVisitor& v) {
  Field(v, "phoneEndpoint", phoneEndpoint);
  Field(v, "developmentEndpoint", developmentEndpoint);
}

std::string AccessEndpoints::Compose(std::string_view base, std::string_view path) {
  std::string_view rest;
  if (base.starts_with("https://"))
    rest = base.substr(8);
  else if (base.starts_with("http://"))
    rest = base.substr(7);
  else
    return {};
  if (rest.ends_with('/')) rest.remove_suffix(1);
  // Host and port only: no path, query, user part or anything that would change where the
  // ping goes.
  const std::size_t colon = rest.find(':');
  const std::string_view host = rest.substr(0, colon);
  if (host.empty()) return {};
  for (char c : host) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
    if (!ok) return {};
  }
  if (colon != std::string_view::npos) {
    const std::string_view port = rest.substr(colon + 1);
    if (port.empty() || port.size() > 5) return {};
    for (char c : port)
      if (c < '0' || c > '9') return {};
  }
  std::string url(base.substr(0, base.size() - (base.ends_with('/') ? 1 : 0)));
  url += path;
  return url;
}

}  // namespace gl::Brindle
