/*
 * Checks how the camera turns screen points into world points and rays and back, and which camera
 * counts as the main one. Each test gets its own world with one tagged camera in it. The screen
 * size is static state outside that world, so the fixture puts it back when a test ends.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/world.h"
#include "platform/camera.h"
#include "platform/game_object.h"

namespace gl {
namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

struct CameraTest : ::testing::Test {
  // Declared first so that the world exists before the object and the camera are created in it,
  // and outlives their references.
  World world{WorldOptions{.quietLog = true}};
  GameObject& object = [] () -> GameObject& {
    GameObject& o = GameObject::Create("Main Camera");
    o.SetTag("MainCamera");
    return o;
  }();
  Camera& camera = object.AddComponent<Camera>();
  // Without this, a size set by one test would carry over into the next, which counts on the
  // headless one.
  ~CameraTest() override { Camera::SetScreenSize(Camera::kHeadlessScreen); }
};

TEST_F(CameraTest, ScreenEdgesFollowVerticalFieldOfViewAndAspect) {
  camera.fieldOfView = 60;
  object.transform().SetPosition({1, 2, 3});
  // Half the visible height at depth 10: 10 * tan(30) = 5.77. Across, the aspect of 0.5625 narrows
  // it to 3.25.
  const float half = 10 * std::tan(glm::radians(30.0f));
  const float aspect = 1080.0f / 1920.0f;
  // The unturned camera looks along +z, so the centre of the screen at depth 10 lands at z = 3 +
  // 10. Screen y grows upwards: 1920 is the top edge.
  ExpectNear(camera.ScreenToWorldPoint({540, 960, 10}), {1, 2, 13});
  ExpectNear(camera.ScreenToWorldPoint({540, 1920, 10}), {1, 2 + half, 13});
  ExpectNear(camera.ScreenToWorldPoint({0, 0, 10}), {1 - half * aspect, 2 - half, 13});
  ExpectNear(camera.ScreenToWorldPoint({1080, 960, 10}), {1 + half * aspect, 2, 13});
}

TEST_F(CameraTest, ConversionsFollowTheCameraPoseAndRoundTrip) {
  struct Case {
    Vec3 position;
    Vec3 lookAt;
    float fov;
    Vec2 screen;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 1}, 60, {1080, 1920}},
      {{0, 8, -12}, {0, 0, 6}, 50, {1080, 1920}},
      {{3, 1, 2}, {-4, 0, -9}, 75, {1920, 1080}},
  };
  for (const Case& c : cases) {
    Camera::SetScreenSize(c.screen);
    camera.fieldOfView = c.fov;
    object.transform().SetPosition(c.position);
    object.transform().LookAt(c.lookAt);
    // The looked-at point sits at the centre of the screen, at its distance.
    const Vec3 centre = camera.WorldToScreenPoint(c.lookAt);
    EXPECT_NEAR(centre.x, c.screen.x / 2, 1e-2f);
    EXPECT_NEAR(centre.y, c.screen.y / 2, 1e-2f);
    EXPECT_NEAR(centre.z, glm::length(c.lookAt - c.position), 1e-3f);
    // x and y are pixels and z is the depth in front of the camera, so these points test different
    // depths as well as places near the edges.
    for (const Vec3 p : {Vec3{10, 20, 10}, Vec3{c.screen.x - 1, 300, 4}, Vec3{700, c.screen.y, 25}}) {
      const Vec3 world = camera.ScreenToWorldPoint(p);
      ExpectNear(camera.WorldToScreenPoint(world), p, 2e-2f);
      // The screen ray through the point passes through it.
      const Ray ray = camera.ScreenPointToRay({p.x, p.y});
      EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
      // How far along the ray the point lies, by projection; this works because the direction has
      // length 1.
      const float along = glm::dot(world - ray.origin, ray.direction);
      ExpectNear(ray.GetPoint(along), world, 2e-3f);
      // Rays start on the near plane, not at the camera's own position.
      ExpectNear(ray.origin, camera.ScreenToWorldPoint({p.x, p.y, camera.nearClip}), 1e-4f);
    }
  }
}

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
  EXPECT_EQ(Camera::main(), &camera);

  GameObject& other = GameObject::Create("Other");
  Camera& untagged = other.AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), &camera);

  camera.SetEnabled(false);
  // The other camera is enabled but still untagged, so it does not step in.
  EXPECT_EQ(Camera::main(), nullptr);
  other.SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), &untagged);

  other.SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  camera.SetEnabled(true);
  EXPECT_EQ(Camera::main(), &camera);

  GameObject::Destroy(&object);
  world.RunFrames(1);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, MainIgnoresCamerasOfAnotherWorld) {
  // The inner world becomes the current one while it lives, and it has no camera of its own.
  World inner{WorldOptions{.quietLog = true}};
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, UnusableScreenSizeIsIgnored) {
  Camera::SetScreenSize({0, 0});
  EXPECT_EQ(Camera::screenSize(), Camera::kHeadlessScreen);
}

}  // namespace
}  // namespace gl
