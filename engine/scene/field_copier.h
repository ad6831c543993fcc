#pragma once
// Copies a component's fields into another component of the same type through its Fields
// description: the original's values are recorded in order, then played into the copy,
// with references remapped to the copied hierarchy.
#include <cstddef>
#include <string>
#include <variant>
#include <vector>

#include "engine/scene/object_remap.h"
#include "platform/math.h"

namespace gl {

class Component;

class FieldCopier {
 public:
  // One recorded value: a field's value, a reference's target, or a list's length.
  struct ListSize {
    std::size_t n;
  };
  using Value = std::variant<bool, int32_t, float, std::string, Vec2, Vec3, Quat, Color, Object*, ListSize>;

  FieldCopier() { values_.reserve(64); }
  void Copy(Component& from, Component& to, const ObjectRemap& remap);

 private:
  std::vector<Value> values_;
};

}  // namespace gl
