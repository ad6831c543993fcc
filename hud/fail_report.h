#pragma once
// The failure card's report: how far the run got (a bar from the start to the boss arena)
// and what beat the hero, worked out from what stands where the hero was hit. It reads the
// game when the card goes up and changes nothing in it.
#include <string_view>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/ui.h"

namespace gl {

class FailReport final : public Component {
 public:
  Ref<Image> progressFill;  // the run's bar on the card
  Ref<Text> progressText;   // "62% of the way to the boss"
  Ref<Text> causeText;      // what beat the hero

  enum class Cause { Unknown, RedEnemy, MiddleBoss, Trap, OutOfPower };
  // What was nearest the hero when the run ended, in metres; negative: nothing of that kind.
  struct Scene {
    bool armed = false;
    float power = 0;
    float enemy = -1;       // an enemy whose contact was decided
    float middleBoss = -1;  // a middle boss's encounter
    float trap = -1;        // a damage trap
  };
  // The likeliest cause: an armed hero only fails by running out of power; an unarmed one
  // by the nearest thing within reach that ends a run on contact.
  static Cause CauseOf(const Scene& s);
  static std::string_view CauseText(Cause cause);

  void OnEnable() override;

  void Fields(FieldVisitor& v) override;
};

}  // namespace gl
