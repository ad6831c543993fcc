/*
 * Plays sequences in a World that runs at 60 frames a second and checks values and handler order
 * at chosen frames. The fixture installs the tween engine before a test makes its first tween, and
 * RunFrames is what moves time on. Handlers write events stamped with the frame they ran in, so
 * one list comparison covers both their order and their timing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/tween/tween_engine.h"
#include "platform/game_object.h"
#include "platform/time.h"
#include "platform/tween.h"
#include "platform/ui.h"

namespace gl {
namespace {

// Members are built from top to bottom and rely on it: the engine is installed into world, and
// image is added to object.
struct SequenceTest : ::testing::Test {
  World world{WorldOptions{.quietLog = true}};
  TweenEngine& engine = InstallTweens(world);
  GameObject& object = GameObject::Create("splash");
  Image& image = object.AddComponent<Image>();
  std::vector<std::string> events;

  void Note(const std::string& what) { events.push_back(what + "@" + std::to_string(Time::frameCount())); }
};

// The steps start at running totals: fade in from 0.25 to 0.91 s, hold until 1.91 s, fade out
// until 2.57 s. At 60 frames a second that end falls at frame 154.2, so frame 155 is the first to
// reach it.
TEST_F(SequenceTest, SplashFadePlaysWithItsPausesAndEndsAfterTheirSum) {
  image.color = {1, 1, 1, 0};
  Tweens::Sequence()
      .AppendInterval(0.25f)
      .Append(Tweens::Fade(image, 1, 0.66f))
      .AppendInterval(1)
      .Append(Tweens::Fade(image, 0, 0.66f))
      .OnComplete([this] { Note("done"); });
  world.RunFrames(12);  // 0.2 s: the appended fades do not play on their own
  EXPECT_EQ(image.color.a, 0);
  world.RunFrames(18);  // 0.5 s: fading in
  EXPECT_GT(image.color.a, 0.3f);
  EXPECT_LT(image.color.a, 1);
  world.RunFrames(25);  // 0.917 s: in, and held
  EXPECT_EQ(image.color.a, 1);
  world.RunFrames(59);  // 1.9 s: still held
  EXPECT_EQ(image.color.a, 1);
  world.RunFrames(40);  // 2.567 s: nearly out
  EXPECT_GT(image.color.a, 0);
  EXPECT_TRUE(events.empty());
  world.RunFrames(1);  // 2.583 s: the first frame past 0.25 + 0.66 + 1 + 0.66
  EXPECT_EQ(image.color.a, 0);
  EXPECT_EQ(events, (std::vector<std::string>{"done@155"}));
  EXPECT_EQ(Tweens::ActiveSequences() + Tweens::ActiveTweens(), 0);
}

// The first interval ends at frame 6 and the move at frame 12, where the tween's own handler must
// run before the callback appended after it. The last interval then ends at frame 18. Frame 9 is
// halfway through the move: 0.5 + (1 - 0.5) * 0.5 = 0.75.
TEST_F(SequenceTest, CallbacksAndHandlersRunInOrderAndTweensReadTheirStartWhenReached) {
  Transform& t = object.transform();
  Tweens::Sequence()
      .AppendCallback([this] { Note("first"); })
      .AppendInterval(0.1f)
      .Append(Tweens::MoveX(t, 1, 0.1f).SetEase(Ease::Linear).OnComplete([this] { Note("moved"); }))
      .AppendCallback([this] { Note("after move"); })
      .AppendInterval(0.1f)
      .OnComplete([this] { Note("done"); });
  world.RunFrames(3);
  t.SetPosition({0.5f, 0, 0});  // before the sequence reaches the move
  world.RunFrames(6);           // 0.15 s: halfway through the move, from where it was reached
  EXPECT_NEAR(t.position().x, 0.75f, 1e-4);
  world.RunFrames(20);
  EXPECT_FLOAT_EQ(t.position().x, 1);
  EXPECT_EQ(events, (std::vector<std::string>{"first@1", "moved@12", "after move@12", "done@18"}));
}

TEST_F(SequenceTest, KillEndsTheSequenceAndItsTweensWithoutHandlers) {
  Transform& t = object.transform();
  // The handle is kept after the tween goes into the sequence, to show that killing the sequence
  // ends this tween too.
  TweenHandle move = Tweens::MoveX(t, 1, 0.5f).OnComplete([this] { Note("moved"); });
  SequenceHandle s = Tweens::Sequence().Append(move).AppendCallback([this] { Note("called"); });
  s.OnComplete([this] { Note("done"); });
  world.RunFrames(10);
  const float x = t.position().x;
  EXPECT_GT(x, 0);
  s.Kill();
  EXPECT_FALSE(s.IsActive());
  EXPECT_FALSE(move.IsActive());
  // Sixty frames outlast the 0.5 s move, so a handler that survived the kill would have run by
  // then.
  world.RunFrames(60);
  EXPECT_EQ(t.position().x, x);
  EXPECT_TRUE(events.empty());
}

TEST_F(SequenceTest, HandlerMayKillEverythingMidPhase) {
  // A retry kills all tweens from inside a tween's handler; nothing after it may run.
  Transform& t = object.transform();
  // Both moves are shorter than a frame (0.01 s against 0.0167 s) and would end in frame 1. The
  // first one's handler must therefore stop the second before it writes y, and the sequence before
  // its first callback.
  Tweens::MoveX(t, 1, 0.01f).OnComplete([this] {
    Note("killing");
    Tweens::KillAll();
  });
  Tweens::MoveY(t, 1, 0.01f).OnComplete([this] { Note("late"); });
  Tweens::Sequence().AppendCallback([this] { Note("sequence"); });
  world.RunFrames(3);
  EXPECT_EQ(events, (std::vector<std::string>{"killing@1"}));
  EXPECT_EQ(t.position().y, 0);
  EXPECT_EQ(Tweens::ActiveTweens() + Tweens::ActiveSequences(), 0);
}

}  // namespace
}  // namespace gl
