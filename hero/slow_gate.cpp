/*
 * Puts the chosen weapon models on the gates, raises the gates on request and slows the game when
 * the hero enters its trigger. SetWeapons also copies each weapon's type into its gate's
 * GetWeaponSystem, so the model shown and the type given agree. WeaponsSummon starts the routine
 * that shows and moves the gates. Start has to save the physics step before the trigger shortens
 * it.
 */
#include "hero/slow_gate.h"

#include "hero/get_weapon_system.h"
#include "hero/hero_data_system.h"
#include "hero/player_controller.h"
#include "hero/steering_surface.h"
#include "platform/collider.h"
#include "platform/time.h"
#include "platform/tween.h"
#include "stage/stage.h"
#include "stage/stage_context.h"

namespace gl {

StageLink SlowGate::mainSystem;
PlayerController* SlowGate::player = nullptr;

void SlowGate::Start() {
  mainSystem = Stage::Link();
  player = PlayerController::inst;
  // The normal physics step, restored when a gate is taken.
  if (mainSystem) mainSystem.context()->baseTime = Time::fixedDeltaTime();
}

void SlowGate::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Player")) return;
  Time::SetTimeScale(0.1f);
  // The step shrinks with the clock: 0.001 s of game time at a tenth of the speed is 0.01 s of
  // real time.
  Time::SetFixedDeltaTime(0.001f);
  if (SteeringRecord* steering = SteeringSurface::Current()) steering->swaipeDic *= 2;
}

void SlowGate::SetWeapons() {
  const HeroDataSystem* roster = HeroDataSystem::inst;
  if (!roster) return;
  // The shorter list ends the loop. Each pick indexes weapons, so with 5 weapons a pick of -1 or 5
  // leaves its gate untouched.
  for (std::size_t i = 0; i < gates.size() && i < roster->itemNums.size(); ++i) {
    GameObject* gate = gates[i].get();
    const int pick = roster->itemNums[i];
    if (!gate || pick < 0 || pick >= static_cast<int>(roster->weapons.size())) continue;
    const Weapon& w = roster->weapons[static_cast<std::size_t>(pick)];
    if (const GameObject* model = w.itemPrefab.get()) {
      Transform& at = gate->transform();
      GameObject& copy = GameObject::Instantiate(*model, at.position(), model->transform().rotation());
      copy.transform().SetParent(&at, true);
      // Templates are kept inactive; the copy shows whenever its gate does.
      copy.SetActive(true);
      // The height is added in world space: a gate at y 1 and a w.y of 0.5 put the model at 1.5.
      const Vec3 p = copy.transform().position();
      copy.transform().SetPosition({p.x, p.y + w.y, p.z});
    }
    if (GetWeaponSystem* taker = gate->GetComponent<GetWeaponSystem>()) taker->type = w.type;
  }
}

void SlowGate::WeaponsSummon() { StartRoutine("Weapons"); }

Routine SlowGate::Weapons() {
  co_await Wait(0.01);
  if (player && player->boom) player->boom->SetActive(true);
  for (std::size_t i = 0; i < gates.size(); ++i) {
    GameObject* gate = gates[i].get();
    if (!gate) continue;
    gate->SetActive(true);
    // A gate without an entry in gatePos is shown where it stands.
    if (i < gatePos.size() && gatePos[i]) Tweens::Move(gate->transform(), gatePos[i]->position(), 0.1f);
    if (Transform* spot = !gatePos.empty() && gatePos[0] ? gatePos[0]->GetChild(0) : nullptr)
      spot->gameObject().SetActive(true);
  }
  if (player && player->boom) player->boom->SetActive(false);
}

void SlowGate::Fields(FieldVisitor& v) {
  Field(v, "gates", gates);
  Field(v, "gatePos", gatePos);
}

void SlowGate::Operations(OperationVisitor& v) {
  v.Operation("SetWeapons", [this] { SetWeapons(); });
  v.Operation("WeaponsSummon", [this] { WeaponsSummon(); });
  v.RoutineOp("Weapons", [this] { return Weapons(); });
}

}  // namespace gl
