/*
 * Fades the light on its own object to red over one second and to white over the next, in an
 * endless routine whose waits match the fades.
 */
#include "enemies/siren_manager.h"

#include "platform/game_object.h"
#include "platform/tween.h"

namespace gl {

void SirenManager::Start() {
  myLight = gameObject().GetComponent<Light>();
  StartRoutine("Siren");
}

Routine SirenManager::Siren() {
  for (;;) {
    if (Light* l = myLight.get()) Tweens::ColorTo(*l, Color{1, 0, 0, 1}, 1);
    co_await Wait(1);
    if (Light* l = myLight.get()) Tweens::ColorTo(*l, Color{1, 1, 1, 1}, 1);
    co_await Wait(1);
  }
}

void SirenManager::Operations(OperationVisitor& v) { v.RoutineOp("Siren", [this] { return Siren(); }); }

}  // namespace gl
