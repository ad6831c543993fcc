#pragma once
// A screen's card that waits for what happens behind it to be seen, then fades and rises in:
// the failure card lets the hero's fall play first, the result card the boss's landing. The
// screen itself is up when the game puts it up (its canvas or object switches on at once,
// its controls work at once); only how its contents look is held back.
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/ui.h"

namespace gl {

class CardEntrance final : public Component {
 public:
  Ref<CanvasGroup> group;   // fades the card's contents
  float delay = 1.0f;       // seconds from the screen going up to the card coming in
  float seconds = 0.35f;    // the entrance's length
  float drop = 60;          // canvas pixels the card rises through as it comes in
  float alpha = 1;          // the group's alpha once in

  // The group's alpha and the card's offset below its place `age` seconds after the
  // screen went up.
  float AlphaAt(float age) const;
  float OffsetAt(float age) const;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  void Fields(FieldVisitor& v) override;

 private:
  bool Up() const;
  void Apply();

  Vec3 rest_{0, 0, 0};
  float age_ = 0;
  bool wasUp_ = false;
};

}  // namespace gl
