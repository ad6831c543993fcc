#pragma once
// The game's sounds: every clip `gauntlane generate` synthesizes (as assets/audio/<name>.wav,
// mono 16-bit at 22.05 kHz), and the audio sources a stage scene carries so that each
// moment sounds as it happens: sources on templates and objects that play when switched
// on, and sources played by authored touch events and button presses. No game code plays
// a sound.
#include <string>
#include <vector>

#include "content/scene_file.h"
#include "content/sound_synth.h"

namespace gl::content {

struct SoundClip {
  std::string name;
  SynthClip clip;
};

class SoundLibrary {
 public:
  static constexpr int kPalettes = 4;

  // Every clip, in name order.
  static std::vector<SoundClip> Clips();
  // The music loop of a stage palette.
  static std::string MusicFor(int palette);
  // Adds the sources to a built stage scene; `palette` picks its music.
  static void Attach(SceneFile& scene, int palette);
};

}  // namespace gl::content
