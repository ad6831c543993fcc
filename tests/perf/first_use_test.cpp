// Things first done mid-stage that must not reach the heap: a routine of a kind never
// started before, and an animator parameter first set after the first.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/core/world.h"
#include "platform/animator.h"
#include "platform/game_object.h"
#include "support/alloc_counter.h"

namespace gl {
namespace {

class Starter final : public Component {
 public:
  int steps = 0;
  Routine Small() {
    co_await Wait(0.01);
    ++steps;
  }
  // A frame of its own size: the buffer lives across the wait.
  Routine Large() {
    std::array<char, 3000> scratch{};
    scratch[static_cast<std::size_t>(steps) % scratch.size()] = 1;
    co_await Wait(0.01);
    steps += scratch[1];
  }
};

TEST(FirstUse, ARoutineOfANewSizeStartedInPlayTakesNoHeap) {
  World world{WorldOptions{.quietLog = true}};
  Starter& starter = GameObject::Create("starter").AddComponent<Starter>();
  starter.StartRoutine("Small", starter.Small());  // the stage's first routine
  world.RunFrames(2);
  {
    testing::AllocationCounter counter;
    starter.StartRoutine("Large", starter.Large());
    world.RunFrames(2);
    EXPECT_EQ(counter.count(), 0u);
  }
  EXPECT_EQ(starter.steps, 2);
}

TEST(FirstUse, AnimatorParametersFirstSetInPlayTakeNoHeap) {
  World world{WorldOptions{.quietLog = true}};
  Animator& anim = GameObject::Create("hero").AddComponent<Animator>();
  anim.SetFloat("Running", 1);  // at the start of the run
  // The hero's others, first set as the run goes on.
  const char* later[] = {"Level2", "Level3", "Level2Skill", "Level3Skill", "Slash",
                         "Slam",   "Fail",   "Weapon",      "jump",        "Victory"};
  testing::AllocationCounter counter;
  for (const char* name : later) anim.SetFloat(name, 1);
  EXPECT_EQ(counter.count(), 0u);
  for (const char* name : later) EXPECT_EQ(anim.GetFloat(name), 1) << name;
}

}  // namespace
}  // namespace gl
