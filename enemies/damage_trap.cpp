/*
 * Settles the body's contact with a spiked block: game over for an unarmed hero, then the fever
 * test, then the power cost. The unarmed branch does not return, so that hero can pay the power
 * too.
 */
#include "enemies/damage_trap.h"

#include "enemies/trap_guard.h"
#include "hero/player_controller.h"
#include "platform/animator.h"
#include "platform/collider.h"
#include "platform/game_object.h"
#include "pools/pool_manager.h"
#include "stage/run_control.h"
#include "stage/stage.h"
#include "stage/stage_context.h"

namespace gl {

void DamageTrap::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Body")) return;
  StageContext* director = Stage::context();
  PlayerController* hero = PlayerController::inst;
  if (!hero) return;
  if (!hero->getWeapon) {
    if (director) {
      Stage::run()->GameOver();
      if (Animator* anim = director->playerAnim.get()) anim->SetFloat("Fail", 1);
    }
  }
  // Once fever has been reached the hero smashes through, even after it has ended.
  if (FeverSmashes(*this, hero->feverSwitch, false)) return;
  hero->power -= 3;
  PoolManager::GetDamage(hero->transform());
  // Called after the subtraction, so that the refresh works from the reduced power.
  hero->PlayerStatus();
}

}  // namespace gl
