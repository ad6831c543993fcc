#pragma once
// The hero's steering as a drag applies it: the hero root it moves, the factor from the
// finger's travel to the hero's, the centre of the path the hero runs on (the range is that
// centre and the stage's fieldLimit either side) and whether steering is over for the stage.
// The steering surface carries the record its scene authors; the parts of the game that change
// the steering (the director at its start and at corners, the weapon pick-up, slow motion's
// gate and sign) change it through SteeringSurface::Current(), not through the surface's class.
#include "platform/game_object.h"

namespace gl {

struct SteeringRecord {
  Ref<GameObject> player;       // the hero root
  float swaipeDic = 0.75f;      // steering sensitivity
  bool bossSwitch = false;      // steering is off for the rest of the stage
  float blockLimit = 0;         // world x of the centre of the path the hero runs on
};

}  // namespace gl
