/*
 * Once a frame, Observe() empties feel_ and refills it from live game objects with turns, tints,
 * bursts, hides, a flash and a caption. FindStage() gathers gates and blocks when the director
 * changes, while FindFigures() rescans figures, fire and floors at intervals. Both keep references
 * in fixed arrays, so each observer resolves them again and skips what is gone or inactive. Since
 * feel_ starts empty each frame, an effect lasts only while its observer keeps adding it. What
 * must outlive a frame is kept as game times, with -1 meaning "not happening".
 */
#include "apps/presentation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "boss/boss_holding_system.h"
#include "boss/boss_stage_manager.h"
#include "boss/score_scaler.h"
#include "figures/hero_look.h"
#include "director/main_system.h"
#include "enemies/enemy_controller.h"
#include "enemies/enemy_cues.h"
#include "enemies/fire_trap.h"
#include "enemies/middle_minions.h"
#include "hero/get_weapon_system.h"
#include "hero/player_controller.h"
#include "platform/game_object.h"
#include "platform/particle_effect.h"
#include "platform/rigidbody.h"
#include "platform/time.h"

namespace gl::app {

namespace {

GameObject* ChildNamed(const GameObject& o, std::string_view name) {
  Transform* t = o.transform().Find(name);
  return t ? &t->gameObject() : nullptr;
}

// A turn about the bone's own x (forward and back) then z (sideways), in radians.
Quat Swing(float aboutX, float aboutZ) {
  // The right-hand factor acts first: the bone turns about x, and that result is then turned about
  // z. Swapping the factors would change every pose that uses both angles.
  return glm::angleAxis(aboutZ, Vec3{0, 0, 1}) * glm::angleAxis(aboutX, Vec3{1, 0, 0});
}

const Transform* Of(const Ref<GameObject>& o) {
  const GameObject* g = o.get();
  return g ? &g->transform() : nullptr;
}

// Eases in and out with no jump in speed at either end: 0.25 gives about 0.16, 0.5 gives 0.5, and
// input outside 0 to 1 is held at the ends.
float Smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

}  // namespace

// Runs once for each new director, so everything timed or cached in the previous stage has to be
// dropped here. Gates and blocks beyond the arrays' sizes are left out.
void Presentation::FindStage() {
  gateCount_ = blockCount_ = 0;
  passedAt_ = landedAt_ = flinchAt_ = -1;
  lastPower_ = -1;
  bossLimbs_ = {};
  // Far enough in the past that the interval test in Observe() passes at once, so the new stage's
  // figures are found in this same frame.
  foundAtFrame_ = -1000;
  ForEachLoadedObject([&](GameObject& o) {
    if (auto* taker = o.GetComponent<GetWeaponSystem>(); taker && gateCount_ < gates_.size()) {
      // The gate's taken flag starts from the checker's present value, so a gate already passed
      // when it is found sets off no burst in ObserveGates().
      gates_[gateCount_++] = {Ref<GetWeaponSystem>(taker), Ref<GameObject>(ChildNamed(o, "Frame")), taker->checker};
    }
    if (auto* scaler = o.GetComponent<ScoreScaler>(); scaler && blockCount_ < blocks_.size()) {
      blocks_[blockCount_++] = {Ref<ScoreScaler>(scaler), Ref<GameObject>(ChildNamed(o, "Stripe"))};
    }
    return false;
  });
}

// Only the counts are reset. The old entries stay in the array, because a figure found again at
// the same index takes its knockedAt from there.
void Presentation::FindFigures() {
  figureCount_ = trapCount_ = floorCount_ = 0;
  ForEachLoadedObject([&](GameObject& o) {
    if (o.CompareTag("Floor") && floorCount_ < floors_.size()) floors_[floorCount_++] = Ref<GameObject>(&o);
    // Fire: the patches of the track, and the fields hits leave behind, which stay where they
    // were left while the track turns under them.
    const bool field = o.name().find("Damage Field") != std::string::npos && o.GetComponent<ParticleEffect>();
    if ((field || o.GetComponent<FireTrap>()) && trapCount_ < traps_.size())
      traps_[trapCount_++] = Ref<GameObject>(&o);
    if (figureCount_ >= figures_.size()) return true;
    const auto* enemy = o.GetComponent<EnemyController>();
    const auto* minion = enemy ? nullptr : o.GetComponent<MiddleMinions>();
    // Buildings carry an EnemyController too but have no body to pose. An object with both
    // components is treated as an enemy, since the minion lookup is then skipped.
    if ((!enemy || enemy->building) && !minion) return false;
    Figure f;
    f.root = Ref<GameObject>(&o);
    f.hips = enemy ? enemy->regRig : minion->regRig;
    f.armL = Ref<GameObject>(ChildNamed(o, "Hips/Arm L"));
    f.armR = Ref<GameObject>(ChildNamed(o, "Hips/Arm R"));
    f.legL = Ref<GameObject>(ChildNamed(o, "Hips/Leg L"));
    f.legR = Ref<GameObject>(ChildNamed(o, "Hips/Leg R"));
    f.head = Ref<GameObject>(ChildNamed(o, "Head"));
    f.minion = minion != nullptr;
    // Scatters neighbouring slots over the three idle styles, yet gives an object the same style
    // at each rescan while its slot stays the same. Slot 0 gives 0; slot 1 gives 2531 after the
    // shift, and 2531 % 3 is 2.
    f.variant = static_cast<int>(o.slot() * 2654435761u >> 20) % 3;
    // The same figure found at the same place keeps the moment it was hit.
    Figure& slot = figures_[figureCount_++];
    // Has to be read before the assignment below overwrites the old entry; otherwise each rescan
    // would replay the blow on bodies already in flight.
    if (slot.root.get() == &o) f.knockedAt = slot.knockedAt;
    slot = f;
    return false;
  });
}

// The order matters: feel_ is cleared before any return, so a frame without a director shows no
// leftovers, and the stage and figures are found before the observers walk their arrays.
void Presentation::Observe() {
  feel_.Clear();
  MainSystem* director = MainSystem::inst;
  if (!director) {
    director_.reset();
    return;
  }
  if (director_.get() != director) {
    director_ = Ref<MainSystem>(director);
    FindStage();
  }
  const figures::HeroLook& hero = figures::HeroLookOf(MainSystem::mainPlayer ? MainSystem::mainPlayer->type : 0);
  feel_.impactCore = hero.core;
  feel_.impactRim = hero.rim;
  const double now = Time::timeAsDouble();
  // A scan at frame 40 is followed by one at frame 60. The second test covers a frame counter that
  // has started again below the last scan, which would otherwise hold off scanning until it caught
  // up.
  if (Time::frameCount() - foundAtFrame_ >= kFindEveryFrames || Time::frameCount() < foundAtFrame_) {
    FindFigures();
    foundAtFrame_ = Time::frameCount();
  }
  ObserveGates(now);
  ObserveBoss(now);
  ObserveFigures(static_cast<float>(now));
  ObserveHero(now);
  ObserveTraps();
}

// Hides each active fire that lies over no active floor. With no active floor at all, every active
// fire is hidden.
void Presentation::ObserveTraps() {
  for (std::size_t i = 0; i < trapCount_; ++i) {
    const GameObject* trap = traps_[i].get();
    if (!trap || !trap->activeInHierarchy()) continue;
    const Vec3 at = trap->transform().position();
    bool grounded = false;
    for (std::size_t k = 0; k < floorCount_ && !grounded; ++k) {
      const GameObject* floor = floors_[k].get();
      if (!floor || !floor->activeInHierarchy()) continue;
      // Measured in the floor's own space, so a floor turned at a corner is tested along its own
      // edges. Height is ignored: only x and z decide.
      const Vec3 local = floor->transform().InverseTransformPoint(at);
      grounded = std::fabs(local.x) <= 0.55f && std::fabs(local.z) <= 0.55f;
    }
    if (!grounded) feel_.AddHide(trap);
  }
}

void Presentation::ObserveFigures(float now) {
  const PlayerController* hero = MainSystem::mainPlayer;
  const Vec3 heroAt = hero ? hero->transform().position() : Vec3{0, 0, 0};
  int around = 0;  // standing figures close round the hero
  for (std::size_t i = 0; i < figureCount_; ++i) {
    Figure& f = figures_[i];
    const GameObject* root = f.root.get();
    if (!root || !root->activeInHierarchy()) continue;
    if (hero && glm::length(root->transform().position() - heroAt) < kCrowdReach) ++around;
    const Rigidbody* hips = f.hips.get();
    // Offsets the sine waves so that neighbours do not move in step. Variant 2 at index 9 gets 4.2
    // + 2 * 0.9 = 6.0 radians.
    const float phase = static_cast<float>(f.variant) * 2.1f + static_cast<float>(i % 7) * 0.9f;
    const Transform *armL = Of(f.armL), *armR = Of(f.armR), *legL = Of(f.legL), *legR = Of(f.legR);
    if (hips && !hips->isKinematic()) {
      // Stamped on the first frame the body is loose and then kept, so the blow plays once. A
      // clock that has gone back behind the stamp starts it afresh.
      if (f.knockedAt < 0 || now < f.knockedAt) f.knockedAt = now;
      // First the blow: doubled up round it, head snapped back, arms thrown forward and out;
      // then, knocked away, limbs thrown about as it flies.
      const float struck = 1 - Smooth((now - f.knockedAt) / kStruckSeconds);
      // The two weights sum to 1, so the blow fades into the flailing without a jump: 0.11 s after
      // the hit both are 0.5, and from 0.22 s on only the flailing is left.
      const float fly = 1 - struck;
      const float a = fly * (1.1f + 0.5f * std::sin(now * 15 + phase));
      feel_.AddTurn(armL, Swing(fly * 0.6f * std::sin(now * 11 + phase) - struck * 1.5f, -a - struck * 0.9f));
      feel_.AddTurn(armR, Swing(fly * 0.6f * std::cos(now * 12 + phase) - struck * 1.5f, a + struck * 0.9f));
      feel_.AddTurn(legL, Swing(fly * 0.9f * std::sin(now * 13 + phase) - struck * 0.9f, -0.3f * fly));
      feel_.AddTurn(legR, Swing(-fly * 0.9f * std::sin(now * 13 + phase) - struck * 0.7f, 0.3f * fly));
      if (struck > 0) feel_.AddTurn(Of(f.head), Swing(-0.7f * struck, 0));
      continue;
    }
    // Standing again, as when a figure is reused, it forgets the old hit, so the next release
    // starts a new blow.
    f.knockedAt = -1;
    const float distance = glm::length(root->transform().position() - heroAt);
    if (hero && distance > 60) continue;  // far down the track: too small to see a pose
    if (f.minion) {
      // The middle boss's crowd cheers it on, arms pumping, each to its own beat.
      const float pump = 0.5f + 0.5f * std::sin(now * 7 + phase);
      // The pump runs from 0 to 1, so the arms spread between 0.6 and 2.2 radians. The z angle is
      // negative for the left arm and positive for the right, here and in the other poses.
      feel_.AddTurn(armL, Swing(-0.3f, -(0.6f + 1.6f * pump)));
      feel_.AddTurn(armR, Swing(-0.3f, 0.6f + 1.6f * pump));
      continue;
    }
    // The same rule as the enemy's brace sound, so the pose and the grunt come together.
    const float brace = hero ? EnemyCues::Brace(distance) : 0;
    float swayL = 0, swayR = 0, sideL = 0, sideR = 0, headYaw = 0;
    switch (f.variant) {
      case 0:  // shifting from foot to foot, arms swinging
        swayL = 0.25f * std::sin(now * 2.2f + phase);
        swayR = -swayL;
        break;
      case 1:  // shrugging, arms lifting out
        sideL = sideR = 0.2f + 0.2f * std::sin(now * 3.1f + phase);
        break;
      default:  // looking about
        headYaw = 0.6f * std::sin(now * 1.3f + phase);
        swayL = swayR = -0.2f;
        break;
    }
    // Bracing: fists up before the face, elbows out, braced against the hit.
    const float idle = 1 - brace;
    // Idle and brace poses are mixed by weight. With brace 0.5 and sideL 0.4, the left arm's
    // sideways angle is -(0.2 + 0.175) = -0.375; at brace 1 nothing of the idle pose remains.
    feel_.AddTurn(armL, Swing(idle * swayL - brace * 1.9f, -(idle * sideL + brace * 0.35f)));
    feel_.AddTurn(armR, Swing(idle * swayR - brace * 1.9f, idle * sideR + brace * 0.35f));
    if (headYaw != 0 && idle > 0) feel_.AddTurn(Of(f.head), glm::angleAxis(headYaw * idle, Vec3{0, 1, 0}));
    if (brace > 0) {
      feel_.AddTurn(legL, Swing(-0.35f * brace, -0.15f * brace));
      feel_.AddTurn(legR, Swing(0.25f * brace, 0.15f * brace));
    }
  }
  // In a thick crowd the hero is marked, so the eye finds it among the bodies.
  if (hero && around >= kCrowdFrom) {
    const figures::HeroLook& look = figures::HeroLookOf(hero->type);
    feel_.beaconAt = heroAt;
    // Grows with the crowd instead of switching on at full: 6 figures give 0.25, 7 give 0.5, and 9
    // or more give 1.
    feel_.beaconStrength = std::min(1.0f, static_cast<float>(around - kCrowdFrom + 1) / 4);
    feel_.beaconColor = look.core;
  }
}

void Presentation::ObserveHero(double now) {
  const PlayerController* hero = MainSystem::mainPlayer;
  if (!hero) {
    lastPower_ = -1;
    return;
  }
  // A negative lastPower_ means there is no earlier reading, so a hero's first frame cannot count
  // as a loss. Another loss during a flinch starts it again from the beginning.
  if (lastPower_ >= 0 && hero->power < lastPower_) flinchAt_ = now;
  lastPower_ = hero->power;
  const float t = static_cast<float>(now - flinchAt_) / kFlinchSeconds;
  if (flinchAt_ < 0 || t >= 1) return;
  const GameObject* body = hero->charaBone(hero->type);
  if (!body) return;
  // Struck: the upper body snaps back and twists, then comes back into the run.
  const float k = std::sin(std::clamp(t, 0.0f, 1.0f) * 3.14159f) * (1 - 0.4f * t);
  // Some bodies may have the spine under the hips and others directly under the root, so both
  // paths are tried.
  const Transform* spine = body->transform().Find("Hips/Spine");
  if (!spine) spine = body->transform().Find("Spine");
  // The factor k rises from 0 and returns to 0, so the pose joins the run at both ends. Halfway
  // through it is 0.8, which tips the spine back 0.44 radians and twists it 0.2.
  feel_.AddTurn(spine, glm::angleAxis(-0.55f * k, Vec3{1, 0, 0}) * glm::angleAxis(0.25f * k, Vec3{0, 1, 0}));
  feel_.AddTurn(body->transform().Find("Hips/Spine/Chest/Head"), glm::angleAxis(-0.4f * k, Vec3{1, 0, 0}));
  const float flash = 0.22f * (1 - t);
  // There is one flash for the whole picture, and the stronger claim wins; a gate's flash may
  // already be in it.
  if (flash > feel_.flash.a) feel_.flash = {1, 0.2f, 0.15f, flash};
}

void Presentation::ObserveGates(double now) {
  for (std::size_t i = 0; i < gateCount_; ++i) {
    Gate& g = gates_[i];
    const GetWeaponSystem* taker = g.taker.get();
    if (!taker) continue;
    const figures::HeroLook& look = figures::HeroLookOf(taker->type);
    if (const GameObject* frame = g.frame.get(); frame && frame->activeInHierarchy())
      feel_.AddTint(frame, look.rim, 0.2f);
    // Acts on the change from false to true, so a checker that stays set starts the bursts once.
    // The type is stored because the second burst comes long after this frame.
    if (taker->checker && !g.taken) {
      passedAt_ = now;
      passedType_ = taker->type;
    }
    g.taken = taker->checker;
  }
  if (passedAt_ < 0 || !MainSystem::mainPlayer) return;
  // One burst as the hero runs through the gate, a larger one as the new form arrives.
  const figures::HeroLook& look = figures::HeroLookOf(passedType_);
  const Vec3 at = MainSystem::mainPlayer->transform().position() + Vec3{0, 1.2f, 0};
  const float since = static_cast<float>(now - passedAt_);
  // The bursts cover 0 to 0.5 s and 0.8 to 1.3 s after the pass. At 1.05 s the first is over (t =
  // 2.1) and the second is halfway, with a flash of 0.08 * 0.25 = 0.02. Their centre follows the
  // hero, as its position is read each frame.
  for (const float start : {0.0f, kFormArrivesSeconds}) {
    const float t = (since - start) / kPassBurstSeconds;
    if (t < 0 || t >= 1) continue;
    feel_.AddBurst({at, t, start > 0 ? 4.0f : 2.6f, look.core, look.rim});
    const float flash = (start > 0 ? 0.08f : 0.05f) * (1 - t) * (1 - t);
    if (flash > feel_.flash.a) feel_.flash = {look.core.r, look.core.g, look.core.b, flash};
  }
}

void Presentation::ObserveBoss(double now) {
  const BossStageManager* arena = BossStageManager::inst;
  const BossHoldingSystem* fight = BossHoldingSystem::inst;
  if (!arena || !fight) return;
  const MainSystem* director = director_.get();
  // The blocks the boss has passed stay lit; the one that counts burns brightest.
  const ScoreScaler* counts = nullptr;
  // A pass of its own, because the tints below depend on knowing the counting block first. If
  // several counted blocks share the director's point, the last one found is taken.
  for (std::size_t i = 0; i < blockCount_; ++i) {
    const ScoreScaler* s = blocks_[i].scaler.get();
    if (s && s->counted() && director && s->point == director->point) counts = s;
  }
  for (std::size_t i = 0; i < blockCount_; ++i) {
    const ScoreScaler* s = blocks_[i].scaler.get();
    const GameObject* stripe = blocks_[i].stripe.get();
    if (!s || !stripe || !stripe->activeInHierarchy()) continue;
    if (!s->counted()) continue;
    feel_.AddTint(stripe, s == counts ? Color{1, 1, 1, 1} : Color{1, 0.93f, 0.7f, 1}, s == counts ? 2.0f : 1.4f);
  }
  // The flight: from the launch (the boss's tracked body let go) until it has landed.
  const Rigidbody* body = arena->rigs.empty() ? nullptr : arena->rigs[0].get();
  const bool flying = body && !body->isKinematic();
  // Latched on the first frame the fight is over. Setting it on every such frame would hold the
  // elapsed time at zero, and neither the fade nor the caption would advance.
  if (fight->fightOver() && landedAt_ < 0) landedAt_ = now;
  if (!fight->fightOver()) landedAt_ = -1;
  if (flying) {
    // The ragdoll's limbs hang on its bodies with no animator to move them: they flail.
    if (!bossLimbs_[0].get() && arena->rigs.size() >= 2) {
      const Rigidbody* hips = arena->rigs[0].get();
      const Rigidbody* chest = arena->rigs[1].get();
      if (hips && chest) {
        // Arms are sought under the second rig and legs under the first. The search repeats each
        // flying frame until the left arm is found, and FindStage() clears the results for the
        // next stage.
        bossLimbs_[0] = Ref<GameObject>(ChildNamed(chest->gameObject(), "Arm L"));
        bossLimbs_[1] = Ref<GameObject>(ChildNamed(chest->gameObject(), "Arm R"));
        bossLimbs_[2] = Ref<GameObject>(ChildNamed(hips->gameObject(), "Leg L"));
        bossLimbs_[3] = Ref<GameObject>(ChildNamed(hips->gameObject(), "Leg R"));
      }
    }
    const float t = static_cast<float>(now);
    // Stays at 1 in the air, then falls to 0 over kLetGoSeconds: 0.3 s after landing the limbs
    // swing half as far. The view's hold on the boss fades by the same formula.
    const float fade = landedAt_ >= 0 ? std::max(0.0f, 1 - static_cast<float>(now - landedAt_) / kLetGoSeconds) : 1.0f;
    feel_.AddTurn(Of(bossLimbs_[0]), Swing(fade * 0.9f * std::sin(t * 9), -fade * (1.2f + 0.6f * std::sin(t * 13))));
    feel_.AddTurn(Of(bossLimbs_[1]), Swing(fade * 0.9f * std::cos(t * 10), fade * (1.2f + 0.6f * std::cos(t * 12))));
    feel_.AddTurn(Of(bossLimbs_[2]), Swing(fade * 0.8f * std::sin(t * 8), -fade * 0.4f));
    feel_.AddTurn(Of(bossLimbs_[3]), Swing(-fade * 0.8f * std::sin(t * 8), fade * 0.4f));
    feel_.keep = true;
    feel_.keepPoint = body->transform().position();
    feel_.keepWeight = 1;
    if (landedAt_ >= 0) feel_.keepWeight = std::max(0.0f, 1 - static_cast<float>(now - landedAt_) / kLetGoSeconds);
    if (feel_.keepWeight <= 0) feel_.keep = false;
  }
  // Outside the flying branch, so the caption runs its full time even if the body is made
  // kinematic again after landing.
  if (landedAt_ >= 0 && director) {
    const float t = static_cast<float>(now - landedAt_) / kLandingCaptionSeconds;
    if (t < 1) {
      // %g drops trailing zeros, so 2.5 prints as x2.5 and 3 as x3.
      std::snprintf(feel_.caption.data(), feel_.caption.size(), "x%g", static_cast<double>(director->point));
      feel_.captionProgress = t;
      feel_.captionColor = {1, 0.85f, 0.25f, 1};
    }
  }
}

}  // namespace gl::app
