#include "viewer/occlusion_fade.h"

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"
#include "platform/transform.h"

namespace gl {

namespace {

// The half size of each unit primitive along its own axes.
Vec3 HalfExtents(PrimitiveShape shape) {
  switch (shape) {
    case PrimitiveShape::Capsule:
    case PrimitiveShape::Cylinder:
    case PrimitiveShape::Taper:
      return {0.5f, 1.0f, 0.5f};
    default:
      return {0.5f, 0.5f, 0.5f};
  }
}

}  // namespace

void OcclusionFade::Begin(Vec3 eye) {
  sighted_ = false;
  const GameObject* focus = nullptr;
  ForEachLoadedObject([&](GameObject& o) {
    if (o.activeInHierarchy() && !o.destroyRequested() && o.CompareTag("Player")) focus = &o;
    return focus != nullptr;
  });
  if (!focus) return;
  const Vec3 feet = focus->transform().position();
  const Vec3 hero = feet + Vec3{0, kAimHeight, 0};
  overhead_ = feet.y + kOverheadHeight;
  const Vec3 towards = hero - eye;
  const float length = glm::length(towards);
  if (length <= kClearance) return;
  eye_ = eye;
  target_ = eye + towards * ((length - kClearance) / length);
  // The figure that carries the volume: the hero's own meshes hang under it. (Its top
  // ancestor may be the whole stage, once the run has parented it to the track.)
  root_ = focus->transform().parent() ? focus->transform().parent() : &focus->transform();
  sighted_ = true;
}

float OcclusionFade::AlphaOf(const Transform& transform, PrimitiveShape shape) const {
  if (!sighted_ || InHierarchy(transform, root_)) return 1;
  const Mat4& m = transform.localToWorld();
  const float cover = Cover(shape, m, eye_, target_);
  if (cover <= 0) return 1;
  const Vec3 h = HalfExtents(shape);
  const float bottom = m[3].y - (std::fabs(m[0].y) * h.x + std::fabs(m[1].y) * h.y + std::fabs(m[2].y) * h.z);
  return 1 - (bottom > overhead_ ? 1.0f : 1 - kFadedAlpha) * cover;
}

bool OcclusionFade::InHierarchy(const Transform& t, const Transform* root) {
  for (const Transform* p = &t; p; p = p->parent())
    if (p == root) return true;
  return false;
}

float OcclusionFade::Cover(PrimitiveShape shape, const Mat4& m, Vec3 eye, Vec3 target) {
  if (!Blocks(shape, m, eye, target, kMargin)) return 0;
  for (int step = 0; step < kSteps; ++step)
    if (Blocks(shape, m, eye, target, kMargin * static_cast<float>(step) / kSteps))
      return 1 - static_cast<float>(step) / (kSteps + 1);
  return 1.0f / (kSteps + 1);
}

bool OcclusionFade::Blocks(PrimitiveShape shape, const Mat4& m, Vec3 eye, Vec3 target, float margin) {
  const Vec3 h = HalfExtents(shape);
  // The world box around the eight corners.
  const Vec3 centre{m[3]};
  Vec3 half{margin, margin, margin};
  for (int axis = 0; axis < 3; ++axis) {
    const Vec3 column{m[axis]};
    half += glm::abs(column) * h[axis];
  }
  const Vec3 lo = centre - half, hi = centre + half;
  // Slabs: the part of the segment inside all three.
  const Vec3 d = target - eye;
  float enter = 0, leave = 1;
  for (int axis = 0; axis < 3; ++axis) {
    if (std::fabs(d[axis]) < 1e-6f) {
      if (eye[axis] < lo[axis] || eye[axis] > hi[axis]) return false;
      continue;
    }
    float t0 = (lo[axis] - eye[axis]) / d[axis], t1 = (hi[axis] - eye[axis]) / d[axis];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  return true;
}

}  // namespace gl
