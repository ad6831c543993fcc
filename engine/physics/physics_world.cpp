#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include "engine/core/world.h"
#include "engine/physics/collider_placement.h"
#include "engine/physics/collision_groups.h"
#include "engine/physics/pair_filter.h"
#include "engine/physics/pooled_solver.h"
#include "engine/physics/restful_world.h"
#include "engine/physics/trigger_dispatcher.h"
#include "engine/physics/volume_overlap.h"
#include "platform/game_object.h"
#include "platform/transform.h"

namespace gl {

namespace {

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

World* g_cachedWorld = nullptr;
PhysicsWorld* g_cached = nullptr;

// A ray with no limit still has to end somewhere.
constexpr float kFarRay = 1e5f;
// A sweep's poses stand at least this far apart, however thin the volume.
constexpr btScalar kThinnestSweepStep = 0.01f;
// The 6-dof joint's swing about its y axis must stay short of a right angle.
constexpr float kMaxSwing1 = 85.0f;

btVector3 Bt(Vec3 v) { return {v.x, v.y, v.z}; }
btQuaternion Bt(Quat q) { return {q.x, q.y, q.z, q.w}; }
Vec3 Gl(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
Quat Gl(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
float Radians(float degrees) { return degrees * SIMD_RADS_PER_DEG; }

// Calls `part(slot, shape, world pose)` for each collider an object stands for: itself, or
// the children of a body's compound.
template <class Part>
void ForEachPart(const btCollisionObject& o, Part&& part) {
  const btCollisionShape* shape = o.getCollisionShape();
  if (shape->isCompound()) {
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    for (int i = 0; i < compound->getNumChildShapes(); ++i) {
      const btCollisionShape* child = compound->getChildShape(i);
      if (child->isConvex() && child->getUserIndex() >= 0)
        part(child->getUserIndex(), *static_cast<const btConvexShape*>(child), o.getWorldTransform() * compound->getChildTransform(i));
    }
  } else if (shape->isConvex() && shape->getUserIndex() >= 0) {
    part(shape->getUserIndex(), *static_cast<const btConvexShape*>(shape), o.getWorldTransform());
  }
}

std::unique_ptr<btConvexInternalShape> MakeShape(const ColliderGeometry& g) {
  // Unit shapes, sized by FitShape, so that a change of scale never replaces them.
  switch (g.kind) {
    case ColliderShape::Box: return std::make_unique<btBoxShape>(btVector3(1, 1, 1));
    case ColliderShape::Sphere: return std::make_unique<btSphereShape>(1.0f);
    case ColliderShape::Capsule:
      if (g.axis == 0) return std::make_unique<btCapsuleShapeX>(1.0f, 2.0f);
      if (g.axis == 2) return std::make_unique<btCapsuleShapeZ>(1.0f, 2.0f);
      return std::make_unique<btCapsuleShape>(1.0f, 2.0f);
  }
  return nullptr;
}

void FitShape(btConvexInternalShape& shape, const ColliderGeometry& g) {
  switch (g.kind) {
    case ColliderShape::Box: {
      shape.setLocalScaling(Bt(g.halfExtents));
      // Bullet keeps a box's margin inside it; a thin box needs a thinner margin.
      const float thinnest = std::min({g.halfExtents.x, g.halfExtents.y, g.halfExtents.z});
      shape.setMargin(std::min(0.04f, 0.25f * thinnest));
      break;
    }
    case ColliderShape::Sphere: static_cast<btSphereShape&>(shape).setUnscaledRadius(g.radius); break;
    case ColliderShape::Capsule: {
      btVector3 scaling(g.radius, g.radius, g.radius);
      scaling[g.axis] = std::max(g.halfSegment, ColliderGeometry::kSmallest);
      shape.setLocalScaling(scaling);
      break;
    }
  }
}

bool SameShapeKind(const ColliderGeometry& a, const ColliderGeometry& b) {
  return a.kind == b.kind && (a.kind != ColliderShape::Capsule || a.axis == b.axis);
}

// Bullet's slerp from one turn to another, its set-up worked out once for the many points of
// one sweep: the same sums in the same order, so that each point is the quaternion that
// btQuaternion::slerp gives for it.
class Turn {
 public:
  Turn(const btQuaternion& from, const btQuaternion& to) : from_(from), to_(to) {
    const btScalar magnitude = btSqrt(from.length2() * to.length2());
    const btScalar product = from.dot(to) / magnitude;
    const btScalar absproduct = btFabs(product);
    turning_ = absproduct < btScalar(1.0 - SIMD_EPSILON);
    if (!turning_) return;
    theta_ = btAcos(absproduct);
    d_ = btSin(theta_);
    sign_ = product < 0 ? btScalar(-1) : btScalar(1);
  }
  btQuaternion At(const btScalar& t) const {
    if (!turning_) return from_;
    const btScalar s0 = btSin((btScalar(1.0) - t) * theta_) / d_;
    const btScalar s1 = btSin(sign_ * t * theta_) / d_;
    return btQuaternion((from_.x() * s0 + to_.x() * s1), (from_.y() * s0 + to_.y() * s1),
                        (from_.z() * s0 + to_.z() * s1), (from_.w() * s0 + to_.w() * s1));
  }

 private:
  btQuaternion from_, to_;
  bool turning_ = false;
  btScalar theta_ = 0, d_ = 1, sign_ = 1;
};

int Depth(const Transform& t) {
  int depth = 0;
  for (const Transform* p = t.parent(); p; p = p->parent()) ++depth;
  return depth;
}

}  // namespace

// ---------------------------------------------------------------- set-up

PhysicsWorld::PhysicsWorld() {
  configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<TriggerDispatcher>(configuration_.get(), *this);
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  // New pairs of the step's movers are found in one pass of the moving tree against the
  // still one, rather than by a walk of both trees for each mover as it moves: a fever
  // crowd's flying limbs made that the largest part of the step.
  broadphase_->m_deferedcollide = true;
  solver_ = std::make_unique<PooledSolver>(static_cast<int>(kBodyCapacity), static_cast<int>(kPairCapacity / 2),
                                           static_cast<int>(kJointCapacity * 6));
  world_ = std::make_unique<RestfulWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), configuration_.get());
  world_->setGravity(Bt(gravity_));
  // Only objects that are awake get their bounds recomputed each step.
  world_->setForceUpdateAllAabbs(false);
  filter_ = std::make_unique<PairFilter>();
  world_->getPairCache()->setOverlapFilterCallback(filter_.get());

  colliders_.reserve(kColliderCapacity);
  freeColliders_.reserve(kColliderCapacity);
  watched_.reserve(kColliderCapacity);
  awake_.reserve(kColliderCapacity);
  bodies_.reserve(kBodyCapacity);
  freeBodies_.reserve(kBodyCapacity);
  bodyList_.reserve(kBodyCapacity);
  writeBack_.reserve(kBodyCapacity);
  rehome_.reserve(kColliderCapacity);
  crossed_.reserve(kColliderCapacity);
  near_.reserve(kColliderCapacity);
  sweepTargets_.reserve(kColliderCapacity);
  wideTargets_.reserve(kColliderCapacity);
  freshColliders_.reserve(kColliderCapacity);
  freshBodies_.reserve(kColliderCapacity);
  joints_.reserve(kJointCapacity);
  freeJoints_.reserve(kJointCapacity);
  dispatch_.reserve(kPairCapacity);
  world_->getCollisionObjectArray().reserve(static_cast<int>(kColliderCapacity + kBodyCapacity));
}

PhysicsWorld::~PhysicsWorld() {
  if (g_cached == this) {
    g_cached = nullptr;
    g_cachedWorld = nullptr;
  }
  for (JointRecord& j : joints_)
    if (j.constraint) world_->removeConstraint(j.constraint.get());
  for (BodyRecord& b : bodies_)
    if (b.body && b.body->getBroadphaseHandle()) world_->removeRigidBody(b.body.get());
  for (ColliderRecord& c : colliders_)
    if (c.object && c.object->getBroadphaseHandle()) world_->removeCollisionObject(c.object.get());
  world_.reset();
  joints_.clear();
  bodies_.clear();
  colliders_.clear();
}

PhysicsWorld* PhysicsWorld::Current() {
  World* world = World::CurrentOrNull();
  if (!world) return nullptr;
  if (world == g_cachedWorld && g_cached) return g_cached;
  PhysicsWorld* physics = world->System<PhysicsWorld>();
  if (physics) {
    g_cachedWorld = world;
    g_cached = physics;
  }
  return physics;
}

PhysicsWorld& InstallPhysics(World& world) {
  if (PhysicsWorld* existing = world.System<PhysicsWorld>()) return *existing;
  return world.AddSystem(std::make_unique<PhysicsWorld>());
}

void PhysicsWorld::SetGravity(Vec3 g) {
  gravity_ = g;
  world_->setGravity(Bt(g));
  for (int slot : bodyList_) ApplyGravity(bodies_[static_cast<std::size_t>(slot)]);
}

// ---------------------------------------------------------------- colliders

int PhysicsWorld::NewColliderSlot(Collider& c) {
  int slot;
  if (!freeColliders_.empty()) {
    slot = freeColliders_.back();
    freeColliders_.pop_back();
  } else {
    slot = static_cast<int>(colliders_.size());
    colliders_.emplace_back();
  }
  ColliderRecord& r = colliders_[static_cast<std::size_t>(slot)];
  r.owner = &c;
  r.transform = &c.transform();
  c.physicsSlot = slot;
  return slot;
}

int PhysicsWorld::ColliderSlot(const Collider& c) const {
  // The slot must be this world's record of this very collider.
  const int slot = c.physicsSlot;
  if (slot < 0 || static_cast<std::size_t>(slot) >= colliders_.size()) return -1;
  return colliders_[static_cast<std::size_t>(slot)].owner == &c ? slot : -1;
}

int PhysicsWorld::OwnBodySlot(const Rigidbody& b) const {
  const int slot = b.physicsSlot;
  if (slot < 0 || static_cast<std::size_t>(slot) >= bodies_.size()) return -1;
  return bodies_[static_cast<std::size_t>(slot)].owner == &b ? slot : -1;
}

int PhysicsWorld::JointSlot(const CharacterJoint& j) const {
  const int slot = j.physicsSlot;
  if (slot < 0 || static_cast<std::size_t>(slot) >= joints_.size()) return -1;
  return joints_[static_cast<std::size_t>(slot)].owner == &j ? slot : -1;
}

int PhysicsWorld::NearestBody(Transform& t, int excluded) const {
  for (Transform* p = &t; p; p = p->parent()) {
    const Rigidbody* rb = p->gameObject().GetComponent<Rigidbody>();
    const int slot = rb ? BodySlot(*rb) : -1;
    if (slot >= 0 && slot != excluded) return slot;
  }
  return -1;
}

void PhysicsWorld::AddCollider(Collider& c) {
  int slot = ColliderSlot(c);
  if (slot < 0) slot = NewColliderSlot(c);
  ColliderRecord& r = colliders_[static_cast<std::size_t>(slot)];
  if (r.registered) return;
  r.registered = true;
  ++r.registration;
  ++liveColliders_;
  r.trigger = c.isTrigger();
  r.stepped = false;
  freshColliders_.push_back(slot);
  Attach(slot, NearestBody(c.transform(), -1));
}

void PhysicsWorld::RemoveCollider(Collider& c) {
  const int slot = ColliderSlot(c);
  if (slot < 0 || !colliders_[static_cast<std::size_t>(slot)].registered) return;
  Detach(slot);
  Unregister(slot);
}

void PhysicsWorld::ReleaseCollider(Collider& c) {
  const int slot = ColliderSlot(c);
  if (slot < 0) return;
  RemoveCollider(c);
  ColliderRecord& r = colliders_[static_cast<std::size_t>(slot)];
  r.object.reset();
  r.shape.reset();
  r.owner = nullptr;
  r.transform = nullptr;
  freeColliders_.push_back(slot);
  c.physicsSlot = -1;
}

void PhysicsWorld::ReshapeCollider(Collider& c) {
  const int slot = ColliderSlot(c);
  if (slot < 0) return;
  ColliderRecord& r = colliders_[static_cast<std::size_t>(slot)];
  if (!r.registered) return;
  // Taken out and put back: its pairs stay, so an overlap that goes on reports nothing.
  Detach(slot);
  r.trigger = c.isTrigger();
  Attach(slot, NearestBody(c.transform(), -1));
}

Rigidbody* PhysicsWorld::AttachedBody(const Collider& c) const {
  if (const int slot = ColliderSlot(c); slot >= 0) {
    const ColliderRecord& r = colliders_[static_cast<std::size_t>(slot)];
    if (r.registered) return r.body >= 0 ? bodies_[static_cast<std::size_t>(r.body)].owner : nullptr;
  }
  return c.gameObject().GetComponentInParent<Rigidbody>();
}

void PhysicsWorld::Attach(int slot, int body) {
  ColliderRecord& r = colliders_[static_cast<std::size_t>(slot)];
  r.transform->localToWorld();
  r.scale = r.transform->lossyScale();
  const ColliderGeometry geometry = ColliderGeometry::Of(*r.owner, r.scale);
  if (!r.shape || !SameShapeKind(geometry, r.geometry)) r.shape = MakeShape(geometry);
  r.geometry = geometry;
  FitShape(*r.shape, geometry);
  r.shape->setUserIndex(slot);
  r.body = body;
  if (body >= 0 && !r.trigger) {
    bodies_[static_cast<std::size_t>(body)].solids.push_back(slot);
    RebuildBody(body, true);
  } else {
    if (body >= 0) bodies_[static_cast<std::size_t>(body)].triggers.push_back(slot);
    AddStandalone(slot);
  }
}

void PhysicsWorld::Detach(int slot) {
  ColliderRecord& r = colliders_[static_cast<std::size_t>(slot)];
  if (r.watch >= 0) {
    RemoveStandalone(slot);
  } else if (r.body >= 0 && r.child >= 0) {
    const int body = r.body;
    std::erase(bodies_[static_cast<std::size_t>(body)].solids, slot);
    r.child = -1;
    RebuildBody(body, true);
  }
  r.body = -1;
}

void PhysicsWorld::AddStandalone(int slot) {
  ColliderRecord& r = colliders_[static_cast<std::size_t>(slot)];
  if (!r.object) r.object = std::make_unique<btCollisionObject>();
  btCollisionObject& o = *r.object;
  o.setCollisionShape(r.shape.get());
  o.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                      (r.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
  o.setUserPointer(&r.owner->gameObject());
  o.setUserIndex(slot);
  o.setUserIndex2(r.body);
  o.setUserIndex3(r.trigger ? kTriggerBit : 0);
  PlaceStandalone(r);
  if (r.trigger) world_->addCollisionObject(&o, kTriggerGroup, kAllGroups);
  else world_->addCollisionObject(&o, kStaticGroup, kStillMask);
  // Asleep but for the step after it arrives or moves: two resting objects are never checked.
  o.forceActivationState(ISLAND_SLEEPING);
  Awaken(o);
  r.watch = static_cast<int>(watched_.size());
  watched_.push_back(Watch{r.transform, r.transform->changeCount(), slot});
  ++addedSinceStep_;
}

void PhysicsWorld::RemoveStandalone(int slot) {
  ColliderRecord& r = colliders_[static_cast<std::size_t>(slot)];
  world_->removeCollisionObject(r.object.get());
  std::erase(awake_, r.object.get());
  const std::size_t at = static_cast<std::size_t>(r.watch);
  watched_[at] = watched_.back();
  watched_.pop_back();
  if (at < watched_.size()) colliders_[static_cast<std::size_t>(watched_[at].slot)].watch = static_cast<int>(at);
  r.watch = -1;
  if (r.body >= 0) std::erase(bodies_[static_cast<std::size_t>(r.body)].triggers, slot);
}

void PhysicsWorld::Unregister(int slot) {
  ColliderRecord& r = colliders_[static_cast<std::size_t>(slot)];
  r.registered = false;
  --liveColliders_;
  // Leaving the world while overlapping ends the overlap without an exit.
  tracker_.Forget(static_cast<uint32_t>(slot));
}

void PhysicsWorld::PlaceStandalone(ColliderRecord& r) {
  // Reading the pose through localToWorld() is what keeps changeCount() telling us of the
  // next move.
  r.transform->localToWorld();
  const Vec3 scale = r.transform->lossyScale();
  if (scale != r.scale) {
    r.scale = scale;
    r.geometry = ColliderGeometry::Of(*r.owner, scale);
    FitShape(*r.shape, r.geometry);
  }
  const ColliderPlacement p = ColliderPlacement::Of(*r.owner);
  r.pose = btTransform(Bt(p.rotation), Bt(p.origin));
  r.object->setWorldTransform(r.pose);
  if (r.object->getBroadphaseHandle()) world_->updateSingleAabb(r.object.get());
}

void PhysicsWorld::Awaken(btCollisionObject& object) {
  if (object.getActivationState() == ACTIVE_TAG) return;
  object.forceActivationState(ACTIVE_TAG);
  awake_.push_back(&object);
}

int PhysicsWorld::SlotOf(const btCollisionObject* object, int childIndex) const {
  if (object->getUserIndex() >= 0) return object->getUserIndex();
  const btCollisionShape* shape = object->getCollisionShape();
  if (!shape->isCompound()) return shape->getUserIndex();
  const auto* compound = static_cast<const btCompoundShape*>(shape);
  if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return -1;
  return compound->getChildShape(childIndex)->getUserIndex();
}

bool PhysicsWorld::Live(uint32_t slot, uint32_t registration) const {
  if (slot >= colliders_.size()) return false;
  const ColliderRecord& r = colliders_[slot];
  return r.registered && r.registration == registration && r.owner && !r.owner->destroyRequested() &&
         !r.owner->gameObject().destroyRequested();
}

void PhysicsWorld::Sweep(int slot, const btTransform& from, const btTransform& to) {
  const ColliderRecord& r = colliders_[static_cast<std::size_t>(slot)];
  // Every trigger (or, for a moving trigger, every collider) the volume passes through on
  // its way: those it no longer overlaps at the end still report an enter and an exit.
  const btCollisionObject* self = nullptr;
  const void* object = nullptr;
  if (r.watch >= 0) {
    self = r.object.get();
    object = &r.owner->gameObject();
  } else {
    const BodyRecord& b = bodies_[static_cast<std::size_t>(r.body)];
    self = b.body.get();
    object = &b.owner->gameObject();
  }
  btVector3 fromLow, fromHigh, toLow, toHigh;
  r.shape->getAabb(from, fromLow, fromHigh);
  r.shape->getAabb(to, toLow, toHigh);
  btVector3 low = fromLow, high = fromHigh;
  low.setMin(toLow);
  high.setMax(toHigh);
  // The volume's box on its way: its centre runs from one end's to the other's, with the
  // larger half-size of the two.
  const btVector3 startCentre = (fromLow + fromHigh) * 0.5f;
  const btVector3 travel = (toLow + toHigh) * 0.5f - startCentre;
  btVector3 half = (fromHigh - fromLow) * 0.5f;
  half.setMax((toHigh - toLow) * 0.5f);
  FindNear(!r.trigger, low, high);
  crossed_.clear();
  // The volume is measured along its way as the step's overlaps are (a plain yes or no,
  // touching is not overlapping), at poses no farther apart than half its thinnest size,
  // so that what it stepped over lies across at least one of them.
  const auto& mover = static_cast<const btConvexShape&>(*r.shape);
  const btScalar length = (to.getOrigin() - from.getOrigin()).length();
  const int poses = static_cast<int>(std::ceil(length / std::max(r.geometry.halfThickness(), kThinnestSweepStep)));
  const Turn turn(from.getRotation(), to.getRotation());
  // Each pose along the way is worked out once, for whichever of the volumes about the way
  // first needs it (a turning mover's poses cost a slerp each).
  std::fill(posed_.begin(), posed_.begin() + std::min(poses, kPosesKept), false);
  const auto PoseAt = [&](int k) -> const btTransform& {
    const btScalar t = static_cast<btScalar>(k) / static_cast<btScalar>(poses);
    if (k >= kPosesKept) {
      pose_ = btTransform(turn.At(t), from.getOrigin().lerp(to.getOrigin(), t));
      return pose_;
    }
    if (!posed_[static_cast<std::size_t>(k)]) {
      poses_[static_cast<std::size_t>(k)] = btTransform(turn.At(t), from.getOrigin().lerp(to.getOrigin(), t));
      posed_[static_cast<std::size_t>(k)] = true;
    }
    return poses_[static_cast<std::size_t>(k)];
  };
  for (const btCollisionObject* o : near_) {
    if (o == self || o->getUserPointer() == object) continue;
    if (r.body >= 0 && o->getUserIndex2() == r.body) continue;
    if (!r.trigger && (o->getUserIndex3() & kTriggerBit) == 0) continue;
    ForEachPart(*o, [&](int other, const btConvexShape& shape, const btTransform& pose) {
      if (other == slot) return;
      // Only where the boxes meet can the volumes.
      btVector3 partLow, partHigh;
      shape.getAabb(pose, partLow, partHigh);
      btScalar enter = 0, leave = 1;
      for (int i = 0; i < 3 && enter < leave; ++i) {
        const btScalar lo = partLow[i] - half[i] - startCentre[i];
        const btScalar hi = partHigh[i] + half[i] - startCentre[i];
        if (travel[i] == 0) {
          if (lo >= 0 || hi <= 0) return;
          continue;
        }
        const btScalar a = lo / travel[i];
        const btScalar b = hi / travel[i];
        enter = std::max(enter, std::min(a, b));
        leave = std::min(leave, std::max(a, b));
      }
      if (enter >= leave) return;
      // Met before this step: how the step ends tells the rest.
      if (tracker_.Overlapping(static_cast<uint32_t>(slot), static_cast<uint32_t>(other))) return;
      const int first = std::max(1, static_cast<int>(std::floor(enter * static_cast<btScalar>(poses))));
      const int last = std::min(poses - 1, static_cast<int>(std::ceil(leave * static_cast<btScalar>(poses))));
      for (int k = first; k <= last; ++k) {
        if (VolumesOverlap(mover, PoseAt(k), shape, pose)) {
          crossed_.push_back(other);
          return;
        }
      }
    });
  }
  for (int other : crossed_) tracker_.Crossed(static_cast<uint32_t>(slot), static_cast<uint32_t>(other));
}

void PhysicsWorld::FindNear(bool solid, const btVector3& low, const btVector3& high) {
  near_.clear();
  const btDbvtAabbMm box = btDbvtAabbMm::FromMM(low, high);
  // A solid's sweep only looks for triggers, which all stand still while the bodies are
  // synced: past a few sweeps, the sorted triggers answer what Bullet's trees would.
  if (solid && syncingBodies_ && ++bodySweeps_ > kSweepsBeforeIndex) {
    if (!targetsIndexed_) IndexSweepTargets();
    for (const SweepTarget& t : wideTargets_)
      if (Intersect(t.bounds, box)) near_.push_back(t.object);
    // No target kept here is longer than the longest of them: none that starts further back
    // than that (and a little more, for the rounding) reaches the box.
    const btScalar from = low.z() - longestTarget_ * btScalar(1.001) - btScalar(1e-3);
    auto at = std::upper_bound(sweepTargets_.begin(), sweepTargets_.end(), high.z(),
                               [](btScalar z, const SweepTarget& t) { return z < t.bounds.Mins().z(); });
    while (at != sweepTargets_.begin()) {
      --at;
      if (at->bounds.Mins().z() < from) break;
      if (Intersect(at->bounds, box)) near_.push_back(at->object);
    }
    return;
  }
  struct Near final : btBroadphaseAabbCallback {
    std::vector<const btCollisionObject*>* found = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
      found->push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
      return true;
    }
  } near;
  near.found = &near_;
  world_->getBroadphase()->aabbTest(low, high, near);
}

void PhysicsWorld::IndexSweepTargets() {
  // The bounds Bullet's own trees hold for each trigger (a moving one's a little larger
  // than its box), so that the same triggers are found.
  sweepTargets_.clear();
  wideTargets_.clear();
  longestTarget_ = 0;
  for (const Watch& w : watched_) {
    const ColliderRecord& r = colliders_[static_cast<std::size_t>(w.slot)];
    const btBroadphaseProxy* handle = r.object->getBroadphaseHandle();
    if (!r.trigger || !handle) continue;
    const SweepTarget t{static_cast<const btDbvtProxy*>(handle)->leaf->volume, r.object.get()};
    const btScalar length = t.bounds.Maxs().z() - t.bounds.Mins().z();
    if (length > kWideTarget) {
      wideTargets_.push_back(t);
    } else {
      sweepTargets_.push_back(t);
      longestTarget_ = std::max(longestTarget_, length);
    }
  }
  std::sort(sweepTargets_.begin(), sweepTargets_.end(),
            [](const SweepTarget& a, const SweepTarget& b) { return a.bounds.Mins().z() < b.bounds.Mins().z(); });
  targetsIndexed_ = true;
}

// ---------------------------------------------------------------- bodies

int PhysicsWorld::BodySlot(const Rigidbody& b) const {
  const int slot = OwnBodySlot(b);
  return slot >= 0 && bodies_[static_cast<std::size_t>(slot)].registered ? slot : -1;
}

btRigidBody* PhysicsWorld::LiveBody(const Rigidbody& b) const {
  const int slot = BodySlot(b);
  return slot < 0 ? nullptr : bodies_[static_cast<std::size_t>(slot)].body.get();
}

btTransform PhysicsWorld::ObjectFrame(const Transform& t) const {
  return btTransform(Bt(t.rotation()), Bt(t.position()));
}

bool PhysicsWorld::InFlight(int body) const {
  // A dynamic body is moved by Bullet's step, which like any engine's discrete step looks at
  // where the body ends, not along its way; so are the triggers and kinematic bodies it
  // carries (a fever crowd member's contact volume and bones). Only moves made by the game
  // (tweens, routines) are swept.
  const BodyRecord& r = bodies_[static_cast<std::size_t>(body)];
  if (!r.owner->isKinematic()) return true;
  if (r.carrier < 0) return false;
  const BodyRecord& c = bodies_[static_cast<std::size_t>(r.carrier)];
  return c.registered && c.registration == r.carrierRegistration && !c.owner->isKinematic();
}

void PhysicsWorld::ApplyGravity(BodyRecord& r) {
  const bool falls = !r.owner->isKinematic() && r.owner->useGravity();
  r.body->setGravity(falls ? Bt(gravity_) : btVector3(0, 0, 0));
}

void PhysicsWorld::SetBodyFilter(int slot) {
  BodyRecord& r = bodies_[static_cast<std::size_t>(slot)];
  btRigidBody& body = *r.body;
  if (body.getBroadphaseHandle()) world_->removeRigidBody(&body);
  if (r.solids.empty()) {
    // Nothing to collide with: it only falls and turns. Such a body stays out of Bullet
    // (AdvanceLoose moves it), unless a joint ties it to others.
    if (Jointed(slot)) world_->addRigidBody(&body, 0, 0);
  } else if (r.owner->isKinematic()) {
    world_->addRigidBody(&body, kKinematicGroup, kStillMask);
  } else {
    world_->addRigidBody(&body, kDynamicGroup, kAllGroups);
  }
}

void PhysicsWorld::AddBody(Rigidbody& b) {
  int slot = OwnBodySlot(b);
  if (slot < 0) {
    if (!freeBodies_.empty()) {
      slot = freeBodies_.back();
      freeBodies_.pop_back();
    } else {
      slot = static_cast<int>(bodies_.size());
      bodies_.emplace_back();
    }
    b.physicsSlot = slot;
  }
  BodyRecord& r = bodies_[static_cast<std::size_t>(slot)];
  if (r.registered) return;
  r.stepped = false;
  freshBodies_.push_back(slot);
  r.owner = &b;
  r.transform = &b.transform();
  if (!r.body) {
    r.compound = std::make_unique<btCompoundShape>();
    r.placeholder = std::make_unique<btSphereShape>(0.05f);
    btRigidBody::btRigidBodyConstructionInfo info(b.mass(), nullptr, r.placeholder.get());
    r.body = std::make_unique<btRigidBody>(info);
    r.body->setUserPointer(&b.gameObject());
    r.body->setUserIndex(-1);
    r.body->setUserIndex2(slot);
    r.body->setUserIndex3(0);
    // Gravity is set per body (useGravity), never by the world; and as in common engines a
    // spinning body gets no gyroscopic torque.
    r.body->setFlags((r.body->getFlags() | BT_DISABLE_WORLD_GRAVITY) & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    r.body->setDamping(0.0f, 0.05f);
    // A little rolling and spinning friction brings round limbs lying on the ground to rest,
    // so that a sprawled ragdoll falls asleep instead of rocking forever.
    r.body->setRollingFriction(0.01f);
    r.body->setSpinningFriction(0.01f);
  }
  // A body that comes back starts at rest.
  r.body->setLinearVelocity(btVector3(0, 0, 0));
  r.body->setAngularVelocity(btVector3(0, 0, 0));
  r.body->clearForces();
  r.registered = true;
  ++r.registration;
  r.carrier = b.transform().parent() ? NearestBody(*b.transform().parent(), slot) : -1;
  r.carrierRegistration = r.carrier >= 0 ? bodies_[static_cast<std::size_t>(r.carrier)].registration : 0;
  r.jump = Jumping{};
  r.listIndex = static_cast<int>(bodyList_.size());
  bodyList_.push_back(slot);
  // Colliders below it that moved with a body further up, or were static, now move with it.
  ClaimColliders(b.transform(), slot, true);
  RebuildBody(slot, true);
}

void PhysicsWorld::ClaimColliders(Transform& t, int slot, bool top) {
  GameObject& object = t.gameObject();
  if (!top) {
    const Rigidbody* rb = object.GetComponent<Rigidbody>();
    if (rb && BodySlot(*rb) >= 0) return;
  }
  for (std::size_t i = 0; i < object.components().size(); ++i) {
    auto* c = dynamic_cast<Collider*>(object.components()[i].get());
    const int own = c ? ColliderSlot(*c) : -1;
    if (own < 0) continue;
    const ColliderRecord& r = colliders_[static_cast<std::size_t>(own)];
    if (!r.registered || r.body == slot) continue;
    Detach(own);
    Attach(own, slot);
  }
  for (Transform* child : t.children()) ClaimColliders(*child, slot, false);
}

void PhysicsWorld::RemoveBody(Rigidbody& b) {
  const int slot = BodySlot(b);
  if (slot < 0) return;
  DropJointsOf(slot);
  BodyRecord& r = bodies_[static_cast<std::size_t>(slot)];
  if (r.body->getBroadphaseHandle()) world_->removeRigidBody(r.body.get());
  r.registered = false;
  r.jump.active = false;
  const std::size_t at = static_cast<std::size_t>(r.listIndex);
  bodyList_[at] = bodyList_.back();
  bodyList_.pop_back();
  if (at < bodyList_.size()) bodies_[static_cast<std::size_t>(bodyList_[at])].listIndex = static_cast<int>(at);
  r.listIndex = -1;
  while (r.compound->getNumChildShapes() > 0) r.compound->removeChildShapeByIndex(r.compound->getNumChildShapes() - 1);
  r.body->setCollisionShape(r.placeholder.get());

  // Its colliders move on with a body further up, or become static; when the body's object
  // is going away, so are they.
  const bool leaving = !b.gameObject().activeInHierarchy() || b.gameObject().destroyRequested();
  rehome_.clear();
  for (int s : r.solids) {
    colliders_[static_cast<std::size_t>(s)].child = -1;
    colliders_[static_cast<std::size_t>(s)].body = -1;
    rehome_.push_back(s);
  }
  r.solids.clear();
  for (int s : r.triggers) rehome_.push_back(s);
  for (int s : rehome_) {
    ColliderRecord& c = colliders_[static_cast<std::size_t>(s)];
    if (c.watch >= 0) RemoveStandalone(s);
    c.body = -1;
    if (leaving || !c.owner->isActiveAndEnabled()) {
      Unregister(s);
    } else {
      Attach(s, NearestBody(*c.transform, slot));
    }
  }
  r.triggers.clear();
}

void PhysicsWorld::ReleaseBody(Rigidbody& b) {
  const int slot = OwnBodySlot(b);
  if (slot < 0) return;
  RemoveBody(b);
  BodyRecord& r = bodies_[static_cast<std::size_t>(slot)];
  r.body.reset();
  r.compound.reset();
  r.placeholder.reset();
  r.owner = nullptr;
  r.transform = nullptr;
  freeBodies_.push_back(slot);
  b.physicsSlot = -1;
}

void PhysicsWorld::ApplyBodySettings(Rigidbody& b) {
  const int slot = BodySlot(b);
  if (slot >= 0) RebuildBody(slot, true);
}

void PhysicsWorld::RebuildBody(int slot, bool readd) {
  BodyRecord& r = bodies_[static_cast<std::size_t>(slot)];
  const Rigidbody& rb = *r.owner;
  btRigidBody& body = *r.body;
  r.transform->localToWorld();
  const btTransform frame = ObjectFrame(*r.transform);
  const btTransform toLocal = frame.inverse();
  r.scale = r.transform->lossyScale();

  // The centre of mass: the volume-weighted middle of the solid colliders.
  btVector3 weighted(0, 0, 0);
  float total = 0;
  for (int s : r.solids) {
    ColliderRecord& c = colliders_[static_cast<std::size_t>(s)];
    c.transform->localToWorld();
    c.scale = c.transform->lossyScale();
    c.geometry = ColliderGeometry::Of(*c.owner, c.scale);
    FitShape(*c.shape, c.geometry);
    const ColliderPlacement p = ColliderPlacement::Of(*c.owner);
    c.pose = btTransform(Bt(p.rotation), Bt(p.origin));
    const float volume = c.geometry.volume();
    weighted += (toLocal * c.pose).getOrigin() * volume;
    total += volume;
  }

  // One collider is the body's shape itself (Bullet's compound pairs allocate as they come
  // and go); several form a compound about their centre of mass.
  const bool compound = r.solids.size() > 1;
  const bool rebuild = readd || r.compound->getNumChildShapes() != (compound ? static_cast<int>(r.solids.size()) : 0);
  if (rebuild)
    while (r.compound->getNumChildShapes() > 0) r.compound->removeChildShapeByIndex(r.compound->getNumChildShapes() - 1);
  btCollisionShape* shape = r.placeholder.get();
  if (r.solids.size() == 1) {
    ColliderRecord& c = colliders_[static_cast<std::size_t>(r.solids[0])];
    r.offset = toLocal * c.pose;
    c.child = 0;
    shape = c.shape.get();
  } else if (compound) {
    r.offset = btTransform(btQuaternion::getIdentity(), weighted / total);
    const btTransform toBody = r.offset.inverse();
    for (std::size_t i = 0; i < r.solids.size(); ++i) {
      ColliderRecord& c = colliders_[static_cast<std::size_t>(r.solids[i])];
      const btTransform local = toBody * toLocal * c.pose;
      if (rebuild) r.compound->addChildShape(local, c.shape.get());
      else r.compound->updateChildTransform(static_cast<int>(i), local, false);
      c.child = static_cast<int>(i);
    }
    r.compound->recalculateLocalAabb();
    shape = r.compound.get();
  } else {
    r.offset = btTransform::getIdentity();
  }
  if (body.getCollisionShape() != shape) body.setCollisionShape(shape);

  int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  if (rb.isKinematic()) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  if (r.solids.empty()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  body.setCollisionFlags(flags);
  if (rb.isKinematic()) {
    body.setMassProps(0, btVector3(0, 0, 0));
  } else {
    btVector3 inertia(0, 0, 0);
    body.getCollisionShape()->calculateLocalInertia(rb.mass(), inertia);
    body.setMassProps(rb.mass(), inertia);
  }
  body.updateInertiaTensor();
  ApplyGravity(r);

  const btTransform world = frame * r.offset;
  body.setWorldTransform(world);
  body.setInterpolationWorldTransform(world);
  r.seenChange = r.transform->changeCount();
  if (readd || !body.getBroadphaseHandle()) {
    // Taken out and put back, so that its pairs (and their contacts) are found afresh.
    SetBodyFilter(slot);
  } else {
    world_->updateSingleAabb(&body);
  }
  body.activate(true);
}

btTransform PhysicsWorld::ChildPose(const BodyRecord& r, std::size_t i) const {
  if (r.solids.size() > 1) return r.compound->getChildTransform(static_cast<int>(i));
  return btTransform::getIdentity();
}

Vec3 PhysicsWorld::Velocity(const Rigidbody& b) const {
  const btRigidBody* body = LiveBody(b);
  return body ? Gl(body->getLinearVelocity()) : Vec3{0, 0, 0};
}

void PhysicsWorld::SetVelocity(Rigidbody& b, Vec3 v) {
  btRigidBody* body = LiveBody(b);
  // A value that is not a number would spread through the body's pose into the broadphase.
  if (!body || b.isKinematic() || !Finite(v)) return;
  body->setLinearVelocity(Bt(v));
  if (v != Vec3{0, 0, 0}) body->activate(true);
}

Vec3 PhysicsWorld::AngularVelocity(const Rigidbody& b) const {
  const btRigidBody* body = LiveBody(b);
  return body ? Gl(body->getAngularVelocity()) : Vec3{0, 0, 0};
}

void PhysicsWorld::SetAngularVelocity(Rigidbody& b, Vec3 w) {
  btRigidBody* body = LiveBody(b);
  if (!body || b.isKinematic() || !Finite(w)) return;
  body->setAngularVelocity(Bt(w));
  if (w != Vec3{0, 0, 0}) body->activate(true);
}

Vec3 PhysicsWorld::CenterOfMass(const Rigidbody& b) const {
  const int slot = BodySlot(b);
  if (slot < 0) return b.transform().position();
  const BodyRecord& r = bodies_[static_cast<std::size_t>(slot)];
  return Gl(ObjectFrame(*r.transform) * r.offset.getOrigin());
}

void PhysicsWorld::Sleep(Rigidbody& b) {
  btRigidBody* body = LiveBody(b);
  if (!body) return;
  if (!b.isKinematic()) {
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
  }
  body->clearForces();
  body->forceActivationState(ISLAND_SLEEPING);
}

void PhysicsWorld::WakeUp(Rigidbody& b) {
  if (btRigidBody* body = LiveBody(b)) body->activate(true);
}

bool PhysicsWorld::IsSleeping(const Rigidbody& b) const {
  const btRigidBody* body = LiveBody(b);
  return body && body->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::AddForce(Rigidbody& b, Vec3 force, ForceMode mode) {
  btRigidBody* body = LiveBody(b);
  if (!body || b.isKinematic() || !Finite(force)) return;
  switch (mode) {
    case ForceMode::Force: body->applyCentralForce(Bt(force)); break;
    case ForceMode::Acceleration: body->applyCentralForce(Bt(force * b.mass())); break;
    case ForceMode::Impulse: body->applyCentralImpulse(Bt(force)); break;
    case ForceMode::VelocityChange: body->setLinearVelocity(body->getLinearVelocity() + Bt(force)); break;
  }
  body->activate(true);
}

// An explosion of force F at centre c with radius r and upward modifier u:
//   p = the point of the body's colliders nearest to c; the centre of mass when c lies inside
//       one of them, or when the body has no collider;
//   d = |p - c|; beyond the radius (d > r) nothing happens; r = 0 reaches any distance;
//   magnitude = F * (1 - d / r)  (F when r = 0);
//   direction = normalize(p - (c - (0, u, 0)))  (a centre lowered by u lifts the body);
//   the push is that force held for one fixed step: an impulse of magnitude * step along the
//   direction, at p, which wakes the body.
// The distance is measured to the surface, so a big body is reached by a centre six units
// ahead of its middle as long as its near face is within the radius.
void PhysicsWorld::AddExplosionForce(Rigidbody& b, float force, Vec3 centre, float radius,
                                     float upwardsModifier) {
  btRigidBody* body = LiveBody(b);
  if (!body || b.isKinematic()) return;
  if (!std::isfinite(force) || !Finite(centre) || !std::isfinite(radius) || !std::isfinite(upwardsModifier)) return;
  const BodyRecord& r = bodies_[static_cast<std::size_t>(BodySlot(b))];
  const Vec3 com = CenterOfMass(b);

  Vec3 p = com;
  bool inside = false;
  float nearest = std::numeric_limits<float>::infinity();
  auto consider = [&](int s) {
    const Collider& c = *colliders_[static_cast<std::size_t>(s)].owner;
    const ColliderGeometry g = ColliderGeometry::Of(c, c.transform().lossyScale());
    const ColliderPlacement place = ColliderPlacement::Of(c);
    bool in = false;
    const Vec3 local = g.ClosestLocal(glm::inverse(place.rotation) * (centre - place.origin), in);
    if (in) inside = true;
    const Vec3 q = place.origin + place.rotation * local;
    const float d = glm::length(q - centre);
    if (d < nearest) {
      nearest = d;
      p = q;
    }
  };
  for (int s : r.solids) consider(s);
  for (int s : r.triggers) consider(s);
  if (inside) p = com;

  const float d = glm::length(p - centre);
  if (radius > 0 && d > radius) return;
  const float magnitude = radius > 0 ? force * (1.0f - d / radius) : force;
  const Vec3 away = p - (centre - Vec3{0, upwardsModifier, 0});
  const float length = glm::length(away);
  if (!(length > 0)) return;
  const float step = World::Current().fixedDeltaTime();
  const Vec3 impulse = away / length * (magnitude * step);
  body->applyImpulse(Bt(impulse), Bt(p - com));
  body->activate(true);
}

void PhysicsWorld::Jump(Rigidbody& b, Vec3 end, float power, int jumps, float duration, Ease ease) {
  const int slot = BodySlot(b);
  if (slot < 0) return;
  if (!Finite(end) || !std::isfinite(power)) return;
  Jumping& j = bodies_[static_cast<std::size_t>(slot)].jump;
  j = Jumping{};
  j.active = true;
  j.end = end;
  j.power = power;
  j.jumps = std::max(1, jumps);
  j.duration = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f;
  j.ease = ease;
}

bool PhysicsWorld::IsJumping(const Rigidbody& b) const {
  const int slot = BodySlot(b);
  return slot >= 0 && bodies_[static_cast<std::size_t>(slot)].jump.active;
}

void PhysicsWorld::StopJump(Rigidbody& b) {
  const int slot = BodySlot(b);
  if (slot >= 0) bodies_[static_cast<std::size_t>(slot)].jump.active = false;
}

// ---------------------------------------------------------------- joints

void PhysicsWorld::AddJoint(CharacterJoint& j) {
  int slot = JointSlot(j);
  if (slot < 0) {
    if (!freeJoints_.empty()) {
      slot = freeJoints_.back();
      freeJoints_.pop_back();
    } else {
      slot = static_cast<int>(joints_.size());
      joints_.emplace_back();
    }
    j.physicsSlot = slot;
  }
  JointRecord& r = joints_[static_cast<std::size_t>(slot)];
  r.owner = &j;
  if (r.wanted) return;
  r.wanted = true;
  ++pendingJoints_;
}

void PhysicsWorld::DropJoint(JointRecord& j) {
  if (!j.constraint) return;
  // A body that hung from the joint falls from now on.
  j.constraint->getRigidBodyA().activate(true);
  j.constraint->getRigidBodyB().activate(true);
  world_->removeConstraint(j.constraint.get());
  j.constraint.reset();
  j.bodyA = j.bodyB = -1;
  if (j.wanted) ++pendingJoints_;
}

bool PhysicsWorld::Jointed(int body) const {
  for (const JointRecord& j : joints_)
    if (j.constraint && (j.bodyA == body || j.bodyB == body)) return true;
  return false;
}

void PhysicsWorld::DropJointsOf(int body) {
  for (JointRecord& j : joints_)
    if (j.constraint && (j.bodyA == body || j.bodyB == body)) DropJoint(j);
}

void PhysicsWorld::RemoveJoint(CharacterJoint& j) {
  const int slot = JointSlot(j);
  if (slot < 0) return;
  JointRecord& r = joints_[static_cast<std::size_t>(slot)];
  if (!r.wanted) return;
  if (r.constraint) {
    world_->removeConstraint(r.constraint.get());
    r.constraint.reset();
    r.bodyA = r.bodyB = -1;
  } else {
    --pendingJoints_;
  }
  r.wanted = false;
}

void PhysicsWorld::ReleaseJoint(CharacterJoint& j) {
  const int slot = JointSlot(j);
  if (slot < 0) return;
  RemoveJoint(j);
  joints_[static_cast<std::size_t>(slot)].owner = nullptr;
  freeJoints_.push_back(slot);
  j.physicsSlot = -1;
}

bool PhysicsWorld::JointConnected(const CharacterJoint& j) const {
  const int slot = JointSlot(j);
  return slot >= 0 && joints_[static_cast<std::size_t>(slot)].constraint != nullptr;
}

void PhysicsWorld::BuildJoint(int slot) {
  JointRecord& j = joints_[static_cast<std::size_t>(slot)];
  const CharacterJoint& cj = *j.owner;
  const Rigidbody* own = cj.gameObject().GetComponent<Rigidbody>();
  const int a = own ? BodySlot(*own) : -1;
  if (a < 0) return;
  int b = -1;
  if (const Rigidbody* other = cj.connectedBody.get()) {
    b = BodySlot(*other);
    if (b < 0 || b == a) return;  // waits for the other body to come into the world
  }

  // The joint's frame in the world: at the anchor, x along the twist axis, y along the swing.
  const Transform& t = cj.transform();
  const Quat turn = t.rotation();
  Vec3 x = turn * cj.axis;
  if (glm::length(x) < 1e-6f) x = turn * kRight;
  x = glm::normalize(x);
  Vec3 z = glm::cross(x, turn * cj.swingAxis);
  if (glm::length(z) < 1e-6f) z = glm::cross(x, std::fabs(x.y) < 0.9f ? kUp : kRight);
  z = glm::normalize(z);
  const Vec3 y = glm::cross(z, x);
  const btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
  // The frame turns to the middle of the twist range, so that the limits sit symmetrically
  // about it: the joint then rests calmly at its limits and its bodies fall asleep.
  const float low = std::clamp(std::min(cj.lowTwistLimit, cj.highTwistLimit), -180.0f, 180.0f);
  const float high = std::clamp(std::max(cj.lowTwistLimit, cj.highTwistLimit), -180.0f, 180.0f);
  const float twist = 0.5f * (high - low);
  const btTransform frame = btTransform(basis, Bt(t.TransformPoint(cj.anchor))) *
                            btTransform(btQuaternion(btVector3(1, 0, 0), Radians(0.5f * (low + high))));

  btRigidBody& bodyA = *bodies_[static_cast<std::size_t>(a)].body;
  const btTransform inA = bodyA.getWorldTransform().inverse() * frame;
  std::unique_ptr<btGeneric6DofConstraint> joint;
  if (b >= 0) {
    btRigidBody& bodyB = *bodies_[static_cast<std::size_t>(b)].body;
    const btTransform inB = bodyB.getWorldTransform().inverse() * frame;
    joint = std::make_unique<btGeneric6DofConstraint>(bodyA, bodyB, inA, inB, true);
    bodyB.activate(true);
  } else {
    joint = std::make_unique<btGeneric6DofConstraint>(bodyA, inA, true);
  }
  // x twists, y swings about the swing axis (short of a right angle, as the 6-dof joint
  // needs), z swings about the third axis.
  const float swing1 = std::min(std::fabs(cj.swing1Limit), kMaxSwing1);
  const float swing2 = std::min(std::fabs(cj.swing2Limit), 180.0f);
  joint->setLinearLowerLimit(btVector3(0, 0, 0));
  joint->setLinearUpperLimit(btVector3(0, 0, 0));
  joint->setAngularLowerLimit(btVector3(-Radians(twist), -Radians(swing1), -Radians(swing2)));
  joint->setAngularUpperLimit(btVector3(Radians(twist), Radians(swing1), Radians(swing2)));
  j.constraint = std::move(joint);
  j.bodyA = a;
  j.bodyB = b;
  // Bullet solves a joint only between bodies of its world.
  for (int body : {a, b})
    if (body >= 0 && !bodies_[static_cast<std::size_t>(body)].body->getBroadphaseHandle()) SetBodyFilter(body);
  // The two bodies of a joint do not collide with each other.
  world_->addConstraint(j.constraint.get(), true);
  bodyA.activate(true);
  --pendingJoints_;
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::FixedStep(float step) {
  tracker_.BeginStep();
  AdvanceJumps(step);
  SyncColliders();
  SyncBodies(step);
  if (pendingJoints_ > 0)
    for (std::size_t i = 0; i < joints_.size(); ++i)
      if (joints_[i].wanted && !joints_[i].constraint && joints_[i].owner) BuildJoint(static_cast<int>(i));
  world_->stepSimulation(step, 0, step);
  WriteBackBodies(step);
  tracker_.CarryOver([this](uint32_t a, uint32_t b) { return Still(a) && Still(b); });
  const std::vector<TriggerTracker::Event>& events = tracker_.EndStep();
  SettleStatics();
  OptimizeAfterLoads();
  for (int slot : freshColliders_) colliders_[static_cast<std::size_t>(slot)].stepped = true;
  for (int slot : freshBodies_) bodies_[static_cast<std::size_t>(slot)].stepped = true;
  freshColliders_.clear();
  freshBodies_.clear();
  DispatchEvents(events);
}

void PhysicsWorld::OptimizeAfterLoads() {
  // Objects added one by one in a burst (a scene load, a pool's filling) leave Bullet's
  // bounding-volume tree lopsided; once they have settled into its static half, it is
  // rebuilt balanced. The few a pool brings back each step are left to Bullet's own upkeep:
  // counted up over a run, they rebuilt the whole tree (some milliseconds) mid-stage.
  if (addedSinceStep_ >= kRebalanceAfter) {
    lopsided_ = true;
    stepsSinceAdded_ = 0;
  }
  addedSinceStep_ = 0;
  if (!lopsided_ || ++stepsSinceAdded_ < 3) return;
  broadphase_->optimize();
  lopsided_ = false;
}

void PhysicsWorld::AdvanceJumps(float step) {
  for (int slot : bodyList_) {
    BodyRecord& r = bodies_[static_cast<std::size_t>(slot)];
    Jumping& j = r.jump;
    if (!j.active) continue;
    if (!j.started) {
      j.start = r.transform->position();  // read at the jump's first step, as tweens do
      j.started = true;
    }
    j.elapsed += step;
    // The sum of many steps falls a hair short of the duration it should reach.
    const float t = j.duration > 0 && j.elapsed + 1e-5f < j.duration ? j.elapsed / j.duration : 1.0f;
    const float e = Evaluate(j.ease, t);
    // The transform jump's arc: x, y and z run under the ease, and y rises by the power and
    // falls back once per jump.
    Vec3 target = j.start + (j.end - j.start) * e;
    float phase = e * static_cast<float>(j.jumps);
    phase -= std::floor(phase);
    target.y += 4.0f * j.power * phase * (1.0f - phase);
    if (t >= 1.0f) {
      j.active = false;
      target = j.end;
    }
    if (r.owner->isKinematic()) {
      r.transform->SetPosition(target);
    } else {
      j.target = target;
      j.pending = true;
    }
  }
}

void PhysicsWorld::SyncColliders() {
  for (std::size_t i = 0; i < watched_.size(); ++i) {
    Watch& w = watched_[i];
    const uint32_t change = w.transform->changeCount();
    if (change == w.seenChange) continue;
    w.seenChange = change;
    ColliderRecord& r = colliders_[static_cast<std::size_t>(w.slot)];
    const btTransform from = r.pose;
    Awaken(*r.object);
    PlaceStandalone(r);
    if (r.stepped && (r.body < 0 || !InFlight(r.body)) &&
        (r.pose.getOrigin() - from.getOrigin()).length() > r.geometry.halfThickness())
      Sweep(w.slot, from, r.pose);
  }
}

void PhysicsWorld::SyncBodies(float step) {
  syncingBodies_ = true;
  bodySweeps_ = 0;
  targetsIndexed_ = false;
  for (int slot : bodyList_) {
    BodyRecord& r = bodies_[static_cast<std::size_t>(slot)];
    btRigidBody& body = *r.body;
    const bool moved = r.transform->changeCount() != r.seenChange;
    if (moved) {
      // Kinematic bodies follow their transforms; a dynamic body whose transform was set
      // is moved there, keeping its velocity.
      const btTransform from = body.getWorldTransform();
      r.transform->localToWorld();
      if (r.transform->lossyScale() != r.scale) {
        RebuildBody(slot, false);
      } else {
        const btTransform to = ObjectFrame(*r.transform) * r.offset;
        body.setWorldTransform(to);
        if (!r.owner->isKinematic()) body.setInterpolationWorldTransform(to);
        body.activate(true);
        r.seenChange = r.transform->changeCount();
      }
      const btTransform& to = body.getWorldTransform();
      const bool carried = r.owner->isKinematic() && InFlight(slot);
      for (std::size_t i = 0; i < r.solids.size() && !carried; ++i) {
        const int s = r.solids[i];
        const btTransform local = ChildPose(r, i);
        const btTransform a = from * local;
        const btTransform b = to * local;
        const ColliderRecord& solid = colliders_[static_cast<std::size_t>(s)];
        if (r.stepped && solid.stepped && (b.getOrigin() - a.getOrigin()).length() > solid.geometry.halfThickness())
          Sweep(s, a, b);
      }
    }
    if (r.owner->isKinematic()) {
      // Bullet never lets a kinematic body sleep; one that stands still costs nothing asleep,
      // and moving it wakes it (and what rests on it).
      r.stillSteps = moved ? 0 : r.stillSteps + 1;
      if (r.stillSteps == kKinematicRestSteps && body.isActive()) body.forceActivationState(ISLAND_SLEEPING);
    }
    if (r.jump.pending) {
      r.jump.pending = false;
      // The velocity that lands the body on the next point of the arc after this step, net
      // of what gravity adds during it.
      const btVector3 now = (body.getWorldTransform() * r.offset.inverse()).getOrigin();
      const btVector3 v = (Bt(r.jump.target) - now) / step - body.getGravity() * step;
      body.setLinearVelocity(v);
      body.activate(true);
    }
    r.activeBefore = body.isActive();
  }
  syncingBodies_ = false;
}

void PhysicsWorld::AdvanceLoose(btRigidBody& body, float step) {
  // A body with nothing solid meets nothing, so it is moved here as Bullet would move it
  // alone. The roots of knocked-away enemies, whose only collider is their contact volume,
  // fall through the track for as long as they are out; kept in Bullet, each would cost the
  // broadphase a tree update every step.
  if (body.getBroadphaseHandle() || body.isStaticOrKinematicObject() || !body.isActive()) return;
  body.applyGravity();
  body.applyDamping(step);
  body.integrateVelocities(step);
  btTransform next;
  body.predictIntegratedTransform(step, next);
  body.proceedToTransform(next);
  body.clearForces();
  body.updateDeactivation(step);
  if (body.wantsSleeping()) {
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.setActivationState(ISLAND_SLEEPING);
  } else if (body.getActivationState() != DISABLE_DEACTIVATION) {
    body.setActivationState(ACTIVE_TAG);
  }
}

void PhysicsWorld::WriteBackBodies(float step) {
  // One pass over the bodies: each loose one moved on, then each that moves by itself taken
  // for the write-back.
  writeBack_.clear();
  for (int slot : bodyList_) {
    const BodyRecord& r = bodies_[static_cast<std::size_t>(slot)];
    AdvanceLoose(*r.body, step);
    if (!(r.activeBefore || r.body->isActive()) || r.owner->isKinematic()) continue;
    writeBack_.push_back(WriteBack{Depth(*r.transform), slot});
  }
  // Parents first: a child's world pose is set after its parent has moved.
  std::sort(writeBack_.begin(), writeBack_.end(),
            [](const WriteBack& a, const WriteBack& b) { return a.depth != b.depth ? a.depth < b.depth : a.slot < b.slot; });
  for (const WriteBack& w : writeBack_) {
    BodyRecord& r = bodies_[static_cast<std::size_t>(w.slot)];
    const btTransform& world = r.body->getWorldTransform();
    const btTransform object = world * r.offset.inverse();
    r.transform->SetPosition(Gl(object.getOrigin()));
    r.transform->SetRotation(Gl(object.getRotation()));
    r.transform->localToWorld();
    r.seenChange = r.transform->changeCount();
  }
}

void PhysicsWorld::SettleStatics() {
  for (btCollisionObject* o : awake_) o->forceActivationState(ISLAND_SLEEPING);
  awake_.clear();
}

void PhysicsWorld::MeasureTriggerPair(const btCollisionObject& a, const btCollisionObject& b) {
  // A trigger is always an object of its own, never a part of a body's compound: with one in
  // the pair, every part of the other is measured against it.
  if (!((a.getUserIndex3() | b.getUserIndex3()) & kTriggerBit)) return;
  ForEachPart(a, [&](int slotA, const btConvexShape& shapeA, const btTransform& poseA) {
    ForEachPart(b, [&](int slotB, const btConvexShape& shapeB, const btTransform& poseB) {
      if (VolumesOverlap(shapeA, poseA, shapeB, poseB))
        tracker_.Overlap(static_cast<uint32_t>(slotA), static_cast<uint32_t>(slotB));
    });
  });
}

bool PhysicsWorld::Still(uint32_t slot) const {
  // As Bullet saw it when it measured the pairs: a moved static collider is awake until
  // SettleStatics, a body counts as it was before the step.
  const ColliderRecord& r = colliders_[slot];
  if (r.watch >= 0) return !r.object->isActive();
  if (r.body >= 0) return !bodies_[static_cast<std::size_t>(r.body)].activeBefore;
  return false;
}

void PhysicsWorld::DispatchEvents(const std::vector<TriggerTracker::Event>& events) {
  if (events.empty()) return;
  // A snapshot: callbacks may switch colliders off, move things or destroy objects.
  dispatch_.clear();
  for (const TriggerTracker::Event& e : events)
    dispatch_.push_back(Dispatch{e.a, e.b, colliders_[e.a].registration, colliders_[e.b].registration, e.change});
  for (std::size_t i = 0; i < dispatch_.size(); ++i) {
    const Dispatch d = dispatch_[i];
    Deliver(d.a, d.b, d);
    Deliver(d.b, d.a, d);
  }
}

void PhysicsWorld::Deliver(uint32_t to, uint32_t from, const Dispatch& d) {
  auto live = [&] { return Live(d.a, d.registrationA) && Live(d.b, d.registrationB); };
  if (!live()) return;
  GameObject& object = colliders_[to].owner->gameObject();
  // Every component hears it, disabled ones too; the list may grow while we walk it.
  for (std::size_t i = 0; i < object.components().size(); ++i) {
    if (!live()) return;
    Component* c = object.components()[i].get();
    if (c->destroyRequested()) continue;
    Collider& other = *colliders_[from].owner;
    if (d.change == TriggerTracker::Change::Enter) c->OnTriggerEnter(other);
    else c->OnTriggerExit(other);
  }
}

// ---------------------------------------------------------------- queries

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance, bool includeTriggers) const {
  const float length = glm::length(ray.direction);
  if (!(length > 0) || !(maxDistance > 0)) return std::nullopt;
  const Vec3 direction = ray.direction / length;
  const float reach = std::min(maxDistance, kFarRay);
  const btVector3 from = Bt(ray.origin);
  const btVector3 to = Bt(ray.origin + direction * reach);

  struct Nearest final : btCollisionWorld::ClosestRayResultCallback {
    Nearest(const btVector3& a, const btVector3& b) : ClosestRayResultCallback(a, b) {}
    bool triggers = true;
    int child = -1;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
      const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      return triggers || !(o->getUserIndex3() & kTriggerBit);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& hit, bool normalInWorldSpace) override {
      child = hit.m_localShapeInfo ? hit.m_localShapeInfo->m_triangleIndex : -1;
      return ClosestRayResultCallback::addSingleResult(hit, normalInWorldSpace);
    }
  } nearest(from, to);
  nearest.triggers = includeTriggers;
  world_->rayTest(from, to, nearest);
  if (!nearest.hasHit()) return std::nullopt;
  const int slot = SlotOf(nearest.m_collisionObject, nearest.child);
  if (slot < 0) return std::nullopt;
  RaycastHit hit;
  hit.collider = colliders_[static_cast<std::size_t>(slot)].owner;
  hit.point = Gl(nearest.m_hitPointWorld);
  hit.normal = glm::normalize(Gl(nearest.m_hitNormalWorld));
  hit.distance = reach * nearest.m_closestHitFraction;
  return hit;
}

}  // namespace gl
