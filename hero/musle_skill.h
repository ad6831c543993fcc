#pragma once
// The Musle's skill: the charge gives way to the blast after 1.8 s.
#include "platform/component.h"
#include "platform/game_object.h"

namespace gl {

class MusleSkill final : public Component {
 public:
  Ref<GameObject> charger;
  Ref<GameObject> effect;

  void Start() override;
  void Fields(FieldVisitor& v) override;
  void Operations(OperationVisitor& v) override;

 private:
  Routine Skill();
};

}  // namespace gl
