/*
 * Hops the player root to the running hero's position when a collider tagged Player enters, with
 * the jump animation on until FinJump.
 */
#include "hero/jump_controller.h"

#include "hero/player_controller.h"
#include "platform/collider.h"
#include "platform/tween.h"
#include "stage/stage.h"
#include "stage/stage_context.h"

namespace gl {

StageLink JumpController::mainSystem;

void JumpController::Start() { mainSystem = Stage::Link(); }

void JumpController::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Player") || !mainSystem) return;
  if (Animator* anim = mainSystem.context()->playerAnim.get()) {
    // Rebind comes before the parameter, so that it cannot undo it.
    anim->Rebind();
    anim->SetFloat("jump", 1);
  }
  const PlayerController* hero = PlayerController::inst;
  if (GameObject* root = mainSystem.context()->player.get(); root && hero)
    Tweens::Jump(root->transform(), hero->transform().position(), 1, 1, 0.8f);
  Invoke("FinJump", 1.2f);
}

void JumpController::FinJump() {
  // Checked again because 1.2 s pass between the contact and this call.
  if (!mainSystem) return;
  if (Animator* anim = mainSystem.context()->playerAnim.get()) anim->SetFloat("jump", 0);
}

void JumpController::Operations(OperationVisitor& v) { v.Operation("FinJump", [this] { FinJump(); }); }

}  // namespace gl
