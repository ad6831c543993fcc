/*
 * Applies to the running hero whatever its current power calls for. PlayerStatus is the centre:
 * each pass works out level and size afresh, while latches such as feverSwitch, headChecker and
 * tenCheck hold one-time changes to one run. The level-2 change carries on in timed follow-ups,
 * Head, Cloak and LoverHensin, started by their registered names. Nothing here changes power
 * itself, so PlayerStatus has to be called after a change for it to show.
 */
#include "hero/player_controller.h"

#include "hero/hero_type.h"
#include "hero/musle_body_controller.h"
#include "hero/start_manager.h"
#include "platform/rigidbody.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "stage/run_control.h"
#include "stage/stage.h"
#include "stage/stage_context.h"
#include "stage/stage_effects.h"

namespace gl {

PlayerController* PlayerController::inst = nullptr;
StageLink PlayerController::mainSystem;
StartManager* PlayerController::startManager = nullptr;

namespace {

// Null is ignored, so empty slots can be passed straight in.
void SetActive(GameObject* object, bool on) {
  if (object) object->SetActive(on);
}

}  // namespace

void PlayerController::Awake() {
  if (!inst) inst = this;
}

void PlayerController::Start() {
  mainSystem = Stage::Link();
  startManager = StartManager::inst;
}

void PlayerController::OnDestroy() {
  // A second hero going away leaves inst and the shared links to the one that owns them.
  if (inst != this) return;
  inst = nullptr;
  mainSystem = StageLink();
  startManager = nullptr;
}

// Null for a level or piece out of range, so a type with less equipment can be asked without a
// check first.
GameObject* PlayerController::upgradeItem(int levelIndex, int index) const {
  if (levelIndex < 0 || levelIndex >= static_cast<int>(upgradeItems.size())) return nullptr;
  const std::vector<Ref<GameObject>>& pieces = upgradeItems[static_cast<std::size_t>(levelIndex)].items;
  if (index < 0 || index >= static_cast<int>(pieces.size())) return nullptr;
  return pieces[static_cast<std::size_t>(index)].get();
}

GameObject* PlayerController::charaBone(int heroType) const {
  if (heroType < 0 || heroType >= static_cast<int>(charas.size())) return nullptr;
  return charas[static_cast<std::size_t>(heroType)].bone.get();
}

void PlayerController::SetLevelItems(int levelIndex, bool on) const {
  if (levelIndex < 0 || levelIndex >= static_cast<int>(upgradeItems.size())) return;
  for (const Ref<GameObject>& piece : upgradeItems[static_cast<std::size_t>(levelIndex)].items) SetActive(piece.get(), on);
}

void PlayerController::PlayerStatus() {
  const StageLink director = mainSystem;
  Animator* anim = director ? director.context()->playerAnim.get() : nullptr;

  // Done on every pass, whatever type the hero has.
  if (GameObject* loverBone = charaBone(HeroIndex(HeroType::Lover))) loverBone->transform().SetLocalScale({1, 1, 1});

  // Level 3: the level-3 equipment every time, fever and the faster run once.
  if (power >= 30) {
    SetLevelItems(2, true);
    if (!feverSwitch) {
      // PlayerStatus does not clear this latch, so falling below 30 and climbing back does not by
      // itself start fever again.
      feverSwitch = true;
      feverCheck = true;
      SetActive(meelee ? feverAttack.get() : feverRangeAttack.get(), true);
      if (const GameObject* aura = feverEffect.get()) {
        GameObject& copy = GameObject::Instantiate(*aura, transform().position(), aura->transform().rotation());
        feverEffectObj = &copy;
        Tweens::MoveY(copy.transform(), 0, 0.1f);
        copy.transform().SetParent(&transform(), true);
        copy.transform().SetLocalScale({1, 1, 1});
        copy.SetActive(true);
      }
      if (director) director.run()->FeverMode();
    }
    if (!cameraSwitch) {
      cameraSwitch = true;
      if (director) {
        director.context()->scrollSpeed = 2;
        director.effects()->ZoomOut();
      }
    }
  } else if (!itemChecker && anim) {
    anim->SetFloat("Level3", 0);
  }

  // Level 2: the type's one-time change.
  if (power >= 20) {
    if (anim) anim->SetFloat("Level2", 1);
    if (!headChecker) {
      switch (static_cast<HeroType>(type)) {
        case HeroType::Berserker:
          // Only the Berserker gets this effect; the rest of its change is shared with the two
          // types below.
          if (director) director.effects()->LevelUp(transform());
          [[fallthrough]];
        case HeroType::Thor:
        case HeroType::Cowboy:
          headChecker = true;
          if (GameObject* piece = head.get()) {
            piece->SetActive(true);
            if (Transform* to = headT.get()) Tweens::Move(piece->transform(), to->position(), 0.3f);
          }
          // The delay equals the head piece's flight time, so Head hides the piece as it arrives.
          Invoke("Head", 0.3f);
          break;
        case HeroType::Lover:
          // LoverHensin sets headChecker itself and calls Head once its copies are out, so this
          // case does neither.
          StartRoutine("LoverHensin");
          break;
        case HeroType::Musle:
          headChecker = true;
          if (MusleBodyController* body = MusleBodyController::inst) body->SizeUp();
          if (const GameObject* piece = head.get()) {
            GameObject& copy = GameObject::Instantiate(*piece, transform().position(), piece->transform().rotation());
            copy.transform().SetParent(&transform(), true);
          }
          // The Musle does not go through Head, so its equipment is swapped here, and only the
          // first piece of each set.
          SetActive(upgradeItem(1, 0), true);
          SetActive(upgradeItem(0, 0), false);
          break;
        default:
          break;
      }
    }
  }

  if (power >= 10) {
    // Arms the game-over test at the end of this method: the hero must have held a weapon at power
    // 10 or more before running out of power ends the run.
    if (getWeapon && !weaponChecker) weaponChecker = true;
  } else if (itemChecker) {
    if (Image* gauge = level_2.get()) gauge->fillAmount = 0;
  }

  // At 0.033 a point, power 15 fills the gauge to 0.495 and 29 to 0.957. The pass that reaches 30
  // has already set feverSwitch above, so from then on the gauge is left alone here.
  if (!feverSwitch)
    if (Image* gauge = level_1.get()) Tweens::FillAmount(*gauge, power * 0.033f, 0.2f);

  if (IsHeroType(type, HeroType::Thor) && power >= 30) SetActive(hammer.get(), false);

  // Bands of ten: 9 gives 0, 10 gives 1, 29 gives 2, and 30 or more gives 3. Unlike the latched
  // changes, level follows power down as well as up.
  level = power < 10 ? 0 : power < 20 ? 1 : power < 30 ? 2 : 3;
  // Level 0 asks for no scale, so a hero falling below 10 keeps the size last asked for.
  if (director && level > 0) {
    const float scale = level == 1 ? director.context()->level1Scale : level == 2 ? director.context()->level2Scale : director.context()->level3Scale;
    Tweens::Scale(transform(), scale, 1);
  }

  // Only power standing at exactly 10 raises the gates; passing over 10 does not.
  if (!tenCheck && power == 10) {
    tenCheck = true;
    if (director) director.run()->ItemShutDown();
  }

  if (IsHeroType(type, HeroType::Berserker) && level >= 2) SetActive(upgradeItem(0, 0), false);

  if (weaponChecker && power <= 0 && director) director.run()->GameOver();
}

void PlayerController::Head() {
  if (IsHeroType(type, HeroType::Lover)) {
    // The Lover's piece stays half a second longer; for the other types it goes at once.
    Invoke("HeadClose", 0.5f);
  } else {
    SetActive(head.get(), false);
  }
  StartRoutine("Cloak");
  SetLevelItems(1, true);
}

void PlayerController::HeadClose() { SetActive(head.get(), false); }

Routine PlayerController::Cloak() {
  // Head starts this routine for every type that reaches it; those without a swell leave before
  // the first wait.
  if (!IsHeroType(type, HeroType::Thor) && !IsHeroType(type, HeroType::Lover)) co_return;
  const Vec3 swell = IsHeroType(type, HeroType::Thor) ? Vec3{4, 3, 3} : Vec3{2, 2, 2};
  co_await Wait(0.1);
  if (GameObject* cape = cloak.get()) Tweens::Scale(cape->transform(), swell, 0.2f);
  // As long as the swell, so the return to normal size begins when the swell ends. The cloak is
  // read again afterwards, since a HeroDataSetup in between may have replaced it.
  co_await Wait(0.2);
  if (GameObject* cape = cloak.get()) Tweens::Scale(cape->transform(), Vec3{1, 1, 1}, 0.5f);
}

Routine PlayerController::LoverHensin() {
  // Set before the first wait, so that a PlayerStatus pass while the copies are coming out does
  // not start the change again.
  headChecker = true;
  if (startManager && startManager->handHammer) startManager->handHammer->SetActive(false);
  for (int i = 0; i < 3; ++i) {
    if (const GameObject* piece = head.get()) {
      const Transform& from = piece->transform();
      GameObject& copy = GameObject::Instantiate(*piece, from.position(), from.rotation());
      copy.SetActive(true);
      Tweens::Scale(copy.transform(), Vec3{15, 2, 15}, 1);
      Tweens::MoveZ(copy.transform(), transform().position().z + 2, 1);
    }
    // Spaces the three copies; the wait also follows the last one, so Head runs about 0.12 s after
    // the first.
    co_await Wait(0.04);
  }
  Head();
}

void PlayerController::Fields(FieldVisitor& v) {
  Field(v, "type", type);
  Field(v, "meelee", meelee);
  Field(v, "charas", charas);
  Field(v, "upgradeItems", upgradeItems);
  Field(v, "feverAttack", feverAttack);
  Field(v, "feverRangeAttack", feverRangeAttack);
  Field(v, "level_1", level_1);
  Field(v, "level_2", level_2);
  Field(v, "itemChecker", itemChecker);
  Field(v, "cameraSwitch", cameraSwitch);
  Field(v, "feverSwitch", feverSwitch);
  Field(v, "feverCheck", feverCheck);
  Field(v, "hammer", hammer);
  Field(v, "head", head);
  Field(v, "headT", headT);
  Field(v, "cloak", cloak);
  Field(v, "level", level);
  Field(v, "power", power);
  Field(v, "spine", spine);
  Field(v, "feverEffect", feverEffect);
  Field(v, "feverEffectObj", feverEffectObj);
  Field(v, "gathering", gathering);
  Field(v, "headChecker", headChecker);
  Field(v, "weaponChecker", weaponChecker);
  Field(v, "tenCheck", tenCheck);
  Field(v, "getWeapon", getWeapon);
  Field(v, "boom", boom);
}

// The names given to Invoke and StartRoutine above must match these strings, so a rename has to be
// made in both places.
void PlayerController::Operations(OperationVisitor& v) {
  v.Operation("PlayerStatus", [this] { PlayerStatus(); });
  v.Operation("Head", [this] { Head(); });
  v.Operation("HeadClose", [this] { HeadClose(); });
  v.RoutineOp("Cloak", [this] { return Cloak(); });
  v.RoutineOp("LoverHensin", [this] { return LoverHensin(); });
}

}  // namespace gl
