#include "hero/power_item.h"

#include "hero/player_controller.h"
#include "platform/collider.h"
#include "platform/game_object.h"
#include "pools/pool_manager.h"
#include "stage/stage.h"
#include "stage/stage_effects.h"

namespace gl {

StageLink PowerItem::mainSystem;
PlayerController* PowerItem::player = nullptr;

void PowerItem::Start() {
  mainSystem = Stage::Link();
  player = PlayerController::inst;
}

void PowerItem::Burst() {
  if (mainSystem) mainSystem.effects()->GreenFX(transform());
  StageEffects::Vibrate();
}

void PowerItem::OnTriggerEnter(Collider& other) {
  // An item already back in its pool ignores the other contacts of the same step, so it is
  // never queued twice.
  if (!gameObject().activeInHierarchy()) return;
  if (other.CompareTag("Fever")) {
    PoolManager::ReturnItems(gameObject());
    return;
  }
  const bool body = other.CompareTag("Body");
  if (body && player && (player->power < 10 || player->weaponChecker)) {
    Burst();
    player->power += 2.0f * static_cast<float>(power);
    player->PlayerStatus();
    PoolManager::ReturnItems(gameObject());
    return;
  }
  if (other.CompareTag("Weapon") || other.CompareTag("Out")) {
    PoolManager::ReturnItems(gameObject());
    return;
  }
  if (body) {
    // Before the weapon, power stops at 10 until a gate is taken.
    Burst();
    PoolManager::ReturnItems(gameObject());
  }
}

void PowerItem::Fields(FieldVisitor& v) { Field(v, "power", power); }

}  // namespace gl
