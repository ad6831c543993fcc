#pragma once
// The component on a pooled effect's particle effect that hands the effect back to its pool
// when the particle effect finishes. The object handed back is the component's own, its
// parent or its grandparent, as the particle effect sits in the pooled object; one alias per
// pool names the component as the effect templates carry it.
#include "platform/component.h"
#include "platform/game_object.h"
#include "pools/pool_manager.h"

namespace gl {

using PoolReturn = void (*)(GameObject&);

// Hands back the object `levels` steps up from `effect` (0: its own); nothing when there is
// no such ancestor.
void ReturnEffect(Component& effect, int levels, PoolReturn giveBack);

template <PoolReturn GiveBack, int Levels>
class EffectReturner final : public Component {
 public:
  void OnParticleSystemStopped() override { ReturnEffect(*this, Levels, GiveBack); }
};

using Sword = EffectReturner<&PoolManager::ReturnSwordPhysic, 1>;
using Sword2 = EffectReturner<&PoolManager::ReturnSwordPhysic2, 1>;
using SwordSplash = EffectReturner<&PoolManager::ReturnSwordSplash, 1>;
using Musle1 = EffectReturner<&PoolManager::ReturnMuslePhysic1, 1>;
// Serves the second gun pool, whichever template carries it.
using Musle2 = EffectReturner<&PoolManager::ReturnGunPhysic2, 1>;
using MusleSplash = EffectReturner<&PoolManager::ReturnMusleSplash, 1>;
using HeartShot = EffectReturner<&PoolManager::ReturnLoverShot1, 1>;
using HeartShotMulti = EffectReturner<&PoolManager::ReturnLoverShot2, 2>;
using Heart = EffectReturner<&PoolManager::ReturnLoverPhysic1, 0>;
using Thunder2 = EffectReturner<&PoolManager::ReturnThorSplash, 0>;
using ThunderMulti = EffectReturner<&PoolManager::ReturnThorPhysic2, 1>;
using LightningStrike = EffectReturner<&PoolManager::ReturnStrike, 0>;
using Bullet = EffectReturner<&PoolManager::ReturnShot1, 1>;
using Shotgun = EffectReturner<&PoolManager::ReturnShot2, 1>;
using _GunPhysic = EffectReturner<&PoolManager::ReturnGunPhysic, 1>;
using Green = EffectReturner<&PoolManager::ReturnGreenFX, 0>;
using Damage = EffectReturner<&PoolManager::ReturnDamage, 1>;
using Exp = EffectReturner<&PoolManager::ReturnExp, 1>;

}  // namespace gl
