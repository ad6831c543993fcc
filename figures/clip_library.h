#pragma once
// The game's animation: the clips of every figure and the controllers that play them on the
// parameters the game sets (the hero's "Running", "Slash", "Fail", "Level3"..., the boss's
// "Damage", the giant's "Attack" and "Slash"), and the avatars that say where each hero
// type's body starts. Registered once, before any scene loads.
#include <string>

namespace gl::figures {

class ClipLibrary {
 public:
  static void RegisterAll();
  // The controller and avatar names the scenes and hero records use.
  static std::string HeroController(int type);
  static std::string HeroAvatar(int type);
};

}  // namespace gl::figures
