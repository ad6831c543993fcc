#pragma once
// Position, rotation and scale of a scene object, local to its parent; the world pose is
// derived and cached. Every object has exactly one, made with the object.
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/memory_resource.h"

namespace gl {

// Engine side: where the child lists live. One block, taken with the first list, recycled as
// lists grow and go, so that placing an object under another in play (a pooled effect beside
// the enemy it hit) never reaches the heap.
pmr::memory_resource* ChildListMemory();

class Transform final : public Component {
 public:
  // --- local pose ---
  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  Vec3 localEulerAngles() const { return QuatToEuler(localRotation_); }
  void SetLocalPosition(Vec3 p);
  void SetLocalRotation(const Quat& q);
  // For a rotation known to be of unit length (an animation's pose): taken as it is.
  void SetLocalRotationUnit(const Quat& q);
  void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(EulerToQuat(degrees)); }
  void SetLocalScale(Vec3 s);

  // --- world pose ---
  Vec3 position() const;
  Quat rotation() const;
  Vec3 eulerAngles() const { return QuatToEuler(rotation()); }
  // The world scale, ignoring any skew from rotated non-uniform parents.
  Vec3 lossyScale() const;
  void SetPosition(Vec3 p);
  void SetRotation(Quat q);
  void SetEulerAngles(Vec3 degrees) { SetRotation(EulerToQuat(degrees)); }
  const Mat4& localToWorld() const;
  Mat4 worldToLocal() const;
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 forward() const { return rotation() * kForward; }
  Vec3 right() const { return rotation() * kRight; }
  Vec3 up() const { return rotation() * kUp; }
  // Turns so that forward points at `target`.
  void LookAt(Vec3 target, Vec3 worldUp = kUp);

  // --- hierarchy ---
  Transform* parent() const { return parent_; }
  // Changes the parent; with `keepWorldPose` the object stays where it is in the world.
  void SetParent(Transform* newParent, bool keepWorldPose = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  // The child at `index`, or null when out of range.
  Transform* GetChild(int index) const;
  const pmr::vector<Transform*>& children() const { return children_; }
  int siblingIndex() const;
  void SetSiblingIndex(int index);
  Transform& root();
  // Finds a descendant by a slash-separated path of names ("Arm/Hand").
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& other) const;

  void Fields(FieldVisitor& v) override;

  // Moves on whenever the world pose may have changed since it was last read through
  // localToWorld(), so that physics resyncs only the colliders that moved.
  uint32_t changeCount() const { return changeCount_; }

 private:
  void MarkDirty();
  void MarkDescendantDirty();
  void UpdateWorld() const;

  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  pmr::vector<Transform*> children_{ChildListMemory()};
  mutable Mat4 world_{1.0f};
  mutable Quat worldRotation_{1, 0, 0, 0};
  mutable bool dirty_ = true;
  uint32_t changeCount_ = 0;
};

}  // namespace gl
