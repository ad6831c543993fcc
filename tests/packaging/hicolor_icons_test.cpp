// The icon scaler: every size is square, a logo that is not square keeps its shape on a
// transparent square, and transparent pixels lend no colour to the edge of the shape.
#include "packaging/hicolor_icons.h"

#include <gtest/gtest.h>

namespace gl::packaging {
namespace {

RgbaImage Filled(int width, int height, std::array<uint8_t, 4> rgba) {
  RgbaImage image{width, height, {}};
  for (int i = 0; i < width * height; ++i) image.pixels.insert(image.pixels.end(), rgba.begin(), rgba.end());
  return image;
}

const uint8_t* Pixel(const RgbaImage& image, int x, int y) { return &image.pixels[(y * image.width + x) * 4]; }

TEST(HicolorIcons, AWideLogoSitsCentredOnATransparentSquare) {
  const RgbaImage square = OnSquare(Filled(4, 2, {200, 10, 10, 255}));
  ASSERT_EQ(square.width, 4);
  ASSERT_EQ(square.height, 4);
  for (int y = 0; y < 4; ++y) {
    const bool logo = y == 1 || y == 2;
    EXPECT_EQ(Pixel(square, 0, y)[3], logo ? 255 : 0) << "row " << y;
    EXPECT_EQ(Pixel(square, 3, y)[0], logo ? 200 : 0) << "row " << y;
  }
}

TEST(HicolorIcons, TransparentPixelsLendNoColourWhenScaledDown) {
  // Left half opaque red, right half fully transparent but green underneath, as painting
  // programs often leave it: the half-covered middle must stay red, only fainter.
  RgbaImage logo = Filled(64, 64, {255, 0, 0, 255});
  for (int y = 0; y < 64; ++y)
    for (int x = 32; x < 64; ++x) {
      uint8_t* p = &logo.pixels[(y * 64 + x) * 4];
      p[0] = 0, p[1] = 255, p[2] = 0, p[3] = 0;
    }
  for (const int size : {16, 22, 24, 32, 48}) {
    const RgbaImage icon = Scaled(logo, size);
    ASSERT_EQ(icon.width, size);
    ASSERT_EQ(icon.pixels.size(), static_cast<std::size_t>(size * size * 4));
    const int y = size / 2;
    for (int x = 0; x < size; ++x) {
      const uint8_t* p = Pixel(icon, x, y);
      if (p[3] < 16) continue;  // too faint for its colour to show
      EXPECT_LE(p[1], 8) << "size " << size << " x " << x << ": green bled in at alpha " << int(p[3]);
      EXPECT_GE(p[0], 240) << "size " << size << " x " << x << ": the red darkened at alpha " << int(p[3]);
    }
    EXPECT_EQ(Pixel(icon, 0, y)[3], 255) << size;
    EXPECT_EQ(Pixel(icon, size - 1, y)[3], 0) << size;
  }
}

TEST(HicolorIcons, OnlyASquareIsScaled) {
  EXPECT_EQ(Scaled(Filled(4, 2, {1, 2, 3, 4}), 2).width, 0);
  const RgbaImage same = Scaled(Filled(8, 8, {1, 2, 3, 4}), 8);
  EXPECT_EQ(same.pixels, Filled(8, 8, {1, 2, 3, 4}).pixels);
}

}  // namespace
}  // namespace gl::packaging
