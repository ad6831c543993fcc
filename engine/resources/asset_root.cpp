#include "engine/resources/asset_root.h"

#include <cstdlib>

#include "engine/core/world.h"

namespace gl {

std::filesystem::path AssetRoot() {
  if (const World* w = World::CurrentOrNull(); w && !w->options().assetDir.empty()) return w->options().assetDir;
  if (const char* env = std::getenv("GAUNTLANE_ASSETS"); env && *env) return env;
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    std::filesystem::path up = exe.parent_path();
    for (int level = 0; level < 2; ++level) {
      up = up.parent_path();
      if (std::filesystem::is_directory(up / "assets", ec)) return up / "assets";
    }
  }
  return "assets";
}

}  // namespace gl
