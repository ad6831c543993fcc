#pragma once
// Writes the game's authored content: the splash scene, the 55 stage scenes and their
// layout text resources, the logo and the cross-promotion stills, all from the stage table and a fixed seed, byte for byte the same
// on every run.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace gl::content {

struct GeneratedFile {
  std::string path;  // relative to the assets folder, e.g. "scenes/Stage_3.json"
  std::string text;
};

struct StageSummary {
  int stage = 0;
  std::size_t objects = 0;
  std::size_t enemyRows = 0;
  std::size_t itemRows = 0;
  std::size_t minionRows = 0;
};

class ContentGenerator {
 public:
  static constexpr uint64_t kSeed = 20240611;
  static constexpr int kLogoSize = 512;
  static constexpr int kThumbnailSize = 256;
  static constexpr int kCoinSize = 128;

  // Every file, in a fixed order; false with `error` when a stage cannot be laid out.
  static bool Generate(std::vector<GeneratedFile>& files, std::vector<StageSummary>& stages, std::string& error);
  // Writes them under `assetsDir`; false with `error` when a file cannot be written.
  static bool WriteAll(const std::filesystem::path& assetsDir, const std::vector<GeneratedFile>& files,
                       std::string& error);
};

}  // namespace gl::content
