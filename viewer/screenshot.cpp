#include "viewer/screenshot.h"

#include <cstring>
#include <string>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "platform/output_file.h"
#include "viewer/gl_headers.h"

namespace gl {

bool Screenshot::Write(const std::filesystem::path& file, int width, int height, std::string& error) {
  if (width <= 0 || height <= 0) {
    error = "the window has no area to capture";
    return false;
  }
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  pixels_.resize(row * static_cast<std::size_t>(height));
  flipped_.resize(pixels_.size());
  glFinish();
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
  // GL's rows run bottom to top; a PNG's top to bottom.
  for (int y = 0; y < height; ++y)
    std::memcpy(&flipped_[static_cast<std::size_t>(y) * row], &pixels_[static_cast<std::size_t>(height - 1 - y) * row],
                row);
  // The window is opaque whatever blending left in the alpha channel.
  for (std::size_t i = 3; i < flipped_.size(); i += 4) flipped_[i] = 255;
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  // Encoded whole first: a file that cannot take all of it is removed, never left without its end.
  std::string png;
  const auto append = [](void* to, void* data, int size) {
    static_cast<std::string*>(to)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
  };
  if (!stbi_write_png_to_func(append, &png, width, height, 4, flipped_.data(), static_cast<int>(row))) {
    error = "could not encode the screenshot for " + file.string();
    return false;
  }
  OutputFile out;
  if (!out.Open(file, error)) return false;
  out.Write(png);
  return out.Close(error);
}

}  // namespace gl
