#pragma once
// The five hero types. The running hero and the records keep a type as the int that indexes
// the hero records, the hero's bodies and the effect pools; these read it by name.
#include <cstdint>

namespace gl {

enum class HeroType : int32_t { Thor = 0, Lover = 1, Berserker = 2, Cowboy = 3, Musle = 4 };
inline constexpr int32_t kHeroTypeCount = 5;

constexpr int32_t HeroIndex(HeroType hero) { return static_cast<int32_t>(hero); }
constexpr bool IsHeroType(int32_t type, HeroType hero) { return type == HeroIndex(hero); }

}  // namespace gl
