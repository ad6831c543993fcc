#pragma once
// Paints the playing particle effects as soft sprites, each in the manner its name says:
// sparks, fire, smoke, hearts, lightning, gunfire, explosions, confetti on a clear, and the fever's
// aura with its trail and speed lines. Glowing parts add light (additive blending); smoke,
// hearts and confetti cover what is behind them (alpha blending). The effect's colour
// tints it; its time since starting drives it.
#include <string_view>

#include "platform/math.h"
#include "viewer/effect_sprites.h"

namespace gl {

class GameObject;
class ParticleEffect;
class SpriteBatch;

// Slash and Quake are the Berserker's and Musle's finishers: crimson crescents cut through
// the air, and the ground heaving in green shock rings, cracks, dust and rock.
// Gunfire is the Cowboy's: brass muzzle flashes.
enum class EffectStyle { Sparks, Fire, Smoke, Hearts, Lightning, Explosion, Confetti, Aura, Slash, Quake, Gunfire };

class EffectPainter {
 public:
  // The manner of an effect from its object's name (sparks when the name says nothing).
  static EffectStyle StyleFor(std::string_view name);
  // From the object's name, or else its parents' ("Lover Range/Shot/Burst" is hearts).
  static EffectStyle StyleOf(const GameObject& object);

  // The camera's axes, for sprites that face it.
  void Begin(Vec3 right, Vec3 up, Vec3 forward);
  // Additive parts (alpha blended = false) or covering parts (true) of one effect.
  void Paint(const ParticleEffect& effect, EffectStyle style, bool covering, SpriteBatch& batch) const;
  // The marker over a hero lost in a crowd (additive): a ring on the ground at `feet` and a
  // glow at the chest, at `strength` 0 to 1, pulsing with `time`.
  void PaintBeacon(Vec3 feet, float strength, Color color, float time, SpriteBatch& batch) const;
  // A hit's burst (additive): a glowing core in `core`, a ring thrown out in `rim` and a star
  // of rays, over `progress` 0 to 1 of its life, reaching about 1.2 `size` world units out at
  // its widest, adding `strength` 0 to 1 of its light. It is coloured light added over the
  // picture, never a white fill.
  void PaintBurst(Vec3 at, float progress, float size, float strength, Color core, Color rim, int salt,
                  SpriteBatch& batch) const;

 private:
  Vec3 right_{1, 0, 0}, up_{0, 1, 0}, forward_{0, 0, 1};
};

}  // namespace gl
