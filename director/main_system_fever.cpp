// Fever mode: the hero's power run from power 30 to the fever-end trigger. Double speed,
// a wider view, the fever section laid in front of the hero, traps hidden, the fire icon
// on the gauge.
#include "director/main_system.h"
#include "hero/hero_type.h"
#include "hero/player_controller.h"
#include "platform/box_collider.h"
#include "platform/camera.h"
#include "platform/time.h"
#include "platform/tween.h"
#include "platform/ui.h"

namespace gl {

namespace {

void SetActive(GameObject* object, bool on) {
  if (object) object->SetActive(on);
}

// The bone is looked up by the type's index; a missing bone or one without a box collider is
// skipped silently.
void SetBoneCollider(const PlayerController& hero, HeroType type, bool on) {
  GameObject* bone = hero.charaBone(HeroIndex(type));
  if (BoxCollider* box = bone ? bone->GetComponent<BoxCollider>() : nullptr) box->SetEnabled(on);
}

Image* ChildImage(const Ref<GameObject>& parent, int index) {
  Transform* child = parent ? parent->transform().GetChild(index) : nullptr;
  return child ? child->gameObject().GetComponent<Image>() : nullptr;
}

}  // namespace

// Covers only part of the switch into fever: the time scale, scroll speed and camera view are not
// touched here, though FeverEnd resets all three. Whatever is toggled per hero type here has its
// reverse in FeverEnd, so change the two together.
void MainSystem::FeverMode() {
  PlayerController* hero = mainPlayer;
  if (hero && hero->level_1) Tweens::FillAmount(*hero->level_1, 1, 0.2f);
  // The gauge takes 0.2 s to fill, so the full bar stays for about 0.6 s before CloseEXP runs.
  Invoke("CloseEXP", 0.8f);
  if (Image* icon = ChildImage(expBar, 2)) icon->sprite = fire;
  if (trap) trap->SetActive(false);
  if (hero) {
    if (IsHeroType(hero->type, HeroType::Cowboy)) {
      Transform& t = hero->transform();
      const Vec3 p = t.position();
      // The Cowboy is lifted to height 0.5 at once, keeping x and z; FeverEnd eases him back down
      // to 0.
      t.SetPosition({p.x, 0.5f, p.z});
      SetActive(hero->upgradeItem(0, 0), true);
      SetActive(hero->upgradeItem(1, 0), false);
      SetBoneCollider(*hero, HeroType::Cowboy, false);
    } else if (IsHeroType(hero->type, HeroType::Lover)) {
      SetActive(hero->upgradeItem(1, 2), false);
      SetBoneCollider(*hero, HeroType::Lover, false);
    }
  }
  if (Animator* anim = playerAnim.get()) anim->SetFloat("Level3", 1);
  if (GameObject* section = fever.get()) {
    Transform& t = section->transform();
    // Only x and y are zeroed: a section waiting at (3, 1, 120) goes to (0, 0, 120).
    t.SetPosition({0, 0, t.position().z});
    // In line with the hero, beside the track under the track's own parent.
    Transform* track = fieldBlock ? fieldBlock->transform().parent() : nullptr;
    t.SetParent(track, true);
    section->SetActive(true);
  }
}

void MainSystem::FeverEnd() {
  if (expBar) Tweens::MoveX(expBar->transform(), -500, 1);
  if (trap) trap->SetActive(true);
  PlayerController* hero = mainPlayer;
  if (hero) {
    if (IsHeroType(hero->type, HeroType::Cowboy)) {
      Tweens::MoveY(hero->transform(), 0, 0.1f);
      SetActive(hero->upgradeItem(0, 0), false);
      SetActive(hero->upgradeItem(1, 0), true);
      SetBoneCollider(*hero, HeroType::Cowboy, true);
    } else if (IsHeroType(hero->type, HeroType::Lover)) {
      SetActive(hero->upgradeItem(1, 2), true);
      SetBoneCollider(*hero, HeroType::Lover, true);
    }
  }
  Time::SetTimeScale(1);
  Animator* anim = playerAnim.get();
  if (anim) anim->SetFloat("Level3", 0);
  // zoomBuff holds the view saved by ZoomOut, which must have run before this; otherwise the
  // camera would move to the field's initial 0.
  if (Camera* camera = Camera::main()) Tweens::FieldOfView(*camera, zoomBuff, 0.5f);
  if (anim) anim->speed = 1;
  // Forward motion returns to the fixed factor 1, whatever scrollSpeed held before fever.
  scrollSpeed = 1;
  if (fever) fever->SetActive(false);
  if (hero) {
    hero->feverCheck = false;
    SetActive(hero->feverEffectObj.get(), false);
    SetActive(hero->feverAttack.get(), false);
    SetActive(hero->feverRangeAttack.get(), false);
  }
}

void MainSystem::FeverOperations(OperationVisitor& v) {
  // Name-based calls such as Invoke depend on these strings, so a renamed method must keep its
  // string or have its callers updated.
  v.Operation("FeverMode", [this] { FeverMode(); });
  v.Operation("FeverEnd", [this] { FeverEnd(); });
}

}  // namespace gl
