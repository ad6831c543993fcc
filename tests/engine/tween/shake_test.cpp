/*
 * Checks shakes at two levels: the offset curve by itself, sampled at the ends of its segments,
 * and the tween that adds such offsets to a transform's starting position. The curve tests need no
 * World, since OffsetAt takes the elapsed share directly. The tween test runs frames and follows
 * the swings until the transform is back where it began.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/tween/shake.h"
#include "engine/tween/tween_engine.h"
#include "platform/game_object.h"
#include "platform/random.h"
#include "platform/tween.h"

namespace gl {
namespace {

TEST(Shake, SegmentCountIsVibratoTimesDurationAndAtLeastTwo) {
  struct Case {
    float duration;
    int vibrato;
    int segments;
  };
  for (const Case c : {Case{0.1f, 10, 2}, Case{0.01f, 10, 2}, Case{0.3f, 10, 3}, Case{1, 10, 10}, Case{0.5f, 3, 2},
                       Case{2.5f, 3, 7}, Case{1, 0, 2}})
    EXPECT_EQ(Shake::SegmentCount(c.duration, c.vibrato), c.segments) << c.duration << " s, vibrato " << c.vibrato;
}

TEST(Shake, EachSegmentTurnsAroundWithinTheRandomnessAndShrinksWhenFading) {
  struct Case {
    float randomness;
    bool fadeOut;
  };
  for (const Case c : {Case{90, true}, Case{30, false}, Case{0, true}}) {
    // A fixed seed makes the random directions the same on each run.
    Random::InitState(7);
    Shake shake(1, 2, 10, c.randomness, c.fadeOut);
    ASSERT_EQ(shake.segments(), 10);
    Vec3 previous{0, 0, 0};
    // The last segment leads back to zero and has no direction to compare, so the loop stops at 9.
    // With fading, segment 1 ends at length 2 and segment 9 at 2 - 2 * 8 / 10 = 0.4.
    for (int k = 1; k < 10; ++k) {
      const Vec3 end = shake.OffsetAt(k / 10.0f);
      const float magnitude = c.fadeOut ? 2 - 2 * (k - 1) / 10.0f : 2;
      EXPECT_NEAR(glm::length(end), magnitude, 1e-3) << "segment " << k;
      // The first segment has only the zero vector before it, which cannot be normalized. The
      // clamp below keeps rounding from pushing the dot product outside the range of acos, which
      // would give NaN.
      if (k > 1) {
        // turned by 180 degrees, give or take the randomness
        const float turn = glm::degrees(std::acos(glm::clamp(glm::dot(glm::normalize(end), glm::normalize(previous)), -1.0f, 1.0f)));
        EXPECT_GE(turn, 180 - c.randomness - 0.1f) << "segment " << k;
      }
      previous = end;
    }
    EXPECT_EQ(shake.OffsetAt(1), (Vec3{0, 0, 0}));
  }
}

TEST(ShakeTween, ShakesAboutTheStartInStraightSegmentsAndEndsThere) {
  World world{WorldOptions{.quietLog = true}};
  InstallTweens(world);
  Transform& camera = GameObject::Create("camera").transform();
  const Vec3 start{1, 2, 3};
  camera.SetLocalPosition(start);
  // no randomness: the path swings back and forth on one line, 5 segments of 12 frames
  Tweens::ShakePosition(camera, 1, 1, 5, 0, true);
  world.RunFrames(6);
  const Vec3 halfway = camera.localPosition() - start;
  EXPECT_NEAR(glm::length(halfway), 0.5f, 1e-3);
  const Vec3 axis = glm::normalize(halfway);
  // Signed lengths along the first swing, at frames 12, 24, 36, 48 and 60. Each end is a fifth
  // shorter than the first swing allows for the one before, except the last, which is zero.
  const float swings[] = {1, -0.8f, 0.6f, -0.4f, 0};
  for (const float swing : swings) {
    // Six frames have already run, so the first segment needs only six more to reach its end.
    world.RunFrames(swing == 1 ? 6 : 12);
    EXPECT_NEAR(glm::dot(camera.localPosition() - start, axis), swing, 1e-3);
    // With the projection and the full length equal in size, no sideways part is left.
    EXPECT_NEAR(glm::length(camera.localPosition() - start), std::abs(swing), 1e-3);
  }
  EXPECT_EQ(camera.localPosition(), start);
  EXPECT_EQ(Tweens::ActiveTweens(), 0);
}

}  // namespace
}  // namespace gl
