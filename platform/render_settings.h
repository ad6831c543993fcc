#pragma once
// The look of a scene as a whole: its sky material and fog. Placed as a component on an
// object of the scene (scene files write it like any component); the statics reach the
// active scene's one.
#include <string>

#include "platform/component.h"
#include "platform/material.h"

namespace gl {

class RenderSettings final : public Component {
 public:
  Ref<Material> skyMaterial;  // "skybox" in scene files
  bool fog = false;
  Color fogColor{0.5f, 0.5f, 0.5f, 1};
  std::string theme;  // the world the scene is set in ("sunset city", "snow", ...), empty when none

  // The settings of the active scene, or null when it has none.
  static RenderSettings* active();
  // The active scene's sky, or null.
  static Material* skybox();
  // Sets the active scene's sky, making a "RenderSettings" object in the active scene when
  // it has none, so a sky can be set on any scene.
  static void SetSkybox(Material* material);

  void Fields(FieldVisitor& v) override;
};

}  // namespace gl
