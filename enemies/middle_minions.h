#pragma once
// One minion of a middle boss's block: blown away as a ragdoll when the boss is beaten, then
// handed back to the minion pool, which brings the next minion of the layout.
#include <vector>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/rigidbody.h"
#include "stage/stage.h"

namespace gl {


class MiddleMinions final : public Component {
 public:
  // Taken at scene start.
  static StageLink mainSystem;  // the director's stage parts

  Ref<Transform> ex;                       // centre of the knock-back: the encounter's aim point
  Ref<Rigidbody> regRig;                   // the body pushed, and where the hit effect shows
  float force = 0;
  float radius = 0;
  float upward = 0;
  std::vector<Ref<Rigidbody>> regdollRig;  // the bones, in the director's rest-pose order

  void Start() override;

  void SlamEx();
  void boom();
  // Back to standing, for a copy the director has placed again.
  void ResetEnemy();

  void Fields(FieldVisitor& v) override;
  void Operations(OperationVisitor& v) override;
};

}  // namespace gl
