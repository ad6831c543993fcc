#include "apps/presentation.h"

#include <algorithm>
#include <cstdio>

#include "boss/boss_holding_system.h"
#include "boss/boss_stage_manager.h"
#include "boss/score_scaler.h"
#include "figures/hero_look.h"
#include "director/main_system.h"
#include "hero/get_weapon_system.h"
#include "hero/player_controller.h"
#include "platform/game_object.h"
#include "platform/rigidbody.h"
#include "platform/time.h"

namespace gl::app {

namespace {

GameObject* ChildNamed(const GameObject& o, std::string_view name) {
  Transform* t = o.transform().Find(name);
  return t ? &t->gameObject() : nullptr;
}

}  // namespace

void Presentation::FindStage() {
  gateCount_ = blockCount_ = 0;
  passedAt_ = landedAt_ = -1;
  ForEachLoadedObject([&](GameObject& o) {
    if (auto* taker = o.GetComponent<GetWeaponSystem>(); taker && gateCount_ < gates_.size()) {
      gates_[gateCount_++] = {Ref<GetWeaponSystem>(taker), Ref<GameObject>(ChildNamed(o, "Frame")), taker->checker};
    }
    if (auto* scaler = o.GetComponent<ScoreScaler>(); scaler && blockCount_ < blocks_.size()) {
      blocks_[blockCount_++] = {Ref<ScoreScaler>(scaler), Ref<GameObject>(ChildNamed(o, "Stripe"))};
    }
    return false;
  });
}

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
  ObserveGates(now);
  ObserveBoss(now);
}

void Presentation::ObserveGates(double now) {
  for (std::size_t i = 0; i < gateCount_; ++i) {
    Gate& g = gates_[i];
    const GetWeaponSystem* taker = g.taker.get();
    if (!taker) continue;
    const figures::HeroLook& look = figures::HeroLookOf(taker->type);
    if (const GameObject* frame = g.frame.get(); frame && frame->activeInHierarchy())
      feel_.AddTint(frame, look.rim, 0.2f);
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
  for (const float start : {0.0f, kFormArrivesSeconds}) {
    const float t = (since - start) / kPassBurstSeconds;
    if (t < 0 || t >= 1) continue;
    feel_.AddBurst({at, t, start > 0 ? 4.0f : 2.6f, look.core, look.rim});
    const float flash = (start > 0 ? 0.4f : 0.25f) * (1 - t) * (1 - t);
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
  if (fight->fightOver() && landedAt_ < 0) landedAt_ = now;
  if (!fight->fightOver()) landedAt_ = -1;
  if (flying) {
    feel_.keep = true;
    feel_.keepPoint = body->transform().position();
    feel_.keepWeight = 1;
    if (landedAt_ >= 0) feel_.keepWeight = std::max(0.0f, 1 - static_cast<float>(now - landedAt_) / kLetGoSeconds);
    if (feel_.keepWeight <= 0) feel_.keep = false;
  }
  if (landedAt_ >= 0 && director) {
    const float t = static_cast<float>(now - landedAt_) / kLandingCaptionSeconds;
    if (t < 1) {
      std::snprintf(feel_.caption.data(), feel_.caption.size(), "x%g", static_cast<double>(director->point));
      feel_.captionProgress = t;
      feel_.captionColor = {1, 0.85f, 0.25f, 1};
    }
  }
}

}  // namespace gl::app
