#include "viewer/ui_renderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/game_object.h"
#include "platform/ui.h"
#include "platform/video_player.h"
#include "viewer/atlas.h"
#include "viewer/image_library.h"
#include "viewer/sprite_batch.h"

namespace gl {

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kRadialSegments = 64;
// The dark rim around UI text: a share of its height, never thinner than a pixel and a half.
constexpr float kRimShare = 0.06f;
constexpr float kMinRimPixels = 1.5f;
constexpr float kRimAlpha = 0.85f;

// Whether every canvas above the object is switched on: a canvas switched off hides the
// canvases nested in it too.
bool CanvasesAboveEnabled(const GameObject& object) {
  for (const Transform* t = object.transform().parent(); t; t = t->parent())
    if (const Canvas* canvas = t->gameObject().GetComponent<Canvas>(); canvas && !canvas->enabled()) return false;
  return true;
}

// The fade of the canvas groups above the object (its own is applied when it is drawn).
float AlphaAbove(const GameObject& object) {
  float alpha = 1.0f;
  for (const Transform* t = object.transform().parent(); t; t = t->parent())
    if (const CanvasGroup* group = t->gameObject().GetComponent<CanvasGroup>(); group && group->enabled())
      alpha *= Clamp01(group->alpha);
  return alpha;
}

int SortOrderOf(const GameObject* object) { return object->GetComponent<Canvas>()->sortOrder; }

// The point of a rect's border in direction `angle` from its centre, as a fraction of the
// rect (0..1 on each axis).
Vec2 BorderFraction(float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  const float m = std::max(std::fabs(c), std::fabs(s));
  return {0.5f + 0.5f * c / m, 0.5f + 0.5f * s / m};
}

}  // namespace

UiRenderer::UiRenderer() { canvases_.reserve(64); }

std::size_t UiRenderer::Covers(Vec2 screen, const Atlas& atlas, std::span<WorldLabels::Rect> out) {
  std::size_t n = 0;
  const float scale = Canvas::scaleFactor();
  ForEachLoadedObject([&](GameObject& o) {
    if (n == out.size()) return true;
    if (!o.activeInHierarchy() || o.destroyRequested()) return false;
    const Image* image = o.GetComponent<Image>();
    const Button* button = o.GetComponent<Button>();
    if (!image || !image->enabled() || !button || !o.GetComponent<VideoPlayer>()) return false;
    if (!CanvasesAboveEnabled(o) || AlphaAbove(o) <= 0) return false;
    if (const CanvasGroup* group = o.GetComponent<CanvasGroup>(); group && group->enabled() && group->alpha <= 0)
      return false;
    const Vec3 position = o.transform().position();
    const Vec3 s = o.transform().lossyScale();
    const Vec2 centre = Canvas::CanvasToScreenPoint({position.x, position.y + Canvas::EdgeShift(o.transform())});
    const Vec2 half{std::fabs(image->size.x * s.x) * 0.5f * scale, std::fabs(image->size.y * s.y) * 0.5f * scale};
    WorldLabels::Rect r{centre - half, centre + half};
    // Its caption belongs to it.
    for (const Transform* child : o.transform().children()) {
      const Text* text = child->gameObject().GetComponent<Text>();
      if (!child->gameObject().activeSelf() || !text || !text->enabled() || text->text.empty() || !atlas.font().loaded())
        continue;
      const float pixels = text->fontSize * std::fabs(child->lossyScale().y) * scale;
      const Vec3 p = child->position();
      const Vec2 at = Canvas::CanvasToScreenPoint({p.x, p.y + Canvas::EdgeShift(*child)});
      const Vec2 size = atlas.font().Measure(text->text, pixels) * 0.5f;
      r.min = glm::min(r.min, at - size);
      r.max = glm::max(r.max, at + size);
    }
    r.min = glm::max(r.min, Vec2{0, 0});
    r.max = glm::min(r.max, screen);
    out[n++] = r;
    return false;
  });
  return n;
}

void UiRenderer::Draw(Vec2 screen, SpriteBatch& batch, const Atlas& atlas, ImageLibrary& images) {
  images_ = &images;
  screen_ = screen;
  canvases_.clear();
  ForEachLoadedObject([this](GameObject& o) {
    if (!o.activeInHierarchy() || o.destroyRequested()) return false;
    const Canvas* canvas = o.GetComponent<Canvas>();
    // A nested canvas is a layer of its own, drawn at its own sort order.
    if (canvas && canvas->enabled() && CanvasesAboveEnabled(o)) canvases_.push_back(&o);
    return false;
  });
  // Insertion sort: stable, in place, and the list is short.
  for (std::size_t i = 1; i < canvases_.size(); ++i)
    for (std::size_t j = i; j > 0 && SortOrderOf(canvases_[j - 1]) > SortOrderOf(canvases_[j]); --j)
      std::swap(canvases_[j - 1], canvases_[j]);

  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  batch.Begin(glm::ortho(0.0f, screen.x, 0.0f, screen.y), atlas.texture());
  // The UI shows the reference canvas and nothing beyond it: on screens of another shape,
  // what slides off the canvas's edge (a closed panel) stays out of sight in the margin. On a
  // taller screen the room above the canvas is the top bar's, pinned to the screen's top.
  const Vec2 lo = glm::floor(Canvas::CanvasToScreenPoint({0, 0}));
  const Vec2 hi = glm::ceil(Canvas::CanvasToScreenPoint(Canvas::kReferenceSize + Vec2(0, Canvas::EdgeRoom())));
  glEnable(GL_SCISSOR_TEST);
  glScissor(static_cast<GLint>(lo.x), static_cast<GLint>(lo.y), static_cast<GLsizei>(hi.x - lo.x),
            static_cast<GLsizei>(hi.y - lo.y));
  for (const GameObject* canvas : canvases_) DrawNode(*canvas, AlphaAbove(*canvas), batch, atlas);
  batch.Flush();
  glDisable(GL_SCISSOR_TEST);
}

void UiRenderer::DrawStretched(Color color, SpriteBatch& batch, const Atlas& atlas) {
  // Past the canvas's scissor, to every edge of the screen.
  batch.Flush();
  glDisable(GL_SCISSOR_TEST);
  batch.Rect({0, 0}, screen_, atlas.solid(), color);
  batch.Flush();
  glEnable(GL_SCISSOR_TEST);
}

void UiRenderer::DrawNode(const GameObject& object, float alpha, SpriteBatch& batch, const Atlas& atlas) {
  if (!object.activeInHierarchy() || object.destroyRequested()) return;
  if (const CanvasGroup* group = object.GetComponent<CanvasGroup>(); group && group->enabled())
    alpha *= Clamp01(group->alpha);
  // A group faded out hides everything under it.
  if (alpha <= 0.0f) return;
  if (const Image* image = object.GetComponent<Image>(); image && image->enabled()) {
    const float scale = Canvas::scaleFactor();
    const Vec3 position = object.transform().position();
    const Vec3 s = object.transform().lossyScale();
    const Vec2 centre = Canvas::CanvasToScreenPoint({position.x, position.y + Canvas::EdgeShift(object.transform())});
    const Vec2 half{std::fabs(image->size.x * s.x) * 0.5f * scale, std::fabs(image->size.y * s.y) * 0.5f * scale};
    Color c = image->color;
    c.a *= alpha;
    if (c.a > 0 && image->stretch) {
      DrawStretched(c, batch, atlas);
    } else if (c.a > 0) {
      DrawImage(object, *image, centre, half, c, batch, atlas);
    }
  }
  if (const Text* text = object.GetComponent<Text>(); text && text->enabled()) DrawText(*text, alpha, batch, atlas);
  for (const Transform* child : object.transform().children())
    if (!child->gameObject().GetComponent<Canvas>()) DrawNode(child->gameObject(), alpha, batch, atlas);
}

void UiRenderer::DrawImage(const GameObject& object, const Image& image, Vec2 centre, Vec2 half, Color color,
                           SpriteBatch& batch, const Atlas& atlas) {
  // A video player shows a still of its clip; other images their sprite's picture.
  const VideoPlayer* video = object.GetComponent<VideoPlayer>();
  const std::string& name = video && !video->clip.empty() ? video->clip : image.sprite;
  const GLuint picture = images_ ? images_->Texture(name) : 0;
  if (!picture) {
    DrawImageShape(batch, atlas, image, centre, half, color);
    return;
  }
  const Mat4 matrix = batch.matrix();
  batch.Begin(matrix, picture, SpriteBatch::TextureKind::Colour);
  // Rows of a PNG run from the top down.
  DrawImageRect(batch, UvRect{{0, 1}, {1, 0}}, false, image, centre, half, color);
  batch.Begin(matrix, atlas.texture());
}

void UiRenderer::DrawImageShape(SpriteBatch& batch, const Atlas& atlas, const Image& image, Vec2 centre, Vec2 half,
                                Color color) {
  const SpriteShape shape = Atlas::ShapeForSprite(image.sprite);
  DrawImageRect(batch, atlas.Shape(shape), shape == SpriteShape::Rounded, image, centre, half, color);
}

void UiRenderer::DrawImageRect(SpriteBatch& batch, const UvRect& uv, bool sliced, const Image& image, Vec2 centre,
                               Vec2 half, Color color) {
  const Vec2 min = centre - half, max = centre + half;
  const float fill = Clamp01(image.fillAmount);
  // Boxes keep round corners however they are stretched; other shapes stretch whole.
  auto rect = [&](Vec2 lo, Vec2 hi, const UvRect& part) {
    if (sliced)
      DrawSliced(batch, lo, hi, uv, color);
    else
      batch.Rect(lo, hi, part, color);
  };
  switch (image.fill) {
    case ImageFill::None:
      rect(min, max, uv);
      return;
    case ImageFill::Horizontal: {
      if (fill <= 0) return;
      const Vec2 cut{min.x + (max.x - min.x) * fill, max.y};
      rect(min, cut, UvRect{uv.bottomLeft, uv.At({fill, 1})});
      return;
    }
    case ImageFill::Vertical: {
      if (fill <= 0) return;
      const Vec2 cut{max.x, min.y + (max.y - min.y) * fill};
      rect(min, cut, UvRect{uv.bottomLeft, uv.At({1, fill})});
      return;
    }
    case ImageFill::Radial: {
      // Clockwise from the top, as a round gauge fills.
      if (fill <= 0) return;
      const int segments = std::max(1, static_cast<int>(std::ceil(kRadialSegments * fill)));
      const float start = kPi / 2, sweep = -2 * kPi * fill;
      const Vec2 size = max - min;
      auto vertex = [&](Vec2 f) {
        const Vec2 p = min + size * f;
        const Vec2 t = uv.At(f);
        return SpriteBatch::Vertex{p.x, p.y, 0, t.x, t.y, color.r, color.g, color.b, color.a};
      };
      const SpriteBatch::Vertex middle = vertex({0.5f, 0.5f});
      for (int i = 0; i < segments; ++i) {
        const float a0 = start + sweep * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = start + sweep * static_cast<float>(i + 1) / static_cast<float>(segments);
        batch.Triangle(middle, vertex(BorderFraction(a0)), vertex(BorderFraction(a1)));
      }
      return;
    }
  }
}

void UiRenderer::DrawSliced(SpriteBatch& batch, Vec2 min, Vec2 max, const UvRect& uv, Color color) {
  // The box mask's corners lie within its outer quarter; that quarter keeps its size on
  // screen while the middle stretches.
  constexpr float kBorder = 0.25f;
  const float b = std::min(max.x - min.x, max.y - min.y) * kBorder;
  const float xs[4] = {min.x, min.x + b, max.x - b, max.x};
  const float ys[4] = {min.y, min.y + b, max.y - b, max.y};
  const float fs[4] = {0, kBorder, 1 - kBorder, 1};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      batch.Rect({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, UvRect{uv.At({fs[i], fs[j]}), uv.At({fs[i + 1], fs[j + 1]})},
                 color);
}

void UiRenderer::DrawText(const Text& text, float alpha, SpriteBatch& batch, const Atlas& atlas) {
  if (text.text.empty() || !atlas.font().loaded()) return;
  const Vec3 position = text.transform().position();
  const float pixels = text.fontSize * std::fabs(text.transform().lossyScale().y) * Canvas::scaleFactor();
  Color c = text.color;
  c.a *= alpha;
  if (c.a <= 0 || pixels < 1) return;
  // Every UI text gets a dark rim: captions sit on bright stages and bright buttons alike.
  const Color rim{0.02f, 0.02f, 0.06f, c.a * kRimAlpha};
  const Vec2 at{position.x, position.y + Canvas::EdgeShift(text.transform())};
  atlas.font().DrawOutlined(batch, text.text, Canvas::CanvasToScreenPoint(at), pixels, c, rim,
                            std::max(kMinRimPixels, pixels * kRimShare));
}

}  // namespace gl
