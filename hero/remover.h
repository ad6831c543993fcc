#pragma once
// A timed remover on an effect: some time after the effect is shown it is switched off, or,
// for a gun mark, handed back to the gun-mark pool. Pooled marks are shown many times, so
// the removal is scheduled each time the mark is shown.
#include "platform/component.h"

namespace gl {

class Remover final : public Component {
 public:
  bool gunner = false;  // true: back to the gun-mark pool; false: switched off
  float timer = 1;      // seconds after it is shown

  void OnEnable() override;
  void OnDisable() override;

  void RemoveThis();
  void ReturnThis();

  void Fields(FieldVisitor& v) override;
  void Operations(OperationVisitor& v) override;
};

}  // namespace gl
