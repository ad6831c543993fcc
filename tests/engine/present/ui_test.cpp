/*
 * Checks the UI's geometry and its click handling: screen points map to canvas points and back,
 * images know which points they cover, and handlers may change the handler list. The canvas has a
 * fixed reference size of 1080 by 1920, fitted to the screen set on Camera.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/ui.h"

namespace gl {
namespace {

struct UiTest : ::testing::Test {
  World world{WorldOptions{.quietLog = true}};
  // The screen size is static and would otherwise reach the tests that follow.
  ~UiTest() override { Camera::SetScreenSize(Camera::kHeadlessScreen); }
};

TEST_F(UiTest, ReferenceCanvasFitsAndCentresOnAnyScreen) {
  struct Case {
    Vec2 screen;
    Vec2 screenPoint;
    Vec2 canvasPoint;
  };
  // On the 1920 by 1080 window the scale is 1080 / 1920 = 0.5625, so the canvas is 607.5 wide. Its
  // left edge is at (1920 - 607.5) / 2 = 656.25, which is 960 - 303.75.
  const Case cases[] = {
      {{1080, 1920}, {100, 200}, {100, 200}},
      {{540, 960}, {270, 480}, {540, 960}},
      {{540, 960}, {0, 0}, {0, 0}},
      // A wide window: the canvas is scaled to the height and centred across.
      {{1920, 1080}, {960, 540}, {540, 960}},
      {{1920, 1080}, {960 - 303.75f, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    Camera::SetScreenSize(c.screen);
    const Vec2 p = Canvas::ScreenToCanvasPoint(c.screenPoint);
    EXPECT_NEAR(p.x, c.canvasPoint.x, 1e-2f) << c.screen.x << "x" << c.screen.y;
    EXPECT_NEAR(p.y, c.canvasPoint.y, 1e-2f) << c.screen.x << "x" << c.screen.y;
    const Vec2 back = Canvas::CanvasToScreenPoint(p);
    EXPECT_NEAR(back.x, c.screenPoint.x, 1e-2f);
    EXPECT_NEAR(back.y, c.screenPoint.y, 1e-2f);
  }
}

TEST_F(UiTest, ImageRectIsCentredAndScaled) {
  GameObject& o = GameObject::Create("Image");
  auto& image = o.AddComponent<Image>();
  image.size = {200, 100};
  o.transform().SetPosition({540, 300, 0});
  EXPECT_TRUE(image.Contains({540, 300}));
  // Half the size is 100 by 50, so this is the exact corner: edges count as inside.
  EXPECT_TRUE(image.Contains({640, 350}));
  EXPECT_FALSE(image.Contains({641, 300}));
  EXPECT_FALSE(image.Contains({540, 351}));
  // The half size becomes 200 by 25, so the right edge moves to 740 and the top to 325.
  o.transform().SetLocalScale({2, 0.5f, 1});
  EXPECT_TRUE(image.Contains({739, 300}));
  EXPECT_FALSE(image.Contains({540, 326}));
}

TEST_F(UiTest, ButtonHandlersMayChangeTheHandlersWhileClicked) {
  GameObject& o = GameObject::Create("Button");
  auto& button = o.AddComponent<Button>();
  int first = 0, later = 0;
  button.AddListener([&] {
    ++first;
    button.RemoveAllListeners();
    // Eight additions are enough to make a list grow while it is being walked, with the running
    // handler already removed from it.
    for (int i = 0; i < 8; ++i) button.AddListener([&] { ++later; });
  });
  button.Click();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(later, 0);  // added during the click: they wait for the next one
  button.Click();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(later, 8);
}

}  // namespace
}  // namespace gl
