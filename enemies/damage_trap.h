#pragma once
// A spiked block: it ends an unarmed run and costs three power, unless the hero has reached
// fever in this run, which smashes it.
#include "platform/component.h"
#include "stage/run_hazard.h"

namespace gl {

class DamageTrap final : public RunHazard {
 public:
  Kind hazardKind() const override { return Kind::DamageTrap; }

  void OnTriggerEnter(Collider& other) override;
};

}  // namespace gl
