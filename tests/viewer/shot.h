#pragma once
// A screenshot read back for the viewer's tests on the real stages: its pixels by canvas
// point (the 1080 x 1920 canvas as it is fitted and centred on the screen) and colour tests.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include "platform/math.h"
#include "viewer/run_command.h"

namespace gl::test {

struct Rgb {
  int r, g, b;
};

using ColourTest = std::function<bool(Rgb)>;

inline bool White(Rgb c) { return c.r > 225 && c.g > 225 && c.b > 225; }
// The light strokes of small white text, blended at their edges.
inline bool Light(Rgb c) { return c.r > 190 && c.g > 190 && c.b > 190; }
inline bool Dark(Rgb c) { return c.r < 70 && c.g < 70 && c.b < 80; }
// Within `tolerance` of a colour on every channel.
inline ColourTest Like(int r, int g, int b, int tolerance = 28) {
  return [=](Rgb c) { return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance; };
}

struct Shot {
  int width = 0, height = 0;
  std::vector<unsigned char> pixels;

  bool Load(const std::filesystem::path& png) {
    int channels = 0;
    unsigned char* data = stbi_load(png.string().c_str(), &width, &height, &channels, 4);
    if (!data) return false;
    pixels.assign(data, data + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(data);
    return true;
  }
  Rgb Pixel(int x, int y) const {  // y from the bottom
    const unsigned char* p = &pixels[(static_cast<std::size_t>(height - 1 - y) * width + x) * 4];
    return {p[0], p[1], p[2]};
  }
  // A point of the 1080 x 1920 canvas on the screen (fitted and centred).
  Vec2 Screen(Vec2 canvas) const {
    const Vec2 size{static_cast<float>(width), static_cast<float>(height)};
    const float s = std::min(size.x / 1080, size.y / 1920);
    return canvas * s + (size - Vec2(1080, 1920) * s) * 0.5f;
  }
  // How many pixels of a canvas rect (centre, half size) pass the test.
  int Count(Vec2 centre, Vec2 half, const ColourTest& test) const {
    const Vec2 lo = Screen(centre - half), hi = Screen(centre + half);
    int n = 0;
    for (int y = std::max(0, static_cast<int>(lo.y)); y < std::min(height, static_cast<int>(hi.y)); ++y)
      for (int x = std::max(0, static_cast<int>(lo.x)); x < std::min(width, static_cast<int>(hi.x)); ++x)
        n += test(Pixel(x, y)) ? 1 : 0;
    return n;
  }
  // The same for a rect of screen pixels (from the bottom left).
  int CountScreen(Vec2 lo, Vec2 hi, const ColourTest& test) const {
    int n = 0;
    for (int y = std::max(0, static_cast<int>(lo.y)); y < std::min(height, static_cast<int>(hi.y)); ++y)
      for (int x = std::max(0, static_cast<int>(lo.x)); x < std::min(width, static_cast<int>(hi.x)); ++x)
        n += test(Pixel(x, y)) ? 1 : 0;
    return n;
  }
  // The mean of the three channels over a rect of screen pixels.
  float Brightness(Vec2 lo, Vec2 hi) const {
    double sum = 0;
    int n = 0;
    for (int y = std::max(0, static_cast<int>(lo.y)); y < std::min(height, static_cast<int>(hi.y)); ++y)
      for (int x = std::max(0, static_cast<int>(lo.x)); x < std::min(width, static_cast<int>(hi.x)); ++x, ++n) {
        const Rgb c = Pixel(x, y);
        sum += (c.r + c.g + c.b) / 3.0;
      }
    return n ? static_cast<float>(sum / n) : 0.0f;
  }
  int CountAll(const ColourTest& test) const { return Count({540, 960}, {540, 960}, test); }
  // The brightest channel value anywhere on the screen.
  int Brightest() const {
    int best = 0;
    for (std::size_t i = 0; i < pixels.size(); i += 4) best = std::max({best, int{pixels[i]}, int{pixels[i + 1]}, int{pixels[i + 2]}});
    return best;
  }
};

// The window's frame at a moment of a real run, read back: `play` with `flags` (the stage,
// --at and the like) and `environment` in front, its progress kept in `data`.
inline Shot PlayShot(const std::string& environment, const std::string& flags, const std::filesystem::path& png,
                     const std::filesystem::path& data, const std::filesystem::path& scratch) {
  const std::string line = environment + " GAUNTLANE_ASSETS='" GAUNTLANE_SOURCE_DIR "/assets' " + *DisplayPrefix() +
                           "'" GAUNTLANE_BINARY "' play --data-dir '" + data.string() + "' " + flags +
                           " --screenshot '" + png.string() + "'";
  const CommandResult run = RunCommand(line, scratch);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  Shot shot;
  EXPECT_TRUE(shot.Load(png)) << "no PNG at " << png;
  return shot;
}

}  // namespace gl::test
