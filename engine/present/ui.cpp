#include "platform/ui.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/log.h"

namespace gl {

namespace {
Canvas::SafeInsets g_insets;
// Each edge keeps at most this much of the screen for itself.
constexpr float kMostInset = 0.4f;

// The part of the screen the reference canvas may use: its lower left corner and size.
Vec2 SafeSize() {
  return Camera::screenSize() * Vec2{1.0f - g_insets.left - g_insets.right, 1.0f - g_insets.bottom - g_insets.top};
}
Vec2 SafeCorner() { return Camera::screenSize() * Vec2{g_insets.left, g_insets.bottom}; }

// The reference canvas fits the safe part and is centred on the axis with room to spare.
Vec2 CanvasOffset(float scale) { return SafeCorner() + (SafeSize() - Canvas::kReferenceSize * scale) * 0.5f; }

float Inset(float f) { return std::isfinite(f) ? std::clamp(f, 0.0f, kMostInset) : 0.0f; }
}  // namespace

void Canvas::SetSafeInsets(SafeInsets insets) {
  g_insets = {Inset(insets.left), Inset(insets.right), Inset(insets.bottom), Inset(insets.top)};
}

Canvas::SafeInsets Canvas::safeInsets() { return g_insets; }

float Canvas::scaleFactor() {
  const Vec2 safe = SafeSize();
  return std::min(safe.x / kReferenceSize.x, safe.y / kReferenceSize.y);
}

Vec2 Canvas::ScreenToCanvasPoint(Vec2 screenPoint) {
  const float s = scaleFactor();
  return (screenPoint - CanvasOffset(s)) / s;
}

Vec2 Canvas::CanvasToScreenPoint(Vec2 canvasPoint) {
  const float s = scaleFactor();
  return canvasPoint * s + CanvasOffset(s);
}

float Canvas::EdgeShift(const Transform& t) {
  for (const Transform* at = &t; at; at = at->parent()) {
    const ScreenEdge* edge = at->gameObject().GetComponent<ScreenEdge>();
    if (!edge || !edge->enabled()) continue;
    return edge->top ? EdgeRoom() : -EdgeRoom();
  }
  return 0;
}

float Canvas::EdgeRoom() { return std::max(0.0f, SafeSize().y / scaleFactor() - kReferenceSize.y) * 0.5f; }

void Canvas::Fields(FieldVisitor& v) { Field(v, "sortOrder", sortOrder); }

void ScreenEdge::Fields(FieldVisitor& v) { Field(v, "top", top); }

void CanvasGroup::Fields(FieldVisitor& v) {
  Field(v, "alpha", alpha);
  Field(v, "interactable", interactable);
}

bool Image::Contains(Vec2 canvasPoint) const {
  const Vec3 centre = transform().position();
  const Vec3 scale = transform().lossyScale();
  const Vec2 half{std::fabs(size.x * scale.x) * 0.5f, std::fabs(size.y * scale.y) * 0.5f};
  return std::fabs(canvasPoint.x - centre.x) <= half.x && std::fabs(canvasPoint.y - centre.y) <= half.y;
}

void Image::Fields(FieldVisitor& v) {
  Field(v, "color", color);
  Field(v, "fillAmount", fillAmount);
  Field(v, "fill", fill);
  Field(v, "sprite", sprite);
  Field(v, "size", size);
  Field(v, "stretch", stretch);
}

void Text::Fields(FieldVisitor& v) {
  Field(v, "text", text);
  Field(v, "color", color);
  Field(v, "fontSize", fontSize);
}

void Button::Fields(FieldVisitor& v) {
  Field(v, "interactable", interactable);
  Field(v, "onClick", onClick);
}

void Button::Click() {
  if (!interactable || !isActiveAndEnabled()) return;
  // A handler may add or remove handlers: those added now wait for the next click, and each
  // one runs from its own copy so that removing it mid-call is safe.
  const std::size_t bindings = onClick.size();
  for (std::size_t i = 0; i < bindings && i < onClick.size(); ++i) {
    const Binding b = onClick[i];
    Component* target = b.target.get();
    if (!target) continue;
    if (!target->CallOperation(b.operation))
      Log::Warning("button \"" + gameObject().name() + "\": " + std::string(target->typeName()) + " has no operation \"" +
                   b.operation + "\"");
  }
  const std::size_t handlers = listeners_.size();
  for (std::size_t i = 0; i < handlers && i < listeners_.size(); ++i) {
    const Callback handler = listeners_[i];
    if (handler) handler();
  }
}

}  // namespace gl
