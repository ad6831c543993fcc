#pragma once
// How the world is lit: the sun (the scene's first directional light, or a soft default),
// up to three point lights, a hemispheric ambient (sky colour from above, ground colour
// from below), a rim light on silhouettes, and an exposure that keeps the brightest lit
// white below the top of the tone curve, so no light colour clips. The tone curve is
// linear through the palette's colours and rolls off towards 1 above its knee; the mesh
// shader carries the same curve (ToneMap there).
#include <array>

#include "platform/math.h"

namespace gl {

class Light;

struct SceneLighting {
  static constexpr int kMaxPoints = 3;
  // Where the tone curve leaves the straight line, and the most light a white may take
  // (after exposure) before it rounds to full white in 8 bits.
  static constexpr float kKnee = 0.6f;
  static constexpr float kWhiteBudget = 2.2f;
  // The scene's sun lights this much of a face; the sky's ambient does the rest, so faces
  // in shadow keep their colour.
  static constexpr float kSunShare = 0.7f;

  Vec3 sunDirection{0.3f, 0.8f, -0.5f};  // towards the sun, normalised
  Vec3 sunColor{0.75f, 0.72f, 0.66f};
  Vec3 skyAmbient{0.58f, 0.60f, 0.66f};
  Vec3 groundAmbient{0.36f, 0.33f, 0.30f};
  Vec3 rimColor{0.28f, 0.30f, 0.36f};
  std::array<Vec4, kMaxPoints> pointPosition{};  // w unused
  std::array<Vec3, kMaxPoints> pointColor{};
  std::array<float, kMaxPoints> pointRange{};
  int pointCount = 0;
  float exposure = 1.0f;
  bool hasSun = false;

  // Takes a light of the scene; lights past the first sun and the third point are left out.
  void Add(const Light& light);
  // Sets the exposure from the lights gathered; call once all are added.
  void Expose();
  // The most light a white surface can receive from everything here, before exposure.
  float BrightestLight() const;

  // The tone curve, per channel; never reaches 1.
  static float ToneMap(float value);
  static Vec3 ToneMap(Vec3 c) { return {ToneMap(c.x), ToneMap(c.y), ToneMap(c.z)}; }
};

}  // namespace gl
