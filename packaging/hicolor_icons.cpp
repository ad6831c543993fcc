/*
 * Prepares a logo for the icon sizes: OnSquare pads it to a square and Scaled resamples that
 * square. Both return new images and leave their input untouched. OnSquare has to come first,
 * because Scaled gives an empty image for one that is not square.
 */
#include "packaging/hicolor_icons.h"

#include <algorithm>
#include <cstring>

#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb/stb_image_resize.h>

namespace gl::packaging {

RgbaImage OnSquare(const RgbaImage& image) {
  const int side = std::max(image.width, image.height);
  RgbaImage square{side, side, std::vector<uint8_t>(static_cast<std::size_t>(side) * side * 4, 0)};
  // Halves round down: a 100 × 61 logo gets 19 empty rows above and 20 below.
  const int left = (side - image.width) / 2;
  const int top = (side - image.height) / 2;
  const std::size_t row = static_cast<std::size_t>(image.width) * 4;
  for (int y = 0; y < image.height; ++y)
    std::memcpy(&square.pixels[(static_cast<std::size_t>(top + y) * side + left) * 4], &image.pixels[y * row], row);
  return square;
}

RgbaImage Scaled(const RgbaImage& square, int size) {
  if (square.width != square.height || square.width <= 0 || size <= 0) return {};
  RgbaImage out{size, size, std::vector<uint8_t>(static_cast<std::size_t>(size) * size * 4)};
  // At equal size the pixels are copied unfiltered, so they stay exact.
  if (size == square.width) {
    out.pixels = square.pixels;
    return out;
  }
  // sRGB-aware and alpha-weighted: the colour of a half-covered pixel is the covered part's.
  const int alphaChannel = 3;
  if (!stbir_resize_uint8_srgb(square.pixels.data(), square.width, square.height, 0, out.pixels.data(), size, size, 0,
                               4, alphaChannel, 0))
    return {};
  return out;
}

}  // namespace gl::packaging
