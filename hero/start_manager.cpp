/*
 * Starts the run on a press and later plays the intro that fits the hero's type. Start shows the
 * prompt, takes the hero that WeaponON will read, and arms the press last. WeaponON picks one
 * timed routine. Thor, Lover and Berserker schedule HammerOn, which swaps the moving prop for the
 * weapon in the hand, while Cowboy and Musle finish without it.
 */
#include "hero/start_manager.h"

#include "hero/player_controller.h"
#include "platform/box_collider.h"
#include "platform/tween.h"
#include "stage/run_control.h"
#include "stage/stage.h"
#include "stage/stage_context.h"
#include "stage/stage_effects.h"

namespace gl {

StartManager* StartManager::inst = nullptr;
PlayerController* StartManager::player = nullptr;

namespace {

void SetActive(const Ref<GameObject>& object, bool on) {
  if (GameObject* o = object.get()) o->SetActive(on);
}

}  // namespace

void StartManager::Awake() {
  if (!inst) inst = this;
}

void StartManager::Start() {
  if (const StageLink director = Stage::Link()) canvasText = director.context()->canvasText;
  SetActive(canvasText, true);
  player = PlayerController::inst;
  ready_ = true;
}

void StartManager::OnDestroy() {
  // A duplicate that lost out in Awake must not clear the pointers the registered one still uses.
  if (inst != this) return;
  inst = nullptr;
  player = nullptr;
}

void StartManager::OnPointerDown(const PointerEvent& /*event*/) {
  // A press before Start has run, or after one was already taken, does nothing.
  if (!ready_) return;
  if (const StageLink director = Stage::Link()) director.run()->GameStart();
  // The start area takes no second press.
  if (BoxCollider* area = gameObject().GetComponent<BoxCollider>()) area->SetEnabled(false);
  SetActive(canvasText, false);
  ready_ = false;
}

void StartManager::SetWeaponParameter(float value) {
  const StageLink director = Stage::Link();
  if (Animator* anim = director ? director.context()->playerAnim.get() : nullptr) anim->SetFloat("Weapon", value);
}

void StartManager::HammerOn() {
  SetWeaponParameter(0);
  SetActive(thunder, true);
  SetActive(hammer, false);
  SetActive(handHammer, true);
}

void StartManager::WeaponON() {
  if (!player) return;
  // A type outside 0 to 4 plays no intro.
  switch (player->type) {
    case 0: StartRoutine("Thor"); break;
    case 1: StartRoutine("Lover"); break;
    case 2: StartRoutine("Berserker"); break;
    case 3: StartRoutine("Cowboy"); break;
    case 4: StartRoutine("Musle"); break;
    default: break;
  }
}

void StartManager::ThorStart() {
  if (const StageLink director = Stage::Link()) director.run()->GameStart();
}

Routine StartManager::Thor() {
  co_await Wait(0.1);
  SetWeaponParameter(1);
  if (GameObject* prop = hammer.get(); prop && hammerPos) {
    // The flight ends 5 short of hammerPos on z, so a mark at z 20 gives a target of 15. HammerOn
    // is timed to the same 0.5 s and comes even when there is no prop to fly.
    Tweens::Move(prop->transform(), hammerPos->position() + Vec3{0, 0, -5}, 0.5f);
    Tweens::RotateQuaternion(prop->transform(), hammerPos->rotation(), 0.5f);
  }
  Invoke("HammerOn", 0.5f);
}

// The prop reaches scale 120 about 1.0 s in (0.2 + 0.8) and is back at 1 by 1.2 s, when HammerOn
// is due.
Routine StartManager::Lover() {
  co_await Wait(0.2);
  SetActive(hammer, true);
  if (GameObject* prop = hammer.get()) Tweens::Scale(prop->transform(), 120, 0.8f);
  co_await Wait(0.8);
  if (GameObject* prop = hammer.get()) Tweens::Scale(prop->transform(), 1, 0.2f);
  Invoke("HammerOn", 0.2f);
  co_await Wait(0.2);
  SetActive(hammer, false);
}

Routine StartManager::Berserker() {
  co_await Wait(0.1);
  SetActive(hammer, true);
  if (GameObject* prop = hammer.get()) Tweens::MoveY(prop->transform(), 0, 0.45f);
  // The drop takes 0.45 s, so this wait lets the prop land before the impact effect plays.
  co_await Wait(0.5);
  const StageLink director = Stage::Link();
  if (GameObject* prop = hammer.get(); prop && director) {
    if (director.context()->fieldBlock) prop->transform().SetParent(&director.context()->fieldBlock->transform(), true);
    director.effects()->ImpactFX(prop->transform());
  }
  co_await Wait(0.4);
  if (GameObject* prop = hammer.get(); prop && player) {
    Tweens::Move(prop->transform(), player->transform().position(), 0.2f);
    Tweens::Scale(prop->transform(), 1, 0.2f);
  }
  // Comes halfway through the 0.2 s flight, so the hand weapon takes over before the prop arrives.
  Invoke("HammerOn", 0.1f);
  co_await Wait(0.2);
  SetActive(hammer, false);
}

// Without HammerOn, the Weapon parameter and thunder stay as they were; the hand weapon and the
// starting pieces are switched on directly.
Routine StartManager::Cowboy() {
  co_await Wait(0.1);
  SetActive(hammer, true);
  co_await Wait(0.2);
  SetActive(handHammer, true);
  if (player && !player->upgradeItems.empty())
    for (const Ref<GameObject>& piece : player->upgradeItems[0].items) SetActive(piece, true);
}

Routine StartManager::Musle() {
  co_await Wait(0.6);
  if (!player) co_return;
  if (const GameObject* piece = player->head.get()) {
    Transform& hero = player->transform();
    // The copy takes the hero's position but the piece's own rotation, then becomes the hero's
    // child.
    GameObject& copy = GameObject::Instantiate(*piece, hero.position(), piece->transform().rotation());
    copy.transform().SetParent(&hero, true);
  }
}

void StartManager::Fields(FieldVisitor& v) {
  Field(v, "canvasText", canvasText);
  Field(v, "hammer", hammer);
  Field(v, "handHammer", handHammer);
  Field(v, "hammerPos", hammerPos);
  Field(v, "thunder", thunder);
}

void StartManager::Operations(OperationVisitor& v) {
  v.Operation("WeaponON", [this] { WeaponON(); });
  v.Operation("HammerOn", [this] { HammerOn(); });
  v.Operation("ThorStart", [this] { ThorStart(); });
  v.RoutineOp("Thor", [this] { return Thor(); });
  v.RoutineOp("Lover", [this] { return Lover(); });
  v.RoutineOp("Berserker", [this] { return Berserker(); });
  v.RoutineOp("Cowboy", [this] { return Cowboy(); });
  v.RoutineOp("Musle", [this] { return Musle(); });
}

}  // namespace gl
