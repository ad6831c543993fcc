#pragma once
// The desktop's icons made from the game's logo: the logo set on a square transparent
// canvas (a logo that is not square keeps its shape) and scaled to each icon size, with the
// colours weighted by coverage so transparent pixels leave no dark fringe at the edges.
#include <cstdint>
#include <vector>

namespace gl::packaging {

struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width × height × 4, rows top to bottom, straight alpha
};

// The image centred on a transparent square as wide as its longer side.
RgbaImage OnSquare(const RgbaImage& image);

// A size × size copy of a square image; empty (width 0) when the image is not square.
RgbaImage Scaled(const RgbaImage& square, int size);

}  // namespace gl::packaging
