#include "apps/asset_option.h"

#include <cstdio>
#include <cstdlib>

#include "engine/resources/asset_root.h"

namespace gl::app {

bool UseAssets(Args& args) {
  if (auto dir = TakeOption(args, "--assets")) {
    // An empty value would quietly fall back to the lookup, as if no folder had been named.
    if (dir->empty()) {
      std::fprintf(stderr, "gauntlane: --assets needs a folder, not an empty value\n");
      std::exit(2);
    }
    SetAssetFolder(*dir);
  }
  const AssetLookup lookup = FindAssets();
  if (lookup.found()) return true;
  std::fprintf(stderr, "gauntlane: %s\n", lookup.Problem().c_str());
  return false;
}

// gauntlane assets [--assets DIR]: the folder this run reads, then each place in the order
// it is tried, so a packager or a player can see why a folder was or was not taken.
int RunAssets(Args& args) {
  if (TakeHelp(args)) {
    std::puts("usage: gauntlane assets [--assets DIR]\n\n"
              "  prints the assets folder this run reads, then each place looked in, in order:\n"
              "  --assets DIR, GAUNTLANE_ASSETS, assets/ beside the binary, the installed\n"
              "  share/gauntlane, the source tree's assets/, assets/ in the current directory");
    return 0;
  }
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
