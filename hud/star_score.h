#pragma once
// The star of the result screen: filled in proportion to the hero's power times the
// stage's multiplier, full from a product of about 300.
#include "platform/component.h"
#include "platform/ui.h"

namespace gl {

class StarScore final : public Component {
 public:
  Ref<Image> star;  // the gauge, by its fill amount

  void Start() override;
  float target() const { return fill; }

  void Fields(FieldVisitor& v) override;

 private:
  float score = 0;  // power times multiplier when the gauge started
  float fill = 0;   // the fill the gauge runs to
};

}  // namespace gl
