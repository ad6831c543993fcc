/*
 * Fills the component registry, pairing each listed C++ type with the string that stands for it.
 * Everything happens in one function, whose static flag lets the first call do the work and sends
 * later calls straight back.
 */
#include "engine/engine_components.h"

#include "platform/animator.h"
#include "platform/audio_source.h"
#include "platform/camera.h"
#include "platform/component_type.h"
#include "platform/light.h"
#include "platform/mesh_renderer.h"
#include "platform/particle_effect.h"
#include "platform/physics.h"
#include "platform/render_settings.h"
#include "platform/text_mesh.h"
#include "platform/ui.h"
#include "platform/video_player.h"

namespace gl {

void RegisterEngineComponents() {
  // The flag lasts for the whole process and belongs to no World, so building a second world does
  // not register the types again.
  static bool registered = false;
  if (registered) return;
  registered = true;
  // The transform is part of every object and is not listed here.
  RegisterComponent<Light>("Light");
  // The string is independent of the C++ class name: renaming the class leaves scene files
  // readable, while changing the string changes the name they must use.
  RegisterComponent<Canvas>("Canvas");
  RegisterComponent<CanvasGroup>("CanvasGroup");
  RegisterComponent<ScreenEdge>("ScreenEdge");
  RegisterComponent<Image>("Image");
  RegisterComponent<Text>("Text");
  RegisterComponent<Button>("Button");
  RegisterComponent<Camera>("Camera");
  RegisterComponent<Animator>("Animator");
  RegisterComponent<ParticleEffect>("ParticleEffect");
  RegisterComponent<MeshRenderer>("MeshRenderer");
  RegisterComponent<SkinnedMeshRenderer>("SkinnedMeshRenderer");
  RegisterComponent<RenderSettings>("RenderSettings");
  RegisterComponent<TextMesh>("TextMesh");
  RegisterComponent<VideoPlayer>("VideoPlayer");
  RegisterComponent<AudioSource>("AudioSource");
  RegisterComponent<AudioListener>("AudioListener");
  RegisterComponent<Rigidbody>("Rigidbody");
  RegisterComponent<BoxCollider>("BoxCollider");
  RegisterComponent<SphereCollider>("SphereCollider");
  RegisterComponent<CapsuleCollider>("CapsuleCollider");
  RegisterComponent<CharacterJoint>("CharacterJoint");
}

}  // namespace gl
