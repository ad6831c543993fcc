/*
 * Sorts Bullet's near pairs: those without a trigger go to Bullet's default callback, the others
 * to the physics world's own measure.
 */
#include "engine/physics/trigger_dispatcher.h"

#include "engine/physics/collision_groups.h"
#include "engine/physics/physics_world.h"

namespace gl {

TriggerDispatcher::TriggerDispatcher(btCollisionConfiguration* configuration, PhysicsWorld& physics)
    : btCollisionDispatcher(configuration), physics_(physics) {
  setNearCallback(&Near);
}

void TriggerDispatcher::Near(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if (!((o0->getUserIndex3() | o1->getUserIndex3()) & kTriggerBit)) {
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    return;
  }
  // needsCollision turns down pairs in which neither object is active. The cast holds because the
  // constructor installs Near on a TriggerDispatcher.
  if (dispatcher.needsCollision(o0, o1)) static_cast<TriggerDispatcher&>(dispatcher).physics_.MeasureTriggerPair(*o0, *o1);
}

}  // namespace gl
