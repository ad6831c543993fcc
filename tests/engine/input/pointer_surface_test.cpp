// Pointer presses, drags and releases on 3D surfaces: the collider the main camera's ray
// meets first takes the press, and keeps the pointer while it is held.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_world.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "support/alloc_counter.h"

namespace gl {
namespace {

// Notes every pointer event its object hears, with the world point under the pointer at
// depth 10 in front of the main camera, as the steering surface reads it.
class SurfaceLog final : public Component {
 public:
  struct Entry {
    char kind;
    Vec2 position;
    Vec2 delta;
    int pointerId;
    Vec3 world;
  };
  std::vector<Entry> entries;
  bool deactivateOnDrag = false;
  bool colliderOffOnPress = false;
  std::string Kinds() const {
    std::string s;
    for (const Entry& e : entries) s += e.kind;
    return s;
  }
  void OnPointerDown(const PointerEvent& e) override {
    Note('D', e);
    if (colliderOffOnPress) gameObject().GetComponent<BoxCollider>()->SetEnabled(false);
  }
  void OnPointerDrag(const PointerEvent& e) override {
    Note('M', e);
    if (deactivateOnDrag) gameObject().SetActive(false);
  }
  void OnPointerUp(const PointerEvent& e) override { Note('U', e); }

 private:
  void Note(char kind, const PointerEvent& e) {
    const Vec2 p = Input::pointerPosition(e.pointerId);
    entries.push_back({kind, e.position, e.delta, e.pointerId, Camera::main()->ScreenToWorldPoint({p.x, p.y, 10})});
  }
};

class Clicks final : public Component {
 public:
  int count = 0;
  void Operations(OperationVisitor& v) override { v.Operation("OnClick", [this] { ++count; }); }
};

// Counts drags without keeping them, for the allocation check.
class DragCounter final : public Component {
 public:
  int drags = 0;
  void OnPointerDrag(const PointerEvent&) override { ++drags; }
};

// The world point at depth 10 under a screen point of the default camera (at the origin,
// looking along +z, 60 degrees high, 1080 x 1920 pixels), worked out by hand.
Vec3 AtDepth10(Vec2 screen) {
  const float half = 10 * std::tan(glm::radians(30.0f));
  return {(2 * screen.x / 1080 - 1) * half * 1080 / 1920, (2 * screen.y / 1920 - 1) * half, 10};
}

void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
  EXPECT_NEAR(a.z, b.z, 1e-3f);
}

struct PointerSurfaceTest : ::testing::Test {
  World world{WorldOptions{.quietLog = true}};
  InputSystem& input = InstallInput(world);
  PhysicsWorld& physics = InstallPhysics(world);
  GameObject& eye = [] () -> GameObject& {
    GameObject& o = GameObject::Create("Main Camera");
    o.SetTag("MainCamera");
    o.AddComponent<Camera>();
    return o;
  }();

  // A thin trigger panel facing the camera, `size` wide and high, centred at `centre`.
  GameObject& Surface(const char* name, Vec3 centre, Vec2 size) {
    GameObject& o = GameObject::Create(name);
    o.transform().SetPosition(centre);
    auto& box = o.AddComponent<BoxCollider>();
    box.SetSize({size.x, size.y, 0.1f});
    box.SetTrigger(true);
    return o;
  }
  // Lets a physics step take in the colliders made so far.
  void Settle() { world.RunFrames(3); }
  void Frame() { world.RunFrames(1); }
};

TEST_F(PointerSurfaceTest, DragArrivesWithWorldPointsAtDepth10) {
  GameObject& surface = Surface("Slider", {0, 0, 10}, {20, 40});
  auto& log = surface.AddComponent<SurfaceLog>();
  Settle();
  const Vec2 path[] = {{540, 960}, {640, 960}, {700, 1100}, {300, 500}};
  PointerDriver::Press(path[0]);
  Frame();
  for (int i = 1; i < 4; ++i) {
    PointerDriver::MoveTo(path[i]);
    Frame();
  }
  Frame();  // held still: no drag
  PointerDriver::Release();
  Frame();
  ASSERT_EQ(log.Kinds(), "DMMMU");
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(log.entries[i].position, path[i]);
    ExpectNear(log.entries[i].world, AtDepth10(path[i]));
  }
  EXPECT_EQ(log.entries[2].delta, path[2] - path[1]);
  EXPECT_EQ(log.entries[4].position, path[3]);
  // One finger moving 1 world unit right at depth 10 is a steering step of 1 unit.
  EXPECT_NEAR(log.entries[1].world.x - log.entries[0].world.x, AtDepth10(path[1]).x, 1e-4f);
}

TEST_F(PointerSurfaceTest, MovesWithinAFrameMakeOneDragAtTheLastPoint) {
  auto& log = Surface("Slider", {0, 0, 10}, {20, 40}).AddComponent<SurfaceLog>();
  Settle();
  PointerDriver::Press({540, 960});
  PointerDriver::MoveTo({560, 960});
  PointerDriver::MoveTo({600, 990});
  Frame();
  PointerDriver::MoveTo({620, 990});
  PointerDriver::MoveTo({600, 990});  // back where the last drag left it
  Frame();
  ASSERT_EQ(log.Kinds(), "DM");
  EXPECT_EQ(log.entries[1].position, Vec2(600, 990));
  EXPECT_EQ(log.entries[1].delta, Vec2(60, 30));
}

TEST_F(PointerSurfaceTest, PressGoesToTheNearestOfOverlappingSurfaces) {
  struct Case {
    float nearZ, farZ;
  };
  for (const Case c : {Case{10, 15}, Case{15, 10}}) {
    World w{WorldOptions{.quietLog = true}};
    InstallInput(w);
    InstallPhysics(w);
    GameObject& camera = GameObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<Camera>();
    auto& nearLog = Surface("Near", {0, 0, c.nearZ}, {20, 40}).AddComponent<SurfaceLog>();
    GameObject& far = Surface("Far", {0, 0, c.farZ}, {20, 40});
    far.AddComponent<SurfaceLog>();
    w.RunFrames(3);
    PointerDriver::Press({540, 960});
    w.RunFrames(1);
    EXPECT_EQ(nearLog.Kinds(), c.nearZ < c.farZ ? "D" : "");
    EXPECT_EQ(far.GetComponent<SurfaceLog>()->Kinds(), c.nearZ < c.farZ ? "" : "D");
  }
}

// The start area switches its collider off when pressed; the steering surface behind it
// then takes the same press and every drag of that hold.
TEST_F(PointerSurfaceTest, SurfaceThatSwitchesItselfOffHandsThePressOnBehind) {
  struct Case {
    bool offOnPress;
    const char* front;
    const char* back;
  };
  for (const Case c : {Case{true, "D", "DMU"}, Case{false, "DMU", ""}}) {
    World w{WorldOptions{.quietLog = true}};
    InstallInput(w);
    InstallPhysics(w);
    GameObject& camera = GameObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<Camera>();
    auto& front = Surface("Start Area", {0, 0, 8}, {4, 4}).AddComponent<SurfaceLog>();
    front.colliderOffOnPress = c.offOnPress;
    auto& back = Surface("Slider", {0, 0, 10}, {20, 40}).AddComponent<SurfaceLog>();
    w.RunFrames(3);
    PointerDriver::Press({540, 960});
    w.RunFrames(1);
    PointerDriver::MoveTo({640, 960});
    w.RunFrames(1);
    PointerDriver::Release();
    w.RunFrames(1);
    EXPECT_EQ(front.Kinds(), c.front) << c.offOnPress;
    EXPECT_EQ(back.Kinds(), c.back) << c.offOnPress;
  }
}

TEST_F(PointerSurfaceTest, DragAndReleaseFollowThePressedSurface) {
  auto& left = Surface("Left", {-2, 0, 10}, {3, 3}).AddComponent<SurfaceLog>();
  auto& right = Surface("Right", {2, 0, 10}, {3, 3}).AddComponent<SurfaceLog>();
  Settle();
  const Vec2 onLeft = Vec2(Camera::main()->WorldToScreenPoint({-2, 0, 10}));
  const Vec2 onRight = Vec2(Camera::main()->WorldToScreenPoint({2, 0, 10}));
  PointerDriver::Press(onLeft);
  Frame();
  PointerDriver::MoveTo(onRight);
  Frame();
  PointerDriver::MoveTo({1000, 1800});  // over nothing
  Frame();
  PointerDriver::Release();
  Frame();
  EXPECT_EQ(left.Kinds(), "DMMU");
  EXPECT_EQ(right.Kinds(), "");

  // A press on empty space keeps its drags from the surfaces it passes over.
  PointerDriver::Press({1000, 1800});
  Frame();
  PointerDriver::MoveTo(onRight);
  Frame();
  PointerDriver::Release();
  Frame();
  EXPECT_EQ(right.Kinds(), "");
}

TEST_F(PointerSurfaceTest, SurfaceSwitchedOffMidDragHearsNoMore) {
  GameObject& surface = Surface("Slider", {0, 0, 10}, {20, 40});
  auto& log = surface.AddComponent<SurfaceLog>();
  log.deactivateOnDrag = true;
  Settle();
  PointerDriver::Press({540, 960});
  Frame();
  for (float x : {600.0f, 650.0f}) {
    PointerDriver::MoveTo({x, 960});
    Frame();
  }
  PointerDriver::Release();
  Frame();
  EXPECT_EQ(log.Kinds(), "DM");

  // Switched off, a surface takes no press either; on again, it does.
  PointerDriver::Press({540, 960});
  Frame();
  PointerDriver::Release();
  surface.SetActive(true);
  log.deactivateOnDrag = false;
  Settle();
  PointerDriver::Press({540, 960});
  Frame();
  EXPECT_EQ(log.Kinds(), "DMD");
}

TEST_F(PointerSurfaceTest, ColliderOfABodyPartSendsToTheBody) {
  GameObject& body = GameObject::Create("Boss");
  body.transform().SetPosition({0, 0, 10});
  body.AddComponent<Rigidbody>().SetIsKinematic(true);
  auto& bodyLog = body.AddComponent<SurfaceLog>();
  GameObject& part = GameObject::Create("Arm");
  part.transform().SetParent(&body.transform(), false);
  auto& partLog = part.AddComponent<SurfaceLog>();
  part.AddComponent<BoxCollider>().SetSize({4, 4, 1});
  Settle();
  PointerDriver::Press({540, 960});
  Frame();
  EXPECT_EQ(bodyLog.Kinds(), "D");
  EXPECT_EQ(partLog.Kinds(), "");
}

TEST_F(PointerSurfaceTest, ButtonClickDoesNotReachTheSurfaceBehind) {
  auto& log = Surface("Slider", {0, 0, 10}, {20, 40}).AddComponent<SurfaceLog>();
  GameObject& ui = GameObject::Create("Canvas");
  ui.AddComponent<Canvas>();
  auto& clicks = ui.AddComponent<Clicks>();
  GameObject& start = GameObject::Create("Start");
  start.transform().SetParent(&ui.transform(), false);
  start.transform().SetPosition({540, 960, 0});
  start.AddComponent<Image>().size = {400, 200};
  start.AddComponent<Button>().onClick.push_back({Ref<Component>(&clicks), "OnClick"});
  Settle();
  PointerDriver::Press({540, 960});
  Frame();
  PointerDriver::MoveTo({560, 970});
  Frame();
  PointerDriver::Release();
  Frame();
  EXPECT_EQ(clicks.count, 1);
  EXPECT_EQ(log.Kinds(), "");

  // Beside the button the surface takes the press.
  PointerDriver::Press({540, 400});
  Frame();
  EXPECT_EQ(log.Kinds(), "D");
}

TEST_F(PointerSurfaceTest, MultiTouchOffIgnoresASecondPointer) {
  auto& log = Surface("Slider", {0, 0, 10}, {20, 40}).AddComponent<SurfaceLog>();
  Settle();
  Application::SetMultiTouchEnabled(false);
  PointerDriver::Press({540, 960}, 0);
  PointerDriver::Press({300, 700}, 1);
  Frame();
  PointerDriver::MoveTo({600, 960}, 0);
  PointerDriver::MoveTo({200, 700}, 1);
  Frame();
  PointerDriver::Release(1);
  PointerDriver::Release(0);
  Frame();
  EXPECT_EQ(log.Kinds(), "DMU");
  for (const auto& e : log.entries) EXPECT_EQ(e.pointerId, 0);

  Application::SetMultiTouchEnabled(true);
  PointerDriver::Press({300, 700}, 1);
  Frame();
  ASSERT_EQ(log.Kinds(), "DMUD");
  EXPECT_EQ(log.entries[3].pointerId, 1);
  EXPECT_EQ(Input::pointerPosition(1), Vec2(300, 700));
}

TEST_F(PointerSurfaceTest, SteadyDraggingDoesNotAllocate) {
  auto& counter = Surface("Slider", {0, 0, 10}, {20, 40}).AddComponent<DragCounter>();
  Settle();
  PointerDriver::Press({540, 960});
  Frame();
  PointerDriver::MoveTo({541, 960});
  Frame();
  testing::AllocationCounter allocations;
  for (int i = 0; i < 120; ++i) {
    PointerDriver::MoveTo({540.0f + static_cast<float>(i % 40), 960});
    Frame();
  }
  EXPECT_EQ(allocations.count(), 0u);
  EXPECT_EQ(counter.drags, 121);
}

}  // namespace
}  // namespace gl
