// gauntlane-icons SOURCE.png OUT_DIR NAME SIZE...: writes OUT_DIR/<SIZE>x<SIZE>/apps/NAME.png
// for each size, the desktop's icon theme layout, from the game's logo. Run by the build.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "packaging/hicolor_icons.h"

// Squares the logo once and scales each icon from that full-size square, so no icon is made from
// an already reduced one. Returns 2 for too few arguments and 1 when loading or writing fails;
// icons written before a failure stay on disk.
int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: gauntlane-icons SOURCE.png OUT_DIR NAME SIZE...\n");
    return 2;
  }
  const std::filesystem::path source = argv[1], outDir = argv[2];
  const std::string name = argv[3];
  int width = 0, height = 0, channels = 0;
  // The final 4 asks for four channels whatever the file holds, which the buffer size below
  // depends on.
  stbi_uc* data = stbi_load(source.c_str(), &width, &height, &channels, 4);
  if (!data) {
    std::fprintf(stderr, "gauntlane-icons: %s: %s\n", source.c_str(), stbi_failure_reason());
    return 1;
  }
  gl::packaging::RgbaImage logo{width, height, {data, data + static_cast<std::size_t>(width) * height * 4}};
  stbi_image_free(data);
  const gl::packaging::RgbaImage square = gl::packaging::OnSquare(logo);

  for (int i = 4; i < argc; ++i) {
    // Text that is not a number gives 0, for which Scaled returns an empty image, and the width
    // check below ends the run.
    const int size = std::atoi(argv[i]);
    const gl::packaging::RgbaImage icon = gl::packaging::Scaled(square, size);
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    const std::filesystem::path file = outDir / folder / "apps" / (name + ".png");
    std::error_code ec;
    // With ec a failure does not throw; a folder that could not be made shows up as a failed
    // write.
    std::filesystem::create_directories(file.parent_path(), ec);
    if (icon.width == 0 || !stbi_write_png(file.c_str(), size, size, 4, icon.pixels.data(), size * 4)) {
      std::fprintf(stderr, "gauntlane-icons: could not write %s\n", file.c_str());
      return 1;
    }
  }
  return 0;
}
