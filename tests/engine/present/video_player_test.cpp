/*
 * Drives a video player from the world's frame clock and checks when it plays, wraps and stops.
 * The fixture attaches it to an inactive object, so each test can set clip and loop before
 * activation starts playback. The expected times follow from 60 frames per game second.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "platform/game_object.h"
#include "platform/video_player.h"

namespace gl {
namespace {

struct VideoPlayerTest : ::testing::Test {
  World world{WorldOptions{.quietLog = true}};
  GameObject& object = GameObject::Create("Promo");
  VideoPlayer& player = [this] () -> VideoPlayer& {
    object.SetActive(false);
    auto& p = object.AddComponent<VideoPlayer>();
    p.clipLength = 1;
    return p;
  }();
};

TEST_F(VideoPlayerTest, PlaysItsClipInGameTime) {
  player.loop = false;
  player.SetClip("promo_a");
  object.SetActive(true);  // plays on awake
  EXPECT_TRUE(player.isPlaying());
  world.RunFrames(30);
  EXPECT_NEAR(player.time(), 0.5f, 1e-4f);
  world.SetTimeScale(0);
  world.RunFrames(100);
  EXPECT_TRUE(player.isPlaying());
  world.SetTimeScale(1);
  world.RunFrames(30);
  EXPECT_FALSE(player.isPlaying());
}

TEST_F(VideoPlayerTest, LoopingClipWrapsAndStopHalts) {
  player.SetClip("promo_a");
  object.SetActive(true);
  // 90 frames are 1.5 s, so a looping 1 s clip has wrapped once and stands at 0.5 s.
  world.RunFrames(90);
  EXPECT_TRUE(player.isPlaying());
  EXPECT_NEAR(player.time(), 0.5f, 1e-4f);
  player.Stop();
  EXPECT_FALSE(player.isPlaying());
  player.Play();
  EXPECT_TRUE(player.isPlaying());
  object.SetActive(false);
  EXPECT_FALSE(player.isPlaying());
}

TEST_F(VideoPlayerTest, NothingPlaysWithoutAClip) {
  object.SetActive(true);
  player.Play();
  EXPECT_FALSE(player.isPlaying());
}

}  // namespace
}  // namespace gl
