#include "autopilot/autopilot.h"

#include <algorithm>
#include <cmath>

#include "director/line_manager.h"
#include "director/main_system.h"
#include "director/slider_system.h"
#include "enemies/damage_trap.h"
#include "enemies/enemy_controller.h"
#include "enemies/fire_trap.h"
#include "enemies/stone_attackker.h"
#include "enemies/stone_trap.h"
#include "enemies/trap_mover.h"
#include "hero/get_weapon_system.h"
#include "hero/player_controller.h"
#include "hero/power_item.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/material.h"
#include "platform/rigidbody.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "platform/ui.h"

namespace gl {

namespace {

constexpr float kStep = 0.2f;        // lateral resolution of its choice
constexpr float kFingerY = 1000;     // screen height of the steering finger
constexpr double kLookAgain = 1.0;   // seconds between two reads of what the stage holds

Vec2 Screen() { return Camera::screenSize(); }

// The caption of a control: a text on its object or one of its children.
std::string CaptionOf(GameObject& o) {
  if (const Text* t = o.GetComponent<Text>()) return t->text;
  for (Transform* c : o.transform().children())
    if (const Text* t = c->gameObject().GetComponent<Text>()) return t->text;
  return {};
}

float HalfWidth(const GameObject& o, float fallback) {
  const Vec3 s = o.transform().lossyScale();
  return fallback * std::abs(s.x);
}

}  // namespace

std::optional<AutopilotSkill> SkillNamed(std::string_view name) {
  // A weak player looks away every few seconds for most of a second and sees a red enemy late;
  // a strong one rarely blinks and reads further ahead than the autopilot itself.
  // A weak one also swipes slowly and lands its finger off the spot it meant.
  if (name == "weak") return AutopilotSkill{"weak", 1.0 / (60 * 3), 36, 8, 4, 25, 0.6f};
  if (name == "fair") return AutopilotSkill{"fair", 1.0 / (60 * 6), 30, 10, 6, 45, 0.3f};
  if (name == "strong") return AutopilotSkill{"strong", 1.0 / (60 * 30), 12, 14, 9, 90, 0.1f};
  return std::nullopt;
}

Autopilot::Autopilot(uint64_t seed, const AutopilotSkill& skill) : draws_(seed, 0xA070), skill_(skill) {
  // Room for every stage's worth of things, so that playing allocates nothing.
  things_.reserve(2048);
  captions_.reserve(64);
  marks_.reserve(1024);
  gates_.reserve(16);
  forks_.reserve(16);
}

void Autopilot::Look() {
  things_.clear();
  captions_.clear();
  ForEachLoadedObject([&](GameObject& o) {
    using K = Thing::Kind;
    if (o.GetComponent<EnemyController>()) things_.push_back({K::Enemy, &o});
    if (o.GetComponent<PowerItem>()) things_.push_back({K::Item, &o});
    if (o.GetComponent<FireTrap>()) things_.push_back({K::Fire, &o});
    if (o.GetComponent<DamageTrap>()) things_.push_back({o.GetComponent<TrapMover>() ? K::Mover : K::Spikes, &o});
    if (const StoneTrap* t = o.GetComponent<StoneTrap>(); t && t->target) things_.push_back({K::StoneMark, t->target.get()});
    if (o.GetComponent<StoneAttackker>()) things_.push_back({K::Stone, &o});
    if (o.GetComponent<GetWeaponSystem>()) things_.push_back({K::Gate, &o});
    if (o.GetComponent<LineManager>()) things_.push_back({K::Fork, &o});
    if (Button* b = o.GetComponent<Button>()) captions_.push_back({CaptionOf(o), b});
    return false;
  });
  lookedAt_ = Time::frameCount();
}

bool Autopilot::Visible(const Caption& c) const {
  const Button* b = c.button.get();
  return b && b->isActiveAndEnabled() && b->interactable;
}

const Autopilot::Caption* Autopilot::Shown(const std::string& text) const {
  for (const Caption& c : captions_)
    if (c.text == text && Visible(c)) return &c;
  return nullptr;
}

void Autopilot::Tap(Vec2 screen) {
  Lift();
  PointerDriver::Press(screen);
  finger_ = screen;
  held_ = true;
  tapping_ = true;
}

void Autopilot::Hold(Vec2 screen) {
  PointerDriver::Press(screen);
  finger_ = screen;
  held_ = true;
}

void Autopilot::Lift() {
  if (held_) PointerDriver::Release();
  held_ = false;
  tapping_ = false;
}

void Autopilot::Step() {
  // A tap is a press and, the next frame, a release.
  if (tapping_) {
    Lift();
    return;
  }
  const MainSystem* stage = MainSystem::inst;
  if (stage != stage_) {
    stage_ = stage;
    Lift();
    started_ = false;
    startPresses_ = 0;
    screenSince_ = -1;
    lastFinal_.clear();
    stageSince_ = Time::timeAsDouble();
    gateChoice_ = draws_.Below(3);
    forkChoice_ = draws_.Below(3);
    margin_ = static_cast<float>(draws_.Range(0.25, 0.4));
    patience_ = draws_.Range(0.6, 1.2);
    if (stage) Look();
  }
  if (!stage) return;
  if (Time::frameCount() - lookedAt_ > static_cast<long>(kLookAgain * 60)) Look();
  // While an ad is on screen the game stands still; so does the player.
  if (Time::timeScale() == 0) {
    Lift();
    return;
  }
  // Screens are read in game time: an ad in between freezes the tally, and the wait with it.
  const double now = Time::timeAsDouble();

  if (const Caption* retry = Shown("retry")) {
    if (screenSince_ < 0) screenSince_ = now;
    Lift();
    if (now - screenSince_ > patience_) {
      const Transform& t = retry->button->transform();
      Tap(Canvas::CanvasToScreenPoint({t.position().x, t.position().y}));
      screenSince_ = -1;
    }
    return;
  }
  if (const Caption* next = Shown("next")) {
    if (screenSince_ < 0) screenSince_ = now;
    Lift();
    // Wait for the tally to finish counting, then a moment more.
    std::string final;
    ForEachLoadedObject([&](GameObject& o) {
      if (o.name() == "Final" && o.activeInHierarchy())
        if (const Text* t = o.GetComponent<Text>()) final = t->text;
      return !final.empty();
    });
    if (final != lastFinal_) {
      lastFinal_ = final;
      finalSince_ = now;
    }
    if (now - screenSince_ > 2.5 + patience_ && now - finalSince_ > 0.6) {
      const Transform& t = next->button->transform();
      Tap(Canvas::CanvasToScreenPoint({t.position().x, t.position().y}));
      screenSince_ = -1;
    }
    return;
  }
  screenSince_ = -1;
  if (StopTheBar()) return;

  if (!started_) {
    // Press the start area in the lower middle of the screen, then put a finger down to steer.
    if (Time::timeAsDouble() - stageSince_ < 0.6) return;
    if (startPresses_ == 0) {
      Tap({Screen().x * 0.5f, Screen().y * 0.3f});
      ++startPresses_;
      return;
    }
    started_ = true;
    Hold({Screen().x * 0.5f, kFingerY});
    return;
  }
  Steer();
}

bool Autopilot::StopTheBar() {
  const Caption* stop = Shown("stop");
  if (!stop) return false;
  // The bar: a pointer sweeping over zones; stop it over the golden one.
  const Transform* bar = stop->button->transform().parent();
  const Transform* pointer = nullptr;
  const Transform* perfect = nullptr;
  if (bar)
    for (Transform* c : bar->children()) {
      if (c->gameObject().name() == "Pointer") pointer = c;
      if (c->gameObject().name() == "Perfect") perfect = c;
    }
  if (!pointer || !perfect) return false;
  if (std::abs(pointer->position().x - perfect->position().x) < 25) {
    const Transform& t = stop->button->transform();
    Tap(Canvas::CanvasToScreenPoint({t.position().x, t.position().y}));
    return true;
  }
  return false;
}

float Autopilot::ChooseX(float heroX, float heroZ) {
  const PlayerController* hero = PlayerController::inst;
  const MainSystem* director = MainSystem::inst;
  const SliderSystem* steering = SliderSystem::inst;
  const float centre = steering ? steering->blockLimit : 0;
  const float limit = director ? director->fieldLimit : 2.5f;
  const bool armed = hero && hero->getWeapon;
  const bool fever = hero && hero->feverCheck;
  const bool wantItems = armed || (hero && hero->power < 10);
  const float scale = hero ? std::abs(hero->transform().lossyScale().x) : 1;
  const float bodyHalf = 0.25f * scale;
  bool enemiesGreen = armed;
  if (director && director->color) {
    const Color c = director->color->color();
    enemiesGreen = c.g > c.r;
  }

  // Kept between frames, so that reading the track allocates nothing once warmed up.
  std::vector<Mark>& marks = marks_;
  std::vector<float>& gates = gates_;
  std::vector<float>& forks = forks_;
  marks.clear();
  gates.clear();
  forks.clear();
  for (const Thing& t : things_) {
    const GameObject* o = t.object.get();
    if (!o || !o->activeInHierarchy()) continue;
    const Vec3 p = o->transform().position();
    const float dz = heroZ - p.z;
    if (dz < -0.8f || dz > skill_.horizon * 2) continue;
    using K = Thing::Kind;
    switch (t.kind) {
      case K::Enemy: {
        const EnemyController* e = o->GetComponent<EnemyController>();
        if (!e || e->building || dz > skill_.horizon) break;
        if (enemiesGreen || fever) marks.push_back({p.x, dz, 0.4f + bodyHalf, -6});
        // A red enemy ends the run: its line is left early, while a moment's inattention
        // still leaves time to get by.
        else marks.push_back({p.x, dz, 0.4f + bodyHalf + margin_, 100, skill_.redReach});
        break;
      }
      case K::Item:
        if (wantItems && dz <= skill_.horizon) marks.push_back({p.x, dz, 0.35f + bodyHalf, armed ? -5.0f : -12.0f});
        break;
      case K::Fire:
        if (!fever && dz <= skill_.horizon) marks.push_back({p.x, dz + 1, 0.7f + bodyHalf + margin_, 60});
        break;
      case K::Spikes:
        if (!fever && dz <= skill_.horizon) marks.push_back({p.x, dz, HalfWidth(*o, 0.6f) + bodyHalf + margin_, armed ? 70.0f : 200.0f});
        break;
      case K::Mover:
        // It slides two metres either way: keep off all of its sweep.
        if (!fever && dz <= skill_.horizon) marks.push_back({p.x, dz, 1.6f + bodyHalf + margin_, armed ? 60.0f : 200.0f});
        break;
      case K::StoneMark:
        if (!fever && dz <= skill_.horizon) marks.push_back({p.x, dz, 1.0f + bodyHalf + margin_, 60});
        break;
      case K::Stone: {
        const Rigidbody* body = o->GetComponent<Rigidbody>();
        if (!fever && body && !body->isKinematic() && p.y > 0.3f && dz <= skill_.horizon)
          marks.push_back({p.x, std::max(dz, 0.0f), 0.8f + bodyHalf + margin_, 80});
        break;
      }
      case K::Gate:
        if (!armed && dz > 0) gates.push_back(p.x);
        break;
      case K::Fork:
        if (dz > 0 && dz < 30) forks.push_back(p.x);
        break;
    }
  }
  std::sort(gates.begin(), gates.end());
  std::sort(forks.begin(), forks.end());
  const float lo = centre - limit;
  const float hi = centre + limit;
  // Sideways the hero is quick: a hazard matters only just ahead, or where the way to a spot
  // crosses it; what is worth having draws it from further off.
  const float forwardPerMetre = lateralSpeed_ > 1e-4f ? forwardSpeed_ / lateralSpeed_ : 0.5f;
  float best = heroX;
  float bestCost = 1e30f;
  for (float x = lo; x <= hi + 1e-3f; x += kStep) {
    float cost = 0.3f * std::abs(x - heroX);
    const float arrive = std::abs(x - heroX) * forwardPerMetre;
    for (const Mark& m : marks) {
      if (m.weight > 0) {
        bool hit = std::abs(x - m.x) < m.half && m.dz < std::max(m.reach, arrive + 1.5f) && m.dz > arrive - 1.0f;
        // On the way there.
        const float lo2 = std::min(heroX, x);
        const float hi2 = std::max(heroX, x);
        if (!hit && m.x + m.half > lo2 && m.x - m.half < hi2) {
          const float cross = std::abs(std::clamp(m.x, lo2, hi2) - heroX) * forwardPerMetre;
          hit = std::abs(m.dz - cross) < 1.2f;
        }
        if (hit) cost += m.weight * (m.dz < 2 ? 1.5f : 1.0f);
      } else if (std::abs(x - m.x) < m.half && m.dz < 10) {
        cost += m.weight * (m.dz < 4 ? 1.5f : 0.7f);
      }
    }
    if (!gates.empty()) {
      const float g = gates[static_cast<std::size_t>(gateChoice_) % gates.size()];
      cost += 40 * std::abs(x - g);
    }
    if (forks.size() == 3) cost += 40 * std::abs(x - forks[static_cast<std::size_t>(forkChoice_)]);
    if (cost < bestCost - 1e-4f) {
      bestCost = cost;
      best = x;
    }
  }
  return best;
}

void Autopilot::Steer() {
  // Now and then a person looks away for a moment and the finger rests.
  if (lapse_ > 0) {
    --lapse_;
    return;
  }
  if (draws_.Chance(skill_.lapseChance)) {
    lapse_ = skill_.lapseFrames + draws_.Below(skill_.lapseFrames);
    return;
  }
  const PlayerController* hero = PlayerController::inst;
  const SliderSystem* steering = SliderSystem::inst;
  const Camera* camera = Camera::main();
  if (!hero || !steering || !camera) return;
  if (!held_) {
    Hold({Screen().x * 0.5f, kFingerY});
    return;
  }
  const Vec3 at = hero->transform().position();
  // How far the hero runs ahead, and can go sideways, in one frame.
  const Vec3 w0 = camera->ScreenToWorldPoint({finger_.x, finger_.y, 10});
  const Vec3 w1 = camera->ScreenToWorldPoint({finger_.x + 1, finger_.y, 10});
  const float perPixel = (w1.x - w0.x) * steering->swaipeDic;
  const MainSystem* director = MainSystem::inst;
  forwardSpeed_ = 9.0f * (director ? director->scrollSpeed : 1.0f) * Time::deltaTime();
  lateralSpeed_ = std::abs(perPixel) * skill_.fingerPixels;
  float target = ChooseX(at.x, at.z);
  if (skill_.aimError > 0) {
    // A less sure hand lands beside the spot it meant, and stays off the same way a moment.
    if (--aimFrames_ <= 0) {
      aimOffset_ = static_cast<float>(draws_.Range(-skill_.aimError, skill_.aimError));
      aimFrames_ = 20 + draws_.Below(20);
    }
    target += aimOffset_;
  }
  target_ = target;
  const float dx = target - at.x;
  if (std::abs(dx) < 0.05f) return;
  // Finger travel for that distance, as the steering reads it.
  if (std::abs(perPixel) < 1e-6f) return;
  const float pixels = std::clamp(dx / perPixel, -skill_.fingerPixels, skill_.fingerPixels);
  const float x = finger_.x + pixels;
  if (x < 60 || x > Screen().x - 60) {
    // Out of room: lift the finger and put it down in the middle again.
    Lift();
    return;
  }
  finger_.x = x;
  PointerDriver::MoveTo(finger_);
}

}  // namespace gl
