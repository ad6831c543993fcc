/*
 * Checks when a particle effect plays and when it reports its end to the components on its object.
 * The fixture builds an inactive object with a half-second effect and a listener that logs each
 * report's frame; tests then activate it, run frames and read the log. At 60 frames a second the
 * effect lasts 30 frames.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/world.h"
#include "platform/game_object.h"
#include "platform/particle_effect.h"
#include "platform/time.h"

namespace gl {
namespace {

// Notes the frame in which its object's effect reported its end.
class EndListener final : public Component {
 public:
  std::vector<long> ends;
  // When set, the listener switches its own object off from inside the report, as a pool would
  // take an effect back.
  bool deactivate = false;
  void OnParticleSystemStopped() override {
    ends.push_back(Time::frameCount());
    if (deactivate) gameObject().SetActive(false);
  }
};

struct ParticleEffectTest : ::testing::Test {
  World world{WorldOptions{.quietLog = true}};
  GameObject& object = GameObject::Create("Burst");
  // The object goes inactive before the effect is added, so nothing plays until a test activates
  // it, and the duration is set by then.
  ParticleEffect& effect = [this] () -> ParticleEffect& {
    object.SetActive(false);
    auto& e = object.AddComponent<ParticleEffect>();
    e.duration = 0.5f;
    return e;
  }();
  EndListener& listener = object.AddComponent<EndListener>();
};

TEST_F(ParticleEffectTest, PlaysWhenActivatedAndReportsOnceAfterItsDuration) {
  EXPECT_FALSE(effect.isPlaying());
  world.RunFrames(3);
  object.SetActive(true);
  EXPECT_TRUE(effect.isPlaying());
  world.RunFrames(29);
  EXPECT_TRUE(listener.ends.empty());
  world.RunFrames(1);  // 30 frames of 1/60 s after it started
  ASSERT_EQ(listener.ends.size(), 1u);
  // Three idle frames plus the 30 the effect plays.
  EXPECT_EQ(listener.ends[0], 33);
  EXPECT_FALSE(effect.isPlaying());
  world.RunFrames(60);
  EXPECT_EQ(listener.ends.size(), 1u);
}

TEST_F(ParticleEffectTest, FrozenGameTimeHoldsTheEnd) {
  object.SetActive(true);
  world.RunFrames(15);
  world.SetTimeScale(0);
  // 600 frames are 20 times the effect's length, so an end measured in real time would show here.
  world.RunFrames(600);
  EXPECT_TRUE(listener.ends.empty());
  EXPECT_TRUE(effect.isPlaying());
  world.SetTimeScale(0.5f);
  world.RunFrames(29);
  EXPECT_TRUE(listener.ends.empty());
  world.RunFrames(1);  // 0.25 s at full speed, then 0.25 s at half speed
  EXPECT_EQ(listener.ends.size(), 1u);
}

TEST_F(ParticleEffectTest, LoopingEffectNeverReportsUntilStopped) {
  effect.loop = true;
  object.SetActive(true);
  // Ten durations pass without a report.
  world.RunSeconds(5);
  EXPECT_TRUE(effect.isPlaying());
  EXPECT_TRUE(listener.ends.empty());
  effect.Stop();
  // No frame has run since Stop, so the report comes from within the call.
  EXPECT_EQ(listener.ends.size(), 1u);
  EXPECT_FALSE(effect.isPlaying());
}

TEST_F(ParticleEffectTest, DeactivationAndClearEndSilently) {
  object.SetActive(true);
  world.RunFrames(10);
  object.SetActive(false);
  world.RunSeconds(2);
  EXPECT_TRUE(listener.ends.empty());

  // A pooled effect plays afresh on each activation.
  object.SetActive(true);
  // Had the effect resumed after its earlier 10 frames, it would end within these 29. Its silence
  // shows that it started again from zero.
  world.RunFrames(29);
  EXPECT_TRUE(listener.ends.empty());
  // Unlike Stop, Clear ends the effect without a report, though it was one frame from its end.
  effect.Clear();
  world.RunSeconds(2);
  EXPECT_TRUE(listener.ends.empty());
  effect.Play();
  world.RunFrames(30);
  EXPECT_EQ(listener.ends.size(), 1u);
}

TEST_F(ParticleEffectTest, ListenerMayHandTheEffectBackAndReuseIt) {
  listener.deactivate = true;
  // Three rounds show that an effect switched off inside its own report is left fit to play again.
  for (int use = 1; use <= 3; ++use) {
    object.SetActive(true);
    world.RunFrames(30);
    EXPECT_FALSE(object.activeSelf());
    EXPECT_EQ(listener.ends.size(), static_cast<std::size_t>(use));
  }
}

TEST_F(ParticleEffectTest, WithoutPlayOnAwakeItWaitsForPlay) {
  effect.playOnAwake = false;
  object.SetActive(true);
  // Twice the duration, so an effect that had started unseen would have reported by now.
  world.RunSeconds(1);
  EXPECT_FALSE(effect.isPlaying());
  EXPECT_TRUE(listener.ends.empty());
}

}  // namespace
}  // namespace gl
