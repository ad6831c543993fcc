// Things first done mid-stage that must not reach the heap: a routine of a kind never
// started before, an animator parameter first set in play, and an object placed under
// another whose child list is full (a pooled effect beside the minion it hit).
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
  // Every parameter the game sets on the hero, each first set as the run goes on.
  const char* names[] = {"Running", "Level2", "Level3", "Level2Skill", "Level3Skill", "Slash",
                         "Slam",    "Fail",   "Weapon", "jump",        "Victory"};
  testing::AllocationCounter counter;
  for (const char* name : names) anim.SetFloat(name, 1);
  EXPECT_EQ(counter.count(), 0u);
  for (const char* name : names) EXPECT_EQ(anim.GetFloat(name), 1) << name;
}

TEST(FirstUse, PlacingUnderAParentWithAFullChildListTakesNoHeap) {
  World world{WorldOptions{.quietLog = true}};
  Transform& group = GameObject::Create("minion group").transform();
  for (int i = 0; i < 8; ++i) GameObject::Create("minion").transform().SetParent(&group);
  GameObject* effects[8];
  for (GameObject*& e : effects) e = &GameObject::Create("hit effect");
  {
    testing::AllocationCounter counter;
    for (GameObject* e : effects) e->transform().SetParent(&group);
    for (GameObject* e : effects) e->transform().SetParent(nullptr);
    for (GameObject* e : effects) e->transform().SetParent(&group);
    EXPECT_EQ(counter.count(), 0u);
  }
  EXPECT_EQ(group.childCount(), 16);
}

}  // namespace
}  // namespace gl
