#include "viewer/scene_lighting.h"

#include <algorithm>
#include <cmath>

#include "platform/light.h"
#include "platform/transform.h"

namespace gl {

namespace {

float Brightest(Vec3 c) { return std::max({c.x, c.y, c.z}); }

}  // namespace

void SceneLighting::Add(const Light& light) {
  const Color c = light.color;
  const Vec3 colour = Vec3{c.r, c.g, c.b} * std::max(light.intensity, 0.0f);
  if (light.kind == LightKind::Directional) {
    if (hasSun) return;
    hasSun = true;
    // A light shines along its forward axis; the shader wants the way towards it.
    sunDirection = glm::normalize(-light.transform().forward());
    sunColor = colour * kSunShare;
    return;
  }
  if (pointCount >= kMaxPoints) return;
  const auto i = static_cast<std::size_t>(pointCount++);
  pointPosition[i] = Vec4(light.transform().position(), 1.0f);
  pointColor[i] = colour;
  pointRange[i] = std::max(light.range, 0.0001f);
}

float SceneLighting::BrightestLight() const {
  float total = Brightest(skyAmbient) + Brightest(sunColor) + Brightest(rimColor);
  for (int i = 0; i < pointCount; ++i) total += Brightest(pointColor[static_cast<std::size_t>(i)]);
  return total;
}

void SceneLighting::Expose() {
  // Ordinary scenes keep an exposure of 1 (colours as the palette has them); brighter
  // lighting is scaled down until its brightest white fits under the curve.
  const float brightest = BrightestLight();
  exposure = brightest > kWhiteBudget ? kWhiteBudget / brightest : 1.0f;
}

float SceneLighting::ToneMap(float v) {
  if (v <= kKnee) return std::max(v, 0.0f);
  const float room = 1.0f - kKnee;
  return kKnee + room * (1.0f - std::exp(-(v - kKnee) / room));
}

}  // namespace gl
