#pragma once
// The pointer of a boss's timing bar: it tells its bar which zone it touched last.
#include "platform/component.h"
#include "platform/game_object.h"

namespace gl {

class BossAttackSystem;

class BossPointer final : public Component {
 public:
  Ref<BossAttackSystem> bossAttackSystem;

  void OnTriggerEnter(Collider& other) override;

  void Fields(FieldVisitor& v) override;
};

}  // namespace gl
