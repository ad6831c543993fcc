// The cost of one physics step (Bullet's step, the pose syncs, the trigger comparison and
// dispatch) in the two loads a stage puts on it:
//   - the knock-away field: 40 ragdolls of 11 jointed bones lying at rest and 2 in flight;
//   - the run: about 2000 colliders, nearly all static, with only the hero root (its
//     "Player" trigger and body capsule) and 30 kinematic runner enemies moving, the hero
//     running through power items.
// The heap counter reports the allocations per step (Bullet's included).
#include <benchmark/benchmark.h>

#include <LinearMath/btAlignedAllocator.h>

#include <new>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/physics_scenes.h"
#include "support/alloc_counter.h"

namespace {

constexpr float kStep = 0.02f;

void* BulletAllocate(std::size_t size) { return ::operator new(size); }
void BulletFree(void* p) { ::operator delete(p); }

void CountAllocations(benchmark::State& state, const gl::testing::AllocationCounter& counter) {
  state.counters["allocs_per_step"] =
      static_cast<double>(counter.count()) / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
}

void BM_RagdollsAtRestTwoInFlight(benchmark::State& state) {
  btAlignedAllocSetCustom(BulletAllocate, BulletFree);
  gl::World world{gl::WorldOptions{.quietLog = true}};
  gl::PhysicsWorld& physics = gl::InstallPhysics(world);
  {
    gl::GameObject& ground = gl::GameObject::Create("ground");
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<gl::BoxCollider>().SetSize({80, 1, 80});
  }
  std::vector<gl::scenes::Ragdoll> ragdolls;
  for (int i = 0; i < 42; ++i)
    ragdolls.push_back(gl::scenes::BuildRagdoll({-30.0f + 6.0f * static_cast<float>(i % 7), 0.2f, -30.0f + 8.0f * static_cast<float>(i / 7)}));
  for (int i = 0; i < 400; ++i) physics.FixedStep(kStep);  // the field comes to rest
  int resting = 0;
  for (const auto& r : ragdolls)
    for (const gl::Rigidbody* bone : r.bones) resting += bone->IsSleeping() ? 1 : 0;

  // Two of them are thrown up again whenever they come down.
  auto launch = [&](const gl::scenes::Ragdoll& r) {
    for (gl::Rigidbody* bone : r.bones) bone->SetVelocity({0, 12, 2});
  };
  launch(ragdolls[0]);
  launch(ragdolls[1]);
  gl::testing::AllocationCounter counter;
  for (auto _ : state) {
    physics.FixedStep(kStep);
    for (int k = 0; k < 2; ++k) {
      const auto& r = ragdolls[static_cast<std::size_t>(k)];
      if (r.bones[0]->velocity().y <= 0 && r.bones[0]->position().y < 0.5f) launch(r);
    }
  }
  CountAllocations(state, counter);
  state.counters["bodies"] = physics.bodyCount();
  state.counters["resting_bones_before"] = resting;
  int restingAfter = 0;
  for (const auto& r : ragdolls)
    for (const gl::Rigidbody* bone : r.bones) restingAfter += bone->IsSleeping() ? 1 : 0;
  state.counters["resting_bones_after"] = restingAfter;
  btAlignedAllocSetCustom(nullptr, nullptr);
}
BENCHMARK(BM_RagdollsAtRestTwoInFlight)->Unit(benchmark::kMicrosecond);

void BM_RunningStage(benchmark::State& state) {
  btAlignedAllocSetCustom(BulletAllocate, BulletFree);
  gl::World world{gl::WorldOptions{.quietLog = true}};
  gl::PhysicsWorld& physics = gl::InstallPhysics(world);
  // 250 pieces: a floor, two walls and five items each, with the enemies and the hero.
  gl::scenes::Stage stage = gl::scenes::BuildStage(250, 5);
  int frame = 0;
  for (; frame < 100; ++frame) {
    gl::scenes::RunStep(stage, frame);
    physics.FixedStep(kStep);
  }
  gl::testing::AllocationCounter counter;
  for (auto _ : state) {
    gl::scenes::RunStep(stage, frame++);
    physics.FixedStep(kStep);
    // Back to the start before the hero runs off the end of the track.
    if (frame % 3000 == 0) stage.hero->transform().SetPosition({0, 0, 2});
  }
  CountAllocations(state, counter);
  state.counters["colliders"] = physics.colliderCount();
  state.counters["hero_enters"] = stage.heroCounter->enters;
  int awake = 0;
  for (gl::GameObject* e : stage.enemies) awake += e->GetComponent<gl::Rigidbody>()->IsSleeping() ? 0 : 1;
  state.counters["awake_enemies"] = awake;
  state.counters["pairs"] = physics.broadphasePairs();
  state.counters["overlaps"] = static_cast<double>(physics.overlapCount());
  btAlignedAllocSetCustom(nullptr, nullptr);
}
BENCHMARK(BM_RunningStage)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
