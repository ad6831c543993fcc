#include "engine/scene/asset_dir.h"

#include <cstdlib>
#include <string>

#include "engine/core/world.h"

namespace gl {

std::filesystem::path AssetDir() {
  if (const World* w = World::CurrentOrNull(); w && !w->options().assetDir.empty()) return w->options().assetDir;
  if (const char* env = std::getenv("GAUNTLANE_ASSETS"); env && *env) return env;
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const std::filesystem::path beside = exe.parent_path().parent_path() / "assets";
    if (std::filesystem::is_directory(beside, ec)) return beside;
  }
  return "assets";
}

std::filesystem::path SceneFilePath(std::string_view sceneName) {
  return AssetDir() / "scenes" / (std::string(sceneName) + ".json");
}

}  // namespace gl
