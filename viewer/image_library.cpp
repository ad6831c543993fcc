/*
 * Loads a PNG when its name is first asked for and answers later requests from a list of at most
 * kCapacity entries, failures included. The library owns its textures and deletes them when
 * destroyed, so the GL context must still be current then.
 */
#include "viewer/image_library.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include "platform/log.h"

namespace gl {

ImageLibrary::~ImageLibrary() {
  for (const Entry& e : entries_)
    if (e.texture) glDeleteTextures(1, &e.texture);
}

GLuint ImageLibrary::Texture(std::string_view name) {
  if (name.empty() || folder_.empty()) return 0;
  for (const Entry& e : entries_)
    if (e.name == name) return e.texture;
  if (entries_.size() >= kCapacity) return 0;
  // The entry stays even when Load returns 0, so a missing or unreadable picture is tried once but
  // still takes a slot.
  Entry& e = entries_.emplace_back();
  e.name = std::string(name);
  e.texture = Load(e.name);
  return e.texture;
}

GLuint ImageLibrary::Load(const std::string& name) const {
  const std::filesystem::path file = folder_ / (name + ".png");
  // The error_code overload reports failure without throwing; a missing file gives 0 without a
  // warning.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return 0;
  int width = 0, height = 0, channels = 0;
  // Asking for 4 channels makes the pixels RGBA, as the upload below expects, whatever the file
  // holds.
  unsigned char* pixels = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
  if (!pixels) {
    Log::Warning("viewer: cannot read the picture " + file.string() + ": " + stbi_failure_reason());
    return 0;
  }
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  stbi_image_free(pixels);
  return texture;
}

}  // namespace gl
