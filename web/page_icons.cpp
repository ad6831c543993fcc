// Paints the page's home-screen icons from the game's logo: gauntlane-icons DIR writes
// icon-192.png and icon-512.png (the badge on a clear ground) and icon-maskable-192.png and
// icon-maskable-512.png (the badge on the splash's backdrop, to be cut to any shape).
// scripts/build-web.sh runs it under node.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "content/logo_art.h"

namespace {
// The splash's backdrop (content/splash_builder.cpp); the manifest's colours are the same.
constexpr std::uint32_t kBackdrop = 0x0F1221;

bool Write(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  out.close();
  if (out) return true;
  std::fprintf(stderr, "gauntlane-icons: cannot write %s\n", path.c_str());
  return false;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: gauntlane-icons DIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  using namespace gl::content;
  for (const int size : {192, 512}) {
    const std::string n = std::to_string(size);
    if (!Write(dir + "/icon-" + n + ".png", EncodePng(DrawLogo(size)))) return 1;
    if (!Write(dir + "/icon-maskable-" + n + ".png", EncodePng(DrawMaskableLogo(size, kBackdrop)))) return 1;
  }
  return 0;
}
