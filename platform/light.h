#pragma once
// A light for the viewer: directional (the sun), point or spot.
#include "platform/component.h"
#include "platform/math.h"

namespace gl {

enum class LightKind { Directional, Point, Spot };

class Light final : public Component {
 public:
  LightKind kind = LightKind::Directional;
  Color color{1, 1, 1, 1};
  float intensity = 1.0f;
  float range = 10.0f;

  void Fields(FieldVisitor& v) override;
};

}  // namespace gl
