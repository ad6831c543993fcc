#pragma once
// The stage's object pools: ready-made, inactive copies of everything shown and hidden many
// times in a run (runner enemies, items, middle-boss groups, the shared bursts and every
// hero attack effect). A caller takes a copy with a Get, which places and activates it, and
// hands it back with the matching Return, which deactivates and queues it for the next use.
// Queues only grow: an empty queue makes a new copy, and copies are never destroyed here.
#include <initializer_list>
#include <string_view>

#include "platform/component.h"
#include "platform/game_object.h"
#include "pools/hero_effects.h"
#include "pools/object_queue.h"

namespace gl {

class PoolManager final : public Component {
 public:
  // The manager the static Get and Return operations work on.
  static PoolManager* inst;

  // --- templates ---
  Ref<GameObject> _enemy;
  Ref<GameObject> _item;
  Ref<GameObject> _midder;
  Ref<GameObject> _greenFX;
  Ref<GameObject> _DamageFX;
  Ref<GameObject> _gunPhysic;
  Ref<GameObject> _gunPhysic2;
  Ref<GameObject> _shotEf1;
  Ref<GameObject> _shotEf2;
  Ref<GameObject> _explosionObj;
  Ref<GameObject> _swordFX;

  // --- queues, one per pool ---
  ObjectQueue _enemys;
  ObjectQueue _items;
  ObjectQueue _midders;
  ObjectQueue _gun1;
  ObjectQueue _green;
  ObjectQueue _gun2;
  ObjectQueue _shot1;
  ObjectQueue _shot2;
  ObjectQueue _explosion;
  ObjectQueue _damage;
  ObjectQueue _gunMark;
  ObjectQueue _sword1;
  ObjectQueue _sword2;
  ObjectQueue _swordSplash;
  ObjectQueue _musle1;
  ObjectQueue _musle2;
  ObjectQueue _musleSplash;
  ObjectQueue _LoverShot1;
  ObjectQueue _LoverShot2;
  ObjectQueue _LoverSplash;
  ObjectQueue _LoverPhysic1;
  ObjectQueue _Thor2;
  ObjectQueue _ThorSplash;
  ObjectQueue _ThorStrike;

  void Awake() override;
  void OnDestroy() override;

  // The shared pools: `cnt` green bursts, damage bursts, enemies and items, and 38
  // middle-boss groups.
  void Initialize(int cnt);
  // The pools of one hero type, 80 copies each; nothing for a type outside 0 to 4.
  void InitializeHero(int type);
  void Initialize_Thor(int cnt);
  void Initialize_Lover(int cnt);
  void Initialize_Berserker(int cnt);
  void Initialize_Cowboy(int cnt);
  void Initialize_Musle(int cnt);

  // --- Create: one inactive copy of the pool's template under the manager, not queued;
  // null (with an error) when the template is missing ---
  GameObject* CreateEnemy();
  GameObject* CreateItem();
  GameObject* CreateMidder();
  GameObject* CreateObj();
  GameObject* CreateGreen();
  GameObject* CreateGun2();
  GameObject* CreateShot1();
  GameObject* CreateShot2();
  GameObject* CreateExp();
  GameObject* CreateDamage();
  GameObject* CreateGunMark();
  GameObject* CreateSword();
  GameObject* CreateSword2();
  GameObject* CreateSwordSplash();
  GameObject* CreateMuslePhysic1();
  GameObject* CreateMuslePhysic2();
  GameObject* CreateMusleSplash();
  GameObject* CreateLoverShot1();
  GameObject* CreateLoverShot2();
  GameObject* CreateLoverSplash();
  GameObject* CreateLoverPhysic1();
  GameObject* CreateThorPhysic2();
  GameObject* CreateThorSplash();
  GameObject* CreateStrike();

  // --- Get: the copy that has waited longest (or a new one), placed by t and active.
  // Enemies, middle-boss groups and strikes go under t at t's place; items go under t where
  // they are; effects go beside t, at t's place. Null only when the template is missing. ---
  static GameObject* GetEnemys(Transform& t);
  static GameObject* GetItems(Transform& t);
  static GameObject* GetMidders(Transform& t);
  static GameObject* GetGunPhysic(Transform& t);
  static GameObject* GetGreenFX(Transform& t);
  static GameObject* GetGunPhysic2(Transform& t);
  static GameObject* GetShot1(Transform& t);
  static GameObject* GetShot2(Transform& t);
  static GameObject* GetExp(Transform& t);
  static GameObject* GetDamage(Transform& t);
  static GameObject* GetGunMark(Transform& t);
  static GameObject* GetSwordPhysic(Transform& t);
  static GameObject* GetSwordPhysic2(Transform& t);
  static GameObject* GetSwordSplash(Transform& t);
  static GameObject* GetMuslePhysic1(Transform& t);
  static GameObject* GetMuslePhysic2(Transform& t);
  static GameObject* GetMusleSplash(Transform& t);
  static GameObject* GetLoverShot1(Transform& t);
  static GameObject* GetLoverShot2(Transform& t);
  static GameObject* GetLoverSplash(Transform& t);
  static GameObject* GetLoverPhysic1(Transform& t);
  static GameObject* GetThorPhysic2(Transform& t);
  static GameObject* GetThorSplash(Transform& t);
  static GameObject* GetStrike(Transform& t);

  // --- Return: inactive, back under the manager (a green burst stays where it was), at the
  // back of its queue; enemies, items and middle-boss groups then bring the next layout row ---
  static void ReturnEnemy(GameObject& obj);
  static void ReturnItems(GameObject& obj);
  static void ReturnMidders(GameObject& obj);
  static void ReturnGunPhysic(GameObject& obj);
  static void ReturnGreenFX(GameObject& obj);
  static void ReturnGunPhysic2(GameObject& obj);
  static void ReturnShot1(GameObject& obj);
  static void ReturnShot2(GameObject& obj);
  static void ReturnExp(GameObject& obj);
  static void ReturnDamage(GameObject& obj);
  static void ReturnGunMark(GameObject& obj);
  static void ReturnSwordPhysic(GameObject& obj);
  static void ReturnSwordPhysic2(GameObject& obj);
  static void ReturnSwordSplash(GameObject& obj);
  static void ReturnMuslePhysic1(GameObject& obj);
  static void ReturnMuslePhysic2(GameObject& obj);
  static void ReturnMusleSplash(GameObject& obj);
  static void ReturnLoverShot1(GameObject& obj);
  static void ReturnLoverShot2(GameObject& obj);
  static void ReturnLoverSplash(GameObject& obj);
  static void ReturnLoverPhysic1(GameObject& obj);
  static void ReturnThorPhysic2(GameObject& obj);
  static void ReturnThorSplash(GameObject& obj);
  static void ReturnStrike(GameObject& obj);

  void Fields(FieldVisitor& v) override;

 private:
  enum class Placement { Beside, Under, UnderNotMoved };
  using CreateOp = GameObject* (PoolManager::*)();

  GameObject* Copy(const GameObject* original, std::string_view pool);
  GameObject* HeroTemplate(int type, HeroEffect effect) const;
  static void Reserve(std::initializer_list<ObjectQueue*> queues, int cnt);
  void Fill(ObjectQueue& queue, CreateOp create);
  static GameObject* Take(ObjectQueue PoolManager::*queue, CreateOp create, Transform& t, Placement placement);
  static bool Give(ObjectQueue PoolManager::*queue, GameObject& obj, bool backUnderManager = true);

  std::string_view lastMissing_;
};

}  // namespace gl
