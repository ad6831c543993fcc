#include "platform/transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/game_object.h"
#include "platform/scene.h"

namespace gl {

namespace {
// Room for the child lists of several stages' worth of objects; past it the block grows.
constexpr std::size_t kChildListBlock = 1 << 20;
// Lists up to this size are recycled by size; only longer ones go straight to the block.
constexpr std::size_t kLongestRecycledList = 1 << 16;
}  // namespace

pmr::memory_resource* ChildListMemory() {
#ifdef __EMSCRIPTEN__
  // The browser's libc++ has no pool resource; there the lists live on the heap.
  return pmr::new_delete_resource();
#else
  // Made once and kept for the whole run, so that no transform outlives it.
  static auto* block = new std::pmr::monotonic_buffer_resource(kChildListBlock);
  static auto* lists = new std::pmr::unsynchronized_pool_resource(
      std::pmr::pool_options{.max_blocks_per_chunk = 0, .largest_required_pool_block = kLongestRecycledList}, block);
  return lists;
#endif
}

void Transform::MarkDirty() {
  // The changed transform always counts; below it, a clean transform has clean ancestors,
  // so a dirty descendant has been counted since it was last read through localToWorld().
  ++changeCount_;
  if (dirty_) return;
  dirty_ = true;
  for (Transform* c : children_) c->MarkDescendantDirty();
}

void Transform::MarkDescendantDirty() {
  if (dirty_) return;
  dirty_ = true;
  ++changeCount_;
  for (Transform* c : children_) c->MarkDescendantDirty();
}

namespace {

// The product of two affine matrices (last row 0, 0, 0, 1): a general 4x4 product less the
// terms that are known to be zero, with the same sums in the same order.
Mat4 AffineProduct(const Mat4& a, const Mat4& b) {
  Mat4 m;
  for (int i = 0; i < 3; ++i) m[i] = a[0] * b[i].x + a[1] * b[i].y + a[2] * b[i].z;
  m[3] = a[0] * b[3].x + a[1] * b[3].y + a[2] * b[3].z + a[3];
  return m;
}

}  // namespace

void Transform::UpdateWorld() const {
  if (!dirty_) return;
  // Translation, rotation and scale composed directly: the rotation's columns scaled, then
  // the position.
  const glm::mat3 turn = glm::mat3_cast(localRotation_);
  const Mat4 local(Vec4(turn[0] * localScale_.x, 0.0f), Vec4(turn[1] * localScale_.y, 0.0f),
                   Vec4(turn[2] * localScale_.z, 0.0f), Vec4(localPosition_, 1.0f));
  if (parent_) {
    world_ = AffineProduct(parent_->localToWorld(), local);
    worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
  }
  dirty_ = false;
}

void Transform::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  MarkDirty();
}

void Transform::SetLocalRotation(const Quat& q) {
  localRotation_ = glm::normalize(q);
  MarkDirty();
}

void Transform::SetLocalRotationUnit(const Quat& q) {
  localRotation_ = q;
  MarkDirty();
}

void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  MarkDirty();
}

const Mat4& Transform::localToWorld() const {
  UpdateWorld();
  return world_;
}

Mat4 Transform::worldToLocal() const {
  // The inverse of an affine matrix: its 3x3 part inverted, and the position taken back.
  const Mat4& m = localToWorld();
  const glm::mat3 back = glm::inverse(glm::mat3(m));
  return Mat4(Vec4(back[0], 0.0f), Vec4(back[1], 0.0f), Vec4(back[2], 0.0f), Vec4(-(back * Vec3(m[3])), 1.0f));
}

Vec3 Transform::position() const {
  if (!parent_) return localPosition_;
  return Vec3(localToWorld()[3]);
}

Quat Transform::rotation() const {
  if (!parent_) return localRotation_;
  UpdateWorld();
  return worldRotation_;
}

Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (const Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
  return s;
}

void Transform::SetPosition(Vec3 p) {
  if (!parent_) {
    SetLocalPosition(p);
    return;
  }
  SetLocalPosition(Vec3(parent_->worldToLocal() * Vec4(p, 1.0f)));
}

void Transform::SetRotation(Quat q) {
  if (!parent_) {
    SetLocalRotation(q);
    return;
  }
  SetLocalRotation(glm::inverse(parent_->rotation()) * q);
}

Vec3 Transform::TransformPoint(Vec3 local) const { return Vec3(localToWorld() * Vec4(local, 1.0f)); }

Vec3 Transform::InverseTransformPoint(Vec3 world) const { return Vec3(worldToLocal() * Vec4(world, 1.0f)); }

void Transform::LookAt(Vec3 target, Vec3 worldUp) {
  const Vec3 dir = target - position();
  if (glm::length(dir) < 1e-6f) return;
  SetRotation(LookRotation(dir, worldUp));
}

void Transform::SetParent(Transform* newParent, bool keepWorldPose) {
  if (newParent == parent_) return;
  for (Transform* p = newParent; p; p = p->parent_)
    if (p == this) return;  // a transform cannot become its own descendant

  const Vec3 worldPos = position();
  const Quat worldRot = rotation();
  const Vec3 worldScale = lossyScale();
  GameObject& self = gameObject();
  Scene* scene = self.scene();

  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  } else if (scene) {
    auto& roots = scene->mutableRoots();
    roots.erase(std::remove(roots.begin(), roots.end(), &self), roots.end());
  }
  parent_ = newParent;
  if (parent_) {
    parent_->children_.push_back(this);
  } else if (scene && !self.destroyRequested()) {
    scene->mutableRoots().push_back(&self);
  }
  dirty_ = false;
  MarkDirty();

  if (keepWorldPose) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    if (parent_) {
      const Vec3 ps = parent_->lossyScale();
      SetLocalScale({ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                     ps.z != 0 ? worldScale.z / ps.z : worldScale.z});
    } else {
      SetLocalScale(worldScale);
    }
  }

  // Activity follows the new parent.
  const bool nowActive = self.activeSelf() && (!parent_ || parent_->gameObject().activeInHierarchy());
  if (nowActive != self.activeInHierarchy()) self.RefreshActiveInHierarchy();
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
  return children_[static_cast<std::size_t>(index)];
}

int Transform::siblingIndex() const {
  if (!parent_) return 0;
  const auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : current->children_)
      if (c->gameObject().name() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

void Transform::Fields(FieldVisitor& v) {
  Vec3 p = localPosition_;
  Quat q = localRotation_;
  Vec3 s = localScale_;
  Field(v, "position", p);
  Field(v, "rotation", q);
  Field(v, "scale", s);
  if (p != localPosition_) SetLocalPosition(p);
  if (q != localRotation_) SetLocalRotation(q);
  if (s != localScale_) SetLocalScale(s);
}

}  // namespace gl
