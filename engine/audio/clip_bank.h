#pragma once
// The sound clips the game ships (assets/audio/*.wav, mono), read once per asset folder
// and shared by every world, so that no scene load or first sound reads a file.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gl {

struct AudioClip {
  std::string name;
  int sampleRate = 0;
  std::vector<float> samples;  // mono, full scale at 1
};

class ClipBank {
 public:
  // The bank of `folder`, read on first use; a missing folder gives an empty bank.
  static std::shared_ptr<const ClipBank> Of(const std::filesystem::path& folder);
  // Makes `clips` the bank of `folder` for the worlds made from now on, in place of its
  // files (the page makes its clips when it loads rather than downloading them).
  static void Put(const std::filesystem::path& folder, std::vector<AudioClip> clips);

  const std::vector<AudioClip>& clips() const { return clips_; }

 private:
  std::vector<AudioClip> clips_;  // sorted by name
};

}  // namespace gl
