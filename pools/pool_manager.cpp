/*
 * Lends out copies of template objects and takes them back, so that play reuses objects instead of
 * making and destroying them. Each pool is a queue with a Create method that makes one inactive
 * copy, a Get that goes through Take, and a Return that goes through Give. Awake fills the common
 * pools, and InitializeHero fills those of one hero type, whose templates come partly from the
 * hero roster and so need it registered first. The Get and Return methods act on the shared
 * instance `inst`, while the fills work on the object they are called on.
 */
#include "pools/pool_manager.h"

#include <string>

#include "platform/log.h"
#include "stage/stage.h"
#include "stage/stage_context.h"

namespace gl {

PoolManager* PoolManager::inst = nullptr;

namespace {
// The size of the _midders fill, which does not follow the count given to Initialize.
constexpr int kMidderGroups = 38;
// Copies per pool, not per hero: the six pools of type 3 take 480 copies in one fill, each in a
// ring with room for at least 160.
constexpr int kHeroEffectCopies = 80;
}  // namespace

// A manager already marked for destruction gives up its place to the new one, even if its
// OnDestroy has yet to run. The pools are filled in either case, also when another live manager
// keeps `inst`.
void PoolManager::Awake() {
  if (!inst || inst->destroyRequested()) inst = this;
  Initialize(20);
}

void PoolManager::OnDestroy() {
  // When a successor has already taken over in Awake, the old manager's late OnDestroy must not
  // clear the successor's pointer.
  if (inst == this) inst = nullptr;
}

// ---------------------------------------------------------------- filling

void PoolManager::Reserve(std::initializer_list<ObjectQueue*> queues, int cnt) {
  // Room for every copy the fill makes and as many again made on demand, so that returns
  // in play do not grow the rings.
  for (ObjectQueue* q : queues) q->Reserve(static_cast<std::size_t>(q->Count() + cnt) * 2);
}

// A Create that has no template gives null, which is skipped, so a pool can end up with fewer
// copies than asked for, or none. A later Get on an empty pool tries the Create again.
void PoolManager::Fill(ObjectQueue& queue, CreateOp create) {
  if (GameObject* copy = (this->*create)()) queue.Enqueue(*copy);
}

// With the 20 that Awake passes, this makes 80 copies over four pools and then 38 for _midders.
// The rings get their room first, (0 + 20) * 2 = 40 places for an empty queue, so the fill itself
// does not make them grow.
void PoolManager::Initialize(int cnt) {
  Reserve({&_green, &_damage, &_enemys, &_items}, cnt);
  Reserve({&_midders}, kMidderGroups);
  for (int i = 0; i < cnt; ++i) {
    Fill(_green, &PoolManager::CreateGreen);
    Fill(_damage, &PoolManager::CreateDamage);
    Fill(_enemys, &PoolManager::CreateEnemy);
    Fill(_items, &PoolManager::CreateItem);
  }
  for (int i = 0; i < kMidderGroups; ++i) Fill(_midders, &PoolManager::CreateMidder);
}

// The type numbers here must match the ones the Create methods hand to HeroTemplate. An unknown
// type fills nothing. A second call for the same type adds another full set of copies rather than
// topping the pools up.
void PoolManager::InitializeHero(int type) {
  switch (type) {
    case 0: Initialize_Thor(kHeroEffectCopies); break;
    case 1: Initialize_Lover(kHeroEffectCopies); break;
    case 2: Initialize_Berserker(kHeroEffectCopies); break;
    case 3: Initialize_Cowboy(kHeroEffectCopies); break;
    case 4: Initialize_Musle(kHeroEffectCopies); break;
    default: break;
  }
}

void PoolManager::Initialize_Thor(int cnt) {
  // _musleSplash is filled here as well as for type 4. Reserve counts what is already queued, so
  // if both types are set up with nothing taken in between, the second call asks for (80 + 80) * 2
  // = 320 places.
  Reserve({&_musleSplash, &_Thor2, &_ThorSplash, &_ThorStrike}, cnt);
  for (int i = 0; i < cnt; ++i) {
    Fill(_musleSplash, &PoolManager::CreateMusleSplash);
    Fill(_Thor2, &PoolManager::CreateThorPhysic2);
    Fill(_ThorSplash, &PoolManager::CreateThorSplash);
    Fill(_ThorStrike, &PoolManager::CreateStrike);
  }
}

void PoolManager::Initialize_Lover(int cnt) {
  Reserve({&_LoverShot1, &_LoverShot2, &_LoverPhysic1}, cnt);
  for (int i = 0; i < cnt; ++i) {
    Fill(_LoverShot1, &PoolManager::CreateLoverShot1);
    Fill(_LoverShot2, &PoolManager::CreateLoverShot2);
    Fill(_LoverPhysic1, &PoolManager::CreateLoverPhysic1);
  }
}

void PoolManager::Initialize_Berserker(int cnt) {
  // The _sword1 template is the manager's own field, while the other two come from the roster.
  // Without a roster, only _sword1 can be filled.
  Reserve({&_sword1, &_sword2, &_swordSplash}, cnt);
  for (int i = 0; i < cnt; ++i) {
    Fill(_sword1, &PoolManager::CreateSword);
    Fill(_sword2, &PoolManager::CreateSword2);
    Fill(_swordSplash, &PoolManager::CreateSwordSplash);
  }
}

void PoolManager::Initialize_Cowboy(int cnt) {
  // All but _gunMark are copied from the manager's own templates; _gunMark needs the roster's type
  // 3.
  Reserve({&_gun1, &_gun2, &_shot1, &_shot2, &_explosion, &_gunMark}, cnt);
  for (int i = 0; i < cnt; ++i) {
    Fill(_gun1, &PoolManager::CreateObj);
    Fill(_gun2, &PoolManager::CreateGun2);
    Fill(_shot1, &PoolManager::CreateShot1);
    Fill(_shot2, &PoolManager::CreateShot2);
    Fill(_explosion, &PoolManager::CreateExp);
    Fill(_gunMark, &PoolManager::CreateGunMark);
  }
}

void PoolManager::Initialize_Musle(int cnt) {
  Reserve({&_musle1, &_musle2, &_musleSplash}, cnt);
  for (int i = 0; i < cnt; ++i) {
    Fill(_musle1, &PoolManager::CreateMuslePhysic1);
    Fill(_musle2, &PoolManager::CreateMuslePhysic2);
    Fill(_musleSplash, &PoolManager::CreateMusleSplash);
  }
}

// ---------------------------------------------------------------- create

GameObject* PoolManager::Copy(const GameObject* original, std::string_view pool) {
  if (!original) {
    // One message per pool, not one per copy a fill asks for.
    if (pool != lastMissing_) Log::Error("pool " + std::string(pool) + " has no template to copy");
    lastMissing_ = pool;
    return nullptr;
  }
  // The copy is switched off before it goes under the manager, so it waits there inactive until
  // Take places it and turns it on. Keeping the world pose means the manager's own position does
  // not shift it.
  GameObject& copy = GameObject::Instantiate(*original);
  copy.SetActive(false);
  copy.transform().SetParent(&transform(), true);
  return &copy;
}

// Looked up anew for each copy, so a roster registered after a failed fill still serves the copies
// that later Gets make on demand. Null, from a missing roster or a missing template, is passed on
// for Copy to report.
GameObject* PoolManager::HeroTemplate(int type, HeroEffect effect) const {
  const HeroEffects* roster = HeroEffects::Current();
  return roster ? roster->EffectTemplate(type, effect) : nullptr;
}

// Each Create ties one template to one pool. The string only names the pool in the error message,
// so it has to be kept in step with the queue by hand.
GameObject* PoolManager::CreateEnemy() { return Copy(_enemy.get(), "_enemys"); }
GameObject* PoolManager::CreateItem() { return Copy(_item.get(), "_items"); }
GameObject* PoolManager::CreateMidder() { return Copy(_midder.get(), "_midders"); }
// Despite its general name, this one makes the copies of _gun1.
GameObject* PoolManager::CreateObj() { return Copy(_gunPhysic.get(), "_gun1"); }
GameObject* PoolManager::CreateGreen() { return Copy(_greenFX.get(), "_green"); }
GameObject* PoolManager::CreateGun2() { return Copy(_gunPhysic2.get(), "_gun2"); }
GameObject* PoolManager::CreateShot1() { return Copy(_shotEf1.get(), "_shot1"); }
GameObject* PoolManager::CreateShot2() { return Copy(_shotEf2.get(), "_shot2"); }
GameObject* PoolManager::CreateExp() { return Copy(_explosionObj.get(), "_explosion"); }
GameObject* PoolManager::CreateDamage() { return Copy(_DamageFX.get(), "_damage"); }
GameObject* PoolManager::CreateGunMark() { return Copy(HeroTemplate(3, HeroEffect::MidderEffect), "_gunMark"); }
GameObject* PoolManager::CreateSword() { return Copy(_swordFX.get(), "_sword1"); }
GameObject* PoolManager::CreateSword2() { return Copy(HeroTemplate(2, HeroEffect::ThunderHit), "_sword2"); }
GameObject* PoolManager::CreateSwordSplash() { return Copy(HeroTemplate(2, HeroEffect::SplashEffect), "_swordSplash"); }
GameObject* PoolManager::CreateMuslePhysic1() { return Copy(HeroTemplate(4, HeroEffect::PhysicEffect), "_musle1"); }
GameObject* PoolManager::CreateMuslePhysic2() { return Copy(HeroTemplate(4, HeroEffect::ThunderHit), "_musle2"); }
GameObject* PoolManager::CreateMusleSplash() { return Copy(HeroTemplate(4, HeroEffect::SplashEffect), "_musleSplash"); }
GameObject* PoolManager::CreateLoverShot1() { return Copy(HeroTemplate(1, HeroEffect::RangeEffect), "_LoverShot1"); }
GameObject* PoolManager::CreateLoverShot2() { return Copy(HeroTemplate(1, HeroEffect::RangeEffect2), "_LoverShot2"); }
GameObject* PoolManager::CreateLoverSplash() { return Copy(HeroTemplate(1, HeroEffect::SplashEffect), "_LoverSplash"); }
GameObject* PoolManager::CreateLoverPhysic1() { return Copy(HeroTemplate(1, HeroEffect::PhysicEffect), "_LoverPhysic1"); }
GameObject* PoolManager::CreateThorPhysic2() { return Copy(HeroTemplate(0, HeroEffect::ThunderHit), "_Thor2"); }
GameObject* PoolManager::CreateThorSplash() { return Copy(HeroTemplate(0, HeroEffect::SplashEffect), "_ThorSplash"); }
// This template belongs to the stage's context, neither to the manager nor to the roster, so with
// no context there is nothing to copy.
GameObject* PoolManager::CreateStrike() { return Copy(Stage::context() ? Stage::context()->thunderEffect.get() : nullptr, "_ThorStrike"); }

// ---------------------------------------------------------------- get

GameObject* PoolManager::Take(ObjectQueue PoolManager::*queue, CreateOp create, Transform& t, Placement placement) {
  PoolManager* pools = inst;
  if (!pools) return nullptr;
  GameObject* copy = (pools->*queue).Dequeue();
  if (!copy) copy = (pools->*create)();
  if (!copy) return nullptr;
  Transform& ct = copy->transform();
  switch (placement) {
    case Placement::Beside:
      // The world position is set first, and the change of parent then keeps it, so the copy lands
      // on `t` whatever the new parent's pose. It becomes a sibling of `t` and does not follow it
      // afterwards. The rotation of `t` is not applied.
      ct.SetPosition(t.position());
      ct.SetParent(t.parent(), true);
      break;
    case Placement::Under:
      // Starts at the same point as Beside, but as a child of `t`, so it moves along with it.
      ct.SetPosition(t.position());
      ct.SetParent(&t, true);
      break;
    case Placement::UnderNotMoved:
      // Keeps the world position the copy had while waiting; the caller has to place it.
      ct.SetParent(&t, true);
      break;
  }
  // Comes last, so that whatever reacts to the activation finds the copy already at its place and
  // under its new parent.
  copy->SetActive(true);
  return copy;
}

GameObject* PoolManager::GetEnemys(Transform& t) { return Take(&PoolManager::_enemys, &PoolManager::CreateEnemy, t, Placement::Under); }
// The one Get that leaves the copy where it was: under `t`, but not moved to it.
GameObject* PoolManager::GetItems(Transform& t) { return Take(&PoolManager::_items, &PoolManager::CreateItem, t, Placement::UnderNotMoved); }
GameObject* PoolManager::GetMidders(Transform& t) { return Take(&PoolManager::_midders, &PoolManager::CreateMidder, t, Placement::Under); }
GameObject* PoolManager::GetGunPhysic(Transform& t) { return Take(&PoolManager::_gun1, &PoolManager::CreateObj, t, Placement::Beside); }
GameObject* PoolManager::GetGreenFX(Transform& t) { return Take(&PoolManager::_green, &PoolManager::CreateGreen, t, Placement::Beside); }
GameObject* PoolManager::GetGunPhysic2(Transform& t) { return Take(&PoolManager::_gun2, &PoolManager::CreateGun2, t, Placement::Beside); }
GameObject* PoolManager::GetShot1(Transform& t) { return Take(&PoolManager::_shot1, &PoolManager::CreateShot1, t, Placement::Beside); }
GameObject* PoolManager::GetShot2(Transform& t) { return Take(&PoolManager::_shot2, &PoolManager::CreateShot2, t, Placement::Beside); }
GameObject* PoolManager::GetExp(Transform& t) { return Take(&PoolManager::_explosion, &PoolManager::CreateExp, t, Placement::Beside); }
GameObject* PoolManager::GetDamage(Transform& t) { return Take(&PoolManager::_damage, &PoolManager::CreateDamage, t, Placement::Beside); }
GameObject* PoolManager::GetGunMark(Transform& t) { return Take(&PoolManager::_gunMark, &PoolManager::CreateGunMark, t, Placement::Beside); }
GameObject* PoolManager::GetSwordPhysic(Transform& t) { return Take(&PoolManager::_sword1, &PoolManager::CreateSword, t, Placement::Beside); }
GameObject* PoolManager::GetSwordPhysic2(Transform& t) { return Take(&PoolManager::_sword2, &PoolManager::CreateSword2, t, Placement::Beside); }
GameObject* PoolManager::GetSwordSplash(Transform& t) { return Take(&PoolManager::_swordSplash, &PoolManager::CreateSwordSplash, t, Placement::Beside); }
GameObject* PoolManager::GetMuslePhysic1(Transform& t) { return Take(&PoolManager::_musle1, &PoolManager::CreateMuslePhysic1, t, Placement::Beside); }
GameObject* PoolManager::GetMuslePhysic2(Transform& t) { return Take(&PoolManager::_musle2, &PoolManager::CreateMuslePhysic2, t, Placement::Beside); }
GameObject* PoolManager::GetMusleSplash(Transform& t) { return Take(&PoolManager::_musleSplash, &PoolManager::CreateMusleSplash, t, Placement::Beside); }
GameObject* PoolManager::GetLoverShot1(Transform& t) { return Take(&PoolManager::_LoverShot1, &PoolManager::CreateLoverShot1, t, Placement::Beside); }
GameObject* PoolManager::GetLoverShot2(Transform& t) { return Take(&PoolManager::_LoverShot2, &PoolManager::CreateLoverShot2, t, Placement::Beside); }
// None of the hero fills covers this pool, so its first copies are made on demand, and returned
// ones are reused from then on.
GameObject* PoolManager::GetLoverSplash(Transform& t) { return Take(&PoolManager::_LoverSplash, &PoolManager::CreateLoverSplash, t, Placement::Beside); }
GameObject* PoolManager::GetLoverPhysic1(Transform& t) { return Take(&PoolManager::_LoverPhysic1, &PoolManager::CreateLoverPhysic1, t, Placement::Beside); }
GameObject* PoolManager::GetThorPhysic2(Transform& t) { return Take(&PoolManager::_Thor2, &PoolManager::CreateThorPhysic2, t, Placement::Beside); }
GameObject* PoolManager::GetThorSplash(Transform& t) { return Take(&PoolManager::_ThorSplash, &PoolManager::CreateThorSplash, t, Placement::Beside); }
// Unlike the other hero effects, a strike becomes a child of `t` and follows it.
GameObject* PoolManager::GetStrike(Transform& t) { return Take(&PoolManager::_ThorStrike, &PoolManager::CreateStrike, t, Placement::Under); }

// ---------------------------------------------------------------- return

bool PoolManager::Give(ObjectQueue PoolManager::*queue, GameObject& obj, bool backUnderManager) {
  PoolManager* pools = inst;
  if (!pools) return false;
  obj.SetActive(false);
  // Taking the copy away from the object it was lent to keeps it from being destroyed along with
  // that object while it waits.
  if (backUnderManager) obj.transform().SetParent(&pools->transform(), true);
  (pools->*queue).Enqueue(obj);
  return true;
}

void PoolManager::ReturnEnemy(GameObject& obj) {
  // The refill runs after the enemy is back in the queue, so a Get made by the refill can already
  // find it there. With no manager nothing was returned, and no refill is asked for. Items and
  // midders follow the same order.
  if (Give(&PoolManager::_enemys, obj) && Stage::refill()) Stage::refill()->EnemyRefill();
}
void PoolManager::ReturnItems(GameObject& obj) {
  if (Give(&PoolManager::_items, obj) && Stage::refill()) Stage::refill()->ItemRefill();
}
void PoolManager::ReturnMidders(GameObject& obj) {
  if (Give(&PoolManager::_midders, obj) && Stage::refill()) Stage::refill()->MidderRefill();
}
void PoolManager::ReturnGunPhysic(GameObject& obj) { Give(&PoolManager::_gun1, obj); }
// A green burst stays, inactive, under the parent its Get gave it.
void PoolManager::ReturnGreenFX(GameObject& obj) { Give(&PoolManager::_green, obj, false); }
void PoolManager::ReturnGunPhysic2(GameObject& obj) { Give(&PoolManager::_gun2, obj); }
void PoolManager::ReturnShot1(GameObject& obj) { Give(&PoolManager::_shot1, obj); }
void PoolManager::ReturnShot2(GameObject& obj) { Give(&PoolManager::_shot2, obj); }
void PoolManager::ReturnExp(GameObject& obj) { Give(&PoolManager::_explosion, obj); }
void PoolManager::ReturnDamage(GameObject& obj) { Give(&PoolManager::_damage, obj); }
void PoolManager::ReturnGunMark(GameObject& obj) { Give(&PoolManager::_gunMark, obj); }
void PoolManager::ReturnSwordPhysic(GameObject& obj) { Give(&PoolManager::_sword1, obj); }
void PoolManager::ReturnSwordPhysic2(GameObject& obj) { Give(&PoolManager::_sword2, obj); }
void PoolManager::ReturnSwordSplash(GameObject& obj) { Give(&PoolManager::_swordSplash, obj); }
void PoolManager::ReturnMuslePhysic1(GameObject& obj) { Give(&PoolManager::_musle1, obj); }
void PoolManager::ReturnMuslePhysic2(GameObject& obj) { Give(&PoolManager::_musle2, obj); }
void PoolManager::ReturnMusleSplash(GameObject& obj) { Give(&PoolManager::_musleSplash, obj); }
void PoolManager::ReturnLoverShot1(GameObject& obj) { Give(&PoolManager::_LoverShot1, obj); }
void PoolManager::ReturnLoverShot2(GameObject& obj) { Give(&PoolManager::_LoverShot2, obj); }
void PoolManager::ReturnLoverSplash(GameObject& obj) { Give(&PoolManager::_LoverSplash, obj); }
void PoolManager::ReturnLoverPhysic1(GameObject& obj) { Give(&PoolManager::_LoverPhysic1, obj); }
void PoolManager::ReturnThorPhysic2(GameObject& obj) { Give(&PoolManager::_Thor2, obj); }
void PoolManager::ReturnThorSplash(GameObject& obj) { Give(&PoolManager::_ThorSplash, obj); }
void PoolManager::ReturnStrike(GameObject& obj) { Give(&PoolManager::_ThorStrike, obj); }

// ---------------------------------------------------------------- description

void PoolManager::Fields(FieldVisitor& v) {
  Field(v, "_enemy", _enemy);
  Field(v, "_item", _item);
  Field(v, "_midder", _midder);
  Field(v, "_greenFX", _greenFX);
  Field(v, "_DamageFX", _DamageFX);
  Field(v, "_gunPhysic", _gunPhysic);
  Field(v, "_gunPhysic2", _gunPhysic2);
  Field(v, "_shotEf1", _shotEf1);
  Field(v, "_shotEf2", _shotEf2);
  Field(v, "_explosionObj", _explosionObj);
  Field(v, "_swordFX", _swordFX);
}

}  // namespace gl
