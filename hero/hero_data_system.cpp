/*
 * Holds the stage's weapon and hero records and turns a type number into a changed hero.
 * HeroDataSetup copies the type's record into the hero, the stage context and the start sequence
 * at once, while HeroChange swaps the visible body a second later. CallWeapons draws the gate
 * offers and has pools filled for the later picks; EffectTemplate answers which effect belongs to
 * a type. Awake registers the roster and OnDestroy withdraws it, and Start fills the shared links
 * in between.
 */
#include "hero/hero_data_system.h"

#include <algorithm>

#include "hero/player_controller.h"
#include "hero/start_manager.h"
#include "platform/log.h"
#include "platform/random.h"
#include "pools/pool_manager.h"
#include "stage/stage.h"
#include "stage/stage_context.h"

namespace gl {

HeroDataSystem* HeroDataSystem::inst = nullptr;
StageLink HeroDataSystem::mainSystem;
PlayerController* HeroDataSystem::player = nullptr;
StartManager* HeroDataSystem::startManager = nullptr;

namespace {
constexpr std::size_t kOfferedWeapons = 3;
}  // namespace

void HeroDataSystem::Awake() {
  if (inst) return;
  inst = this;
  HeroEffects::Register(*this);
}

void HeroDataSystem::Start() {
  mainSystem = Stage::Link();
  player = PlayerController::inst;
  startManager = StartManager::inst;
}

void HeroDataSystem::OnDestroy() {
  // A duplicate roster going away must not clear the links or the registration of the live one.
  if (inst != this) return;
  inst = nullptr;
  HeroEffects::Unregister(*this);
  mainSystem = StageLink();
  player = nullptr;
  startManager = nullptr;
}

void HeroDataSystem::CallWeapons() {
  const int count = static_cast<int>(weapons.size());
  if (count == 0) return;
  // A stage with fewer than three weapons offers each of them once instead of drawing
  // forever for a third different one.
  const std::size_t wanted = std::min(kOfferedWeapons, weapons.size());
  if (wanted < kOfferedWeapons) Log::Error("the hero roster offers fewer than three weapons");
  // The first pick's effects are made on demand.
  itemNums.push_back(Random::Range(0, count));
  // Draws again until the pick is new: with five weapons and a first pick of 2, another 2 is
  // dropped and a 4 is kept, leaving one more to find.
  while (itemNums.size() < wanted) {
    const int pick = Random::Range(0, count);
    if (std::find(itemNums.begin(), itemNums.end(), pick) != itemNums.end()) continue;
    itemNums.push_back(pick);
    // The weapon's index stands for its hero type: one weapon per type, in type order.
    if (PoolManager* pools = PoolManager::inst) pools->InitializeHero(pick);
  }
}

void HeroDataSystem::HeroDataSetup(int type) {
  const Heros* record = Record(type);
  // Without a record or a hero nothing is changed here, so no half-applied type results.
  if (!record || !player) return;
  player->type = type;
  player->meelee = record->meelee;
  StartRoutine("HeroChange");
  player->upgradeItems = record->levelItems;
  if (mainSystem) {
    mainSystem.context()->slamEffect = record->slamEffect;
    mainSystem.context()->midderEffect = record->midderEffect;
  }
  player->cloak = record->cloak;
  // The names cross here: the record's headObj becomes the hero's head, and the record's head
  // supplies only the transform that piece flies to.
  player->head = record->headObj;
  player->headT = record->head ? &record->head->transform() : nullptr;
  player->feverEffect = record->feverEffect;
  if (startManager) {
    startManager->hammer = record->hammer;
    startManager->hammerPos = record->hammerPos;
    startManager->handHammer = record->handHammer;
    startManager->thunder = record->thunder;
  }
}

Routine HeroDataSystem::HeroChange() {
  co_await Wait(1);
  if (!player) co_return;
  // The type at this moment: a later gate within the second wins.
  const int type = player->type;
  auto show = [this](int bodyType, bool on) {
    if (bodyType < 0 || bodyType >= static_cast<int>(player->charas.size())) return;
    const CharaType& body = player->charas[static_cast<std::size_t>(bodyType)];
    if (body.model) body.model->SetActive(on);
    if (body.bone) body.bone->SetActive(on);
  };
  // Hiding comes before showing: when the type equals buffType both calls reach the same body, and
  // this order leaves it visible.
  show(buffType, false);
  show(type, true);
  if (IsHeroType(type, HeroType::Berserker) && berserker) {
    Transform& hero = player->transform();
    berserker->transform().SetParent(&hero, true);
    // Relies on the order of the hero's children: child 1 marks where the berserker object is
    // placed.
    if (const Transform* slot = hero.GetChild(1)) berserker->transform().SetPosition(slot->position());
  }
  Animator* anim = mainSystem ? mainSystem.context()->playerAnim.get() : nullptr;
  if (const Heros* record = Record(type); record && anim) {
    anim->SetController(record->animator);
    anim->SetAvatar(record->avatar);
  }
  // Remembered so that the next change knows which body to hide.
  buffType = type;
  // Set last so that it reaches the controller given just above.
  if (anim) anim->SetFloat("Running", 1);
}

const Heros* HeroDataSystem::Record(int type) const {
  // The pointer returned below leads into heros, so it holds only while that vector is not
  // resized.
  if (type < 0 || type >= static_cast<int>(heros.size())) return nullptr;
  return &heros[static_cast<std::size_t>(type)];
}

// Null may mean an unknown type or a template slot left empty; the caller cannot tell which.
GameObject* HeroDataSystem::EffectTemplate(int type, HeroEffect effect) const {
  const Heros* record = Record(type);
  if (!record) return nullptr;
  switch (effect) {
    case HeroEffect::PhysicEffect: return record->physicEffect.get();
    case HeroEffect::ThunderHit: return record->thunderHit.get();
    case HeroEffect::SplashEffect: return record->splashEffect.get();
    case HeroEffect::RangeEffect: return record->rangeEffect.get();
    case HeroEffect::RangeEffect2: return record->rangeEffect2.get();
    case HeroEffect::MidderEffect: return record->midderEffect.get();
  }
  return nullptr;
}

void HeroDataSystem::Fields(FieldVisitor& v) {
  Field(v, "weapons", weapons);
  Field(v, "heros", heros);
  Field(v, "berserker", berserker);
  Field(v, "buffType", buffType);
  Field(v, "itemNums", itemNums);
}

void HeroDataSystem::Operations(OperationVisitor& v) {
  v.Operation("CallWeapons", [this] { CallWeapons(); });
  v.RoutineOp("HeroChange", [this] { return HeroChange(); });
}

}  // namespace gl
