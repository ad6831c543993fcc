#pragma once
// The Lover's heart missiles: a quarter second after the effect starts the burst opens on
// the effect, with a small shake of the view. Effects placed for single shots wait for
// SingleAttack instead.
#include "platform/component.h"
#include "platform/game_object.h"

namespace gl {

class HeartMissleManager final : public Component {
 public:
  bool singleCheck = false;     // nothing at start; bursts only through SingleAttack
  Ref<GameObject> boomEffects;  // the burst

  void Start() override;
  // One burst without the shake; `t` is not used.
  void SingleAttack(Transform& t);
  void ShakeCamera();

  void Fields(FieldVisitor& v) override;
  void Operations(OperationVisitor& v) override;

 private:
  Routine Missle(bool shake);
};

}  // namespace gl
