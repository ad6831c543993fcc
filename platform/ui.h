#pragma once
// UI data: canvases, canvas groups, images, texts and buttons. Positions of UI objects are
// their transforms' positions in canvas pixels (a 1080 x 1920 reference canvas, origin at
// the bottom left); an image's rect is centred on its position. The reference canvas is
// scaled uniformly to fit the screen (inside its safe insets), so all of it stays visible
// on any window shape.
#include <string>
#include <vector>

#include "platform/callback.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/operation_call.h"

namespace gl {

class Canvas final : public Component {
 public:
  static constexpr Vec2 kReferenceSize{1080, 1920};
  int sortOrder = 0;  // higher canvases draw on top and take clicks first

  // What a notch, rounded corners or system bars cover at the screen's edges, as fractions
  // of the screen's width (left, right) and height (bottom, top): the reference canvas fits
  // in the rest, so nothing of the UI sits under them. None unless a screen says so.
  struct SafeInsets {
    float left = 0, right = 0, bottom = 0, top = 0;
  };
  static void SetSafeInsets(SafeInsets insets);
  static SafeInsets safeInsets();

  // Screen pixels per canvas pixel for the current screen size.
  static float scaleFactor();
  static Vec2 ScreenToCanvasPoint(Vec2 screenPoint);
  static Vec2 CanvasToScreenPoint(Vec2 canvasPoint);
  // How far up (in canvas pixels; down when negative) a UI object is drawn and takes presses
  // beyond its position: the room the screen has above or below the centred canvas when a
  // ScreenEdge on the object or on one of its parents pins it to that edge; 0 otherwise.
  static float EdgeShift(const Transform& t);
  // That room, above the canvas and again below it, in canvas pixels (0 on a screen of the
  // canvas's shape or wider).
  static float EdgeRoom();
  void Fields(FieldVisitor& v) override;
};

// Pins a part of the UI (and all under it) to the top or the bottom of the screen: on a
// screen taller than the canvas (9:19.5) the bar of coins, progress and gauges stays at the
// top edge, inside the safe insets, instead of floating with the centred canvas.
class ScreenEdge final : public Component {
 public:
  bool top = true;
  void Fields(FieldVisitor& v) override;
};

class CanvasGroup final : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  void Fields(FieldVisitor& v) override;
};

enum class ImageFill { None, Horizontal, Vertical, Radial };

class Image final : public Component {
 public:
  Color color{1, 1, 1, 1};
  float fillAmount = 1.0f;
  ImageFill fill = ImageFill::None;
  std::string sprite;  // a sprite name; the viewer draws it as a shape or a bundled texture
  Vec2 size{100, 100};
  // Drawn over the whole screen whatever its shape, beyond the reference canvas (the shade
  // behind a card, a backdrop): its size and position are left aside.
  bool stretch = false;
  // Whether a canvas point falls inside the image's rect (size times the object's scale).
  bool Contains(Vec2 canvasPoint) const;
  void Fields(FieldVisitor& v) override;
};

class Text final : public Component {
 public:
  std::string text;
  Color color{1, 1, 1, 1};
  float fontSize = 48;
  void Fields(FieldVisitor& v) override;
};

// A clickable control. Scene files bind clicks to an operation of a component by name.
class Button final : public Component {
 public:
  using Binding = OperationCall;
  bool interactable = true;
  std::vector<Binding> onClick;

  void AddListener(Callback handler) { listeners_.push_back(std::move(handler)); }
  void RemoveAllListeners() { listeners_.clear(); }
  // Runs the scene bindings, then the added listeners.
  void Click();
  void Fields(FieldVisitor& v) override;

 private:
  std::vector<Callback> listeners_;
};

}  // namespace gl
