#pragma once
// One layout row: where one enemy, item or minion stands on the track. Written and captured
// rows hold six values: world position x, y, z, then three rotation values that placement
// applies as Euler degrees (captured from the x, y, z of the world rotation quaternion).
#include <vector>

#include "platform/fields.h"

namespace gl {

struct ObjectPositionData {
  std::vector<float> data;

  // Value i, or 0 for a row too short to hold it.
  float value(std::size_t i) const { return i < data.size() ? data[i] : 0.0f; }

  void Fields(FieldVisitor& v) { Field(v, "data", data); }
};

}  // namespace gl
