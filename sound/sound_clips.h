#pragma once
// Every clip the game plays, as recipes for the synthesizer: `gauntlane generate` writes
// them as assets/audio/<name>.wav (mono 16-bit at 48 kHz), and the browser build makes them
// when the page loads rather than downloading them.
#include <string>
#include <vector>

#include "sound/sound_synth.h"

namespace gl::sound {

struct SoundClip {
  std::string name;
  SynthClip clip;
};

inline constexpr int kThemeLoops = 5;

// Every clip, in name order.
std::vector<SoundClip> SoundClips();
// The music loop of a world theme (0 to 4).
std::string ThemeMusic(int theme);
// The names of the other tunes.
inline constexpr const char* kBossMusic = "music_boss";
inline constexpr const char* kFeverMusic = "fever_loop";
inline constexpr const char* kSplashSting = "splash_sting";

}  // namespace gl::sound
