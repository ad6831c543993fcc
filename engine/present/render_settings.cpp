/*
 * Looks up the active scene's render settings afresh on each call, and reads or replaces the sky
 * material on whatever that search finds.
 */
#include "platform/render_settings.h"

#include "engine/core/world.h"
#include "platform/game_object.h"

namespace gl {

RenderSettings* RenderSettings::active() {
  World* world = World::CurrentOrNull();
  if (!world) return nullptr;
  // Scene settings hold whether or not their object is active, as an authored scene's do.
  for (const auto& object : world->activeScene().objects()) {
    if (object->destroyRequested()) continue;
    // The first match in object order wins; settings on later objects have no effect here.
    if (auto* settings = object->GetComponent<RenderSettings>()) return settings;
  }
  return nullptr;
}

Material* RenderSettings::skybox() {
  RenderSettings* settings = active();
  // Null can mean no settings at all, or settings without a material.
  return settings ? settings->skyMaterial.get() : nullptr;
}

void RenderSettings::SetSkybox(Material* material) {
  RenderSettings* settings = active();
  // Passing a null material still creates the settings, in the same scene that active() searches.
  if (!settings) {
    World& world = World::Current();
    settings = &world.NewObject("RenderSettings", &world.activeScene()).AddComponent<RenderSettings>();
  }
  settings->skyMaterial = Ref<Material>(material);
}

void RenderSettings::Fields(FieldVisitor& v) {
  Field(v, "skybox", skyMaterial);
  Field(v, "fog", fog);
  Field(v, "fogColor", fogColor);
  Field(v, "theme", theme);
}

}  // namespace gl
