// The mouse on the window reaches the game as pointer events: SDL events, as the window
// delivers them, go through the viewer's translation and routing into the input queue.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/services/ads_sim.h"
#include "platform/ads_sdk.h"
#include "platform/box_collider.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "viewer/event_router.h"
#include "viewer/pointer_delivery.h"

namespace gl {
namespace {

// A steering surface: notes what it hears.
class SurfaceLog final : public Component {
 public:
  struct Entry {
    char kind;
    Vec2 position;
    Vec2 delta;
    int pointerId;
  };
  std::vector<Entry> entries;
  std::string Kinds() const {
    std::string s;
    for (const Entry& e : entries) s += e.kind;
    return s;
  }
  void OnPointerDown(const PointerEvent& e) override { entries.push_back({'D', e.position, e.delta, e.pointerId}); }
  void OnPointerDrag(const PointerEvent& e) override { entries.push_back({'M', e.position, e.delta, e.pointerId}); }
  void OnPointerUp(const PointerEvent& e) override { entries.push_back({'U', e.position, e.delta, e.pointerId}); }
};

SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.which = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}
SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}
SDL_Event FocusLost() {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  return e;
}

// A window of 450 x 800 units on a screen of twice the density, a camera looking down +z
// at a wide surface 10 units ahead.
struct MouseInputTest : ::testing::Test {
  std::unique_ptr<World> world = CreateWorld(WorldOptions{.quietLog = true});
  GameObject& eye = [] () -> GameObject& {
    GameObject& o = GameObject::Create("Main Camera");
    o.SetTag("MainCamera");
    o.AddComponent<Camera>();
    return o;
  }();
  GameObject& surface = [] () -> GameObject& {
    GameObject& o = GameObject::Create("Surface");
    o.transform().SetPosition({0, 0, 10});
    o.AddComponent<BoxCollider>().SetSize({100, 100, 0.2f});
    return o;
  }();
  SurfaceLog& log = surface.AddComponent<SurfaceLog>();
  EventRouter router;

  MouseInputTest() {
    Camera::SetScreenSize({900, 1600});
    router.translator().SetGeometry({450, 800}, {900, 1600});
    router.SetSink(DeliverToInputQueue);
    world->RunFrames(1);
  }
  ~MouseInputTest() override { Camera::SetScreenSize(Camera::kHeadlessScreen); }

  // Routes the events, then runs the frame that delivers them.
  void Send(std::initializer_list<SDL_Event> events) {
    for (const SDL_Event& e : events) router.Route(e);
    router.Flush();
    world->RunFrames(1);
  }
};

TEST_F(MouseInputTest, DragOnTheWindowReachesTheSurfaceInScreenPixels) {
  Send({MouseButton(SDL_MOUSEBUTTONDOWN, 225, 400)});
  ASSERT_EQ(log.Kinds(), "D");
  // Window units to drawable pixels, flipped so that y goes up, at the unit's centre.
  EXPECT_EQ(log.entries[0].position, Vec2(451, 799));
  EXPECT_TRUE(Input::pointerHeld());

  Send({MouseMotion(260, 380), MouseMotion(300, 350)});
  Send({MouseMotion(300, 350)});  // no movement, no drag
  Send({MouseButton(SDL_MOUSEBUTTONUP, 320, 340)});
  ASSERT_EQ(log.Kinds(), "DMMU");
  EXPECT_EQ(log.entries[1].position, Vec2(601, 899));
  EXPECT_EQ(log.entries[1].delta, Vec2(150, 100));  // the frame's two moves as one drag
  EXPECT_EQ(log.entries[2].position, Vec2(641, 919));
  EXPECT_EQ(log.entries[3].position, Vec2(641, 919));
  EXPECT_FALSE(Input::pointerHeld());
  for (const auto& e : log.entries) EXPECT_EQ(e.pointerId, 0);
}

TEST_F(MouseInputTest, OnlyTheLeftButtonOfARealMouseCounts) {
  Send({MouseButton(SDL_MOUSEBUTTONDOWN, 225, 400, SDL_BUTTON_RIGHT), MouseButton(SDL_MOUSEBUTTONUP, 225, 400, SDL_BUTTON_RIGHT)});
  // Touch screens send made-up mouse events beside their finger events.
  Send({MouseButton(SDL_MOUSEBUTTONDOWN, 225, 400, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)});
  EXPECT_EQ(log.Kinds(), "");
  EXPECT_FALSE(Input::pointerHeld());
  // A release with nothing held is not a pointer event.
  PointerAction unused;
  EXPECT_FALSE(router.translator().Translate(MouseButton(SDL_MOUSEBUTTONUP, 1, 1), unused));
}

TEST_F(MouseInputTest, LosingFocusMidDragLiftsThePointer) {
  Send({MouseButton(SDL_MOUSEBUTTONDOWN, 225, 400), MouseMotion(240, 400)});
  Send({FocusLost()});
  EXPECT_EQ(log.Kinds(), "DMU");
  EXPECT_FALSE(Input::pointerHeld());
  Send({FocusLost()});
  EXPECT_EQ(log.Kinds(), "DMU");
}

TEST_F(MouseInputTest, EachFingerIsAPointerOfItsOwn) {
  Send({Finger(SDL_FINGERDOWN, 71, 0.5f, 0.5f), Finger(SDL_FINGERDOWN, 93, 0.25f, 0.75f)});
  EXPECT_EQ(Input::pointerCount(), 2);
  EXPECT_EQ(Input::pointerPosition(0), Vec2(450, 800));
  EXPECT_EQ(Input::pointerPosition(1), Vec2(225, 400));
  Send({Finger(SDL_FINGERUP, 71, 0.5f, 0.5f)});
  EXPECT_FALSE(Input::pointerHeld(0));
  EXPECT_TRUE(Input::pointerHeld(1));
  // The freed slot goes to the next finger.
  Send({Finger(SDL_FINGERDOWN, 55, 0.1f, 0.1f)});
  EXPECT_TRUE(Input::pointerHeld(0));
  EXPECT_EQ(Input::pointerPosition(0), Vec2(90, 1440));
  Send({Finger(SDL_FINGERUP, 93, 0.25f, 0.75f), Finger(SDL_FINGERUP, 55, 0.1f, 0.1f)});
  EXPECT_EQ(Input::pointerCount(), 0);
}

TEST_F(MouseInputTest, ClickOnAButtonGoesThroughTheQueue) {
  GameObject& canvas = GameObject::Create("Canvas");
  canvas.AddComponent<Canvas>();
  GameObject& o = GameObject::Create("Retry");
  o.transform().SetParent(&canvas.transform(), false);
  o.transform().SetPosition({540, 960, 0});
  o.AddComponent<Image>().size = {300, 120};
  int clicks = 0;
  o.AddComponent<Button>().AddListener([&] { ++clicks; });
  Send({MouseButton(SDL_MOUSEBUTTONDOWN, 225, 400)});
  Send({MouseButton(SDL_MOUSEBUTTONUP, 230, 405)});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(log.Kinds(), "");  // the button lies over the surface and takes the press
}

// A full-screen ad takes the presses meant for it; the close control ends it.
TEST_F(MouseInputTest, AShownAdTakesPressesAndItsCloseControlClosesIt) {
  AdsSim* sim = world->System<AdsSim>();
  ASSERT_NE(sim, nullptr);
  AdsSimSettings s;
  s.initSeconds = 0.1f;
  s.loadSeconds = 0.1f;
  s.interstitialSeconds = 0;  // until closed
  sim->Configure(s);
  AdsSdk::SetSdkKey(std::string(86, 'k'));
  AdsSdk::InitializeSdk();
  world->RunRealSeconds(0.2);
  AdsSdk::LoadInterstitial("unit");
  world->RunRealSeconds(0.2);
  ASSERT_TRUE(AdsSdk::IsInterstitialReady("unit"));

  // A drag that began before the ad went up still ends in the game.
  Send({MouseButton(SDL_MOUSEBUTTONDOWN, 225, 400)});
  AdsSdk::ShowInterstitial("unit");
  world->RunFrames(1);
  ASSERT_TRUE(AdsSdk::screen().fullScreen);
  Send({MouseMotion(230, 400), MouseButton(SDL_MOUSEBUTTONUP, 230, 400)});
  EXPECT_EQ(log.Kinds(), "DMU");

  // On the ad, away from the close control: the ad's, and it stays up.
  Send({MouseButton(SDL_MOUSEBUTTONDOWN, 225, 400), MouseMotion(240, 420), MouseButton(SDL_MOUSEBUTTONUP, 240, 420)});
  EXPECT_EQ(log.Kinds(), "DMU");
  EXPECT_TRUE(AdsSdk::screen().fullScreen);

  // The close control, where the overlay draws it.
  const Vec2 close = Canvas::CanvasToScreenPoint(AdOverlay::kCloseCentre);
  const int x = static_cast<int>(close.x / 2), y = static_cast<int>((1600 - close.y) / 2);
  Send({MouseButton(SDL_MOUSEBUTTONDOWN, x, y), MouseButton(SDL_MOUSEBUTTONUP, x, y)});
  world->RunFrames(1);
  EXPECT_FALSE(AdsSdk::screen().fullScreen);
  EXPECT_EQ(log.Kinds(), "DMU");

  // With the ad gone the game hears the mouse again.
  Send({MouseButton(SDL_MOUSEBUTTONDOWN, 225, 400)});
  EXPECT_EQ(log.Kinds(), "DMUD");
}

}  // namespace
}  // namespace gl
