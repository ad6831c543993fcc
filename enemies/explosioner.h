#pragma once
// An explosion volume that pushes what it meets: wall pieces, or minions.
#include "platform/component.h"

namespace gl {

class Explosioner final : public Component {
 public:
  bool type = false;  // false: pushes "Wall" pieces; true: pushes "Minion" bodies
  float force = 0;
  float radius = 0;
  float upward = 0;

  void OnTriggerEnter(Collider& other) override;
  void Fields(FieldVisitor& v) override;
};

}  // namespace gl
