/*
 * Plays the gate's exit as one timed routine. ChangeAnim starts Anim by the name registered in
 * Operations; after 0.6 s it adds the storm if it is due, plays the slam and sends the figures
 * off, and 0.3 s later the gate is switched off. The routine reads the stage link and the hero
 * that Start stores.
 */
#include "hero/gate_controller.h"

#include "hero/player_controller.h"
#include "platform/tween.h"
#include "stage/stage.h"
#include "stage/stage_context.h"
#include "stage/stage_effects.h"

namespace gl {

StageLink GateController::mainSystem;
PlayerController* GateController::player = nullptr;

void GateController::Start() {
  mainSystem = Stage::Link();
  player = PlayerController::inst;
}

void GateController::ChangeAnim() { StartRoutine("Anim"); }

Routine GateController::Anim() {
  co_await Wait(0.6);
  if (player && player->power >= 30 && mainSystem && mainSystem.context()->thunderStorm) {
    GameObject& storm = GameObject::Instantiate(*mainSystem.context()->thunderStorm, player->transform().position(), kIdentity);
    // The storm goes beside the gate rather than under it, so switching the gate off at the end
    // leaves it showing.
    storm.transform().SetParent(transform().parent(), true);
    // Templates are kept inactive; the copy is the live storm.
    storm.SetActive(true);
    thunder = &storm;
  }
  if (mainSystem && point) mainSystem.effects()->SlamFX(*point);
  for (std::size_t i = 0; i < guys.size(); ++i) {
    if (Animator* figure = guys[i].get()) figure->SetController(animator);
    // The lists are matched by index; a figure lacking a body or a target stays put but still gets
    // the new controller.
    Transform* body = i < guysT.size() ? guysT[i].get() : nullptr;
    const Transform* to = i < guysPos.size() ? guysPos[i].get() : nullptr;
    if (body && to) Tweens::Jump(*body, to->position(), 0.5f, 1, 0.5f);
  }
  co_await Wait(0.3);
  gameObject().SetActive(false);
}

void GateController::Fields(FieldVisitor& v) {
  Field(v, "animator", animator);
  Field(v, "guys", guys);
  Field(v, "guysT", guysT);
  Field(v, "guysPos", guysPos);
  Field(v, "point", point);
  Field(v, "thunder", thunder);
}

void GateController::Operations(OperationVisitor& v) {
  v.Operation("ChangeAnim", [this] { ChangeAnim(); });
  v.RoutineOp("Anim", [this] { return Anim(); });
}

}  // namespace gl
