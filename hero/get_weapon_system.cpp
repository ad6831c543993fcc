/*
 * Carries out the taking of a weapon gate within one trigger call. The Player tag starts it, while
 * checker and the disabled weaponBoxs keep it from happening twice. The gate's type is written to
 * the hero before WeaponON and CallHeroData run.
 */
#include "hero/get_weapon_system.h"

#include "hero/player_controller.h"
#include "hero/start_manager.h"
#include "hero/steering_surface.h"
#include "platform/box_collider.h"
#include "platform/game_object.h"
#include "platform/time.h"
#include "pools/pool_manager.h"
#include "stage/run_control.h"
#include "stage/stage.h"
#include "stage/stage_context.h"

namespace gl {

StageLink GetWeaponSystem::mainSystem;
PlayerController* GetWeaponSystem::player = nullptr;

void GetWeaponSystem::Start() {
  mainSystem = Stage::Link();
  player = PlayerController::inst;
}

void GetWeaponSystem::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Player") || checker || !mainSystem || !player) return;
  checker = true;
  // The other gates can no longer be taken.
  for (const Ref<BoxCollider>& box : mainSystem.context()->weaponBoxs)
    if (BoxCollider* b = box.get()) b->SetEnabled(false);
  player->PlayerStatus();
  PoolManager::GetGreenFX(transform());
  // Child 0 is spared here and goes last, once the hero's change has been started.
  for (int i = transform().childCount() - 1; i >= 1; --i)
    if (Transform* child = transform().GetChild(i)) child->gameObject().SetActive(false);
  // Slow motion ends here.
  Time::SetTimeScale(1);
  Time::SetFixedDeltaTime(mainSystem.context()->baseTime);
  if (SteeringRecord* steering = SteeringSurface::Current()) steering->swaipeDic = mainSystem.context()->swaipeDic;
  player->type = type;
  if (StartManager* start = StartManager::inst) start->WeaponON();
  mainSystem.run()->CallHeroData();
  // Set after the PlayerStatus call above, so it takes a later status pass to mark weaponChecker
  // and with it arm the game-over test.
  player->getWeapon = true;
  if (Transform* first = transform().GetChild(0)) first->gameObject().SetActive(false);
  mainSystem.run()->ColorChange();
}

void GetWeaponSystem::Fields(FieldVisitor& v) {
  Field(v, "type", type);
  Field(v, "checker", checker);
}

}  // namespace gl
