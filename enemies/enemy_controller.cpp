/*
 * Decides what a contact does to a runner enemy or prop, and carries out the knock-back, the
 * rewards and the return to standing. OnTriggerEnter sorts contacts by tag; a hero or weapon hit
 * sets rigSwitch, which shuts out later hits until ResetEnemy clears it. UndoEnemy shows the
 * effect and then pushes either the whole ragdoll or, once ex is set, a single body. Delayed steps
 * are scheduled by name, under the names listed in Operations.
 */
#include "enemies/enemy_controller.h"

#include <cstddef>
#include <string_view>

#include "hero/gate_controller.h"
#include "hero/hero_type.h"
#include "hero/player_controller.h"
#include "hud/score_system.h"
#include "platform/animator.h"
#include "platform/random.h"
#include "platform/time.h"
#include "pools/pool_manager.h"
#include "stage/run_control.h"
#include "stage/stage.h"
#include "stage/stage_context.h"
#include "stage/stage_effects.h"

namespace gl {

namespace {

constexpr float kSkillPower = 20;
// A fever-crowd enemy is blown to one side of the hero or the other.
constexpr float kFeverSideOffset = 4;

Animator* HeroAnim() {
  StageContext* director = Stage::context();
  return director ? director->playerAnim.get() : nullptr;
}

void SetHeroFloat(std::string_view name, float value) {
  if (Animator* anim = HeroAnim()) anim->SetFloat(name, value);
}

// Serves as the centre of the pushes; without a hero they are centred on the world origin.
Vec3 HeroPosition() {
  const PlayerController* hero = PlayerController::inst;
  return hero ? hero->transform().position() : Vec3{0, 0, 0};
}

void ScoreUp() {
  if (ScoreSystem* score = ScoreSystem::inst) score->ScoreUp();
}

}  // namespace

void EnemyController::Awake() { myRig = gameObject().GetComponent<Rigidbody>(); }

void EnemyController::Start() {
  if (!myRig) myRig = gameObject().GetComponent<Rigidbody>();
}

Rigidbody* EnemyController::Root() {
  // A pooled copy may be reset by the director before its first frame.
  if (!myRig) myRig = gameObject().GetComponent<Rigidbody>();
  return myRig.get();
}

void EnemyController::Leave() {
  if (feverCheck) {
    gameObject().SetActive(false);
  } else {
    PoolManager::ReturnEnemy(gameObject());
  }
}

void EnemyController::OnTriggerEnter(Collider& other) {
  PlayerController* hero = PlayerController::inst;
  StageEffects* director = Stage::effects();

  // Leaving the track; the tag can match none of the tests below.
  if (other.CompareTag("Out") && !building) Leave();

  if ((other.CompareTag("Player") || other.CompareTag("Weapon")) && !rigSwitch && !building) {
    if (!hero) return;
    // Set after the hero check, so a contact without a hero decides nothing, and before the
    // outcome, so body and weapon touching together count once.
    rigSwitch = true;
    if (hero->getWeapon) {
      ScoreUp();
      StageEffects::Vibrate();
      // Fever skips the attack animation and the ranged effects; only the defeat itself is played.
      if (hero->feverCheck) {
        UndoEnemy();
        hero->PlayerStatus();
        return;
      }
      // Read before UndoEnemy adds its point: a hit at power 19 is still a Slash, and the point it
      // earns brings the power to 20 for the next one.
      const bool strong = hero->power >= kSkillPower;
      std::string_view attack = "Slash";
      // Berserker can use the strong attack in both branches, Musle only with melee and Cowboy
      // only at range.
      if (hero->meelee) {
        if ((IsHeroType(hero->type, HeroType::Musle) || IsHeroType(hero->type, HeroType::Berserker)) && strong) attack = "Level2Skill";
      } else {
        if (director) {
          if (hero->level < 2) {
            director->RangeFX(hero->transform());
          } else {
            director->RangeMultiFX(hero->transform());
          }
        }
        if ((IsHeroType(hero->type, HeroType::Cowboy) || IsHeroType(hero->type, HeroType::Berserker)) && strong) attack = "Level2Skill";
      }
      SetHeroFloat(attack, 1);
      Invoke("SlashFin", 0.05f);
      UndoEnemy();
    } else {
      if (director) Stage::run()->GameOver();
      SetHeroFloat("Fail", 1);
      Invoke("DeAnim", 0.1f);
      Invoke("DePlayer", 0.7f);
    }
    hero->PlayerStatus();
    return;
  }

  // This path leaves rigSwitch false, so latched() does not report a thunder defeat; the disabled
  // box is what stops repeats.
  if (other.CompareTag("Thunder") && !rigSwitch && !building) {
    // No further contacts until the director resets it.
    if (BoxCollider* box = gameObject().GetComponent<BoxCollider>()) box->SetEnabled(false);
    ScoreUp();
    if (ex) {
      SlamEx();
    } else {
      if (director) director->SplashFX(transform());
      Explosion();
    }
    if (hero) {
      // UndoEnemy is not called on this path, so its point of power is added here.
      hero->power += 1;
      hero->PlayerStatus();
    }
    // A fever-crowd enemy stays where it fell.
    if (!feverCheck) Invoke("DeReset", 2);
    return;
  }

  // There is no building test here, so props are pushed as well. rigSwitch is left alone, so the
  // hero can still defeat the enemy afterwards.
  if (other.CompareTag("Explosion") && !rigSwitch) {
    ex = true;
    SlamEx();
  }
}

void EnemyController::UndoEnemy() {
  PlayerController* hero = PlayerController::inst;
  StageEffects* director = Stage::effects();
  if (director && hero) {
    // Fever outranks the level, and outside fever a level other than 1 to 3 shows no effect.
    if (hero->feverCheck) {
      director->MidderPhysicFX(transform());
    } else if (hero->level == 3) {
      director->ThunderPhysicFX(transform());
    } else if (hero->level == 2) {
      director->ThunderHitFX(transform());
    } else if (hero->level == 1) {
      director->PhysicFX(transform());
    }
  }
  if (ex) {
    SlamEx();
  } else {
    Explosion();
  }
  if (hero) {
    hero->power += 1;
    hero->PlayerStatus();
  }
}

void EnemyController::Explosion() {
  const Vec3 hero = HeroPosition();
  Rigidbody* root = Root();
  // A fever-crowd enemy flies as one piece: only the root is released and pushed, and the bones
  // are not touched.
  if (feverCheck) {
    const int side = Random::Range(0, 2);
    StageEffects::Vibrate();
    if (!root) return;
    root->SetIsKinematic(false);
    // The push leads away from this centre: with hero and enemy both at x = 0, side 1 puts it at x
    // = 4 and the enemy flies towards negative x.
    const Vec3 centre = hero + Vec3{side == 1 ? kFeverSideOffset : -kFeverSideOffset, 0, 0};
    root->AddExplosionForce(force, centre, radius, upward);
    return;
  }
  if (root) root->SetIsKinematic(false);
  for (const Ref<Rigidbody>& bone : regdollRig) {
    Rigidbody* body = bone.get();
    if (!body) continue;
    // A kinematic body ignores forces, so each bone is released before it is pushed.
    body->SetIsKinematic(false);
    body->AddExplosionForce(force, hero, radius, upward);
  }
}

// Does not change the kinematic state: regRig must already be free for the push to move it.
void EnemyController::SlamEx() {
  if (Rigidbody* body = regRig.get()) body->AddExplosionForce(force, HeroPosition(), radius, upward);
}

// Reverses Explosion: root and bones become kinematic again and the bones take their rest pose by
// index, so regdollRig must keep the order of the director's lists. A bone past the end of a list
// keeps its current position or rotation, and without a director the bones freeze as they lie.
void EnemyController::ResetEnemy() {
  if (Rigidbody* root = Root()) root->SetIsKinematic(true);
  rigSwitch = false;
  const StageContext* director = Stage::context();
  BoxCollider* box = gameObject().GetComponent<BoxCollider>();
  for (std::size_t i = 0; i < regdollRig.size(); ++i) {
    // The collider comes back with the bones: an enemy without bones keeps it as it is.
    if (box) box->SetEnabled(true);
    Rigidbody* bone = regdollRig[i].get();
    if (!bone) continue;
    bone->SetIsKinematic(true);
    if (!director) continue;
    if (i < director->enemyBonePos.size()) bone->transform().SetLocalPosition(director->enemyBonePos[i]);
    if (i < director->enemyBoneRot.size()) bone->transform().SetLocalRotation(director->enemyBoneRot[i]);
  }
}

// Clears both floats, because the delayed call is not told which attack the hit chose.
void EnemyController::SlashFin() {
  SetHeroFloat("Slash", 0);
  SetHeroFloat("Level2Skill", 0);
}

void EnemyController::DeAnim() {}

// The animator is switched off first, so that it no longer poses the bones when the spine is
// pushed away from this enemy.
void EnemyController::DePlayer() {
  if (Animator* anim = HeroAnim()) anim->SetEnabled(false);
  const PlayerController* hero = PlayerController::inst;
  if (Rigidbody* spine = hero ? hero->spine.get() : nullptr)
    spine->AddExplosionForce(force, transform().position(), radius, upward);
}

// Does not test feverCheck, so it must be scheduled only for enemies outside the fever crowd.
void EnemyController::DeReset() { PoolManager::ReturnEnemy(gameObject()); }

void EnemyController::Del() { Leave(); }

void EnemyController::AnimDeley() {
  if (Animator* anim = HeroAnim()) anim->speed = 5.5f;
  Time::SetTimeScale(0.12f);
}

void EnemyController::EndTime() {
  if (GateController* g = gate.get())
    if (GameObject* thunder = g->thunder.get()) thunder->SetActive(false);
  SetHeroFloat("Slam", 0);
  if (StageContext* director = Stage::context()) {
    if (GameObject* slider = director->slider.get()) slider->SetActive(true);
    director->scrollSpeed = 1;
  }
  // Kept outside the director test, so the clock recovers even when there is no director.
  Time::SetTimeScale(1);
  if (Animator* anim = HeroAnim()) anim->speed = 1;
}

void EnemyController::RenderUse() {
  if (SkinnedMeshRenderer* r = render.get()) r->SetEnabled(true);
}

void EnemyController::Fields(FieldVisitor& v) {
  Field(v, "building", building);
  Field(v, "feverCheck", feverCheck);
  Field(v, "powerText", powerText);
  Field(v, "gate", gate);
  Field(v, "regdollRig", regdollRig);
  Field(v, "render", render);
  Field(v, "power", power);
  Field(v, "regRig", regRig);
  Field(v, "force", force);
  Field(v, "radius", radius);
  Field(v, "upward", upward);
}

// SlashFin, DeAnim, DePlayer and DeReset are also passed to Invoke as strings, so a rename must
// change both places.
void EnemyController::Operations(OperationVisitor& v) {
  v.Operation("ResetEnemy", [this] { ResetEnemy(); });
  v.Operation("UndoEnemy", [this] { UndoEnemy(); });
  v.Operation("Explosion", [this] { Explosion(); });
  v.Operation("SlamEx", [this] { SlamEx(); });
  v.Operation("SlashFin", [this] { SlashFin(); });
  v.Operation("DeAnim", [this] { DeAnim(); });
  v.Operation("DePlayer", [this] { DePlayer(); });
  v.Operation("DeReset", [this] { DeReset(); });
  v.Operation("Del", [this] { Del(); });
  v.Operation("AnimDeley", [this] { AnimDeley(); });
  v.Operation("EndTime", [this] { EndTime(); });
  v.Operation("RenderUse", [this] { RenderUse(); });
}

}  // namespace gl
