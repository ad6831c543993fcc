#pragma once
// Pictures for UI sprites: PNG files named after the sprite (images/<name>.png in the
// assets), read with stb_image the first time a sprite asks for one and kept as RGBA
// textures. A name with no file is looked for once; its image falls back to the atlas's
// stand-in shape.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "viewer/gl_headers.h"

namespace gl {

class ImageLibrary {
 public:
  // More names than this are not looked for (they draw as shapes), so frames never grow it.
  static constexpr std::size_t kCapacity = 64;

  ImageLibrary() { entries_.reserve(kCapacity); }
  ~ImageLibrary();
  ImageLibrary(const ImageLibrary&) = delete;
  ImageLibrary& operator=(const ImageLibrary&) = delete;

  void SetFolder(std::filesystem::path folder) { folder_ = std::move(folder); }
  // The texture of the picture `name`, or 0 when there is none.
  GLuint Texture(std::string_view name);

 private:
  struct Entry {
    std::string name;
    GLuint texture = 0;
  };
  GLuint Load(const std::string& name) const;

  std::filesystem::path folder_;
  std::vector<Entry> entries_;
};

}  // namespace gl
