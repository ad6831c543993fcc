/*
 * Checks VolumesOverlap on pairs of boxes, spheres and capsules in fixed poses, with no world or
 * physics step involved. Each table row describes two volumes as plain data; Make and Pose turn
 * these into Bullet shapes and transforms, and the test compares the answer with the row's
 * expected one. Meeting surfaces count as apart, even when rounding lets them sink slightly into
 * each other.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/physics/volume_overlap.h"

namespace gl {
namespace {

enum class Kind { Box, Sphere, Capsule };

struct Volume {
  Kind kind;
  // Unused components stay 0. A capsule's half height reaches only to the centre of its end cap,
  // so {0.3, 1, 0} extends 1.3 from the middle.
  btVector3 size;  // box: half extents; sphere: radius in x; capsule: radius, half height (along y)
  btVector3 at;
  float turnZ = 0;  // degrees about z
};

struct OverlapCase {
  // Becomes part of the gtest test name, so it must be unique in the table and hold only letters,
  // digits and underscores.
  const char* name;
  Volume a, b;
  bool overlap;
};

// The caller owns the shape. The test dereferences the result unchecked, so a new Kind needs its
// own case here.
std::unique_ptr<btConvexShape> Make(const Volume& v) {
  switch (v.kind) {
    case Kind::Box: return std::make_unique<btBoxShape>(v.size);
    case Kind::Sphere: return std::make_unique<btSphereShape>(v.size.x());
    // Bullet takes the distance between the cap centres, without the caps, hence twice the half
    // height.
    case Kind::Capsule: return std::make_unique<btCapsuleShape>(v.size.x(), 2 * v.size.y());
  }
  return nullptr;
}

btTransform Pose(const Volume& v) {
  // The turn is about the volume's own centre, which then sits at `at`; Bullet wants radians.
  return btTransform(btQuaternion(btVector3(0, 0, 1), v.turnZ * SIMD_RADS_PER_DEG), v.at);
}

class VolumeOverlap : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(VolumeOverlap, TellsOverlapFromTouchingAndApart) {
  const OverlapCase& c = GetParam();
  auto a = Make(c.a);
  auto b = Make(c.b);
  EXPECT_EQ(VolumesOverlap(*a, Pose(c.a), *b, Pose(c.b)), c.overlap);
  // Swapping the arguments must not change the answer, so each row also covers the reverse order
  // of shape kinds.
  EXPECT_EQ(VolumesOverlap(*b, Pose(c.b), *a, Pose(c.a)), c.overlap);
}

// Half extents of a box with side 1: two unturned ones side by side meet at a centre distance of
// exactly 1.
const btVector3 kUnit(0.5f, 0.5f, 0.5f);

INSTANTIATE_TEST_SUITE_P(
    Pairs, VolumeOverlap,
    ::testing::Values(
        OverlapCase{"BoxesOverlapping", {Kind::Box, kUnit, {0, 0, 0}}, {Kind::Box, kUnit, {0.9f, 0, 0}}, true},
        OverlapCase{"BoxesTouching", {Kind::Box, kUnit, {0, 0, 0}}, {Kind::Box, kUnit, {1, 0, 0}}, false},
        // a volume standing on the floor, its pose a rounding away from it
        OverlapCase{"BoxesMeetingWithinRounding", {Kind::Box, kUnit, {0, 0, 0}}, {Kind::Box, kUnit, {0, 0.99998f, 0}}, false},
        OverlapCase{"SpheresMeetingWithinRounding", {Kind::Sphere, {0.5f, 0, 0}, {0, 0, 0}}, {Kind::Sphere, {0.5f, 0, 0}, {0, 0, 0.99998f}}, false},
        OverlapCase{"BoxInsideBox", {Kind::Box, {5, 5, 5}, {0, 0, 0}}, {Kind::Box, kUnit, {1, 1, 1}}, true},
        // far down the track, where a position carries fewer digits below the metre
        OverlapCase{"BoxesMeetingFarAlong", {Kind::Box, kUnit, {0, 0, 700}}, {Kind::Box, kUnit, {0, 0, 700.99994f}}, false},
        OverlapCase{"BoxesOverlappingFarAlong", {Kind::Box, kUnit, {0, 0, 700}}, {Kind::Box, kUnit, {0.5f, 0.5f, 700.9f}}, true},
        // a speck whose centre lies just inside a box: within the touching margin, but inside
        OverlapCase{"SpeckJustInsideABox", {Kind::Box, kUnit, {0, 0, 0}}, {Kind::Box, {4e-5f, 4e-5f, 4e-5f}, {0.49995f, 0, 0}}, true},
        // a box turned 45 degrees reaches 0.707 out along x
        OverlapCase{"TurnedBoxCornerIn", {Kind::Box, kUnit, {0, 0, 0}, 45}, {Kind::Box, kUnit, {1.15f, 0, 0}}, true},
        OverlapCase{"TurnedBoxCornerOut", {Kind::Box, kUnit, {0, 0, 0}, 45}, {Kind::Box, kUnit, {1.25f, 0, 0}}, false},
        OverlapCase{"ThinGateAcrossABox", {Kind::Box, {2, 2, 0.05f}, {0, 0, 0}}, {Kind::Box, kUnit, {0, 0, 0.5f}}, true},
        OverlapCase{"SphereNearBoxCorner", {Kind::Box, kUnit, {0, 0, 0}}, {Kind::Sphere, {0.5f, 0, 0}, {0.8f, 0.8f, 0}}, true},
        OverlapCase{"SphereOffBoxCorner", {Kind::Box, kUnit, {0, 0, 0}}, {Kind::Sphere, {0.5f, 0, 0}, {0.9f, 0.9f, 0}}, false},
        OverlapCase{"SphereInsideBox", {Kind::Box, {3, 3, 3}, {0, 0, 0}}, {Kind::Sphere, {0.5f, 0, 0}, {1, 0, 0}}, true},
        OverlapCase{"Spheres", {Kind::Sphere, {0.5f, 0, 0}, {0, 0, 0}}, {Kind::Sphere, {0.6f, 0, 0}, {1.05f, 0, 0}}, true},
        OverlapCase{"SpheresApart", {Kind::Sphere, {0.5f, 0, 0}, {0, 0, 0}}, {Kind::Sphere, {0.4f, 0, 0}, {1, 0, 0}}, false},
        OverlapCase{"SphereAtCapsuleEnd", {Kind::Capsule, {0.3f, 1, 0}, {0, 0, 0}}, {Kind::Sphere, {0.5f, 0, 0}, {0, 1.7f, 0}}, true},
        OverlapCase{"SphereBesideCapsule", {Kind::Capsule, {0.3f, 1, 0}, {0, 0, 0}}, {Kind::Sphere, {0.5f, 0, 0}, {0.85f, 0, 0}}, false},
        OverlapCase{"CrossedCapsules", {Kind::Capsule, {0.2f, 1, 0}, {0, 0, 0}}, {Kind::Capsule, {0.2f, 1, 0}, {0, 0, 0.3f}, 90}, true},
        OverlapCase{"ParallelCapsulesApart", {Kind::Capsule, {0.2f, 1, 0}, {0, 0, 0}}, {Kind::Capsule, {0.2f, 1, 0}, {0.5f, 0, 0}}, false},
        OverlapCase{"CapsuleOnBox", {Kind::Box, kUnit, {0, 0, 0}}, {Kind::Capsule, {0.3f, 1, 0}, {0, 1.7f, 0}}, true},
        OverlapCase{"CapsuleAboveBox", {Kind::Box, kUnit, {0, 0, 0}}, {Kind::Capsule, {0.3f, 1, 0}, {0, 1.9f, 0}}, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gl
