#pragma once
// The install-attribution SDK: the app hands it the player's custom user id.
#include <string>
#include <string_view>

namespace gl {

struct AttributionSdk {
  static void SetCustomUserId(std::string_view userId);
  // The id last handed over (empty before).
  static std::string customUserId();
};

}  // namespace gl
