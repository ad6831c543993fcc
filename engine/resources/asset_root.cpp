/*
 * Works out which folder resources are read from. AssetRoot takes the current world's folder if it
 * has one; otherwise FindAssets() gathers this process's starting points and passes them to
 * FindAssets(search), which tries them in order. Each place tried is kept with its reason, so that
 * Problem can list them. Nothing is cached, so a later SetAssetFolder counts from the next lookup.
 */
#include "engine/resources/asset_root.h"

#include <cstdlib>

#include "engine/core/world.h"

// The build names both (cmake/install.cmake); a build without them searches only the rest.
#ifndef GAUNTLANE_SOURCE_ASSETS
#define GAUNTLANE_SOURCE_ASSETS ""
#endif
#ifndef GAUNTLANE_INSTALLED_ASSETS
#define GAUNTLANE_INSTALLED_ASSETS ""
#endif

namespace gl {

namespace {

std::filesystem::path& CommandLineFolder() {
  static std::filesystem::path folder;
  return folder;
}

bool IsFolder(const std::filesystem::path& p) {
  // With an error code, a path that can't be examined counts as no folder instead of throwing.
  std::error_code ec;
  return std::filesystem::is_directory(p, ec);
}

// The scenes are what every command reads first; a folder without them is somebody else's.
bool HoldsAssets(const std::filesystem::path& p) { return IsFolder(p / "scenes"); }

}  // namespace

std::string AssetLookup::Problem() const {
  std::string text = "no assets folder found (one holding scenes/); looked in:";
  for (const AssetPlace& place : lookedIn) text += "\n  " + place.folder.string() + "  (" + place.why + ")";
  text += "\nname one with --assets DIR or the GAUNTLANE_ASSETS environment variable";
  return text;
}

AssetLookup FindAssets(const AssetSearch& search) {
  AssetLookup lookup;
  // A folder a person named is theirs to fill; it only has to be there.
  const auto named = [&](const std::filesystem::path& folder, const char* why) {
    // Noted before the test, so Problem can name it. A named folder that is missing ends the
    // search; no other place is tried.
    lookup.lookedIn.push_back({folder, why});
    if (IsFolder(folder)) lookup.folder = folder;
    return lookup;
  };
  if (!search.commandLine.empty()) return named(search.commandLine, "--assets");
  if (!search.environment.empty()) return named(search.environment, "GAUNTLANE_ASSETS");

  const auto tryPlace = [&](const std::filesystem::path& folder, const char* why) {
    // Once a place has matched, later ones are neither tested nor listed.
    if (folder.empty() || lookup.found()) return;
    // Normalised for reading: /opt/bin joined with ../share/app is kept as /opt/share/app.
    lookup.lookedIn.push_back({folder.lexically_normal(), why});
    if (HoldsAssets(folder)) lookup.folder = lookup.lookedIn.back().folder;
  };
  if (!search.executable.empty()) {
    const std::filesystem::path bin = search.executable.parent_path();
    tryPlace(bin / "assets", "beside the executable");
    if (!search.installed.empty()) tryPlace(bin / search.installed, "the installed share folder");
  }
  tryPlace(search.sourceTree, "the source tree the build came from");
  // Checked here because an empty path joined with "assets" is no longer empty and would pass
  // tryPlace's own check.
  if (!search.workingDir.empty()) tryPlace(search.workingDir / "assets", "the current directory");
  return lookup;
}

AssetLookup FindAssets() {
  AssetSearch search;
  search.commandLine = CommandLineFolder();
  // A variable set to nothing counts as unset.
  if (const char* env = std::getenv("GAUNTLANE_ASSETS"); env && *env) search.environment = env;
  std::error_code ec;
  search.executable = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) search.executable.clear();
  search.installed = GAUNTLANE_INSTALLED_ASSETS;
  search.sourceTree = GAUNTLANE_SOURCE_ASSETS;
  search.workingDir = std::filesystem::current_path(ec);
  if (ec) search.workingDir.clear();
  return FindAssets(search);
}

void SetAssetFolder(std::filesystem::path dir) { CommandLineFolder() = std::move(dir); }

std::filesystem::path AssetRoot() {
  if (const World* w = World::CurrentOrNull(); w && !w->options().assetDir.empty()) return w->options().assetDir;
  AssetLookup lookup = FindAssets();
  return lookup.found() ? std::move(lookup.folder) : std::filesystem::path("assets");
}

}  // namespace gl
