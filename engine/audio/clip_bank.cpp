/*
 * Loads a folder's WAV files as mono clips and keeps one bank per folder for the whole process. Of
 * returns the stored bank or reads the files once; Put stores ready-made clips under the same key,
 * so a later Of touches no file. Both sort by name, which the mixer's binary search needs.
 */
#include "engine/audio/clip_bank.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/file_read.h"
#include "platform/log.h"
#include "platform/wav_format.h"

namespace gl {

namespace {
std::map<std::filesystem::path, std::shared_ptr<const ClipBank>>& Banks() {
  static std::map<std::filesystem::path, std::shared_ptr<const ClipBank>> banks;
  return banks;
}
}  // namespace

void ClipBank::Put(const std::filesystem::path& folder, std::vector<AudioClip> clips) {
  auto bank = std::make_shared<ClipBank>();
  bank->clips_ = std::move(clips);
  std::sort(bank->clips_.begin(), bank->clips_.end(), [](const AudioClip& a, const AudioClip& b) { return a.name < b.name; });
  // Replaces the map's entry only: holders of the earlier bank keep it alive through their shared
  // pointer.
  Banks()[folder] = std::move(bank);
}

std::shared_ptr<const ClipBank> ClipBank::Of(const std::filesystem::path& folder) {
  auto& banks = Banks();
  if (auto it = banks.find(folder); it != banks.end()) return it->second;
  auto bank = std::make_shared<ClipBank>();
  std::error_code ec;
  // With ec a folder that cannot be opened yields no entries instead of throwing.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (entry.path().extension() != ".wav") continue;
    std::string bytes, error;
    WavData wav;
    if (!ReadWholeFile(entry.path(), kMaxAssetBytes, bytes, error) || !DecodeWav(bytes, wav, error)) {
      Log::Warning("audio: " + entry.path().string() + ": " + error);
      continue;
    }
    AudioClip clip;
    clip.name = entry.path().stem().string();
    clip.sampleRate = wav.sampleRate;
    // A stereo file is heard as the mean of its two sides.
    const std::size_t frames = wav.samples.size() / static_cast<std::size_t>(wav.channels);
    clip.samples.resize(frames);
    for (std::size_t i = 0; i < frames; ++i) {
      float sum = 0;
      for (int c = 0; c < wav.channels; ++c) sum += wav.samples[i * wav.channels + c];
      // Left 16384 and right 0 give 16384 / 65536 = 0.25.
      clip.samples[i] = sum / (32768.0f * static_cast<float>(wav.channels));
    }
    bank->clips_.push_back(std::move(clip));
  }
  std::sort(bank->clips_.begin(), bank->clips_.end(),
            [](const AudioClip& a, const AudioClip& b) { return a.name < b.name; });
  // An empty bank is stored too, so a missing folder is not tried again.
  banks.emplace(folder, bank);
  return bank;
}

}  // namespace gl
