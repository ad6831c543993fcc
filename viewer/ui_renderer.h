#pragma once
// Draws the UI canvases over the scene: canvases in sort order (ties in scene order), each
// hierarchy in child order, images as their sprite's stand-in shape with colour and fill
// amount, texts in the bundled font, all faded by the canvas groups above them. The
// 1080 x 1920 reference canvas is scaled to fit the window, as pointer input maps it.
#include <vector>

#include "platform/math.h"
#include "viewer/uv_rect.h"

namespace gl {

class Atlas;
class GameObject;
class Image;
class SpriteBatch;
class Text;

class UiRenderer {
 public:
  UiRenderer();
  void Draw(Vec2 screen, SpriteBatch& batch, const Atlas& atlas);

  // An image's rect drawn at `centre` with half extents `half` (screen pixels): whole, or
  // the filled part of it.
  static void DrawImageShape(SpriteBatch& batch, const Atlas& atlas, const Image& image, Vec2 centre, Vec2 half,
                             Color color);
  // A box drawn in nine parts, so its corners stay round when stretched.
  static void DrawSliced(SpriteBatch& batch, Vec2 min, Vec2 max, const UvRect& uv, Color color);

 private:
  void DrawNode(const GameObject& object, float alpha, SpriteBatch& batch, const Atlas& atlas);
  void DrawText(const Text& text, float alpha, SpriteBatch& batch, const Atlas& atlas);

  std::vector<const GameObject*> canvases_;
};

}  // namespace gl
