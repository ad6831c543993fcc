#pragma once
// The order in which the ad manager sets up its three formats. Each value packs three 2-bit
// format codes (0 banner, 1 interstitial, 2 rewarded): bits 0-1 the first format, bits 2-3
// the second, bits 4-5 the third.
#include <cstdint>

namespace gl {

enum class AdLoadingOrder : uint8_t {
  Inter_Reward_Banner = 9,
  Inter_Banner_Reward = 33,
  Reward_Inter_Banner = 6,
  Reward_Banner_Inter = 18,
  Banner_Inter_Reward = 36,
  Banner_Reward_Inter = 24,
};

}  // namespace gl
