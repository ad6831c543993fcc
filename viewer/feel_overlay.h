#pragma once
// What the presentation draws over the whole screen, over the world and under the UI: the
// flash of a hit and a large caption that pops in the middle and shrinks away.
#include "platform/math.h"
#include "viewer/scene_feel.h"

namespace gl {

class Atlas;
class SpriteBatch;

struct FeelOverlay {
  static void DrawFlash(Color flash, Vec2 screen, SpriteBatch& batch, const Atlas& atlas);
  static void DrawCaption(const SceneFeel& feel, Vec2 screen, SpriteBatch& batch, const Atlas& atlas);
  // The caption's size against the screen's width at `progress`, 0 when it shows nothing:
  // it pops in larger than its rest, settles, and shrinks away at the end.
  static float CaptionScale(float progress);
};

}  // namespace gl
