#pragma once
// The fever-end trigger, inside the fever section: the hero running into it ends fever.
#include "platform/component.h"

namespace gl {

class MainSystem;

class FeverEnder final : public Component {
 public:
  // Taken at scene start.
  static MainSystem* mainSystem;

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace gl
