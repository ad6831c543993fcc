// What the renderer draws, worked out without a window: objects outside the camera's view
// are dropped, the rest go out as one instanced draw per shape and surface (so a real
// stage takes a small fraction of the draw calls it has objects), and the tone curve
// keeps a lit white below full white however bright the scene's lights. A hit's burst
// flashes the body beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "bench/stage_run.h"
#include "bench/stage_sources.h"
#include "engine/engine.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/light.h"
#include "platform/material.h"
#include "platform/mesh_renderer.h"
#include "platform/particle_effect.h"
#include "viewer/draw_list.h"
#include "viewer/scene_lighting.h"
#include "viewer/scene_renderer.h"
#include "viewer/scene_shapes.h"

namespace gl {
namespace {

constexpr Vec2 kScreen{450, 800};

using test::Shape;

TEST(SceneBatching, ObjectsOutsideTheViewAreNotDrawn) {
  auto world = CreateWorld(WorldOptions{.quietLog = true});
  Material solid("Solid");
  GameObject& eye = GameObject::Create("Main Camera");
  eye.SetTag("MainCamera");
  eye.AddComponent<Camera>();  // at the origin, looking along +z
  Shape("Ahead", PrimitiveShape::Cube, solid, {0, 0, 10});
  Shape("Behind", PrimitiveShape::Cube, solid, {0, 0, -10});
  Shape("Far off to the side", PrimitiveShape::Sphere, solid, {40, 0, 10});
  // Its middle is out of view, but a big scale brings its edge in.
  Shape("Big, half in view", PrimitiveShape::Cube, solid, {9, 0, 10}).transform().SetLocalScale({8, 8, 8});
  Shape("Beyond the far clip", PrimitiveShape::Cube, solid, {0, 0, 5000});
  world->Frame(1.0 / 60);

  SceneRenderer renderer;
  ASSERT_TRUE(renderer.Prepare(kScreen));
  const DrawList::Stats& s = renderer.drawList().stats();
  EXPECT_EQ(s.submitted, 5u);
  EXPECT_EQ(s.culled, 3u);
  EXPECT_EQ(s.drawn, 2u);

  // The same camera turned round sees only what was behind it.
  eye.transform().SetRotation(EulerToQuat({0, 180, 0}));
  world->Frame(1.0 / 60);
  ASSERT_TRUE(renderer.Prepare(kScreen));
  EXPECT_EQ(renderer.drawList().stats().drawn, 1u);
}

TEST(SceneBatching, AHitFlashesTheBodyBesideTheBurstWhiteForAMoment) {
  auto world = CreateWorld(WorldOptions{.quietLog = true});
  Material body("Enemy Body");
  GameObject& eye = GameObject::Create("Main Camera");
  eye.SetTag("MainCamera");
  eye.AddComponent<Camera>();
  auto enemy = [&](const char* name, Vec3 at) -> GameObject& {
    GameObject& o = GameObject::Create(name);
    o.transform().SetPosition(at);
    auto& r = o.AddComponent<SkinnedMeshRenderer>();
    r.sharedMaterial = Ref<Material>(&body);
    return o;
  };
  enemy("Hit", {0, 0, 10});
  enemy("Further on", {0, 0, 16});
  GameObject& burst = GameObject::Create("Damage Burst");
  burst.transform().SetPosition({0, 0.5f, 10});
  burst.AddComponent<ParticleEffect>().duration = 0.6f;
  world->Frame(1.0 / 60);

  // The flash of each drawn body, in the order the bodies were added.
  auto flashes = [&] {
    SceneRenderer renderer;
    EXPECT_TRUE(renderer.Prepare(kScreen));
    std::vector<float> out;
    const DrawList& list = renderer.drawList();
    for (std::size_t i = 0; i < list.instanceCount(); ++i) out.push_back(list.instances()[i].emission[3]);
    return out;
  };
  const std::vector<float> now = flashes();
  ASSERT_EQ(now.size(), 2u);
  EXPECT_GT(std::max(now[0], now[1]), 0.5f);
  EXPECT_EQ(std::min(now[0], now[1]), 0.0f);
  // A few frames on the flash is over, while the burst still plays.
  for (int i = 0; i < 10; ++i) world->Frame(1.0 / 60);
  for (float f : flashes()) EXPECT_EQ(f, 0.0f);
}

TEST(SceneBatching, ARealStageDrawsInAFractionOfTheCallsItHasObjects) {
  // Mid-run and in fever, on an early and a late stage: every batch is one draw call.
  for (int stage : {1, 40}) {
    bench::StageRun run(bench::Stage(stage));
    ASSERT_TRUE(run.Load()) << stage;
    Camera::SetScreenSize(kScreen);
    for (auto phase : {bench::StageRun::Phase::MidRun, bench::StageRun::Phase::Fever}) {
      if (!run.PlayTo(phase)) continue;
      SceneRenderer renderer;
      ASSERT_TRUE(renderer.Prepare(kScreen));
      const DrawList::Stats& s = renderer.drawList().stats();
      std::printf("stage %d %s: %u objects, %u culled, %u drawn in %u batches\n", stage, bench::StageRun::Name(phase),
                  s.submitted, s.culled, s.drawn, s.batches);
      EXPECT_GT(s.culled, 0u) << stage;
      // Measured: 8 to 19 times fewer draws than objects; a fault that splits batches
      // (a state per object, an unsorted list) falls far below this.
      EXPECT_GE(s.drawn, 6 * s.batches) << "stage " << stage << " " << bench::StageRun::Name(phase);
      // A batch is a run of one draw state: no two neighbours share it all.
      const auto& batches = renderer.drawList().opaque();
      auto same = [](const DrawList::Batch& a, const DrawList::Batch& b) {
        return a.shape == b.shape && a.art == b.art && a.castsShadow == b.castsShadow && a.mirrored == b.mirrored &&
               a.detail == b.detail;
      };
      for (std::size_t i = 1; i < batches.size(); ++i) EXPECT_FALSE(same(batches[i], batches[i - 1])) << i;
    }
  }
}

TEST(SceneBatching, ALitWhiteNeverClipsAndPaletteColoursPassUnchanged) {
  auto world = CreateWorld(WorldOptions{.quietLog = true});
  struct Case {
    const char* what;
    float sunIntensity;
    Color sun;
    int points;
    float pointIntensity;
  };
  const Case cases[] = {
      {"no lights (the default sun)", 0, {}, 0, 0},
      {"a white sun", 1, {1, 1, 1, 1}, 0, 0},
      {"a glaring sun", 8, {1, 1, 1, 1}, 0, 0},
      {"a red sun and three bright lamps", 3, {1, 0.2f, 0.2f, 1}, 3, 5},
      {"more lamps than are used", 1, {1, 1, 1, 1}, 6, 4},
  };
  for (const Case& c : cases) {
    SceneLighting lighting;
    if (c.sunIntensity > 0) {
      Light& sun = GameObject::Create("Sun").AddComponent<Light>();
      sun.intensity = c.sunIntensity;
      sun.color = c.sun;
      lighting.Add(sun);
    }
    for (int i = 0; i < c.points; ++i) {
      Light& lamp = GameObject::Create("Lamp").AddComponent<Light>();
      lamp.kind = LightKind::Point;
      lamp.intensity = c.pointIntensity;
      lighting.Add(lamp);
    }
    lighting.Expose();
    // A white surface facing every light at once, at each light's nearest, on its rim.
    Vec3 lit = (lighting.skyAmbient + lighting.sunColor + lighting.rimColor) * lighting.exposure;
    for (int i = 0; i < lighting.pointCount; ++i) lit += lighting.pointColor[static_cast<std::size_t>(i)] * lighting.exposure;
    const Vec3 shown = SceneLighting::ToneMap(lit);
    for (int k = 0; k < 3; ++k) EXPECT_LT(shown[k] * 255, 254.5f) << c.what << " channel " << k;
    // Bright but not dimmed to grey: the lit white still reads as white.
    EXPECT_GT(std::max({shown.x, shown.y, shown.z}), 0.9f) << c.what;
  }
  // Below the knee the palette's colours come through as they are; above it the curve
  // keeps climbing through the range the exposure keeps a white in.
  for (float v : {0.0f, 0.2f, 0.45f, 0.6f}) EXPECT_FLOAT_EQ(SceneLighting::ToneMap(v), v);
  float previous = SceneLighting::ToneMap(0.6f);
  for (float v = 0.7f; v < SceneLighting::kWhiteBudget * 2; v *= 1.2f) {
    EXPECT_GT(SceneLighting::ToneMap(v), previous) << v;
    previous = SceneLighting::ToneMap(v);
  }
}

}  // namespace
}  // namespace gl
