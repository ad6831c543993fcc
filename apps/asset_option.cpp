#include "apps/asset_option.h"

#include <cstdio>

#include "engine/resources/asset_root.h"

namespace gl::app {

bool UseAssets(Args& args) {
  if (auto dir = TakeOption(args, "--assets")) SetAssetFolder(*dir);
  const AssetLookup lookup = FindAssets();
  if (lookup.found()) return true;
  std::fprintf(stderr, "gauntlane: %s\n", lookup.Problem().c_str());
  return false;
}

// gauntlane assets [--assets DIR]: the folder this run reads, then each place in the order
// it is tried, so a packager or a player can see why a folder was or was not taken.
int RunAssets(Args& args) {
  if (!UseAssets(args)) return 1;
  if (!args.empty()) {
    std::fprintf(stderr, "usage: gauntlane assets [--assets DIR]\n");
    return 2;
  }
  const AssetLookup lookup = FindAssets();
  std::printf("%s\n", lookup.folder.string().c_str());
  for (const AssetPlace& place : lookup.lookedIn)
    std::printf("  %s %s  (%s)\n", place.folder == lookup.folder ? "*" : "-", place.folder.string().c_str(),
                place.why.c_str());
  return 0;
}

}  // namespace gl::app
