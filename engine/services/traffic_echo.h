#pragma once
// The simulated SDKs write what they would have sent to files in the data directory; in the
// browser, where nobody looks into those, each line also goes to the page's console.
#include <string>
#include <string_view>

#ifdef __EMSCRIPTEN__
#include <emscripten/console.h>
#endif

namespace gl {

inline void EchoTraffic([[maybe_unused]] std::string_view sdk, [[maybe_unused]] const std::string& line) {
#ifdef __EMSCRIPTEN__
  emscripten_console_log((std::string(sdk) + ": " + line).c_str());
#endif
}

}  // namespace gl
