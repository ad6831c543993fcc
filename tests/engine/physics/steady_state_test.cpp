/*
 * Runs a stage and four ragdolls for 300 frames, then counts heap allocations over the next 120
 * frames and expects none. The warm-up has to come first, so that only the settled state is
 * measured.
 */
#include <gtest/gtest.h>

#include <LinearMath/btAlignedAllocator.h>

#include <new>

#include "physics_fixture.h"
#include "physics_scenes.h"
#include "support/alloc_counter.h"

namespace gl {
namespace {

// Bullet allocates with malloc; routed through operator new, the counter sees it too.
void* BulletAllocate(std::size_t size) { return ::operator new(size); }
void BulletFree(void* p) { ::operator delete(p); }

TEST_F(PhysicsTest, RunningStageWithRestingRagdollsStepsWithoutTheHeap) {
  btAlignedAllocSetCustom(BulletAllocate, BulletFree);
  scenes::Stage stage = scenes::BuildStage(100, 3);
  std::vector<scenes::Ragdoll> ragdolls;
  for (int i = 0; i < 4; ++i) ragdolls.push_back(scenes::BuildRagdoll({12.0f + 3.0f * static_cast<float>(i), 0.2f, -20}));
  Box("ground", {14, -0.5f, -20}, {20, 1, 10}, false, "Floor");
  int frame = 0;
  // frame runs on through both loops, so the counted part carries the stage on from frame 300
  // instead of starting it over.
  for (; frame < 300; ++frame) {
    scenes::RunStep(stage, frame);
    world.RunFrames(1);
  }
  // A bone still moving would make this a test of falling ragdolls, so the count starts only once
  // each bone sleeps.
  for (const scenes::Ragdoll& r : ragdolls)
    for (const Rigidbody* bone : r.bones) ASSERT_TRUE(bone->IsSleeping());
  const int entersBefore = stage.heroCounter->enters;
  {
    testing::AllocationCounter counter;
    for (; frame < 420; ++frame) {
      scenes::RunStep(stage, frame);
      world.RunFrames(1);
    }
    EXPECT_EQ(counter.count(), 0u);
  }
  // The hero was running through items all the while.
  EXPECT_GT(stage.heroCounter->enters, entersBefore);
  btAlignedAllocSetCustom(nullptr, nullptr);
}

}  // namespace
}  // namespace gl
