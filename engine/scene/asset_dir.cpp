#include "engine/scene/asset_dir.h"

#include <string>

#include "engine/resources/asset_root.h"

namespace gl {

// Scenes ship beside the other resources, found by the one lookup rule of AssetRoot().
std::filesystem::path AssetDir() { return AssetRoot(); }

std::filesystem::path SceneFilePath(std::string_view sceneName) {
  return AssetDir() / "scenes" / (std::string(sceneName) + ".json");
}

}  // namespace gl
