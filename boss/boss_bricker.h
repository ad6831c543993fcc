#pragma once
// The brick crusher of the boss stage: it follows the flying boss down the track and blows
// away the track bricks it meets.
#include "platform/component.h"
#include "platform/game_object.h"

namespace gl {

class BossBricker final : public Component {
 public:
  // Set when the scene starts.
  static BossBricker* inst;

  Ref<Transform> t;  // the boss body the crusher follows

  void Start() override;
  void OnDestroy() override;
  void OnTriggerEnter(Collider& other) override;

  void Starter();

  void Fields(FieldVisitor& v) override;
  void Operations(OperationVisitor& v) override;

 private:
  Routine Mover();
};

}  // namespace gl
