/*
 * Checks the animator's parameters: values kept by name and type, a count of how often each was
 * set, and the defaults that Rebind goes back to. Each test gets its own world with one animator
 * whose parameters start empty, so a setter adds the entry it names. The Rebind test first fills
 * the list by hand, in place of a controller's declarations.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "platform/animator.h"
#include "platform/game_object.h"
#include "support/alloc_counter.h"

namespace gl {
namespace {

struct AnimatorTest : ::testing::Test {
  World world{WorldOptions{.quietLog = true}};
  GameObject& hero = GameObject::Create("Hero");
  Animator& anim = hero.AddComponent<Animator>();
};

TEST_F(AnimatorTest, ParametersRoundTripByNameAndType) {
  anim.SetFloat("Running", 1);
  anim.SetFloat("Level2", 0.25f);
  anim.SetInteger("Damage", 2);
  anim.SetBool("Attack", true);
  anim.SetBool("Slash", false);
  EXPECT_FLOAT_EQ(anim.GetFloat("Running"), 1);
  EXPECT_FLOAT_EQ(anim.GetFloat("Level2"), 0.25f);
  EXPECT_EQ(anim.GetInteger("Damage"), 2);
  EXPECT_TRUE(anim.GetBool("Attack"));
  EXPECT_FALSE(anim.GetBool("Slash"));
  EXPECT_TRUE(anim.HasParameter("Slash"));

  anim.SetFloat("Running", 0);
  anim.SetInteger("Damage", -7);
  EXPECT_FLOAT_EQ(anim.GetFloat("Running"), 0);
  EXPECT_EQ(anim.GetInteger("Damage"), -7);

  // Unknown names read as zero; a setter of the wrong type leaves the value alone.
  EXPECT_FLOAT_EQ(anim.GetFloat("Victory"), 0);
  EXPECT_FALSE(anim.HasParameter("Victory"));
  anim.SetFloat("Damage", 5);
  EXPECT_EQ(anim.GetInteger("Damage"), -7);
  // A getter of the wrong type gives zero; it does not convert the stored -7.
  EXPECT_FLOAT_EQ(anim.GetFloat("Damage"), 0);

  // Each setting counts, the same value again included; one of the wrong type does not.
  EXPECT_EQ(anim.TimesSet("Damage"), 2u);
  // The count stood at 2, from setting 2 and then -7, since the float set on this name was not
  // counted. Repeating -7 makes it 3.
  anim.SetInteger("Damage", -7);
  EXPECT_EQ(anim.TimesSet("Damage"), 3u);
  EXPECT_EQ(anim.TimesSet("Victory"), 0u);
}

TEST_F(AnimatorTest, RebindRestoresControllerDefaults) {
  anim.parameters.push_back({"Running", AnimatorParameterType::Float, 0.5f, 0.5f});
  anim.parameters.push_back({"Attack", AnimatorParameterType::Bool, 1, 1});
  // The values are moved off their defaults first, so the checks after Rebind pass only if it
  // wrote the defaults back.
  anim.SetFloat("Running", 1);
  anim.SetBool("Attack", false);
  anim.SetInteger("Damage", 2);  // not in the controller: joins with a default of zero
  anim.Rebind();
  EXPECT_FLOAT_EQ(anim.GetFloat("Running"), 0.5f);
  EXPECT_TRUE(anim.GetBool("Attack"));
  EXPECT_EQ(anim.GetInteger("Damage"), 0);
}

TEST_F(AnimatorTest, SettingAnExistingParameterDoesNotAllocate) {
  // The first set of a name adds its entry and may allocate, so all three entries exist before the
  // counter is made.
  anim.SetFloat("Running", 0);
  anim.SetInteger("Damage", 0);
  anim.SetBool("Attack", false);
  testing::AllocationCounter counter;
  for (int i = 0; i < 100; ++i) {
    anim.SetFloat("Running", static_cast<float>(i));
    anim.SetInteger("Damage", i % 3);
    anim.SetBool("Attack", i % 2 == 0);
  }
  EXPECT_EQ(counter.count(), 0u);
}

TEST_F(AnimatorTest, ControllerAvatarSpeedAndEnabledAreKept) {
  anim.SetController("ThorController");
  anim.SetAvatar("ThorAvatar");
  anim.speed = 5.5f;
  anim.SetEnabled(false);
  anim.SetFloat("Fail", 1);  // a disabled animator still keeps what it is told
  EXPECT_EQ(anim.controller, "ThorController");
  EXPECT_EQ(anim.avatar, "ThorAvatar");
  EXPECT_FLOAT_EQ(anim.speed, 5.5f);
  EXPECT_FALSE(anim.enabled());
  EXPECT_FLOAT_EQ(anim.GetFloat("Fail"), 1);
}

}  // namespace
}  // namespace gl
