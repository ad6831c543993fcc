#pragma once
// The game's sounds on its scenes: the audio sources a stage scene carries so that each
// moment sounds as it happens (sources on templates and objects that play when switched
// on, and sources played by authored touch events and button presses), and the splash's
// sting. The clips themselves are the sound/ recipes. No game code plays a sound.
#include <string>

#include "content/scene_file.h"

namespace gl::content {

class SoundLibrary {
 public:
  // The music loop of a world theme.
  static std::string MusicFor(int theme);
  // Adds the sources to a built stage scene; `theme` (the stage's world) picks its music.
  static void Attach(SceneFile& scene, int theme);
  // The pitch of the tick of the multiplier block `rank` places from the first (0).
  static double BlockPitch(int rank);
  // The sting the publisher's splash plays as it comes up.
  static void AttachSplash(SceneNode& image);
};

}  // namespace gl::content
