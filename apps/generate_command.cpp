// gauntlane generate: writes the authored content (the splash and the 55 stage scenes with
// their layout text resources) from the stage table.
//
//   gauntlane generate [--out DIR]     (DIR defaults to the assets folder)
#include <cstdio>
#include <string>
#include <vector>

#include "apps/commands.h"
#include "content/content_generator.h"
#include "engine/resources/asset_root.h"

namespace gl::app {

int RunGenerate(Args& args) {
  if (TakeHelp(args)) {
    std::puts("usage: gauntlane generate [--out DIR]\n\n  writes scenes/*.json, text/Stage_n_data|_item|_midder.txt and audio/*.wav under DIR\n  (default: the assets folder)");
    return 0;
  }
  const std::filesystem::path out = TakeOption(args, "--out").value_or(AssetRoot().string());
  if (!args.empty()) {
    std::fprintf(stderr, "gauntlane: generate does not know \"%s\"\n", args[0].c_str());
    return 2;
  }
  std::vector<content::GeneratedFile> files;
  std::vector<content::StageSummary> stages;
  std::string error;
  if (!content::ContentGenerator::Generate(files, stages, error) || !content::ContentGenerator::WriteAll(out, files, error)) {
    std::fprintf(stderr, "gauntlane: generate: %s\n", error.c_str());
    return 1;
  }
  std::size_t objects = 0;
  for (const content::StageSummary& s : stages) objects += s.objects;
  std::printf("wrote %zu files under %s (%zu stages, %zu objects)\n", files.size(), out.string().c_str(), stages.size(),
              objects);
  return 0;
}

}  // namespace gl::app
