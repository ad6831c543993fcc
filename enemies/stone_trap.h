#pragma once
// A stone held over the track: the hero's body lets it fall; in fever mode the hero smashes
// the trap instead.
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/rigidbody.h"

namespace gl {

class StoneTrap final : public Component {
 public:
  Ref<Rigidbody> stone;     // kinematic until it drops
  Ref<GameObject> target;   // the marker shown as it drops

  void OnTriggerEnter(Collider& other) override;
  void Fields(FieldVisitor& v) override;
};

}  // namespace gl
