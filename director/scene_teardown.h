#pragma once
// Put on a root of a stage scene: when the scene is unloaded, every one of its objects is
// switched off before the hierarchy is taken apart. Unloading detaches each object from its
// parent, and a child of a switched-off object (a template's burst, the fever section's end
// volume) would otherwise come alive for a moment on its way out and be left registered
// with the frame and physics loops after it is gone.
#include "platform/component.h"

namespace gl {

class SceneTeardown final : public Component {
 public:
  void OnDestroy() override;
};

}  // namespace gl
