#pragma once
// The access ping as the development endpoint receives it: the URL-encoded form the identity
// library posts to "/client/access", read strictly, each field checked.
#include <optional>
#include <string>
#include <string_view>

namespace gl::app {

struct AccessPing {
  std::string cc;           // the device's region ("US"), empty where the device names none
  std::string platform;     // android, ios or unknown
  std::string packageName;  // the app's package identifier
  std::string cuid;         // the custom user id: 32 lowercase hex digits
  std::string idfv;         // the device's own identifier
  std::string accessType;   // install (no ping of this installation has succeeded yet) or access
  std::optional<std::string> idfa;  // the advertising id, only when the user allows tracking
};

struct FormCheck {
  std::optional<AccessPing> ping;
  std::string problem;  // why the form is refused, for the 400 answer
};

// Reads `body` (application/x-www-form-urlencoded); every field once, none unknown.
FormCheck ReadAccessForm(std::string_view body);

}  // namespace gl::app
