/*
 * Files this spawner with the arena manager under its lane at start, then on request runs a
 * routine that switches the lane's blocks on one after another. Without a manager it files itself
 * nowhere.
 */
#include "boss/spawn_system.h"

#include "boss/boss_stage_manager.h"

namespace gl {

namespace {
// The track rises once the camera has swung over to the arena.
constexpr float kFirstDelay = 3;
constexpr float kBlockInterval = 0.05f;
}  // namespace

void SpawnSystem::Start() {
  BossStageManager* manager = BossStageManager::inst;
  if (!manager) return;
  const Transform* parent = transform().parent();
  const std::string_view lane = parent ? std::string_view(parent->gameObject().name()) : std::string_view();
  if (lane == "[Left]") {
    manager->leftSystem = this;
  } else if (lane == "[Right]") {
    manager->rightSystem = this;
  } else {
    manager->centerSystem = this;
  }
}

void SpawnSystem::SpawnBlock() { StartRoutine("Spawn", Spawn()); }

Routine SpawnSystem::Spawn() {
  co_await Wait(kFirstDelay);
  for (const Ref<GameObject>& block : blocks) {
    if (GameObject* b = block.get()) b->SetActive(true);
    // A missing block still costs its wait, so the tenth entry comes at about 3 + 9 * 0.05 = 3.45
    // s either way.
    co_await Wait(kBlockInterval);
  }
}

void SpawnSystem::Fields(FieldVisitor& v) { Field(v, "blocks", blocks); }

void SpawnSystem::Operations(OperationVisitor& v) {
  v.Operation("SpawnBlock", [this] { SpawnBlock(); });
  v.RoutineOp("Spawn", [this] { return Spawn(); });
}

}  // namespace gl
