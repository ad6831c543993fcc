#pragma once
// A warning light that pulses red and white for as long as it stands.
#include "platform/component.h"
#include "platform/light.h"

namespace gl {

class SirenManager final : public Component {
 public:
  void Start() override;
  void Operations(OperationVisitor& v) override;
  Light* light() const { return myLight.get(); }

 private:
  Routine Siren();

  Ref<Light> myLight;  // on its own object
};

}  // namespace gl
