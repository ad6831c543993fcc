#include "platform/camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/world.h"
#include "platform/game_object.h"

namespace gl {

namespace {
Vec2 g_screen = Camera::kHeadlessScreen;

// Enabled cameras in the order they were enabled; main() picks the first tagged one, so
// the lookup costs a few compares rather than a walk over the scene.
std::vector<Ref<Camera>>& EnabledCameras() {
  static std::vector<Ref<Camera>> cameras = [] {
    std::vector<Ref<Camera>> v;
    v.reserve(8);
    return v;
  }();
  return cameras;
}

bool InCurrentWorld(const GameObject& object) {
  World* world = World::CurrentOrNull();
  if (!world || !object.scene()) return false;
  if (object.scene() == &world->persistentScene()) return true;
  for (const auto& s : world->scenes())
    if (s.get() == object.scene()) return true;
  return false;
}

float TanHalfFov(float fieldOfView) { return std::tan(glm::radians(fieldOfView) * 0.5f); }
}  // namespace

Camera* Camera::main() {
  for (const Ref<Camera>& ref : EnabledCameras()) {
    Camera* c = ref.get();
    if (c && c->isActiveAndEnabled() && c->CompareTag("MainCamera") && InCurrentWorld(c->gameObject())) return c;
  }
  return nullptr;
}

Vec2 Camera::screenSize() { return g_screen; }

void Camera::SetScreenSize(Vec2 size) {
  // A minimised window reports zero; keep the last usable size so conversions stay finite.
  if (size.x >= 1 && size.y >= 1) g_screen = size;
}

void Camera::OnEnable() {
  auto& cameras = EnabledCameras();
  std::erase_if(cameras, [](const Ref<Camera>& r) { return !r; });
  if (std::find(cameras.begin(), cameras.end(), Ref<Camera>(this)) == cameras.end()) cameras.emplace_back(this);
}

void Camera::OnDisable() {
  std::erase_if(EnabledCameras(), [this](const Ref<Camera>& r) { return !r || r == this; });
}

float Camera::aspect() const { return g_screen.x / g_screen.y; }

Vec3 Camera::ScreenToWorldPoint(Vec3 p) const {
  const float t = TanHalfFov(fieldOfView);
  const float nx = 2.0f * p.x / g_screen.x - 1.0f;
  const float ny = 2.0f * p.y / g_screen.y - 1.0f;
  const Vec3 local{nx * t * aspect() * p.z, ny * t * p.z, p.z};
  return transform().position() + transform().rotation() * local;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Vec3 local = glm::conjugate(transform().rotation()) * (world - transform().position());
  // A point in the camera's own plane has no projection; nudge it off to stay finite.
  const float z = std::fabs(local.z) < 1e-6f ? (local.z < 0 ? -1e-6f : 1e-6f) : local.z;
  const float t = TanHalfFov(fieldOfView);
  const float nx = local.x / (z * t * aspect());
  const float ny = local.y / (z * t);
  return {(nx + 1.0f) * 0.5f * g_screen.x, (ny + 1.0f) * 0.5f * g_screen.y, local.z};
}

Ray Camera::ScreenPointToRay(Vec2 screenPoint) const {
  const Vec3 eye = transform().position();
  Ray ray;
  ray.origin = ScreenToWorldPoint({screenPoint.x, screenPoint.y, nearClip});
  ray.direction = glm::normalize(ScreenToWorldPoint({screenPoint.x, screenPoint.y, 1.0f}) - eye);
  return ray;
}

void Camera::Fields(FieldVisitor& v) {
  Field(v, "fieldOfView", fieldOfView);
  Field(v, "nearClip", nearClip);
  Field(v, "farClip", farClip);
}

}  // namespace gl
