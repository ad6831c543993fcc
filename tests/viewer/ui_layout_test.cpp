// Every generated scene's screens fit the phone: each UI image and text that can be shown
// (the screens that come later included) lies inside the screen at 9:16, 9:19.5 and 3:4,
// and no caption is wider than its button. The options panel is checked open, and closed
// beyond the canvas's edge (the UI draws nothing outside the canvas).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/game_components.h"
#include "engine/engine.h"
#include "engine/scene/scene_switcher.h"
#include "hud/option_manager.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "viewer/font.h"

namespace gl {
namespace {

// Canvas height each options panel is moved to for the open check; its x and z stay as loaded.
constexpr float kOpenPanelY = 500;
constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct Box {
  Vec2 min, max;
  // Half a pixel of slack absorbs float rounding: on a screen 1080 wide, a right edge at 1080.4
  // still passes and one at 1080.6 fails.
  bool Inside(Vec2 screen) const { return min.x >= -0.5f && min.y >= -0.5f && max.x <= screen.x + 0.5f && max.y <= screen.y + 0.5f; }
  // No slack here, and touching counts as outside: a box whose right edge is exactly 0 shows
  // nothing.
  bool Outside(Vec2 screen) const { return max.x <= 0 || max.y <= 0 || min.x >= screen.x || min.y >= screen.y; }
};

bool UnderCanvas(const GameObject& o) {
  // The walk starts at the object itself, so one that carries the Canvas also counts.
  for (const Transform* t = &o.transform(); t; t = t->parent())
    if (t->gameObject().GetComponent<Canvas>()) return true;
  return false;
}

std::string PathOf(const GameObject& o) {
  std::string path = o.name();
  for (const Transform* t = o.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
  return path;
}

// Screen boxes of a canvas rect centred on `centre` (canvas pixels) of size `size`.
Box OnScreen(Vec2 centre, Vec2 size) {
  // The two corners are converted separately and then sorted, so min stays below max even if the
  // conversion flips an axis.
  const Vec2 a = Canvas::CanvasToScreenPoint(centre - size * 0.5f), b = Canvas::CanvasToScreenPoint(centre + size * 0.5f);
  return {glm::min(a, b), glm::max(a, b)};
}

Vec2 ImageSize(const GameObject& o, const Image& image) {
  // The scale includes that of the parents. Its sign is dropped because a mirrored image would
  // otherwise get a negative size and an inside-out box.
  const Vec3 s = o.transform().lossyScale();
  return {std::fabs(image.size.x * s.x), std::fabs(image.size.y * s.y)};
}

class UiLayout : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The bitmap lives only as long as this function; the tests use the font for measuring alone.
    std::vector<unsigned char> bitmap(1024 * 1024);
    fontLoaded_ = font_.Load(kFontFile, bitmap.data(), 1024, 1024, 896);
  }
  static Font font_;
  static bool fontLoaded_;

  Vec2 TextSize(const Text& text) const {
    // A font size of 40 under a total vertical scale of 0.5 is measured at 20 canvas pixels.
    const float pixels = text.fontSize * std::fabs(text.transform().lossyScale().y);
    return font_.Measure(text.text, pixels);
  }
};

Font UiLayout::font_;
bool UiLayout::fontLoaded_ = false;

TEST_F(UiLayout, EveryScreenOfEverySceneFitsThePhone) {
  if (!fontLoaded_) GTEST_SKIP() << "no " << kFontFile << " (Debian package fonts-dejavu-core)";
  WorldOptions options;
  options.assetDir = GAUNTLANE_SOURCE_DIR "/assets";
  options.quietLog = true;
  auto world = CreateWorld(options);
  RegisterGameComponents();
  const Vec2 screens[] = {{1080, 1920}, {1080, 2340}, {1080, 1440}};
  for (const std::string& scene : SceneManager::BuildList()) {
    ASSERT_TRUE(SceneSwitcher::Of(*world).LoadFile(scene)) << scene;
    std::vector<GameObject*> panels;
    ForEachLoadedObject([&](GameObject& o) {
      if (const OptionManager* options = o.GetComponent<OptionManager>(); options && options->slider)
        panels.push_back(options->slider.get());
      return false;
    });
    for (const Vec2 screen : screens) {
      // Set before any box is computed: OnScreen takes no screen size, while Inside compares its
      // result with this one.
      Camera::SetScreenSize(screen);
      const std::string where = scene + " at " + std::to_string(static_cast<int>(screen.x)) + "x" +
                                std::to_string(static_cast<int>(screen.y));
      // Closed, the options panel's sheet is out of sight; open, it is checked with the rest.
      for (GameObject* panel : panels)
        for (const Transform* child : panel->transform().children())
          if (const Image* sheet = child->gameObject().GetComponent<Image>()) {
            const Vec3 p = child->position();
            const Vec2 size = ImageSize(child->gameObject(), *sheet);
            // Compared in canvas pixels with the reference size, without OnScreen. The extra
            // parentheses keep the comma inside the braces from splitting the macro's argument.
            EXPECT_TRUE((Box{Vec2(p.x, p.y) - size * 0.5f, Vec2(p.x, p.y) + size * 0.5f}.Outside(Canvas::kReferenceSize)))
                << where << ": the closed options panel shows " << PathOf(child->gameObject());
          }
      // Runs parallel to panels: entry i is the height panel i goes back to after this screen
      // size.
      std::vector<float> closedY;
      for (GameObject* panel : panels) {
        const Vec3 p = panel->transform().position();
        closedY.push_back(p.y);
        panel->transform().SetPosition({p.x, kOpenPanelY, p.z});
      }
      // Counts images and texts separately, so an object with both adds two. The count guards
      // against a scene passing because nothing was found to check.
      int checked = 0;
      ForEachLoadedObject([&](GameObject& o) {
        if (!UnderCanvas(o)) return false;
        const Vec3 p = o.transform().position();
        if (const Image* image = o.GetComponent<Image>()) {
          ++checked;
          EXPECT_TRUE(OnScreen({p.x, p.y}, ImageSize(o, *image)).Inside(screen)) << where << ": " << PathOf(o);
        }
        if (const Text* text = o.GetComponent<Text>(); text && !text->text.empty()) {
          ++checked;
          const Vec2 size = TextSize(*text);
          EXPECT_TRUE(OnScreen({p.x, p.y}, size).Inside(screen)) << where << ": \"" << text->text << "\" at " << PathOf(o);
          const Transform* parent = o.transform().parent();
          const GameObject* control = parent ? &parent->gameObject() : nullptr;
          // Only the direct parent is considered, and it needs both a Button and an Image. Any
          // other text is held to the screen's bounds alone. Caption and frame are both in canvas
          // pixels, so they compare directly.
          if (const Image* button = control && control->GetComponent<Button>() ? control->GetComponent<Image>() : nullptr) {
            const Vec2 frame = ImageSize(*control, *button);
            EXPECT_LE(size.x, frame.x) << where << ": \"" << text->text << "\" is wider than " << PathOf(*control);
            EXPECT_LE(size.y, frame.y) << where << ": \"" << text->text << "\" is higher than " << PathOf(*control);
          }
        }
        return false;
      });
      EXPECT_GT(checked, 3) << where;
      // Without this the panels would still be open at the next screen size, and its closed check
      // would fail.
      for (std::size_t i = 0; i < panels.size(); ++i) {
        const Vec3 p = panels[i]->transform().position();
        panels[i]->transform().SetPosition({p.x, closedY[i], p.z});
      }
    }
  }
}

}  // namespace
}  // namespace gl
