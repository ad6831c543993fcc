#pragma once
// An operation of a component, named in a scene file, to call when something happens: a
// button's click, a touch on a trigger, a moment a sound is cued to. Scene files write it
// as {"target": <component>, "operation": "<name>"}.
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/object.h"

namespace gl {

struct OperationCall {
  Ref<Component> target;
  std::string operation;

  void Fields(FieldVisitor& v) {
    Field(v, "target", target);
    Field(v, "operation", operation);
  }
};

// Calls each in order; one whose target is gone is passed over.
inline void CallEach(const std::vector<OperationCall>& calls) {
  for (const OperationCall& c : calls)
    if (Component* target = c.target.get()) target->CallOperation(c.operation);
}

}  // namespace gl
