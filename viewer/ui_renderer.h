#pragma once
// Draws the UI canvases over the scene: canvases in sort order (ties in scene order; a
// nested canvas is a layer of its own, hidden with any switched-off canvas above it), each
// hierarchy in child order, images as their sprite's picture (or a stand-in shape) with
// colour and fill amount, texts outlined in the bundled font, all faded by the canvas
// groups above them. The
// 1080 x 1920 reference canvas is scaled to fit the window, as pointer input maps it.
#include <span>
#include <vector>

#include "platform/math.h"
#include "viewer/uv_rect.h"
#include "viewer/world_labels.h"

namespace gl {

class Atlas;
class GameObject;
class Image;
class ImageLibrary;
class SpriteBatch;
class Text;

class UiRenderer {
 public:
  UiRenderer();
  void Draw(Vec2 screen, SpriteBatch& batch, const Atlas& atlas, ImageLibrary& images);

  // An image's rect drawn at `centre` with half extents `half` (screen pixels): whole, or
  // the filled part of it.
  static void DrawImageShape(SpriteBatch& batch, const Atlas& atlas, const Image& image, Vec2 centre, Vec2 half,
                             Color color);
  // The same over any part `uv` of a texture; `sliced` keeps a box's corners round.
  static void DrawImageRect(SpriteBatch& batch, const UvRect& uv, bool sliced, const Image& image, Vec2 centre,
                            Vec2 half, Color color);
  // What the UI keeps clear of world labels, in screen pixels: each shown button that plays a
  // video (the cross-promotion button), with its caption. Fills `out` and returns how many.
  static std::size_t Covers(Vec2 screen, const Atlas& atlas, std::span<WorldLabels::Rect> out);

  // A box drawn in nine parts, so its corners stay round when stretched.
  static void DrawSliced(SpriteBatch& batch, Vec2 min, Vec2 max, const UvRect& uv, Color color);

 private:
  void DrawNode(const GameObject& object, float alpha, SpriteBatch& batch, const Atlas& atlas);
  void DrawText(const Text& text, float alpha, SpriteBatch& batch, const Atlas& atlas);
  void DrawImage(const GameObject& object, const Image& image, Vec2 centre, Vec2 half, Color color, SpriteBatch& batch,
                 const Atlas& atlas);

  void DrawStretched(Color color, SpriteBatch& batch, const Atlas& atlas);

  ImageLibrary* images_ = nullptr;
  Vec2 screen_{0, 0};
  std::vector<const GameObject*> canvases_;
};

}  // namespace gl
