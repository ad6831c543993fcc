#pragma once
// UI data: canvases, canvas groups, images, texts and buttons. Positions of UI objects are
// their transforms' positions in canvas pixels (a 1080 x 1920 reference canvas).
#include <string>
#include <vector>

#include "platform/callback.h"
#include "platform/component.h"
#include "platform/math.h"

namespace gl {

class Canvas final : public Component {
 public:
  int sortOrder = 0;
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
  struct Binding {
    Ref<Component> target;
    std::string operation;
    void Fields(FieldVisitor& v) {
      Field(v, "target", target);
      Field(v, "operation", operation);
    }
  };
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
