#pragma once
// The game's pictures, drawn by our own code at any size: the Gauntlane logo (a lane
// running to a gold star inside a rounded badge, the name in block letters under it) and
// the cross-promotion thumbnails. Shapes are measured by their distance from each pixel's
// centre, so edges come out smooth at every size.
#include <cstdint>
#include <string>
#include <vector>

namespace gl::content {

struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // rows from the top, four bytes a pixel, alpha not premultiplied
};

RgbaImage DrawLogo(int size);
// The logo for a phone's home screen, which cuts an icon to its own shape (a circle, a
// squircle): opaque `background` to every edge, the logo small enough that all of it lies
// in the middle circle of 80 % of the width that every such shape keeps.
RgbaImage DrawMaskableLogo(int size, std::uint32_t background);
// A promoted game's still: its own colours, a motif, and its name.
RgbaImage DrawPromoThumbnail(const std::string& title, int size, std::uint32_t baseColour, std::uint32_t accentColour);

// The running score's coin: a struck gold coin with a rim and a star.
RgbaImage DrawCoin(int size);

// The start screen's hand that shows the swipe.
RgbaImage DrawHand(int size);

// The level gauge's icon during fever: a flame.
RgbaImage DrawFlame(int size);

// The image as PNG file bytes.
std::string EncodePng(const RgbaImage& image);

}  // namespace gl::content
