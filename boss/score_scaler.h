#pragma once
// A multiplier block of the score track: the first time the flying boss touches it, the
// stage's score multiplier becomes this block's `point`. The last block touched before the
// clear screen wins.
#include "platform/component.h"
#include "platform/game_object.h"

namespace gl {

class ScoreScaler final : public Component {
 public:
  float point = 1;         // the multiplier this block stands for
  Ref<GameObject> text;    // its label

  void OnTriggerEnter(Collider& other) override;

  bool counted() const { return counted_; }

  void Fields(FieldVisitor& v) override;

 private:
  // Several boss bodies may enter in one physics step; the block counts for the first.
  bool counted_ = false;
};

}  // namespace gl
