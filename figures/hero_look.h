#pragma once
// How each hero type shows itself to the player: the name on its gate (the player's word,
// "Muscle", where the code says Musle) and its two colours, the bright core and the deeper
// rim its gate, its hits' bursts and its change of form are drawn in.
#include <array>
#include <string_view>

#include "platform/math.h"

namespace gl::figures {

struct HeroLook {
  std::string_view name;
  Color core;
  Color rim;
};

inline constexpr std::array<HeroLook, 5> kHeroLooks{{
    {"Thor", {0.6f, 0.85f, 1.0f, 1}, {0.15f, 0.45f, 1.0f, 1}},
    {"Lover", {1.0f, 0.65f, 0.85f, 1}, {1.0f, 0.2f, 0.6f, 1}},
    {"Berserker", {1.0f, 0.55f, 0.4f, 1}, {0.9f, 0.1f, 0.08f, 1}},
    {"Cowboy", {1.0f, 0.93f, 0.5f, 1}, {0.95f, 0.62f, 0.1f, 1}},
    {"Muscle", {0.7f, 1.0f, 0.5f, 1}, {0.2f, 0.8f, 0.2f, 1}},
}};

// The look of hero type `type` (0 Thor to 4 Musle); an unknown type looks like Thor.
constexpr const HeroLook& HeroLookOf(int type) {
  return kHeroLooks[type >= 0 && type < static_cast<int>(kHeroLooks.size()) ? static_cast<std::size_t>(type) : 0];
}

}  // namespace gl::figures
