// The sweep of a long move, as the fever crowd and flying limbs make them every step: it
// reports what the volume passed through, measured as the step's overlaps are (touching is
// not overlapping), and nothing it only slid along.
#include <gtest/gtest.h>

#include "engine/physics/physics_fixture.h"

namespace gl {
namespace {

struct SweepCase {
  const char* name;
  Vec3 gatePosition;
  Vec3 gateSize;
  int crossings;  // enters (and as many exits) the gate hears
};

class Sweep : public PhysicsTest, public ::testing::WithParamInterface<SweepCase> {};

TEST_P(Sweep, ReportsWhatTheMovePassedThroughAndNotWhatItTouched) {
  const SweepCase& c = GetParam();
  GameObject& gate = Box("gate", c.gatePosition, c.gateSize, true, "Gate");
  TriggerLog& log = gate.AddComponent<TriggerLog>();
  // A trigger box standing on the floor line y = 0, run 10 units in a frame, then 10 more.
  GameObject& runner = Box("runner", {0, 0.5f, -5}, {1, 1, 1}, true, "Player");
  world.RunFrames(2);
  runner.transform().SetPosition({0, 0.5f, 5});
  world.RunFrames(2);
  runner.transform().SetPosition({0, 0.5f, 15});
  world.RunFrames(2);
  EXPECT_EQ(log.Count(true, "Player"), c.crossings);
  EXPECT_EQ(log.Count(false, "Player"), c.crossings);
}

INSTANTIATE_TEST_SUITE_P(
    Gates, Sweep,
    ::testing::Values(SweepCase{"ThinGateAcrossThePath", {0, 0.5f, 0}, {4, 4, 0.1f}, 1},
                      SweepCase{"GateAtTheEdgeOfThePath", {0.45f, 0.5f, 0}, {0.2f, 4, 0.1f}, 1},
                      SweepCase{"FloorTheRunnerSlidesOn", {0, -0.5f, 5}, {4, 1, 30}, 0},
                      SweepCase{"GateBesideThePath", {0.6f, 0.5f, 0}, {0.2f, 4, 0.1f}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gl
