/*
 * Sends queued pointer presses, moves and releases through whole frames and checks the pointer
 * state and the button clicks that follow. The fixture sets up a world with input, a main camera
 * and a canvas whose Clicks component counts what the buttons trigger. PointerDriver only queues
 * an event, so a frame has to run before its effect can be checked. Screen size and multi-touch
 * are set through static calls, and a test that changes them puts them back before it ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace gl {
namespace {

// Notes every pointer event its object hears, with the world point under the pointer at
// depth 10 in front of the main camera, as the steering surface reads it.
class PointerLog final : public Component {
 public:
  struct Entry {
    char kind;
    long frame;
    Vec2 position;
    Vec2 delta;
    int pointerId;
    Vec3 world;
  };
  std::vector<Entry> entries;
  std::string Kinds() const {
    std::string s;
    for (const Entry& e : entries) s += e.kind;
    return s;
  }
  void OnPointerDown(const PointerEvent& e) override { Note('D', e); }
  void OnPointerDrag(const PointerEvent& e) override { Note('M', e); }
  void OnPointerUp(const PointerEvent& e) override { Note('U', e); }

 private:
  void Note(char kind, const PointerEvent& e) {
    const Vec2 p = Input::pointerPosition(e.pointerId);
    const Vec3 world = Camera::main()->ScreenToWorldPoint({p.x, p.y, 10});
    entries.push_back({kind, Time::frameCount(), e.position, e.delta, e.pointerId, world});
  }
};

// A target for button bindings.
class Clicks final : public Component {
 public:
  int count = 0;
  // The name offered here has to match the string in a button's binding, as AddButton writes it.
  void Operations(OperationVisitor& v) override { v.Operation("OnClick", [this] { ++count; }); }
};

// Members are built in the order declared: the world comes before the objects, and the canvas
// object before the components added to it.
struct PointerInputTest : ::testing::Test {
  World world{WorldOptions{.quietLog = true}};
  InputSystem& input = InstallInput(world);
  // A lambda called on the spot, because the tag and the camera have to be added before the
  // reference is bound.
  GameObject& eye = [] () -> GameObject& {
    GameObject& o = GameObject::Create("Main Camera");
    o.SetTag("MainCamera");
    o.AddComponent<Camera>();
    return o;
  }();
  GameObject& canvasObject = GameObject::Create("Canvas");
  Canvas& canvas = canvasObject.AddComponent<Canvas>();
  Clicks& clicks = canvasObject.AddComponent<Clicks>();

  // A button of 200 x 100 canvas pixels centred at `centre`, bound to Clicks::OnClick.
  Button& AddButton(Vec2 centre, GameObject* parent = nullptr) {
    GameObject& o = GameObject::Create("Button");
    o.transform().SetParent(&(parent ? *parent : canvasObject).transform(), false);
    o.transform().SetPosition({centre.x, centre.y, 0});
    // The image's size sets the area that takes presses: with its centre at (540, 300) the button
    // covers x from 440 to 640 and y from 250 to 350.
    o.AddComponent<Image>().size = {200, 100};
    Button& b = o.AddComponent<Button>();
    // The binding goes to the fixture's counter whatever the parent is, so a test with a second
    // canvas has to change the target itself.
    b.onClick.push_back({Ref<Component>(&clicks), "OnClick"});
    return b;
  }
  // Press and release get a frame each, so a click has been handled by the time this returns.
  void Tap(Vec2 p, int id = 0) {
    PointerDriver::Press(p, id);
    world.RunFrames(1);
    PointerDriver::Release(id);
    world.RunFrames(1);
  }
};

TEST_F(PointerInputTest, QueuedEventsArriveInTheNextFrameAndMoveThePointer) {
  PointerDriver::Press({100, 200});
  EXPECT_FALSE(Input::pointerHeld());
  EXPECT_EQ(Input::pointerPosition(), Vec2(0, 0));
  world.RunFrames(1);
  EXPECT_TRUE(Input::pointerHeld());
  EXPECT_EQ(Input::pointerPosition(), Vec2(100, 200));
  EXPECT_EQ(Input::pointerCount(), 1);
  // The move and the release arrive in the same frame. The pointer still takes the new position,
  // and keeps it after the release.
  PointerDriver::MoveTo({150, 260});
  PointerDriver::Release();
  world.RunFrames(1);
  EXPECT_FALSE(Input::pointerHeld());
  EXPECT_EQ(Input::pointerPosition(), Vec2(150, 260));
  EXPECT_EQ(Input::pointerCount(), 0);
}

TEST_F(PointerInputTest, ButtonClickRunsItsBindingAndListeners) {
  Button& button = AddButton({540, 300});
  int heard = 0;
  button.AddListener([&] { ++heard; });
  Tap({540, 300});
  EXPECT_EQ(clicks.count, 1);
  EXPECT_EQ(heard, 1);
  // The canvas scales with the screen: the same button on a half-size window.
  Camera::SetScreenSize({540, 960});
  // At half size the centre (540, 300) is drawn at (270, 150) and the button reaches 50 pixels
  // sideways and 25 up and down. The tap is 45 and 20 off the centre, just inside.
  Tap({270 + 45, 150 - 20});  // inside the 100 x 50 screen pixels it covers
  Camera::SetScreenSize(Camera::kHeadlessScreen);
  EXPECT_EQ(clicks.count, 2);
}

TEST_F(PointerInputTest, APinnedButtonTakesPressesWhereItIsDrawn) {
  // On a 9:19.5 screen the top bar is drawn 210 canvas pixels higher than its place on the
  // centred canvas (88 screen pixels at 450 x 975): it is pressed there, not at its place.
  GameObject& bar = GameObject::Create("Top Bar");
  bar.transform().SetParent(&canvasObject.transform(), false);
  bar.AddComponent<ScreenEdge>();
  AddButton({990, 1840}, &bar);
  // The canvas scales by 450 / 1080 here, so its height of 1920 takes 800 of the 975 pixels. Half
  // of the 175 left over is 87.5 pixels, which is 210 on the canvas.
  Camera::SetScreenSize({450, 975});
  const Vec2 place = Canvas::CanvasToScreenPoint({990, 1840});
  // This tap has to miss: the button is drawn 210 canvas pixels higher and reaches only 50 below
  // its centre.
  Tap(place);
  EXPECT_EQ(clicks.count, 0) << "pressed where the bar would stand on the centred canvas";
  Tap(Canvas::CanvasToScreenPoint({990, 1840 + 210}));
  Camera::SetScreenSize(Camera::kHeadlessScreen);
  EXPECT_EQ(clicks.count, 1);
}

TEST_F(PointerInputTest, ButtonNeedsPressAndReleaseOverItOnAShownCanvas) {
  Button& button = AddButton({540, 300});
  struct Case {
    const char* what;
    Vec2 press;
    Vec2 release;
    bool canvasOn;
    bool interactable;
    bool groupInteractable;
    int clicks;
  };
  // The button covers x from 440 to 640 and y from 250 to 350. "Slide within" runs nearly from
  // corner to corner, "slide off" ends 150 past the edge, and "press beside" starts 60 outside it.
  const Case cases[] = {
      {"tap", {540, 300}, {540, 300}, true, true, true, 1},
      {"slide within", {450, 260}, {630, 340}, true, true, true, 1},
      {"slide off", {540, 300}, {540, 500}, true, true, true, 0},
      {"press beside", {700, 300}, {540, 300}, true, true, true, 0},
      {"canvas off", {540, 300}, {540, 300}, false, true, true, 0},
      {"not interactable", {540, 300}, {540, 300}, true, false, true, 0},
      {"group not interactable", {540, 300}, {540, 300}, true, true, false, 0},
  };
  // The group sits on the canvas object, the button's parent, so its flag has to reach the button
  // from above.
  CanvasGroup& group = canvasObject.AddComponent<CanvasGroup>();
  for (const Case& c : cases) {
    // One button serves all the cases, so the count and all three flags are set anew each round.
    clicks.count = 0;
    canvas.SetEnabled(c.canvasOn);
    button.interactable = c.interactable;
    group.interactable = c.groupInteractable;
    PointerDriver::Press(c.press);
    world.RunFrames(1);
    PointerDriver::MoveTo(c.release);
    world.RunFrames(1);
    PointerDriver::Release();
    world.RunFrames(1);
    EXPECT_EQ(clicks.count, c.clicks) << c.what;
  }
}

TEST_F(PointerInputTest, TopCanvasTakesTheClick) {
  GameObject& overlay = GameObject::Create("Overlay");
  overlay.AddComponent<Canvas>().sortOrder = 5;
  Clicks& overlayClicks = overlay.AddComponent<Clicks>();
  Button& top = AddButton({540, 300}, &overlay);
  // AddButton bound this button to the fixture's counter. With a counter of its own, the test can
  // tell which of the two overlapping buttons took the click.
  top.onClick[0].target = Ref<Component>(&overlayClicks);
  AddButton({540, 300});
  Tap({540, 300});
  EXPECT_EQ(overlayClicks.count, 1);
  EXPECT_EQ(clicks.count, 0);
  // Once the overlay is inactive it no longer blocks the button beneath, and the same tap reaches
  // that one.
  overlay.SetActive(false);
  Tap({540, 300});
  EXPECT_EQ(clicks.count, 1);
}

TEST_F(PointerInputTest, MultiTouchOffIgnoresOtherPointers) {
  AddButton({540, 300});
  // With multi-touch off, pointer 1 is ignored even when no other pointer is down, while pointer 0
  // still clicks.
  Application::SetMultiTouchEnabled(false);
  Tap({540, 300}, 1);
  EXPECT_EQ(clicks.count, 0);
  EXPECT_EQ(Input::pointerCount(), 0);
  Tap({540, 300}, 0);
  EXPECT_EQ(clicks.count, 1);

  // This restores the setting as well as testing it: pointer 1 can now click by itself, without
  // pointer 0 being held.
  Application::SetMultiTouchEnabled(true);
  Tap({540, 300}, 1);
  EXPECT_EQ(clicks.count, 2);
}

}  // namespace
}  // namespace gl
