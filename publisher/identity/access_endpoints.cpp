/*
 * Builds the ping's url from a configured base and a path, accepting only a strict scheme, host
 * and optional port. Compose splits the base and has each piece checked by its helper; an empty
 * string means refusal. ForBrowser adds the https rule and explains a refusal through its problem
 * argument.
 */
#include "publisher/identity/access_endpoints.h"

namespace gl::Brindle {

void AccessEndpoints::Fields(FieldVisitor& v) {
  Field(v, "phoneEndpoint", phoneEndpoint);
  Field(v, "developmentEndpoint", developmentEndpoint);
}

namespace {
bool Letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool Digit(char c) { return c >= '0' && c <= '9'; }
bool Hex(char c) { return Digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// "scheme://" in either case, for http and https; the scheme lower-cased, or empty.
std::string Scheme(std::string_view base, std::string_view& rest) {
  const std::size_t end = base.find("://");
  if (end == std::string_view::npos) return {};
  std::string scheme(base.substr(0, end));
  // Only capitals are below 'a' among letters, so 'H' (72) becomes 72 - 65 + 97 = 104, 'h'.
  for (char& c : scheme) c = static_cast<char>(Letter(c) && c < 'a' ? c - 'A' + 'a' : c);
  if (scheme != "http" && scheme != "https") return {};
  rest = base.substr(end + 3);
  return scheme;
}

// A name of letters, digits, '-' and '.', or an IPv6 literal in brackets.
bool Host(std::string_view host) {
  if (host.empty()) return false;
  if (host.front() == '[') {
    // The shortest literal accepted is four characters, "[::]".
    if (host.size() < 4 || host.back() != ']') return false;
    const std::string_view address = host.substr(1, host.size() - 2);
    if (address.find(':') == std::string_view::npos) return false;
    for (char c : address)
      if (!Hex(c) && c != ':' && c != '.') return false;
    return true;
  }
  for (char c : host)
    if (!Letter(c) && !Digit(c) && c != '-' && c != '.') return false;
  return true;
}

bool Port(std::string_view port) {
  // Five digits at most keep value within 99999, so the int cannot overflow before the range
  // check.
  if (port.empty() || port.size() > 5) return false;
  int value = 0;
  for (char c : port) {
    if (!Digit(c)) return false;
    value = value * 10 + (c - '0');
  }
  return value <= 65535;
}
}  // namespace

std::string AccessEndpoints::Compose(std::string_view base, std::string_view path) {
  std::string_view rest;
  const std::string scheme = Scheme(base, rest);
  if (scheme.empty()) return {};
  // Only one slash is dropped; a second stays in rest and fails the host or port check.
  if (rest.ends_with('/')) rest.remove_suffix(1);
  // Host and port only: no path, query, user part or anything that would change where the
  // ping goes.
  const std::size_t close = rest.starts_with('[') ? rest.find(']') : 0;
  if (close == std::string_view::npos) return {};
  // Searching from the bracket skips the literal's own colons: in "[::1]:8080" close is 4 and
  // colon is 5, leaving port "8080".
  const std::size_t colon = rest.find(':', close);
  if (!Host(rest.substr(0, colon))) return {};
  if (colon != std::string_view::npos && !Port(rest.substr(colon + 1))) return {};
  return scheme + "://" + std::string(rest) + std::string(path);
}

std::string AccessEndpoints::ForBrowser(std::string_view path, std::string& problem) const {
  problem.clear();
  // An unset endpoint gives an empty url with no problem text, unlike a refused one.
  if (phoneEndpoint.empty()) return {};
  std::string url = Compose(phoneEndpoint, path);
  if (url.empty()) {
    // Compose has lower-cased the scheme, so a setting written with "HTTPS" passes this test too.
    problem = "[SUNDIAL] the access endpoint setting is not scheme://host[:port]; no access ping is sent";
  } else if (!url.starts_with("https://")) {
    problem = "[SUNDIAL] the page sends the access ping over https only; no access ping is sent";
    url.clear();
  }
  return url;
}

}  // namespace gl::Brindle
