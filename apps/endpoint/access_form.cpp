/*
 * Turns the body of an access ping into a checked AccessPing or a one-line reason for refusing it.
 * The body is split into pairs, each key and value is decoded, and the pairs gather in a map,
 * where repeats show up. Unknown names are refused next, then missing ones, and only then are the
 * values themselves checked. The first fault found is the one reported.
 */
#include "apps/endpoint/access_form.h"

#include <map>

namespace gl::app {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Percent escapes and '+' for a space; nothing for a broken escape.
std::optional<std::string> Decode(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%') {
      // Both digits must lie inside the text, so a trailing "%4" is broken. "%2F" gives 2 * 16 +
      // 15 = 47, which is '/'. The extra step of 2 below skips the digits, and the loop steps past
      // the last one.
      const int hi = i + 2 < text.size() ? HexDigit(text[i + 1]) : -1;
      const int lo = i + 2 < text.size() ? HexDigit(text[i + 2]) : -1;
      if (hi < 0 || lo < 0) return std::nullopt;
      out += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Counts bytes and accepts 0x20 to 0x7e, so control characters and anything outside ASCII are
// refused. An empty string passes; callers that need content test for it.
bool Printable(const std::string& s, std::size_t most) {
  if (s.size() > most) return false;
  for (unsigned char c : s)
    if (c < 0x20 || c > 0x7e) return false;
  return true;
}

// True for an empty string, so callers check the length as well.
bool All(const std::string& s, bool (*ok)(char)) {
  for (char c : s)
    if (!ok(c)) return false;
  return true;
}

bool LowerHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }
bool Upper(char c) { return c >= 'A' && c <= 'Z'; }
bool Digit(char c) { return c >= '0' && c <= '9'; }
bool PackageChar(char c) {
  return (c >= 'a' && c <= 'z') || Upper(c) || Digit(c) || c == '.' || c == '_' || c == '-';
}

}  // namespace

FormCheck ReadAccessForm(std::string_view body) {
  FormCheck check;
  std::map<std::string, std::string> fields;
  std::size_t from = 0;
  // After the last pair, from becomes size + 1, which ends the loop. Empty pairs, as in "a=1&&b=2"
  // or after a trailing '&', are skipped.
  while (from <= body.size() && !body.empty()) {
    const std::size_t amp = std::min(body.find('&', from), body.size());
    const std::string_view pair = body.substr(from, amp - from);
    from = amp + 1;
    if (pair.empty()) continue;
    // Splitting comes before decoding, so an escaped "%26" or "%3D" stays part of the value. Only
    // the first '=' divides, and a pair without one is a key with an empty value.
    const std::size_t eq = pair.find('=');
    const std::optional<std::string> key = Decode(pair.substr(0, eq));
    const std::optional<std::string> value =
        eq == std::string_view::npos ? std::optional<std::string>("") : Decode(pair.substr(eq + 1));
    if (!key || !value) {
      check.problem = "a field has a broken percent escape";
      return check;
    }
    // Keys are compared decoded, so "c%63" counts as a repeat of "cc".
    if (!fields.emplace(*key, *value).second) {
      check.problem = "the field \"" + *key + "\" is given twice";
      return check;
    }
  }
  static const char* const kKnown[] = {"cc", "platform", "package_name", "cuid", "idfv", "access_type", "idfa"};
  for (const auto& [key, value] : fields) {
    bool known = false;
    for (const char* k : kKnown) known = known || key == k;
    if (!known) {
      // The name comes from the sender, so it is quoted only when it is short and printable.
      check.problem = Printable(key, 40) ? "unknown field \"" + key + "\"" : std::string("an unknown field");
      return check;
    }
  }
  for (const char* k : kKnown)
    if (std::string_view(k) != "idfa" && !fields.count(k)) {
      check.problem = std::string("missing field \"") + k + "\"";
      return check;
    }
  AccessPing p;
  p.cc = fields["cc"];
  p.platform = fields["platform"];
  p.packageName = fields["package_name"];
  p.cuid = fields["cuid"];
  p.idfv = fields["idfv"];
  p.accessType = fields["access_type"];
  // An "idfa" that is sent empty is kept as an empty string, distinct from one that was not sent.
  if (fields.count("idfa")) p.idfa = fields["idfa"];

  // A region is two capital letters ("US") or three digits ("419"); a device may name none.
  if (!p.cc.empty() && !((p.cc.size() == 2 && All(p.cc, Upper)) || (p.cc.size() == 3 && All(p.cc, Digit))))
    check.problem = "\"cc\" is not a region code (two capital letters or three digits)";
  else if (p.platform != "android" && p.platform != "ios" && p.platform != "unknown")
    check.problem = "\"platform\" is not android, ios or unknown";
  else if (p.packageName.empty() || p.packageName.size() > 255 || !All(p.packageName, PackageChar))
    check.problem = "\"package_name\" is not a package identifier (letters, digits, '.', '_', '-')";
  else if (p.cuid.size() != 32 || !All(p.cuid, LowerHex))
    check.problem = "\"cuid\" is not 32 lowercase hexadecimal digits";
  else if (p.idfv.empty() || !Printable(p.idfv, 128))
    check.problem = "\"idfv\" is not a device identifier (1 to 128 printable characters)";
  else if (p.accessType != "install" && p.accessType != "access")
    check.problem = "\"access_type\" is not install or access";
  else if (p.idfa && !Printable(*p.idfa, 128))
    check.problem = "\"idfa\" is not an advertising identifier (up to 128 printable characters)";
  else
    check.ping = std::move(p);
  // Here either ping is set or problem is filled, not both: the ping is moved in only when every
  // check above has passed.
  return check;
}

}  // namespace gl::app
