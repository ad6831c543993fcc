#pragma once
// What the presentation over the game adds to a frame beyond what the scene holds: meshes
// drawn in another colour or lit, a point the view keeps inside the frame, bursts at world
// points, a large caption, the colours hits burst in. It only changes how the frame is
// drawn; the scene, its camera and everything the game reads stay as they are. Fixed sizes:
// filling it each frame allocates nothing.
#include <array>
#include <cstddef>

#include "platform/math.h"

namespace gl {

class GameObject;
class Transform;

struct SceneFeel {
  // A mesh drawn in `color` (alpha 0 keeps its own) with `glow` of it added as light.
  struct Tint {
    const GameObject* object = nullptr;
    Color color{1, 1, 1, 0};
    float glow = 0;
  };
  // A ring and a star of rays at a world point; progress runs from 0 to 1 over its life.
  struct Burst {
    Vec3 at{0, 0, 0};
    float progress = 0;
    float size = 1;
    Color core{1, 1, 1, 1};
    Color rim{1, 1, 1, 1};
    float strength = 1;  // 0 to 1, how much light it adds
  };
  // A bone drawn turned by `turn` about its own origin, in its own axes, with all it carries:
  // the figure moves in the picture alone, its bodies and volumes stay where the game has them.
  struct Turn {
    const Transform* bone = nullptr;
    Quat turn{1, 0, 0, 0};
  };
  static constexpr std::size_t kTints = 48;
  static constexpr std::size_t kHides = 32;
  static constexpr std::size_t kTurns = 256;
  static constexpr std::size_t kBursts = 4;
  static constexpr std::size_t kCaption = 16;

  void Clear() { *this = SceneFeel{}; }
  void AddTint(const GameObject* object, Color color, float glow) {
    if (object && tintCount < kTints) tints[tintCount++] = {object, color, glow};
  }
  // An object left out of the picture, with all it carries (meshes and effects).
  void AddHide(const GameObject* object) {
    if (object && hideCount < kHides) hides[hideCount++] = object;
  }
  void AddTurn(const Transform* bone, Quat turn) {
    if (bone && turnCount < kTurns) turns[turnCount++] = {bone, turn};
  }
  void AddBurst(const Burst& b) {
    if (burstCount < kBursts) bursts[burstCount++] = b;
  }

  std::array<Tint, kTints> tints{};
  std::size_t tintCount = 0;
  std::array<const GameObject*, kHides> hides{};
  std::size_t hideCount = 0;
  std::array<Turn, kTurns> turns{};
  std::size_t turnCount = 0;
  std::array<Burst, kBursts> bursts{};
  std::size_t burstCount = 0;

  // The colours of the burst every hit makes (the running hero's own).
  Color impactCore{1, 1, 1, 1};
  Color impactRim{1, 0.8f, 0.4f, 1};

  // While set, the view turns as little as it must to hold `keepPoint` inside the middle
  // part of the frame.
  bool keep = false;
  Vec3 keepPoint{0, 0, 0};
  float keepWeight = 1;  // how much of that turn is taken, for easing it in and out

  // A large caption in the middle of the screen (empty: none); progress 0 to 1 over its life.
  std::array<char, kCaption> caption{};
  float captionProgress = 0;
  Color captionColor{1, 0.85f, 0.2f, 1};
  // A marker that finds the hero in a crowd, drawn over what stands in front of it: a ring on
  // the ground round `beaconAt` and a glow at the chest, `beaconStrength` 0 (none) to 1.
  Vec3 beaconAt{0, 0, 0};
  float beaconStrength = 0;
  Color beaconColor{1, 1, 1, 1};
  // A flash over the whole screen in this colour (alpha is its strength), added to the hits'.
  Color flash{1, 1, 1, 0};
};

}  // namespace gl
