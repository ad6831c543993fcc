#pragma once
// Where the app's shipped files (scenes, text resources, settings objects) are found:
//   1. the world's WorldOptions::assetDir, when set;
//   2. else the GAUNTLANE_ASSETS environment variable, when set;
//   3. else "assets" in the folder above the executable's (<exe dir>/../assets), when it exists;
//   4. else "assets" in the current directory.
#include <filesystem>
#include <string_view>

namespace gl {

std::filesystem::path AssetDir();
// <AssetDir()>/scenes/<name>.json
std::filesystem::path SceneFilePath(std::string_view sceneName);

}  // namespace gl
