// The logo and the cross-promotion stills are pictures at the size asked for: opaque in
// the middle, see-through at the rounded corners, in the badge's warm colours, and written
// as PNG files.
#include <gtest/gtest.h>

#include <cstdlib>

#include "content/logo_art.h"

namespace gl::content {
namespace {

struct Px {
  int r, g, b, a;
};

Px At(const RgbaImage& image, int x, int y) {
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4;
  return {image.pixels[i], image.pixels[i + 1], image.pixels[i + 2], image.pixels[i + 3]};
}

TEST(LogoArt, DrawsAtTheSizeAskedWithClearCornersAndASolidMiddle) {
  for (const int size : {64, 512}) {
    const RgbaImage logo = DrawLogo(size);
    ASSERT_EQ(logo.width, size);
    ASSERT_EQ(logo.height, size);
    ASSERT_EQ(logo.pixels.size(), static_cast<std::size_t>(size) * size * 4);
    EXPECT_EQ(At(logo, 0, 0).a, 0) << size;
    EXPECT_EQ(At(logo, size - 1, size - 1).a, 0) << size;
    EXPECT_EQ(At(logo, size / 2, size / 2).a, 255) << size;
    // Near the top edge, beside the star: the badge's orange.
    const Px top = At(logo, size / 5, size / 8);
    EXPECT_GT(top.r, 200) << size;
    EXPECT_LT(top.b, 120) << size;
  }
}

TEST(LogoArt, MaskableIconIsOpaqueAndKeepsTheLogoInsideTheSafeCircle) {
  constexpr int kBack = 0x0F1221;
  for (const int size : {192, 512}) {
    const RgbaImage icon = DrawMaskableLogo(size, kBack);
    ASSERT_EQ(icon.width, size);
    ASSERT_EQ(icon.pixels.size(), static_cast<std::size_t>(size) * size * 4);
    // Whatever shape the phone cuts, only backdrop is lost: every pixel outside the middle
    // circle (radius 0.4 of the width) is the backdrop, and every pixel is opaque.
    int logoPixels = 0;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        const Px p = At(icon, x, y);
        ASSERT_EQ(p.a, 255) << size << " at " << x << "," << y;
        const bool backdrop = std::abs(p.r - 0x0F) <= 1 && std::abs(p.g - 0x12) <= 1 && std::abs(p.b - 0x21) <= 1;
        const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) - 0.5f;
        const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) - 0.5f;
        if (dx * dx + dy * dy > 0.4f * 0.4f) {
          EXPECT_TRUE(backdrop) << size << " at " << x << "," << y;
        }
        if (!backdrop) ++logoPixels;
      }
    // And the logo is there, not a blank tile: its badge fills much of the circle.
    EXPECT_GT(logoPixels, size * size / 3) << size;
  }
}

TEST(LogoArt, StillsAndPngBytes) {
  const RgbaImage still = DrawPromoThumbnail("DRIFT", 128, 0x3A0CA3, 0xF72585);
  ASSERT_EQ(still.width, 128);
  EXPECT_EQ(At(still, 64, 64).a, 255);
  const std::string png = EncodePng(still);
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  EXPECT_EQ(EncodePng(still), png);  // the same bytes every time, as the generated assets need
}

}  // namespace
}  // namespace gl::content
