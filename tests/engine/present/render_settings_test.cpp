/*
 * Checks that the scene's sky can be swapped, is created on demand and reads as none once its
 * material is gone. Two materials owned by the active scene serve as skies, and the static calls
 * find the settings through the current world.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/world.h"
#include "platform/game_object.h"
#include "platform/material.h"
#include "platform/render_settings.h"

namespace gl {
namespace {

struct RenderSettingsTest : ::testing::Test {
  World world{WorldOptions{.quietLog = true}};
  Material& day = AddAsset("Day");
  Material& night = AddAsset("Night");

  // Takes the reference before the pointer is moved into the scene. The material stays at its heap
  // address even when the asset list grows, so day remains valid after night is added.
  Material& AddAsset(const char* name) {
    auto m = std::make_unique<Material>(name);
    Material& ref = *m;
    world.activeScene().mutableAssets().push_back(std::move(m));
    return ref;
  }
};

TEST_F(RenderSettingsTest, SkySwapReachesTheSceneSettings) {
  GameObject& holder = GameObject::Create("Lighting");
  auto& settings = holder.AddComponent<RenderSettings>();
  settings.skyMaterial = &day;
  EXPECT_EQ(RenderSettings::active(), &settings);
  EXPECT_EQ(RenderSettings::skybox(), &day);

  RenderSettings::SetSkybox(&night);
  EXPECT_EQ(settings.skyMaterial.get(), &night);
  EXPECT_EQ(RenderSettings::skybox(), &night);

  // The settings hold while their object is inactive, as authored scene settings do.
  holder.SetActive(false);
  EXPECT_EQ(RenderSettings::skybox(), &night);
}

TEST_F(RenderSettingsTest, SceneWithoutSettingsGetsThemOnFirstSkySet) {
  EXPECT_EQ(RenderSettings::active(), nullptr);
  EXPECT_EQ(RenderSettings::skybox(), nullptr);
  RenderSettings::SetSkybox(&day);
  ASSERT_NE(RenderSettings::active(), nullptr);
  EXPECT_EQ(RenderSettings::active()->gameObject().scene(), &world.activeScene());
  EXPECT_EQ(RenderSettings::skybox(), &day);
}

TEST_F(RenderSettingsTest, DestroyedSkyReadsAsNone) {
  RenderSettings::SetSkybox(&day);
  // The scene owned the materials, so this destroys them; day and night may not be used
  // afterwards.
  world.activeScene().mutableAssets().clear();
  EXPECT_EQ(RenderSettings::skybox(), nullptr);
}

}  // namespace
}  // namespace gl
