#pragma once
// The weight of a hit, read from the hit effects that have just started playing: a short
// shake of the view (the viewer's own eye; the scene's camera, which the game reads, never
// moves for it), a flash over the screen, and a burst in the running hero's colours where
// the hit lands. Everything follows from each effect's own time since it started, so a
// frame shows the same feel however many frames were drawn before it.
#include <cstddef>
#include <string_view>

#include "platform/math.h"

namespace gl {

class GameObject;
class ParticleEffect;

enum class ImpactWeight { None, Hit, Heavy, Hurt };

struct ImpactFeel {
  static constexpr float kShakeSeconds = 0.2f;
  static constexpr float kFlashSeconds = 0.12f;
  static constexpr float kBurstSeconds = 0.32f;
  // The most the view may stray, in world units, however many hits land at once.
  static constexpr float kMostShake = 0.3f;
  // The brightest the screen flash gets, however many hits land at once: it lifts the
  // picture, it never washes the track out. Blows the hero deals (a finisher lands a stream
  // of them) lift it less than a blow on the hero.
  static constexpr float kMostFlash = 0.15f;
  static constexpr float kMostBlowFlash = 0.07f;
  // How far a burst reaches at its widest (the ring thrown out), in its own size.
  static constexpr float kBurstReach = 1.2f;
  // The farthest a burst may reach on screen from its centre, as a share of the screen's
  // height: about the hero's own height, so it reads round the hero and the track stays seen.
  static constexpr float kMostBurstShare = 0.12f;
  // Bursts drawn together share this much light: a crowd's worth of blows at one spot adds
  // up to two bursts' brightness, not a white sheet.
  static constexpr float kBurstLight = 2.0f;

  // From an effect object's name: a blow on an enemy, a heavy one (slams, splashes,
  // explosions, strikes) or a blow on the hero; pick-ups, shots in flight, auras and fire
  // weigh nothing.
  static ImpactWeight WeightFor(std::string_view name);
  // From the object's name, or else its parents' (a pooled "Burst" or "Shot" says nothing).
  static ImpactWeight WeightOf(const GameObject& object);

  // How far one hit moves the view along the camera's right and up, `time` after it started;
  // `salt` tells hits apart.
  static Vec2 ShakeOf(ImpactWeight weight, float time, int salt);
  // How strong one hit's screen flash is, from 0 to 1.
  static float FlashOf(ImpactWeight weight, float time);
  // How large a hit's burst is (0: it bursts not at all).
  static float BurstSizeOf(ImpactWeight weight);
  // A burst's size, `depth` in front of a camera with the vertical field of view
  // `fieldOfView` (degrees), held to kMostBurstShare of the screen.
  static float BurstSizeOnScreen(float size, float depth, float fieldOfView);
  // How strong each of `count` bursts drawn in one frame is, from 0 to 1.
  static float BurstStrength(std::size_t count);
};

}  // namespace gl
