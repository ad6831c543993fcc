// Steady frames in the window make no heap allocation: pumping events, the world's frame,
// drawing the scene, the UI and the overlays, and presenting. The test needs a display; with
// none it runs itself again under xvfb-run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/light.h"
#include "platform/material.h"
#include "platform/mesh_renderer.h"
#include "platform/particle_effect.h"
#include "platform/text_mesh.h"
#include "platform/ui.h"
#include "support/alloc_counter.h"
#include "viewer/pointer_delivery.h"
#include "viewer/run_command.h"
#include "viewer/scene_shapes.h"
#include "viewer/viewer.h"

namespace gl {
namespace {

using test::Shape;

// Builds a scene with something of every kind the viewer draws.
void BuildScene(Material& solid, Material& glass) {
  GameObject& eye = GameObject::Create("Main Camera");
  eye.SetTag("MainCamera");
  eye.transform().SetPosition({0, 3, -8});
  eye.AddComponent<Camera>();
  GameObject::Create("Sun").AddComponent<Light>();
  GameObject& lamp = GameObject::Create("Lamp");
  lamp.AddComponent<Light>().kind = LightKind::Point;
  Shape("Cube", PrimitiveShape::Cube, solid, {-2, 0, 2});
  Shape("Capsule", PrimitiveShape::Capsule, solid, {2, 0, 2});
  Shape("Gate", PrimitiveShape::Quad, glass, {0, 1, 4});
  GameObject& burst = GameObject::Create("Burst");
  // Looping, so that the effect does not run out before the counted frames.
  burst.AddComponent<ParticleEffect>().loop = true;
  GameObject& label = Shape("Enemy", PrimitiveShape::Sphere, solid, {0, 0, 6});
  label.AddComponent<TextMesh>().text = "12";

  GameObject& canvas = GameObject::Create("Canvas");
  canvas.AddComponent<Canvas>();
  canvas.AddComponent<CanvasGroup>().alpha = 0.8f;
  // One image per fill mode, all at the same place; the two partial fills share a sprite and show
  // 0.6 of it.
  for (ImageFill fill : {ImageFill::None, ImageFill::Horizontal, ImageFill::Radial}) {
    GameObject& o = GameObject::Create("Image");
    o.transform().SetParent(&canvas.transform(), false);
    auto& image = o.AddComponent<Image>();
    image.fill = fill;
    image.fillAmount = 0.6f;
    image.sprite = fill == ImageFill::None ? "Button" : "Star";
    // The escapes are UTF-8 for an em dash and a multiplication sign, so text beyond ASCII is
    // drawn too. The literal is split before the 2 because a hex escape takes in every hex digit
    // that follows it.
    o.AddComponent<Text>().text = "Stage 7 \xE2\x80\x94 \xC3\x97" "2";
  }
}

TEST(ViewerFrames, SteadyFramesMakeNoHeapAllocation) {
  if (!Viewer::DisplayAvailable()) {
    const auto display = test::DisplayPrefix();
    if (!display) GTEST_SKIP() << "no DISPLAY and no xvfb-run (Debian package xvfb): the window cannot open here";
    const auto scratch = test::Scratch("frames");
    // The pid is written out because /proc/self would name whichever process resolves the path,
    // not this test. The filter limits the second run to this one test, which finds a display
    // there and goes on past this branch.
    const auto r = test::RunCommand(*display + "/proc/" + std::to_string(::getpid()) +
                                        "/exe --gtest_filter=ViewerFrames.SteadyFramesMakeNoHeapAllocation",
                                    scratch);
    // GoogleTest exits with a nonzero code when a test fails, so the inner run's verdict becomes
    // this one's.
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    return;
  }
  auto world = CreateWorld(WorldOptions{.quietLog = true});
  Material solid("Solid"), glass("Glass");
  solid.SetColor({0.8f, 0.2f, 0.2f, 1});
  glass.SetColor({0.2f, 1, 0.3f, 0.5f});
  BuildScene(solid, glass);

  ViewerOptions options;
  options.fontFiles = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
  options.onPointer = DeliverToInputQueue;
  std::string error;
  // Declared after the world and the materials, so the viewer is destroyed before them.
  std::unique_ptr<Viewer> viewer = Viewer::Open(std::move(options), error);
  ASSERT_TRUE(viewer) << error;
  SDL_Event f2{};
  f2.type = SDL_KEYDOWN;
  f2.key.keysym.sym = SDLK_F2;
  viewer->HandleEvent(f2);
  // One turn of the loop with a fixed step of 1/60 s, so game time advances alike on a fast or
  // slow machine. The recorded times are constants too, not measurements.
  auto frame = [&] {
    viewer->PumpEvents();
    world->Frame(1.0 / 60);
    viewer->Render();
    viewer->Present();
    viewer->RecordFrameTime(1.0 / 60, 0.005);
  };
  // Half a second of game time; allocations made on first use fall here, before counting starts.
  for (int i = 0; i < 30; ++i) frame();  // shaders, buffers and lists settle

  // Counting starts at construction, so the counter has to come after the warm-up. The 60 frames
  // below are one more second of game time, and a single allocation by this thread in them fails
  // the test.
  testing::AllocationCounter counter;
  for (int i = 0; i < 60; ++i) frame();
  EXPECT_EQ(counter.count(), 0u);
}

}  // namespace
}  // namespace gl
