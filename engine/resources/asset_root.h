#pragma once
// Where the app's shipped resources are found, first match wins:
//   1. the current world's WorldOptions::assetDir, when set (tests, benchmarks);
//   2. the folder given on the command line (--assets DIR, see SetAssetFolder);
//   3. the GAUNTLANE_ASSETS environment variable, when set;
//   4. the first of these that holds a scenes/ folder:
//      - assets/ beside the executable (a binary copied with its assets),
//      - the installed prefix's share folder (<prefix>/bin/gauntlane, <prefix>/share/gauntlane),
//      - assets/ of the source tree the build came from (any build folder, a copied binary),
//      - assets/ in the current directory.
// A folder named on the command line or in the environment is taken as it is, but must exist.
#include <filesystem>
#include <string>
#include <vector>

namespace gl {

// A folder the assets were looked for in, and why it was.
struct AssetPlace {
  std::filesystem::path folder;
  std::string why;
};

struct AssetLookup {
  std::filesystem::path folder;       // empty when no place holds the assets
  std::vector<AssetPlace> lookedIn;   // in the order they were tried
  bool found() const { return !folder.empty(); }
  // "no assets folder: looked in ..." with one line per place, for a person to act on.
  std::string Problem() const;
};

// What the lookup starts from; empty paths are skipped.
struct AssetSearch {
  std::filesystem::path commandLine;  // --assets DIR
  std::filesystem::path environment;  // GAUNTLANE_ASSETS
  std::filesystem::path executable;   // the running program
  std::filesystem::path installed;    // the share folder relative to the executable's folder
  std::filesystem::path sourceTree;   // the source tree's assets/
  std::filesystem::path workingDir;   // the current directory
};

AssetLookup FindAssets(const AssetSearch& search);
// The lookup of this process: its --assets folder, its environment, its executable.
AssetLookup FindAssets();
// Makes DIR the process's asset folder ahead of the environment and the search (--assets).
void SetAssetFolder(std::filesystem::path dir);

// The folder resources are read from: the world's, else the lookup's; when nothing holds the
// assets, assets/ in the current directory, so the failing read names a plain path.
std::filesystem::path AssetRoot();

}  // namespace gl
