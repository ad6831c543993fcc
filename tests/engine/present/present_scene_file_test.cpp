// The presentation components as scene files, template copies and the dump see them.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "engine/engine_components.h"
#include "engine/scene/scene_dump.h"
#include "engine/scene/scene_switcher.h"
#include "platform/animator.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/light.h"
#include "platform/mesh_renderer.h"
#include "platform/particle_effect.h"
#include "platform/render_settings.h"
#include "platform/text_mesh.h"
#include "platform/ui.h"
#include "platform/video_player.h"

namespace gl {
namespace {

// One scene that gives each presentation component values to be read back. Components refer to
// materials by asset name, and Hero and Burst both name Enemy so that sharing can be tested. Enums
// are stored as numbers: kind 1 is a point light and shape 1 a sphere. Burst is inactive, so its
// playOnAwake does not start it on load.
constexpr const char* kScene = R"({
  "assets": [
    {"type": "Material", "name": "Sky", "fields": {"properties": [{"name": "_Tint", "value": [0.2, 0.4, 1]}]}},
    {"type": "Material", "name": "Enemy", "fields": {"properties": [{"name": "_Color", "value": [1, 0, 0]}]}}
  ],
  "objects": [
    {"name": "Lighting", "components": [
      {"type": "RenderSettings", "fields": {"skybox": "Sky", "fog": true, "fogColor": [0.1, 0.2, 0.3]}},
      {"type": "Light", "fields": {"kind": 1, "color": [1, 0.9, 0.8], "intensity": 2, "range": 30}}]},
    {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera", "fields": {"fieldOfView": 50}}]},
    {"name": "Hero", "components": [
      {"type": "Animator", "fields": {"controller": "Thor", "avatar": "ThorAvatar", "speed": 1.5,
        "parameters": [{"name": "Running", "type": 0, "defaultValue": 0, "value": 0},
                       {"name": "Damage", "type": 1, "defaultValue": 0, "value": 0}]}},
      {"type": "SkinnedMeshRenderer", "enabled": false, "fields": {"shape": 2, "sharedMaterial": "Enemy"}}]},
    {"name": "Burst", "active": false, "components": [
      {"type": "ParticleEffect", "fields": {"duration": 0.75, "loop": false, "playOnAwake": true, "color": [0, 1, 0]}},
      {"type": "MeshRenderer", "fields": {"shape": 1, "sharedMaterial": "Enemy"}},
      {"type": "TextMesh", "fields": {"text": "12", "color": [1, 1, 0], "characterSize": 0.5}}]},
    {"name": "Promo", "components": [
      {"type": "VideoPlayer", "fields": {"clip": "promo_a", "loop": false, "playOnAwake": false, "clipLength": 6}}]}
  ]
})";

struct PresentSceneFileTest : ::testing::Test {
  // The component types have to be registered before a test loads scene text that names them. The
  // members below are already built when this body runs.
  PresentSceneFileTest() { RegisterEngineComponents(); }
  World world{WorldOptions{.quietLog = true}};
  SceneSwitcher& scenes = SceneSwitcher::Of(world);
  // Finds an object by name among those loaded, inactive ones included, as Burst is one. The
  // callback keeps the match in found and answers whether there is one. Each call searches again,
  // so after another load it gives the new scene's object.
  GameObject& Named(std::string_view name) {
    GameObject* found = nullptr;
    ForEachLoadedObject([&](GameObject& o) {
      if (o.name() == name) found = &o;
      return found != nullptr;
    });
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
};

// Reads values from the loaded components, with numbers and names chosen in kScene so that a field
// that was skipped would show.
TEST_F(PresentSceneFileTest, SceneFileFillsEveryComponent) {
  ASSERT_TRUE(scenes.LoadText(kScene, "present.json", "Stage_1"));
  // Stops the test here if the sky did not resolve, since the next line reads through the pointer.
  ASSERT_NE(RenderSettings::skybox(), nullptr);
  EXPECT_EQ(RenderSettings::skybox()->name(), "Sky");
  EXPECT_TRUE(RenderSettings::active()->fog);
  EXPECT_FLOAT_EQ(Camera::main()->fieldOfView, 50);

  const Animator& anim = *Named("Hero").GetComponent<Animator>();
  EXPECT_EQ(anim.controller, "Thor");
  EXPECT_EQ(anim.avatar, "ThorAvatar");
  EXPECT_FLOAT_EQ(anim.speed, 1.5f);
  EXPECT_TRUE(anim.HasParameter("Damage"));
  const auto& skin = *Named("Hero").GetComponent<SkinnedMeshRenderer>();
  // The component is disabled while its object stays active: the file's enabled flag belongs to
  // the component.
  EXPECT_FALSE(skin.enabled());
  EXPECT_EQ(skin.sharedMaterial->name(), "Enemy");

  const GameObject& burst = Named("Burst");
  EXPECT_FLOAT_EQ(burst.GetComponent<ParticleEffect>()->duration, 0.75f);
  EXPECT_EQ(burst.GetComponent<MeshRenderer>()->shape, PrimitiveShape::Sphere);
  EXPECT_EQ(burst.GetComponent<TextMesh>()->text, "12");
  const auto& video = *Named("Promo").GetComponent<VideoPlayer>();
  EXPECT_EQ(video.clip, "promo_a");
  EXPECT_FLOAT_EQ(video.clipLength, 6);
  // playOnAwake is false in the file, so a loaded clip waits although its object is active.
  EXPECT_FALSE(video.isPlaying());
  EXPECT_EQ(Named("Lighting").GetComponent<Light>()->kind, LightKind::Point);
}

TEST_F(PresentSceneFileTest, DumpReadsBackAsTheSameScene) {
  ASSERT_TRUE(scenes.LoadText(kScene, "present.json", "Stage_1"));
  // Changes the value after loading, so the dump has to carry the live 2 and not the 0 from the
  // file.
  Named("Hero").GetComponent<Animator>()->SetInteger("Damage", 2);
  const std::string first = SceneDump::Text(world.activeScene());
  EXPECT_NE(first.find("\"Damage\""), std::string::npos);
  // Loads the dump in place of the scene it was taken from, under the same scene name, so that the
  // two texts can be compared whole.
  ASSERT_TRUE(scenes.LoadText(first, "dump.json", "Stage_1"));
  EXPECT_EQ(SceneDump::Text(world.activeScene()), first);
  // Equal texts would not reveal a value that both dumps left out, so the number itself is checked
  // too.
  EXPECT_EQ(Named("Hero").GetComponent<Animator>()->GetInteger("Damage"), 2);
}

TEST_F(PresentSceneFileTest, CopiedEffectSharesTheSceneMaterialAndPlays) {
  ASSERT_TRUE(scenes.LoadText(kScene, "present.json", "Stage_1"));
  const GameObject& burst = Named("Burst");
  // The template is the inactive Burst of the scene itself, and the copy is switched on
  // separately. playOnAwake is true, so activation alone has to start it.
  GameObject& copy = GameObject::Instantiate(burst);
  copy.SetActive(true);
  EXPECT_TRUE(copy.GetComponent<ParticleEffect>()->isPlaying());
  // Compared as a pointer: a copy of the material with the same name and colour would not be
  // enough.
  Material* shared = copy.GetComponent<MeshRenderer>()->sharedMaterial.get();
  ASSERT_EQ(shared, burst.GetComponent<MeshRenderer>()->sharedMaterial.get());
  // One change of the shared material shows on every object drawn with it.
  shared->SetColor(Color{0, 1, 0, 1});
  // Hero was not touched by the copying. Its renderer names the same Enemy asset, so the red from
  // the file has to read as green here.
  EXPECT_EQ(Named("Hero").GetComponent<SkinnedMeshRenderer>()->sharedMaterial->color(), (Color{0, 1, 0, 1}));
}

}  // namespace
}  // namespace gl
