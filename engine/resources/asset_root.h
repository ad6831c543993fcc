#pragma once
// Where the app's shipped resources are found, first match wins:
//   1. the current world's WorldOptions::assetDir, when set;
//   2. the GAUNTLANE_ASSETS environment variable, when set;
//   3. <exe dir>/../assets, then <exe dir>/../../assets, when the folder exists (the
//      gauntlane binary and the test programs in a build folder of the source tree);
//   4. assets/ in the current directory.
#include <filesystem>

namespace gl {

std::filesystem::path AssetRoot();

}  // namespace gl
