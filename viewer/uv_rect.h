#pragma once
// Where a picture lies in the viewer's atlas texture: the texture coordinates at its bottom
// left and top right corners as it appears on screen.
#include "platform/math.h"

namespace gl {

struct UvRect {
  Vec2 bottomLeft{0, 0};
  Vec2 topRight{0, 0};
  Vec2 At(Vec2 fraction) const { return bottomLeft + (topRight - bottomLeft) * fraction; }
};

}  // namespace gl
