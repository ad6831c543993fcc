#pragma once
// Marks the container of the runner enemies for the director.
#include "platform/component.h"

namespace gl {

class EnemySetup final : public Component {
 public:
  void Awake() override;
  void Start() override;

 private:
  void Register();
};

}  // namespace gl
