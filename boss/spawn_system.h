#pragma once
// One lane of the boss stage's score track: its blocks stay hidden until the arena entry
// spawns them, one after another. Each spawner registers with the arena manager by the
// name of its parent object ("[Left]", "[Right]", anything else is the centre lane).
#include <vector>

#include "platform/component.h"
#include "platform/game_object.h"

namespace gl {

class SpawnSystem final : public Component {
 public:
  std::vector<Ref<GameObject>> blocks;  // in spawn order

  void Start() override;

  void SpawnBlock();

  void Fields(FieldVisitor& v) override;
  void Operations(OperationVisitor& v) override;

 private:
  Routine Spawn();
};

}  // namespace gl
