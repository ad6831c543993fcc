#pragma once
// The physics world, on Bullet. It owns a Bullet object for every enabled collider, body and
// joint of the loaded scenes and runs one Bullet step per fixed step of the World:
//
//   1. joints enabled since the last step are built;
//   2. rigid-body jumps advance (a kinematic body's transform moves, a dynamic body gets the
//      velocity that carries it to the next point of its arc);
//   3. colliders whose transform moved (Transform::changeCount) take their new pose; a move
//      longer than the volume is thin is swept, so that thin triggers it stepped over still
//      count (but not the flight of a dynamic body, nor what it carries: that is stepped);
//      kinematic bodies follow their transforms, dynamic bodies whose transform was set are
//      moved there;
//   4. Bullet steps (gravity (0, -9.81, 0)); a body with nothing solid is kept out of it and
//      moved alongside, as Bullet would move it alone;
//   5. dynamic bodies that moved write their pose back to their transforms, parents first;
//   6. the overlaps involving a trigger are compared with the last step's and the enters
//      and exits go to the components of both objects. Such pairs are measured as a plain
//      yes or no (TriggerDispatcher, VolumesOverlap), and only when one side moved; the
//      overlap of two still colliders is carried over from the step before.
//
// How the colliders map onto Bullet: the solid colliders of a body form the compound shape
// of its btRigidBody (centred on their volume-weighted middle); every trigger and every
// static collider is a btCollisionObject of its own (a trigger on a body follows its
// transform, one step behind a dynamic body). Static objects sleep except in the step after
// they move, so a stage's thousands of still track pieces cost nothing. Two colliders on the
// same object or body never meet.
//
// Slots of every table are kept across disable and enable, so a pooled object that comes
// back reuses its Bullet objects.
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/world_system.h"
#include "engine/physics/collider_geometry.h"
#include "engine/physics/trigger_tracker.h"
#include "platform/physics.h"

namespace gl {

class World;

class PhysicsWorld final : public WorldSystem {
 public:
  static constexpr std::size_t kColliderCapacity = 4096;
  static constexpr std::size_t kBodyCapacity = 1024;
  static constexpr std::size_t kJointCapacity = 1024;
  static constexpr std::size_t kPairCapacity = 8192;
  // How many colliders arriving between two steps have the broadphase tree rebuilt.
  static constexpr int kRebalanceAfter = 256;
  // Steps a kinematic body stands still before it is put to sleep.
  static constexpr int kKinematicRestSteps = 2;

  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The physics of the current world, or null when none is installed.
  static PhysicsWorld* Current();

  std::string_view name() const override { return "physics"; }
  void FixedStep(float step) override;

  // --- colliders (from their hooks and setters) ---
  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c);
  void ReleaseCollider(Collider& c);
  void ReshapeCollider(Collider& c);
  Rigidbody* AttachedBody(const Collider& c) const;

  // --- bodies ---
  void AddBody(Rigidbody& b);
  void RemoveBody(Rigidbody& b);
  void ReleaseBody(Rigidbody& b);
  void ApplyBodySettings(Rigidbody& b);
  Vec3 Velocity(const Rigidbody& b) const;
  void SetVelocity(Rigidbody& b, Vec3 v);
  Vec3 AngularVelocity(const Rigidbody& b) const;
  void SetAngularVelocity(Rigidbody& b, Vec3 w);
  Vec3 CenterOfMass(const Rigidbody& b) const;
  void Sleep(Rigidbody& b);
  void WakeUp(Rigidbody& b);
  bool IsSleeping(const Rigidbody& b) const;
  void AddForce(Rigidbody& b, Vec3 force, ForceMode mode);
  void AddExplosionForce(Rigidbody& b, float force, Vec3 centre, float radius, float upwardsModifier);
  void Jump(Rigidbody& b, Vec3 end, float power, int jumps, float duration, Ease ease);
  bool IsJumping(const Rigidbody& b) const;
  void StopJump(Rigidbody& b);

  // --- joints ---
  void AddJoint(CharacterJoint& j);
  void RemoveJoint(CharacterJoint& j);
  void ReleaseJoint(CharacterJoint& j);
  bool JointConnected(const CharacterJoint& j) const;

  // --- world ---
  Vec3 gravity() const { return gravity_; }
  void SetGravity(Vec3 g);
  std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, bool includeTriggers) const;
  // Counts of what takes part now, for tests and benchmarks.
  int colliderCount() const { return liveColliders_; }
  int bodyCount() const { return static_cast<int>(bodyList_.size()); }
  std::size_t overlapCount() const { return tracker_.pairCount(); }
  // Engine side: Bullet's dispatcher hands over each pair with a trigger in it whose
  // overlap may have changed; it is measured here (a yes or no, never a contact).
  void MeasureTriggerPair(const btCollisionObject& a, const btCollisionObject& b);

  int broadphasePairs() const { return world_->getPairCache()->getNumOverlappingPairs(); }

 private:
  struct ColliderRecord {
    Collider* owner = nullptr;  // null: a free slot
    Transform* transform = nullptr;
    std::unique_ptr<btConvexInternalShape> shape;
    std::unique_ptr<btCollisionObject> object;  // its own object, when not part of a compound
    ColliderGeometry geometry;
    btTransform pose = btTransform::getIdentity();  // world pose of the volume at the last sync
    Vec3 scale{1, 1, 1};
    int body = -1;   // the body it moves with
    int child = -1;  // its index in that body's compound (solid colliders of a body)
    int watch = -1;  // its entry in watched_ (colliders with an object of their own)
    uint32_t registration = 0;
    bool registered = false;
    bool trigger = false;
    // A collider that has not been through a step since it was added has no last pose to
    // sweep from: a pooled object switched on and placed in one frame jumps, it does not move.
    bool stepped = false;
  };
  struct Jumping {
    bool active = false;
    bool started = false;
    Vec3 start{0, 0, 0};
    Vec3 end{0, 0, 0};
    float power = 0;
    int jumps = 1;
    float duration = 0;
    float elapsed = 0;
    Ease ease = Ease::OutQuad;
    Vec3 target{0, 0, 0};  // where a dynamic body is to be after this step
    bool pending = false;
  };
  struct BodyRecord {
    Rigidbody* owner = nullptr;
    Transform* transform = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btSphereShape> placeholder;  // the shape of a body with no solid collider
    std::unique_ptr<btRigidBody> body;
    std::vector<int> solids;    // compound order
    std::vector<int> triggers;
    // The body's own frame in its object's (unscaled) frame: at the centre of mass, and for a
    // body of one collider, that collider's frame, so that its shape serves with no compound.
    btTransform offset = btTransform::getIdentity();
    Vec3 scale{1, 1, 1};
    uint32_t seenChange = 0;
    int stillSteps = 0;         // steps since its transform last moved
    int listIndex = -1;         // its entry in bodyList_
    uint32_t registration = 0;  // counts its comings into the world
    // The nearest body above it when it came into the world, as that body's slot and
    // registration: what a dynamic body carries is not swept.
    int carrier = -1;
    uint32_t carrierRegistration = 0;
    bool registered = false;
    bool activeBefore = false;
    bool stepped = false;  // as for colliders: no sweep before its first step
    Jumping jump;
  };
  struct JointRecord {
    CharacterJoint* owner = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    int bodyA = -1;
    int bodyB = -1;
    bool wanted = false;  // enabled: built as soon as its bodies are in the world
  };
  struct Watch {
    Transform* transform = nullptr;
    uint32_t seenChange = 0;
    int slot = -1;
  };
  struct Dispatch {
    uint32_t a, b;
    uint32_t registrationA, registrationB;
    TriggerTracker::Change change;
  };
  struct WriteBack {
    int depth;
    int slot;
  };
  // A trigger as the broadphase bounds it, for the sweeps of a step's moving bodies.
  struct SweepTarget {
    btDbvtAabbMm bounds;
    const btCollisionObject* object;
  };

  // slots, only when they are this world's records of that very component
  int ColliderSlot(const Collider& c) const;
  int OwnBodySlot(const Rigidbody& b) const;
  int JointSlot(const CharacterJoint& j) const;

  // colliders
  int NewColliderSlot(Collider& c);
  int NearestBody(Transform& t, int excluded) const;
  void Attach(int slot, int body);
  void Detach(int slot);
  void AddStandalone(int slot);
  void RemoveStandalone(int slot);
  void Unregister(int slot);
  void PlaceStandalone(ColliderRecord& r);
  void Awaken(btCollisionObject& object);
  void Sweep(int slot, const btTransform& from, const btTransform& to);
  void FindNear(bool solid, const btVector3& low, const btVector3& high);
  void IndexSweepTargets();
  int SlotOf(const btCollisionObject* object, int childIndex) const;
  bool Live(uint32_t slot, uint32_t registration) const;

  // bodies
  int BodySlot(const Rigidbody& b) const;
  btRigidBody* LiveBody(const Rigidbody& b) const;
  void RebuildBody(int slot, bool readd);
  btTransform ChildPose(const BodyRecord& r, std::size_t i) const;
  void ClaimColliders(Transform& t, int slot, bool top);
  void SetBodyFilter(int slot);
  btTransform ObjectFrame(const Transform& t) const;
  void ApplyGravity(BodyRecord& r);
  bool InFlight(int body) const;

  // joints
  void BuildJoint(int slot);
  void DropJoint(JointRecord& j);
  void DropJointsOf(int body);
  bool Jointed(int body) const;

  // the step
  void AdvanceJumps(float step);
  void SyncColliders();
  void SyncBodies(float step);
  void AdvanceLoose(btRigidBody& body, float step);
  void WriteBackBodies(float step);
  void SettleStatics();
  bool Still(uint32_t slot) const;
  void OptimizeAfterLoads();
  void DispatchEvents(const std::vector<TriggerTracker::Event>& events);
  void Deliver(uint32_t from, uint32_t to, const Dispatch& d);

  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btOverlapFilterCallback> filter_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  Vec3 gravity_{0, -9.81f, 0};

  std::vector<ColliderRecord> colliders_;
  std::vector<int> freeColliders_;
  int liveColliders_ = 0;
  std::vector<BodyRecord> bodies_;
  std::vector<int> freeBodies_;
  std::vector<int> bodyList_;
  std::vector<JointRecord> joints_;
  std::vector<int> freeJoints_;
  int pendingJoints_ = 0;
  int addedSinceStep_ = 0;    // colliders added since the last step
  int stepsSinceAdded_ = 0;   // steps since the last burst of them
  bool lopsided_ = false;     // a burst awaits the rebuild of the tree

  std::vector<Watch> watched_;
  std::vector<btCollisionObject*> awake_;
  std::vector<WriteBack> writeBack_;
  std::vector<int> rehome_;   // colliders of a body that leaves the world
  std::vector<int> crossed_;  // what one sweep passed through
  std::vector<const btCollisionObject*> near_;  // what lies about one sweep
  // The poses of one sweep along its way, as far as the first kPosesKept of them.
  static constexpr int kPosesKept = 64;
  std::array<btTransform, kPosesKept> poses_;
  std::array<bool, kPosesKept> posed_{};
  btTransform pose_;
  // While the bodies are synced the triggers stand where this step has them, so when many
  // bodies sweep (a running crowd), the triggers are sorted once along the track (z) and each
  // sweep looks only at those about its own stretch of it. Triggers longer than kWideTarget
  // are kept aside and always looked at.
  static constexpr int kSweepsBeforeIndex = 8;
  static constexpr btScalar kWideTarget = 4;
  bool syncingBodies_ = false;
  int bodySweeps_ = 0;
  bool targetsIndexed_ = false;
  std::vector<SweepTarget> sweepTargets_;  // sorted by their low z
  btScalar longestTarget_ = 0;             // along z, of those
  std::vector<SweepTarget> wideTargets_;
  std::vector<int> freshColliders_;  // added since the last step
  std::vector<int> freshBodies_;
  std::vector<Dispatch> dispatch_;
  TriggerTracker tracker_{kPairCapacity};
};

PhysicsWorld& InstallPhysics(World& world);

}  // namespace gl
