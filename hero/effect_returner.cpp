/*
 * Climbs parent by parent, stopping early at the root, and passes the object reached to giveBack.
 */
#include "hero/effect_returner.h"

namespace gl {

void ReturnEffect(Component& effect, int levels, PoolReturn giveBack) {
  Transform* t = &effect.transform();
  for (int i = 0; i < levels && t; ++i) t = t->parent();
  if (t) giveBack(t->gameObject());
}

}  // namespace gl
