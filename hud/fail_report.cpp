#include "hud/fail_report.h"

#include <array>
#include <charconv>
#include <cmath>

#include "hero/player_controller.h"
#include "hud/run_hud.h"
#include "stage/run_hazard.h"
#include "stage/stage.h"
#include "stage/stage_context.h"

namespace gl {

namespace {

// How near a thing must be to the hero to have been what it ran into, in metres.
constexpr float kReach = 4.0f;
// A middle boss's encounter volume lies across the track ahead of its giant.
constexpr float kBossReach = 6.0f;

float Flat(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

void Nearest(float& best, float d) {
  if (best < 0 || d < best) best = d;
}

}  // namespace

FailReport::Cause FailReport::CauseOf(const Scene& s) {
  if (s.armed) return s.power <= 0 ? Cause::OutOfPower : Cause::Unknown;
  Cause cause = Cause::Unknown;
  float best = 0;
  auto consider = [&](float d, float reach, Cause c) {
    if (d < 0 || d > reach) return;
    if (cause == Cause::Unknown || d < best) {
      cause = c;
      best = d;
    }
  };
  consider(s.enemy, kReach, Cause::RedEnemy);
  consider(s.trap, kReach, Cause::Trap);
  consider(s.middleBoss, kBossReach, Cause::MiddleBoss);
  return cause;
}

std::string_view FailReport::CauseText(Cause cause) {
  switch (cause) {
    case Cause::RedEnemy: return "Beaten by a red enemy\nTake a weapon at the gates first";
    case Cause::MiddleBoss: return "Beaten by the giant\nIt takes power 10 to win";
    case Cause::Trap: return "Beaten by a trap\nOnly an armed hero gets through";
    case Cause::OutOfPower: return "Out of power\nTraps took the last of it";
    case Cause::Unknown: break;
  }
  return "The run ended here";
}

void FailReport::OnEnable() {
  const PlayerController* hero = PlayerController::inst;
  const StageContext* director = Stage::context();
  // The card goes up in the frame of the hit, before the hero is thrown: where the hero
  // root stands now is where the run ended.
  const GameObject* root = director ? director->player.get() : nullptr;
  Scene s;
  if (hero) {
    s.armed = hero->getWeapon;
    s.power = hero->power;
  }
  if (root) {
    const Vec3 at = root->transform().position();
    ForEachLoadedObject([&](GameObject& o) {
      if (!o.activeInHierarchy()) return false;
      // An object's first runner enemy says whether it was decided.
      bool enemySeen = false;
      for (const auto& c : o.components()) {
        const auto* hazard = dynamic_cast<const RunHazard*>(c.get());
        if (!hazard || hazard->destroyRequested()) continue;
        const float d = Flat(o.transform().position(), at);
        switch (hazard->hazardKind()) {
          case RunHazard::Kind::RunnerEnemy:
            if (!enemySeen && hazard->latched()) Nearest(s.enemy, d);
            enemySeen = true;
            break;
          case RunHazard::Kind::DamageTrap: Nearest(s.trap, d); break;
          case RunHazard::Kind::MiddleBoss: Nearest(s.middleBoss, d); break;
        }
      }
      return false;
    });
  }
  if (Text* t = causeText.get()) t->text.assign(CauseText(CauseOf(s)));
  // The run's HUD, shown or not by now.
  const RunHud* hud = FindObjectOfType<RunHud>(true);
  const float progress = hud ? hud->progress() : 0.0f;
  if (Image* fill = progressFill.get()) fill->fillAmount = progress;
  if (Text* t = progressText.get()) {
    std::array<char, 48> buffer{};
    char* end = std::to_chars(buffer.data(), buffer.data() + 8, static_cast<int>(std::floor(progress * 100))).ptr;
    const std::string_view tail = "% of the way to the boss";
    end = std::copy(tail.begin(), tail.end(), end);
    t->text.assign(buffer.data(), end);
  }
}

void FailReport::Fields(FieldVisitor& v) {
  Field(v, "progressFill", progressFill);
  Field(v, "progressText", progressText);
  Field(v, "causeText", causeText);
}

}  // namespace gl
