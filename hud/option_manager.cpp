#include "hud/option_manager.h"

#include "platform/tween.h"

namespace gl {

OptionManager* OptionManager::inst = nullptr;

namespace {
constexpr float kHomeY = 750;
constexpr float kMovedY = 500;
constexpr float kSlideTime = 0.5f;
}  // namespace

void OptionManager::Start() { inst = this; }

void OptionManager::OnDestroy() {
  if (inst == this) inst = nullptr;
}

void OptionManager::Menu() {
  status = !status;
  GameObject* panel = slider.get();
  if (!panel) return;
  Tweens::MoveY(panel->transform(), status ? kMovedY : kHomeY, kSlideTime);
}

void OptionManager::Fields(FieldVisitor& v) {
  Field(v, "slider", slider);
  Field(v, "haptic", haptic);
}

void OptionManager::Operations(OperationVisitor& v) { v.Operation("Menu", [this] { Menu(); }); }

}  // namespace gl
