#pragma once
// The world a stage is set in. Stages change world every five, in the order the stage
// palettes come round on a straight run through the stages (the director's "stageCode"
// moves on after every fifth stage cleared and starts over once past the last palette), so
// a stage's buildings, props, sky and music match the colours the director gives it.
#include <array>
#include <string_view>

namespace gl::content {

enum class WorldTheme { SunsetCity = 0, Meadow = 1, DesertCanyon = 2, Snow = 3, NightCity = 4 };

inline constexpr int kWorldThemes = 5;

// The world of Stage_`stage` (1 to 55; other numbers wrap the same way).
constexpr WorldTheme ThemeForStage(int stage) {
  const int block = (stage - 1) / 5;
  return static_cast<WorldTheme>(((block % kWorldThemes) + kWorldThemes) % kWorldThemes);
}

constexpr int ThemeIndex(WorldTheme theme) { return static_cast<int>(theme); }

// The theme's name as scene files carry it ("sunset city", "meadow", ...).
constexpr std::string_view ThemeName(WorldTheme theme) {
  constexpr std::array<std::string_view, kWorldThemes> names = {"sunset city", "meadow", "desert canyon", "snow",
                                                                "night city"};
  return names[static_cast<std::size_t>(ThemeIndex(theme))];
}

}  // namespace gl::content
