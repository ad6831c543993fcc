#pragma once
// A wall across the track that bursts when the hero runs into it.
#include <vector>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/rigidbody.h"

namespace gl {

class WallBreaker final : public Component {
 public:
  Ref<GameObject> boomber;              // the first burst
  Ref<GameObject> boomber2;             // the second, a moment later
  std::vector<Ref<Rigidbody>> blocks;   // the wall's pieces, let go at the burst

  void OnTriggerEnter(Collider& other) override;
  void DelayBoom();
  void RemoveSelf();

  void Fields(FieldVisitor& v) override;
  void Operations(OperationVisitor& v) override;
};

}  // namespace gl
