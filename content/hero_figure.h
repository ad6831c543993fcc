#pragma once
// The five hero types as figures: a body per type with its silhouette and props (the hammer
// and cape, the heart wand, the great sword, two revolvers and a hat, the bulked body) and the
// gear the levels switch on, worn on the figure's bones.
#include <string>

#include "content/scene_file.h"

namespace gl::content {

class HeroFigure {
 public:
  enum class Gear { Start, Hand, Level2, Level3A, Level3B, Level3C };

  // Builds type `type`'s figure under its model object (the avatar's root), with its gear.
  static void Build(SceneNode& model, int type);
  // The gear piece's path below the model, and the bone it is worn on.
  static std::string GearPath(int type, Gear gear);
  // The cape (every type has the bone; Thor and Lover wear one) and Thor's hammer on the back.
  static std::string CloakPath();
  static std::string BackHammerPath();
  // The Berserker's sheathed blade, which the roster moves onto the hero's back.
  static std::string BackBladePath();
  // The intro props, restyled: the prop's own node keeps its pose, the parts hang below it.
  static void DressProp(SceneNode& prop, int type);
  static void DressBackBlade(SceneNode& blade);
  // The weapon standing on its gate.
  static void DressWeapon(SceneNode& model, int type);
};

}  // namespace gl::content
