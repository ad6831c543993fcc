#pragma once
// What the ad SDK has on screen, drawn over the game: a full-screen interstitial or
// rewarded video with its close control, and the banner strip. A press on a shown ad is
// the ad's (the close control closes it, elsewhere is a click on the ad) and never reaches
// the game below, nor does the drag and release that follow it.
#include <array>

#include "platform/input.h"
#include "platform/math.h"

namespace gl {

class Atlas;
class SpriteBatch;
struct PointerAction;

class AdOverlay {
 public:
  // Canvas pixels of the 1080 x 1920 reference canvas.
  static constexpr Vec2 kCloseCentre{980, 1820};
  static constexpr float kCloseRadius = 60;
  static constexpr float kBannerHeight = 160;

  // True when the overlay takes the action.
  bool Consume(const PointerAction& action);
  void Draw(Vec2 screen, SpriteBatch& batch, const Atlas& atlas) const;

  static bool OnCloseControl(Vec2 canvasPoint);

 private:
  std::array<bool, Input::kMaxPointers> grabbed_{};
};

}  // namespace gl
