#pragma once
// A copy of every value a record's Fields description reaches (list sizes included), so a
// failed fill can put the record back exactly as it was. References are left alone.
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/fields.h"

namespace gl {

class FieldSnapshot {
 public:
  explicit FieldSnapshot(StructAccess& record);
  void Restore(StructAccess& record) const;

  // A list's size is kept as the first value of the list.
  struct ListSize {
    std::size_t size;
  };
  using Value = std::variant<bool, int32_t, float, std::string, Vec2, Vec3, Quat, Color, ListSize>;

 private:
  std::vector<Value> values_;
};

}  // namespace gl
