#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/world.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/ui.h"

namespace gl {
namespace {

struct UiTest : ::testing::Test {
  World world{WorldOptions{.quietLog = true}};
  ~UiTest() override {
    Camera::SetScreenSize(Camera::kHeadlessScreen);
    Canvas::SetSafeInsets({});
  }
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

TEST_F(UiTest, ReferenceCanvasStaysInsideTheSafeInsets) {
  struct Case {
    Vec2 screen;
    Canvas::SafeInsets insets;
    Vec2 lo, hi;  // where the canvas's corners land on the screen
  };
  const Case cases[] = {
      // A tall phone (1170 x 2532) with a notch on top and a home bar below: still as wide as
      // the screen, centred between the bars.
      {{1170, 2532}, {0, 0, 102.0f / 2532, 141.0f / 2532}, {0, 102 + 104.5f}, {1170, 2532 - 141 - 104.5f}},
      // Insets so deep the canvas must shrink: it fits the safe height and centres across.
      {{1080, 1920}, {0, 0, 0.1f, 0.1f}, {108, 192}, {972, 1728}},
      // Rounded corners on the sides of a wide screen.
      {{1920, 1080}, {0.05f, 0.15f, 0, 0}, {96 + (1536 - 607.5f) / 2, 0}, {96 + (1536 + 607.5f) / 2, 1080}},
      // Nonsense insets are clamped: never more than 0.4 of the screen, never negative.
      {{1000, 1000}, {-1, -1, 0.9f, std::nanf("")}, {331.25f, 400}, {668.75f, 1000}},
  };
  for (const Case& c : cases) {
    Camera::SetScreenSize(c.screen);
    Canvas::SetSafeInsets(c.insets);
    const Vec2 lo = Canvas::CanvasToScreenPoint({0, 0});
    const Vec2 hi = Canvas::CanvasToScreenPoint(Canvas::kReferenceSize);
    EXPECT_NEAR(lo.x, c.lo.x, 0.05f) << c.screen.x << "x" << c.screen.y;
    EXPECT_NEAR(lo.y, c.lo.y, 0.05f) << c.screen.x << "x" << c.screen.y;
    EXPECT_NEAR(hi.x, c.hi.x, 0.05f) << c.screen.x << "x" << c.screen.y;
    EXPECT_NEAR(hi.y, c.hi.y, 0.05f) << c.screen.x << "x" << c.screen.y;
    // Taps map back through the same fit.
    const Vec2 p = Canvas::ScreenToCanvasPoint((lo + hi) * 0.5f);
    EXPECT_NEAR(p.x, 540, 0.05f);
    EXPECT_NEAR(p.y, 960, 0.05f);
  }
}

TEST_F(UiTest, APinnedPartOfTheUiMovesWithItsScreenEdge) {
  GameObject& bar = GameObject::Create("Top Bar");
  bar.AddComponent<ScreenEdge>();
  GameObject& coin = GameObject::Create("Coin");
  coin.transform().SetParent(&bar.transform(), false);
  GameObject& banner = GameObject::Create("Bottom Banner");
  banner.AddComponent<ScreenEdge>().top = false;
  GameObject& card = GameObject::Create("Card");  // pinned to nothing: stays centred
  struct Case {
    const char* what;
    Vec2 screen;
    Canvas::SafeInsets insets;
    float room;  // canvas pixels above the canvas (and below it)
  };
  const Case cases[] = {
      {"the canvas's own shape", {1080, 1920}, {}, 0},
      {"9:19.5", {1080, 2340}, {}, 210},
      {"a window wider than the canvas", {1920, 1080}, {}, 0},
      // A phone with a notch and a home bar: the room is what the safe part has to spare.
      {"a phone's safe part", {1170, 2532}, {0, 0, 141.0f / 2532, 102.0f / 2532}, ((2532 - 243) * 1080.0f / 1170 - 1920) / 2},
  };
  for (const Case& c : cases) {
    Camera::SetScreenSize(c.screen);
    Canvas::SetSafeInsets(c.insets);
    EXPECT_NEAR(Canvas::EdgeRoom(), c.room, 0.05f) << c.what;
    EXPECT_NEAR(Canvas::EdgeShift(coin.transform()), c.room, 0.05f) << c.what << ": under the top bar";
    EXPECT_NEAR(Canvas::EdgeShift(banner.transform()), -c.room, 0.05f) << c.what;
    EXPECT_EQ(Canvas::EdgeShift(card.transform()), 0) << c.what;
    // The top bar's top reaches the safe part's top edge, no farther.
    const float top = Canvas::CanvasToScreenPoint({0, Canvas::kReferenceSize.y + Canvas::EdgeShift(coin.transform())}).y;
    EXPECT_NEAR(top, c.screen.y * (1 - c.insets.top), 0.1f) << c.what;
  }
  bar.GetComponent<ScreenEdge>()->SetEnabled(false);
  EXPECT_EQ(Canvas::EdgeShift(coin.transform()), 0) << "a switched-off pin";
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
