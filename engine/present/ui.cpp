#include "platform/ui.h"

#include <string>

#include "platform/game_object.h"
#include "platform/log.h"

namespace gl {

void Canvas::Fields(FieldVisitor& v) { Field(v, "sortOrder", sortOrder); }

void CanvasGroup::Fields(FieldVisitor& v) {
  Field(v, "alpha", alpha);
  Field(v, "interactable", interactable);
}

void Image::Fields(FieldVisitor& v) {
  Field(v, "color", color);
  Field(v, "fillAmount", fillAmount);
  Field(v, "fill", fill);
  Field(v, "sprite", sprite);
  Field(v, "size", size);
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
  for (const Binding& b : onClick) {
    Component* target = b.target.get();
    if (!target) continue;
    if (!target->CallOperation(b.operation))
      Log::Warning("button \"" + gameObject().name() + "\": " + std::string(target->typeName()) + " has no operation \"" +
                   b.operation + "\"");
  }
  for (const Callback& handler : listeners_)
    if (handler) handler();
}

}  // namespace gl
