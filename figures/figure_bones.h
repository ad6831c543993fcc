#pragma once
// What the game's clips and the stage generator agree on about a figure: the bone paths
// below a figure's root (the generator builds them, the clips turn them), the hero types'
// bodies by name and the clear's confetti under each body.
#include <array>

namespace gl::figures {

struct FigureBones {
  // Bone paths below a figure's root.
  static constexpr const char* kHips = "Hips";
  static constexpr const char* kSpine = "Hips/Spine";
  static constexpr const char* kChest = "Hips/Spine/Chest";
  static constexpr const char* kHead = "Hips/Spine/Chest/Head";
  static constexpr const char* kCloak = "Hips/Spine/Chest/Cloak";
  static constexpr const char* kArmL = "Hips/Spine/Chest/Arm L";
  static constexpr const char* kArmR = "Hips/Spine/Chest/Arm R";
  static constexpr const char* kForearmL = "Hips/Spine/Chest/Arm L/Forearm L";
  static constexpr const char* kForearmR = "Hips/Spine/Chest/Arm R/Forearm R";
  static constexpr const char* kHandL = "Hips/Spine/Chest/Arm L/Forearm L/Hand L";
  static constexpr const char* kHandR = "Hips/Spine/Chest/Arm R/Forearm R/Hand R";
  static constexpr const char* kLegL = "Hips/Leg L";
  static constexpr const char* kLegR = "Hips/Leg R";
  static constexpr const char* kShinL = "Hips/Leg L/Shin L";
  static constexpr const char* kShinR = "Hips/Leg R/Shin R";
  // The limbs hung on a ragdoll's own hips body.
  static constexpr const char* kLimbArmL = "Hips/Arm L";
  static constexpr const char* kLimbArmR = "Hips/Arm R";
  static constexpr const char* kLimbLegL = "Hips/Leg L";
  static constexpr const char* kLimbLegR = "Hips/Leg R";
};

struct HeroBodies {
  static constexpr std::array<const char*, 5> kTypes = {"Thor", "Lover", "Berserker", "Cowboy", "Musle"};
  // The clear's confetti under each body, folded to kConfettiFolded until the victory pose
  // unfolds it.
  static constexpr const char* kConfetti = "Confetti";
  static constexpr double kConfettiFolded = 0.001;
};

}  // namespace gl::figures
