/*
 * Turns named PNG files into GL textures on first request and hands back the same texture
 * afterwards. Texture looks through the entries and, on a miss, records the name and has Load
 * read, measure, decode and upload the file. Load's answer is kept even when it is 0, so a picture
 * that failed is neither read nor logged again. Loading and destruction both make GL calls, so the
 * context must be current for them.
 */
#include "viewer/image_library.h"

#include <string>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include "platform/file_read.h"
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
  // Names that gave 0 take up places too. Past the limit a new name gets 0 unrecorded, while names
  // already held still answer from the loop above.
  if (entries_.size() >= kCapacity) return 0;
  Entry& e = entries_.emplace_back();
  e.name = std::string(name);
  e.texture = Load(e.name);
  return e.texture;
}

GLuint ImageLibrary::Load(const std::string& name) const {
  const std::filesystem::path file = folder_ / (name + ".png");
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return 0;
  std::string bytes, error;
  if (!ReadWholeFile(file, kMaxAssetBytes, bytes, error)) {
    Log::Warning("viewer: cannot read the picture " + file.string() + ": " + error);
    return 0;
  }
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int size = static_cast<int>(bytes.size());
  int width = 0, height = 0, channels = 0;
  // The size is checked before anything is decoded or uploaded: a driver handed a picture
  // past its limit may draw a black box, or crash.
  GLint largest = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
  // Only the header is parsed here. If that fails the condition is false, and the decode below
  // fails and logs the reason.
  if (stbi_info_from_memory(data, size, &width, &height, &channels) && (width > largest || height > largest)) {
    Log::Warning("viewer: the picture " + file.string() + " is " + std::to_string(width) + "x" + std::to_string(height) +
                 " pixels, past this GPU's limit of " + std::to_string(largest) + "; it is not shown");
    return 0;
  }
  // Four channels are forced whatever the file holds, to match the GL_RGBA upload; `channels`
  // still receives the file's own count.
  unsigned char* pixels = stbi_load_from_memory(data, size, &width, &height, &channels, 4);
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
