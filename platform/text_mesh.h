#pragma once
// A text label placed in the 3D scene (the numbers over enemies), facing the camera.
#include <string>

#include "platform/component.h"
#include "platform/math.h"

namespace gl {

class TextMesh final : public Component {
 public:
  std::string text;
  Color color{1, 1, 1, 1};
  float characterSize = 1.0f;  // world units per line of text
  void Fields(FieldVisitor& v) override;
};

}  // namespace gl
