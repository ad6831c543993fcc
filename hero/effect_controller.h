#pragma once
// The power burst: sixty blasts around the effect, each one spending a point of the hero's
// power and slowing the game a little, with a small shake of the view for each. It neither
// refreshes the hero's status nor gives the time scale back.
#include "platform/component.h"
#include "platform/game_object.h"

namespace gl {

class PlayerController;

class EffectController final : public Component {
 public:
  // Taken at start.
  static PlayerController* player;
  Ref<GameObject> effect;  // the blast template

  void Start() override;
  void ShakeCamera();

  void Fields(FieldVisitor& v) override;
  void Operations(OperationVisitor& v) override;

 private:
  Routine Burst();

  Vec3 cameraPos{0, 0, 0};  // where the view stood when the burst began
};

}  // namespace gl
