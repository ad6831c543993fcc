#pragma once
// Where the app's shipped files (scenes, text resources, settings objects) are found: the
// one lookup rule of AssetRoot() (engine/resources/asset_root.h).
#include <filesystem>
#include <string_view>

namespace gl {

std::filesystem::path AssetDir();
// <AssetDir()>/scenes/<name>.json
std::filesystem::path SceneFilePath(std::string_view sceneName);

}  // namespace gl
