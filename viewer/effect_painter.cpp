#include "viewer/effect_painter.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/game_object.h"
#include "platform/particle_effect.h"
#include "viewer/sprite_batch.h"

namespace gl {

namespace {

constexpr float kTau = 6.2831853f;
// Downward pull on sparks and embers, in world units per second squared before the effect's scale
// is applied. Confetti uses its own, weaker 6.
constexpr float kGravity = 9.0f;
// Below this scale an effect's object is taken as folded away.
constexpr float kFolded = 0.01f;

// A fixed pseudo-random number in [0, 1) for particle `i` of an effect, per `salt`.
float Random(int i, int salt) {
  // Stateless: the same pair gives the same number on every call, which is what holds a particle
  // on its path. The unsigned arithmetic wraps by design.
  std::uint32_t h = static_cast<std::uint32_t>(i) * 2654435761u ^ static_cast<std::uint32_t>(salt) * 40503u;
  h ^= h >> 15;
  h *= 0x2c1b3c6du;
  h ^= h >> 12;
  // 24 bits fit a float exactly, so the largest result is 16777215 / 16777216, still below 1.
  return static_cast<float>(h & 0xFFFFFF) / 16777216.0f;
}

// A direction spread over the sphere for particle `i`.
Vec3 Direction(int i, int salt) {
  // An even spread in height plus an even angle covers the sphere evenly, without bunching at the
  // poles. It uses up `salt` and `salt + 1`, so an independent number for the same particle needs
  // another salt.
  const float z = Random(i, salt) * 2 - 1, a = Random(i, salt + 1) * kTau;
  // The max guards the root against a tiny negative from rounding.
  const float s = std::sqrt(std::max(0.0f, 1 - z * z));
  return {s * std::cos(a), z, s * std::sin(a)};
}

// The clamp lets callers pass fades that overshoot 0 to 1.
Color Tint(Color c, float alpha) { return {c.r, c.g, c.b, c.a * std::clamp(alpha, 0.0f, 1.0f)}; }
Color Mix(Color a, Color b, float t) { return Lerp(a, b, t); }

// Made afresh in each Paint call; it only borrows the batch.
struct Brush {
  SpriteBatch& batch;
  Vec3 right, up, forward;

  void Sprite(Vec3 at, float size, EffectSprite sprite, Color c) const {
    // `size` is a half-extent: the quad is twice as wide and as high.
    const Vec3 r = right * size, u = up * size;
    batch.Quad(at - r - u, at + r - u, at + r + u, at - r + u, EffectSprites::Of(sprite), c);
  }
  // A sprite stretched along `along` (world space), facing the camera as well as it can.
  void Streak(Vec3 at, Vec3 along, float width, EffectSprite sprite, Color c) const {
    // The cross product is at right angles to both the streak and the view, which turns the quad's
    // broad side to the camera. It vanishes when the streak points along the view, and the
    // camera's right axis then stands in, avoiding a division by zero. `along` and `width` are
    // half-lengths.
    Vec3 side = glm::cross(along, forward);
    const float l = glm::length(side);
    side = l > 1e-5f ? side / l * width : right * width;
    batch.Quad(at - along - side, at - along + side, at + along + side, at + along - side, EffectSprites::Of(sprite),
               c);
  }
};

// Three rings lying on the ground, spreading out from `centre` and thinning as they go, each
// drawn as a loop of streaks; `tint` colours a ring by how far out it is (0 to 1).
template <class TintOf>
void GroundRings(const Brush& brush, Vec3 centre, float scale, float t, float height, float width, EffectSprite sprite,
                 TintOf tint) {
  for (int ring = 0; ring < 3; ++ring) {
    const float phase = std::fmod(t * 2 + static_cast<float>(ring) / 3, 1.0f);
    const float r = (0.5f + 5.0f * phase) * scale;
    for (int k = 0; k < 16; ++k) {
      const float a = static_cast<float>(k) * kTau / 16;
      const Vec3 at = centre + Vec3{std::cos(a) * r, height, std::sin(a) * r};
      const Vec3 along = Vec3{-std::sin(a), 0, std::cos(a)} * (r * kTau / 30);
      brush.Streak(at, along, width * scale * (1 - phase), sprite, tint(phase));
    }
  }
}

}  // namespace

EffectStyle EffectPainter::StyleFor(std::string_view name) {
  auto has = [&](std::string_view word) { return name.find(word) != std::string_view::npos; };
  if (has("Aura") || has("Glow")) return EffectStyle::Aura;
  if (has("Heart") || has("Lover")) return EffectStyle::Hearts;
  if (has("Gun") || has("Cowboy")) return EffectStyle::Gunfire;
  if (has("Thunder") || has("Charge") || has("Bolt")) return EffectStyle::Lightning;
  if (has("Boom") || has("Blast") || has("Explo") || has("Stomp") || has("Slam") || has("Wave")) return EffectStyle::Explosion;
  if (has("Fire") || has("Damage Field") || has("Flame")) return EffectStyle::Fire;
  if (has("Smoke") || has("Dust")) return EffectStyle::Smoke;
  if (has("Clear") || has("Level Up") || has("Confetti") || has("Gathering")) return EffectStyle::Confetti;
  return EffectStyle::Sparks;
}

EffectStyle EffectPainter::StyleOf(const GameObject& object) {
  // The two skill finishers paint as their hero: every part of them, whatever its name.
  for (const Transform* p = &object.transform(); p; p = p->parent()) {
    const std::string& name = p->gameObject().name();
    if (name == "Berserker Skill") return EffectStyle::Slash;
    if (name == "Musle Skill") return EffectStyle::Quake;
    if (name == "Templates") break;
  }
  const Transform* t = &object.transform();
  for (int up = 0; up < 3 && t; ++up, t = t->parent()) {
    const std::string& name = t->gameObject().name();
    if (name != "Burst" && name != "Shot") return StyleFor(name);
  }
  return EffectStyle::Sparks;
}

// The axes are used as they are for quad sizes, so they should be of unit length, and must be set
// again whenever the camera turns.
void EffectPainter::Begin(Vec3 right, Vec3 up, Vec3 forward) {
  right_ = right;
  up_ = up;
  forward_ = forward;
}

void EffectPainter::Paint(const ParticleEffect& effect, EffectStyle style, bool covering, SpriteBatch& batch) const {
  const float duration = std::max(effect.duration, 0.05f);
  const float time = effect.time();
  float t = time / duration;
  t = effect.loop ? t - std::floor(t) : std::min(t, 1.0f);
  const Vec3 centre = effect.transform().position();
  const Vec3 s = effect.transform().lossyScale();
  const float size = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  if (size < kFolded) return;  // an effect folded away shows nothing
  const float scale = std::max(size, 0.2f);
  const Color c = effect.color;
  const Color white{1, 1, 1, c.a};
  const Brush brush{batch, right_, up_, forward_};
  // The effect's place in the object table, not its address: the same run draws the same
  // sparks every time (screenshots of a game time are reproducible).
  const int salt = static_cast<int>(effect.slot() * 2654435761u >> 16) & 0xFFFF;
  const float fade = 1 - t;

  switch (style) {
    case EffectStyle::Sparks:
      if (covering) return;
      // A white-hot flash, then sparks flying out and falling, streaked along their flight.
      brush.Sprite(centre, scale * (0.5f + 0.6f * t), EffectSprite::Glow, Tint(Mix(white, c, t * 2), 0.9f * fade));
      for (int i = 0; i < 16; ++i) {
        const Vec3 v = Direction(i, salt) * (4.0f + 3.0f * Random(i, salt + 2)) * scale;
        const float a = t * duration;
        const Vec3 at = centre + v * a - Vec3{0, 0.5f * kGravity * a * a * scale, 0};
        const Vec3 velocity = v - Vec3{0, kGravity * a * scale, 0};
        brush.Streak(at, velocity * 0.035f, 0.06f * scale, EffectSprite::Streak, Tint(Mix(white, c, t), fade));
      }
      return;
    case EffectStyle::Fire:
      if (covering) return;
      // Flames licking up from the base, from yellow-white to the effect's colour. They rise
      // from within the patch the effect's object covers, along its own axes: a patch turned
      // with the track at a corner keeps its flames on the track.
      for (int i = 0; i < 10; ++i) {
        const float life = std::fmod(time * 1.6f + Random(i, salt), 1.0f);
        const Transform& patch = effect.transform();
        const Vec3 across = patch.right() * (std::fabs(s.x) * 0.8f), along = patch.forward() * (std::fabs(s.z) * 0.8f);
        const Vec3 at = centre + across * (Random(i, salt + 3) - 0.5f) + along * (Random(i, salt + 4) - 0.5f) +
                        Vec3{0, life * 1.4f * scale, 0};
        const Color hot{1.0f, 0.9f, 0.5f, c.a};
        brush.Sprite(at, scale * 0.45f * (1 - 0.6f * life), EffectSprite::Flame, Tint(Mix(hot, c, life), 1 - life));
      }
      brush.Sprite(centre, scale * 0.9f, EffectSprite::Glow, Tint(c, 0.35f));
      return;
    case EffectStyle::Smoke:
      if (!covering) return;
      for (int i = 0; i < 8; ++i) {
        const float life = std::fmod(t + Random(i, salt) * 0.5f, 1.0f);
        const Vec3 at = centre + Direction(i, salt) * scale * 0.5f * life + Vec3{0, life * scale, 0};
        brush.Sprite(at, scale * (0.4f + 0.8f * life), EffectSprite::Puff, Tint({0.4f, 0.4f, 0.42f, 1}, 0.6f * (1 - life)));
      }
      return;
    case EffectStyle::Hearts:
      if (!covering) return;
      // Hearts rising and swaying, popping in and fading out, in the Lover's rose pink.
      for (int i = 0; i < 7; ++i) {
        const float life = std::fmod(t + Random(i, salt), 1.0f);
        const float sway = std::sin((life * 2 + Random(i, salt + 5)) * kTau) * 0.3f * scale;
        const Vec3 at = centre + right_ * ((Random(i, salt + 6) - 0.5f) * 1.6f * scale + sway) +
                        Vec3{0, life * 2.0f * scale, 0};
        const float pop = std::min(life * 6, 1.0f);
        brush.Sprite(at, scale * 0.28f * pop, EffectSprite::Heart, Tint({1.0f, 0.3f, 0.72f, c.a}, 1 - life));
      }
      return;
    case EffectStyle::Lightning: {
      // Bolts from above flickering on and off, a glow where they strike. Under each white
      // bolt a wider one in deep electric blue covers the sky, so the strike keeps Thor's
      // colour on a pale evening as on a night.
      const int flicker = static_cast<int>(time * 20);
      const Color electric{0.12f, 0.32f, 1.0f, c.a};
      for (int i = 0; i < 3; ++i) {
        if (Random(flicker + i * 7, salt) < 0.35f) continue;
        const Vec3 top = centre + Vec3{(Random(flicker, salt + i) - 0.5f) * scale, 5.0f * scale, 0};
        const Vec3 along = (top - centre) * 0.5f;
        if (covering) brush.Streak(centre + along, along, 1.0f * scale, EffectSprite::Bolt, Tint(electric, 0.8f));
        else brush.Streak(centre + along, along, 0.5f * scale, EffectSprite::Bolt, Tint(Mix(white, c, 0.4f), 1));
      }
      if (covering) {
        brush.Sprite(centre, scale * 0.9f, EffectSprite::Ring, Tint(electric, 0.7f * fade + 0.2f));
        return;
      }
      brush.Sprite(centre, scale * (0.8f + 0.3f * Random(flicker, salt + 9)), EffectSprite::Glow, Tint(c, 0.8f * fade + 0.2f));
      return;
    }
    case EffectStyle::Explosion:
      if (covering) {
        // Smoke left behind, rising.
        for (int i = 0; i < 8; ++i) {
          const Vec3 at = centre + Direction(i, salt) * scale * (0.8f + 1.4f * t) + Vec3{0, t * scale, 0};
          brush.Sprite(at, scale * (0.5f + 0.9f * t), EffectSprite::Puff, Tint({0.25f, 0.23f, 0.22f, 1}, 0.55f * fade * std::min(t * 4, 1.0f)));
        }
        return;
      }
      // A fireball swelling from white through orange, a shock ring and flying embers.
      brush.Sprite(centre, scale * (0.6f + 1.6f * std::sqrt(t)), EffectSprite::Glow,
                   Tint(Mix({1, 0.95f, 0.7f, 1}, {1, 0.45f, 0.1f, 1}, t * 1.5f), fade));
      brush.Sprite(centre, scale * (0.5f + 3.0f * t), EffectSprite::Ring, Tint(Mix(white, c, t), 0.8f * fade));
      for (int i = 0; i < 12; ++i) {
        const Vec3 v = Direction(i, salt + 11) * 7.0f * scale;
        const float a = t * duration;
        const Vec3 at = centre + v * a - Vec3{0, 0.5f * kGravity * a * a * scale, 0};
        brush.Streak(at, (v - Vec3{0, kGravity * a * scale, 0}) * 0.03f, 0.07f * scale, EffectSprite::Streak,
                     Tint({1, 0.7f, 0.3f, 1}, fade));
      }
      return;
    case EffectStyle::Confetti:
      if (!covering) return;
      // Paper squares of many colours thrown up, tumbling down.
      for (int i = 0; i < 28; ++i) {
        const std::array<Color, 5> colours{{{1, 0.3f, 0.3f, 1}, {1, 0.85f, 0.2f, 1}, {0.3f, 0.8f, 1, 1}, {0.5f, 1, 0.4f, 1}, {1, 0.5f, 0.9f, 1}}};
        const Vec3 v = Vec3{(Random(i, salt) - 0.5f) * 6, 5 + 4 * Random(i, salt + 1), (Random(i, salt + 2) - 0.5f) * 3} * scale;
        const float a = t * duration;
        const Vec3 at = centre + v * a - Vec3{0, 0.5f * 6.0f * a * a * scale, 0};
        const float spin = std::fabs(std::sin((a * 3 + Random(i, salt + 3)) * kTau));
        const Vec3 r = right_ * 0.12f * scale * spin, u = up_ * 0.12f * scale;
        batch.Quad(at - r - u, at + r - u, at + r + u, at - r + u, EffectSprites::Of(EffectSprite::Square),
                   Tint(colours[static_cast<std::size_t>(i) % colours.size()], std::min(1.0f, 3 * fade)));
      }
      return;
    case EffectStyle::Gunfire: {
      // The Cowboy's shots: a star of muzzle flash in brass and amber (covering, so it stays
      // gold on a pale sky), a white-hot core and golden sparks flying from it.
      const Color amber{0.95f, 0.55f, 0.05f, c.a}, brass{1.0f, 0.82f, 0.25f, c.a};
      if (covering) {
        for (int i = 0; i < 6; ++i) {
          const float a = (static_cast<float>(i) + 0.3f * Random(i, salt)) * kTau / 6;
          const Vec3 dir = right_ * std::cos(a) + up_ * std::sin(a);
          const float reach = scale * (0.35f + 0.5f * std::sqrt(t)) * (0.8f + 0.4f * Random(i, salt + 1));
          brush.Streak(centre + dir * reach * 0.5f, dir * reach * 0.5f, 0.16f * scale, EffectSprite::Square, Tint(amber, 0.9f * fade));
        }
        brush.Sprite(centre, scale * (0.45f + 0.3f * t), EffectSprite::Ring, Tint(brass, 0.9f * fade));
        return;
      }
      brush.Sprite(centre, scale * (0.4f + 0.4f * t), EffectSprite::Glow, Tint(Mix(white, brass, t * 2), 0.9f * fade));
      for (int i = 0; i < 10; ++i) {
        const Vec3 v = Direction(i, salt) * (4.0f + 3.0f * Random(i, salt + 2)) * scale;
        const float a = t * duration;
        const Vec3 at = centre + v * a - Vec3{0, 0.5f * kGravity * a * a * scale, 0};
        brush.Streak(at, (v - Vec3{0, kGravity * a * scale, 0}) * 0.035f, 0.06f * scale, EffectSprite::Streak, Tint(brass, fade));
      }
      return;
    }
    case EffectStyle::Slash: {
      // The Berserker's cuts: great crescents swept across in turn, a solid band of deep
      // crimson (it covers what is behind, so it reads on a pale sky as on a dark one) with a
      // white-hot edge, embers thrown off the blade's tip, and a red glow where it gathers.
      const Vec3 heart = centre + Vec3{0, 1.2f * scale, 0};
      if (!covering)
        brush.Sprite(heart, scale * (1.1f + 0.4f * std::sin(time * 18)), EffectSprite::Glow,
                     Tint({1.0f, 0.12f, 0.08f, c.a}, 0.7f * fade + 0.25f));
      for (int cut = 0; cut < 3; ++cut) {
        const float phase = std::fmod(t * 3 + static_cast<float>(cut) / 3, 1.0f);
        const float tilt = (Random(cut, salt) - 0.5f) * 1.2f + (cut % 2 == 0 ? 0.5f : -0.5f) + kTau / 2 * static_cast<float>(cut % 2);
        const float radius = (2.0f + 1.3f * phase) * scale;
        // The cut opens as it sweeps, then fades from its tail.
        const float strength = std::min(phase * 8, 1.0f) * (1 - phase);
        const Vec3 lift = heart - forward_ * (static_cast<float>(cut) * 0.5f);
        constexpr int kSegments = 18;
        for (int k = 0; k < kSegments; ++k) {
          const float u = static_cast<float>(k) / (kSegments - 1);
          const float a = -1.2f + 2.4f * u + phase * 1.4f + tilt;
          const Vec3 dir = right_ * std::cos(a) + up_ * std::sin(a);
          const Vec3 along = (right_ * -std::sin(a) + up_ * std::cos(a)) * (radius * 2.4f / (kSegments - 1) * 0.8f);
          const Vec3 at = lift + dir * radius;
          // Thickest in the middle of the arc, a point at each end.
          const float body = std::sin(u * kTau / 2);
          // (A streak covers the middle sixth of its width; a square nearly all of it.)
          if (covering) {
            brush.Streak(at, along, 0.3f * scale * body, EffectSprite::Square, Tint({0.6f, 0.02f, 0.08f, c.a}, 0.92f * strength));
          } else {
            brush.Streak(at + dir * (0.2f * scale * body), along, 0.6f * scale * body, EffectSprite::Streak,
                         Tint({1, 0.92f, 0.85f, c.a}, strength));
            brush.Streak(at, along * 1.2f, 0.5f * scale * body, EffectSprite::Glow, Tint({1, 0.12f, 0.08f, c.a}, 0.5f * strength));
          }
        }
        if (covering) continue;
        // Embers off the leading tip.
        const float a = 1.2f + phase * 1.4f + tilt;
        const Vec3 tip = lift + (right_ * std::cos(a) + up_ * std::sin(a)) * radius;
        for (int i = 0; i < 5; ++i) {
          const Vec3 fly = Direction(i + cut * 5, salt + 13) * (0.9f * phase * scale);
          brush.Sprite(tip + fly, 0.12f * scale, EffectSprite::Glow, Tint({1, 0.45f, 0.2f, c.a}, strength));
        }
      }
      return;
    }
    case EffectStyle::Quake: {
      // Musle's slam: the ground heaving in its green: shock rings running out along the
      // floor, cracks split open from the middle, a column of force and rocks thrown up in
      // clouds of dust.
      const Color core{0.8f, 1.0f, 0.45f, c.a}, rim{0.15f, 0.85f, 0.2f, c.a};
      if (covering) {
        // The cracks: dark lines lying on the ground, out from the middle.
        for (int i = 0; i < 7; ++i) {
          const float a = (static_cast<float>(i) + 0.4f * Random(i, salt + 5)) * kTau / 7;
          const float reach = (1.2f + 2.0f * Random(i, salt + 6)) * scale * std::min(t * 5, 1.0f);
          const Vec3 out{std::cos(a), 0, std::sin(a)};
          brush.Streak(centre + out * (reach * 0.5f) + Vec3{0, 0.03f, 0}, out * (reach * 0.5f), 0.09f * scale,
                       EffectSprite::Streak, Tint({0.16f, 0.12f, 0.08f, 1}, 0.85f * fade));
        }
        for (int i = 0; i < 12; ++i) {
          const float a = Random(i, salt) * kTau, r = (1 + 4 * t) * scale * (0.6f + 0.4f * Random(i, salt + 1));
          const Vec3 at = centre + Vec3{std::cos(a) * r, 0.3f * scale + t * 0.8f * scale, std::sin(a) * r};
          brush.Sprite(at, scale * (0.7f + 0.9f * t), EffectSprite::Puff, Tint({0.56f, 0.53f, 0.48f, 1}, 0.8f * fade));
        }
        for (int i = 0; i < 12; ++i) {
          const float a = Random(i, salt + 3) * kTau, sp = (2 + 3 * Random(i, salt + 4)) * scale;
          const float when = t * duration;
          const Vec3 at = centre + Vec3{std::cos(a) * sp * when, (6 * when - 0.5f * kGravity * when * when) * scale, std::sin(a) * sp * when};
          if (at.y < centre.y) continue;
          brush.Sprite(at, 0.26f * scale, EffectSprite::Square, Tint({0.42f, 0.38f, 0.34f, 1}, fade));
        }
        // Under the glowing rings, the same rings in deep green, so they read on pale ground.
        GroundRings(brush, centre, scale, t, 0.08f, 0.12f, EffectSprite::Square,
                    [](float phase) { return Tint({0.1f, 0.6f, 0.15f, 1}, 0.8f * (1 - phase)); });
        return;
      }
      // The column of force, gone in the first third.
      const float column = std::max(0.0f, 1 - t * 3);
      brush.Streak(centre + Vec3{0, 1.6f * scale, 0}, Vec3{0, 1.6f * scale, 0}, 0.7f * scale * column, EffectSprite::Streak,
                   Tint(core, column));
      brush.Sprite(centre + Vec3{0, 0.4f * scale, 0}, scale * (1.2f + 1.5f * t), EffectSprite::Glow, Tint(rim, 0.8f * fade));
      GroundRings(brush, centre, scale, t, 0.1f, 0.4f, EffectSprite::Streak,
                  [&](float phase) { return Tint(Mix(core, rim, phase), (1 - phase)); });
      return;
    }
    case EffectStyle::Aura: {
      if (covering) return;
      // A glow around the hero, motes rising through it, and speed lines rushing past.
      const float pulse = 0.85f + 0.15f * std::sin(time * 12);
      brush.Sprite(centre + Vec3{0, 1.0f * scale, 0}, scale * 1.3f * pulse, EffectSprite::Glow, Tint(c, 0.55f));
      for (int i = 0; i < 10; ++i) {
        const float life = std::fmod(time * 0.9f + Random(i, salt), 1.0f);
        const float a = Random(i, salt + 1) * kTau;
        const Vec3 at = centre + Vec3{std::cos(a) * 0.7f * scale, life * 2.4f * scale, std::sin(a) * 0.7f * scale};
        brush.Sprite(at, scale * 0.12f, EffectSprite::Glow, Tint(Mix(white, c, 0.3f), 1 - life));
      }
      // The trail: streaks behind, along the way the camera looks.
      const Vec3 back{forward_.x, 0, forward_.z};
      for (int i = 0; i < 14; ++i) {
        const float life = std::fmod(time * 2.5f + Random(i, salt + 7), 1.0f);
        const float a = Random(i, salt + 8) * kTau;
        const float radius = (1.2f + 1.6f * Random(i, salt + 9)) * scale;
        const Vec3 at = centre + Vec3{std::cos(a) * radius, 1.0f * scale + std::sin(a) * radius * 0.8f, 0} -
                        back * (life * 8.0f - 2.0f);
        brush.Streak(at, back * 0.9f, 0.03f * scale, EffectSprite::Streak, Tint(Mix(white, c, 0.5f), 0.7f * (1 - life)));
      }
      return;
    }
  }
}

void EffectPainter::PaintBurst(Vec3 at, float progress, float size, float strength, Color core, Color rim, int salt,
                               SpriteBatch& batch) const {
  const float t = std::clamp(progress, 0.0f, 1.0f);
  const float fade = (1 - t) * std::clamp(strength, 0.0f, 1.0f);
  const Brush brush{batch, right_, up_, forward_};
  const Color white{1, 1, 1, 1};
  // The core flares in the hero's colour, only touched with white, and shrinks; the ring
  // runs out and thins. Added light at partial strength: what is behind shows through.
  brush.Sprite(at, size * (0.5f - 0.25f * t), EffectSprite::Glow, Tint(Mix(white, core, 0.7f + 0.3f * t), 0.5f * fade * (1 - t)));
  brush.Sprite(at, size * (0.3f + 0.9f * std::sqrt(t)), EffectSprite::Ring, Tint(rim, 0.6f * fade));
  // Rays in the picture's plane, each at its own angle, shooting out and fading.
  for (int i = 0; i < 8; ++i) {
    const float a = (static_cast<float>(i) + 0.5f * Random(i, salt)) * kTau / 8;
    const Vec3 dir = right_ * std::cos(a) + up_ * std::sin(a);
    const float reach = size * (0.25f + 0.75f * std::sqrt(t)) * (0.8f + 0.2f * Random(i, salt + 1));
    const float length = size * 0.22f * (1 - t);
    brush.Streak(at + dir * reach, dir * length, 0.05f * size, EffectSprite::Streak, Tint(Mix(core, rim, t), 0.8f * fade));
  }
}

void EffectPainter::PaintBeacon(Vec3 feet, float strength, Color color, float time, SpriteBatch& batch) const {
  if (strength <= 0) return;
  const float pulse = 0.85f + 0.15f * std::sin(time * 6);
  const float r = 1.1f * pulse;
  const Vec3 at = feet + Vec3{0, 0.05f, 0};
  // Flat on the ground, whichever way the camera looks.
  batch.Quad(at + Vec3{-r, 0, -r}, at + Vec3{r, 0, -r}, at + Vec3{r, 0, r}, at + Vec3{-r, 0, r},
             EffectSprites::Of(EffectSprite::Ring), Tint(color, strength));
  const Brush brush{batch, right_, up_, forward_};
  brush.Sprite(feet + Vec3{0, 1.1f, 0}, 0.9f * pulse, EffectSprite::Glow, Tint(color, 0.45f * strength));
}

}  // namespace gl
