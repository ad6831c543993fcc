// Which colours a material draws with, for materials as scene files write them: palette
// materials by their "_MainColor", the enemies' fading main colour over it, emission, fog
// from the material or the scene; and the sky's gradient from the scene's sky material.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/scene/scene_switcher.h"
#include "platform/material.h"
#include "platform/render_settings.h"
#include "platform/scene.h"
#include "viewer/scene_renderer.h"

namespace gl {
namespace {

constexpr const char* kScene = R"({
  "assets": [
    {"type": "Material", "name": "Enemy", "fields": {"properties": [
      {"name": "_Color", "value": [1, 0, 0, 1]}, {"name": "_EmissionColor", "value": [0.3, 0, 0, 0]},
      {"name": "_MainColor", "value": [0, 0.5, 0.5, 1]}]}},
    {"type": "Material", "name": "Building", "fields": {"properties": [
      {"name": "_MainColor", "value": [0, 0.5, 0.5, 1]}, {"name": "_FogColor", "value": [1, 0.8, 0.7, 1]}]}},
    {"type": "Material", "name": "Tile", "fields": {"properties": [
      {"name": "_Color", "value": [1, 1, 1, 1]}, {"name": "_MainColor", "value": [0.9, 0.9, 0.8, 1]}]}},
    {"type": "Material", "name": "Plain"},
    {"type": "Material", "name": "Glass", "fields": {"properties": [{"name": "_Color", "value": [0, 1, 0, 0.4]}]}},
    {"type": "Material", "name": "Bare", "fields": {"properties": []}},
    {"type": "Material", "name": "Sky", "fields": {"properties": [
      {"name": "_SkyTint", "value": [0.2, 0.4, 1, 1]}, {"name": "_GroundColor", "value": [1, 0.9, 0.8, 1]}]}},
    {"type": "Material", "name": "Flat Sky", "fields": {"properties": [{"name": "_Color", "value": [0.5, 0.5, 1, 1]}]}}
  ],
  "objects": [{"name": "Look", "components": [{"type": "RenderSettings", "fields": {"fog": true, "fogColor": [0.5, 0.5, 0.5, 1]}}]}]
})";

struct MaterialLook : ::testing::Test {
  std::unique_ptr<World> world = CreateWorld(WorldOptions{.quietLog = true});
  MaterialLook() { EXPECT_TRUE(SceneSwitcher::Of(*world).LoadText(kScene, "look.json", "Look")); }
  const Material& Asset(const std::string& name) const {
    for (const auto& a : SceneManager::ActiveScene().assets())
      if (auto* m = dynamic_cast<const Material*>(a.get()); m && m->name() == name) return *m;
    ADD_FAILURE() << "no material " << name;
    static const Material none;
    return none;
  }
};

TEST_F(MaterialLook, BaseColourEmissionAndFog) {
  struct Case {
    const char* material;
    Color base;
    Color emission;
    bool sceneFog;  // the scene's fog is on
    bool fogged;
    Color fog;
  };
  const Case cases[] = {
      {"Enemy", {1, 0, 0, 1}, {0.3f, 0, 0, 1}, false, false, {}},  // the fade's colour wins over the palette's
      {"Building", {0, 0.5f, 0.5f, 1}, {0, 0, 0, 1}, false, true, {1, 0.8f, 0.7f, 1}},  // no main colour listed
      {"Tile", {0.9f, 0.9f, 0.8f, 1}, {0, 0, 0, 1}, false, false, {}},  // a white main colour yields
      {"Plain", {1, 1, 1, 1}, {0, 0, 0, 1}, true, true, {0.5f, 0.5f, 0.5f, 1}},
      {"Building", {0, 0.5f, 0.5f, 1}, {0, 0, 0, 1}, true, true, {1, 0.8f, 0.7f, 1}},  // its own fog first
      {"Glass", {0, 1, 0, 0.4f}, {0, 0, 0, 1}, false, false, {}},
      {"Bare", {1, 1, 1, 1}, {0, 0, 0, 1}, false, false, {}},  // nothing listed: drawn, in white
  };
  const RenderSettings* settings = RenderSettings::active();
  ASSERT_NE(settings, nullptr);
  for (const Case& c : cases) {
    const auto look = SceneRenderer::LookOf(Asset(c.material), c.sceneFog ? settings : nullptr);
    EXPECT_EQ(look.base, c.base) << c.material;
    EXPECT_EQ(look.emission, c.emission) << c.material;
    EXPECT_EQ(look.fogged, c.fogged) << c.material;
    if (c.fogged) {
      EXPECT_EQ(look.fog, c.fog) << c.material;
    }
  }
}

TEST_F(MaterialLook, SkyRunsFromItsTintAtTheTopToItsGroundBelow) {
  const auto sky = SceneRenderer::SkyOf(&Asset("Sky"), nullptr);
  EXPECT_EQ(sky.top, (Color{0.2f, 0.4f, 1, 1}));
  EXPECT_EQ(sky.bottom, (Color{1, 0.9f, 0.8f, 1}));
  // One colour only: lighter towards the horizon.
  const auto flat = SceneRenderer::SkyOf(&Asset("Flat Sky"), nullptr);
  EXPECT_EQ(flat.top, (Color{0.5f, 0.5f, 1, 1}));
  EXPECT_GT(flat.bottom.r, flat.top.r);
  // No sky material: the scene's fog colour.
  EXPECT_EQ(SceneRenderer::SkyOf(nullptr, RenderSettings::active()).top, (Color{0.5f, 0.5f, 0.5f, 1}));
}

}  // namespace
}  // namespace gl
