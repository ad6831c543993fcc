/*
 * Gives trap triggers one early exit: callers return on true, before arming anything. Without
 * stage effects the trap still goes, just without a burst.
 */
#include "enemies/trap_guard.h"

#include "platform/component.h"
#include "platform/game_object.h"
#include "stage/stage.h"
#include "stage/stage_effects.h"

namespace gl {

bool FeverSmashes(Component& trap, bool fever, bool burst) {
  if (!fever) return false;
  if (burst)
    if (StageEffects* effects = Stage::effects()) effects->DamageFX(trap.transform());
  trap.gameObject().SetActive(false);
  return true;
}

}  // namespace gl
