/*
 * Sorts hit effects into weights by their names, then turns a weight and the time since the hit
 * into shake, flash and burst figures. WeightOf chooses which name in the hierarchy counts and
 * WeightFor classifies it. Nothing is kept between calls, so equal inputs give equal results.
 * ShakeOf and FlashOf answer for a single hit and fall to zero at the end of their time.
 */
#include "viewer/impact_feel.h"

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"

namespace gl {

ImpactWeight ImpactFeel::WeightFor(std::string_view name) {
  auto has = [&](std::string_view word) { return name.find(word) != std::string_view::npos; };
  // Lingering or travelling effects first: they carry words of the hits too.
  if (has("Field") || has("Green") || has("Range") || has("Aura") || has("Glow") || has("Level") || has("Clear") ||
      has("Fire") || has("Trail"))
    return ImpactWeight::None;
  if (has("Damage")) return ImpactWeight::Hurt;
  // The order of the tests decides names that match several: "Physic 2" has to be caught here,
  // before the plain "Physic" below makes it a Hit. Matching is by case-sensitive substring.
  if (has("Slam") || has("Splash") || has("Explosion") || has("Storm") || has("Stomp") || has("Strike") ||
      has("Thunder Hit") || has("Physic 2"))
    return ImpactWeight::Heavy;
  if (has("Physic") || has("Sword") || has("Midder")) return ImpactWeight::Hit;
  return ImpactWeight::None;
}

ImpactWeight ImpactFeel::WeightOf(const GameObject& object) {
  const Transform* t = &object.transform();
  // Looks at the object and at most two ancestors. The first name that is not a pooled one settles
  // it, even if its weight is None.
  for (int up = 0; up < 3 && t; ++up, t = t->parent()) {
    const std::string& name = t->gameObject().name();
    if (name != "Burst" && name != "Shot") return WeightFor(name);
  }
  return ImpactWeight::None;
}

namespace {

float ShakeStrength(ImpactWeight w) {
  switch (w) {
    case ImpactWeight::Hit: return 0.07f;
    case ImpactWeight::Heavy: return 0.16f;
    case ImpactWeight::Hurt: return 0.14f;
    case ImpactWeight::None: break;
  }
  return 0;
}

}  // namespace

Vec2 ImpactFeel::ShakeOf(ImpactWeight weight, float time, int salt) {
  if (time < 0 || time >= kShakeSeconds) return {0, 0};
  const float fade = 1 - time / kShakeSeconds;
  // Squaring makes the shake die away quickly: a Heavy hit at 0.1 s has fade 0.5 and amplitude
  // 0.16 * 0.25 = 0.04.
  const float amp = ShakeStrength(weight) * fade * fade;
  // Two quick wobbles at unlike rates, each hit starting at its own phase.
  const float phase = static_cast<float>(salt % 628) * 0.01f;
  return {amp * std::sin(time * 70.0f + phase), amp * std::cos(time * 55.0f + phase * 1.7f)};
}

float ImpactFeel::FlashOf(ImpactWeight weight, float time) {
  if (time < 0 || time >= kFlashSeconds) return 0;
  const float fade = 1 - time / kFlashSeconds;
  switch (weight) {
    case ImpactWeight::Hit: return 0.05f * fade;
    case ImpactWeight::Heavy: return kMostBlowFlash * fade;
    case ImpactWeight::Hurt: return kMostFlash * fade;
    case ImpactWeight::None: break;
  }
  return 0;
}

float ImpactFeel::BurstSizeOf(ImpactWeight weight) {
  switch (weight) {
    case ImpactWeight::Hit: return 0.9f;
    case ImpactWeight::Heavy: return 1.5f;
    case ImpactWeight::Hurt: return 0.0f;
    case ImpactWeight::None: break;
  }
  return 0;
}

float ImpactFeel::BurstSizeOnScreen(float size, float depth, float fieldOfView) {
  if (depth <= 0) return 0;
  const float tanHalf = std::tan(fieldOfView * 0.5f * 3.14159265f / 180.0f);
  // The view is 2 * depth * tanHalf high at this depth. At depth 10 and 60 degrees that is about
  // 11.5, so the limit is 11.5 * 0.12 / 1.2, about 1.15: a Heavy burst of 1.5 is cut, a Hit of 0.9
  // is not.
  const float most = kMostBurstShare * 2 * depth * tanHalf / kBurstReach;
  return std::min(size, most);
}

float ImpactFeel::BurstStrength(std::size_t count) {
  const float n = static_cast<float>(count);
  // Eight bursts get 0.25 each, 2 in total. A count of 0 takes the first branch, so nothing is
  // divided by zero.
  return n <= kBurstLight ? 1.0f : kBurstLight / n;
}

}  // namespace gl
