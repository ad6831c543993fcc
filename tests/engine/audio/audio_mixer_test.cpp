#include "engine/audio/audio_mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "engine/audio/clip_bank.h"
#include "engine/engine.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/time.h"
#include "support/loudness.h"

namespace gl {
namespace {

// Keeps what the mixer hands over, as a device would play it.
class Capture final : public AudioOutput {
 public:
  // The mixer owns this output, while the vector stays with the fixture, where a test can read and
  // clear it. Samples are interleaved, left before right, two for each frame.
  explicit Capture(std::vector<int16_t>& into) : into_(into) {}
  void Write(const int16_t* samples, int frames) override { into_.insert(into_.end(), samples, samples + 2 * frames); }

 private:
  std::vector<int16_t>& into_;
};

// A device on its own clock: it only keeps the feed the mixer hands it, and the test reads
// from that feed as a device's thread would.
class DrawingDevice final : public AudioOutput {
 public:
  explicit DrawingDevice(std::atomic<AudioFeed*>& feed) : feed_(feed) {}
  void Write(const int16_t*, int) override { ++writes; }
  bool draws() const override { return true; }
  void Attach(AudioFeed* feed) override { feed_ = feed; }
  static inline int writes = 0;

 private:
  std::atomic<AudioFeed*>& feed_;
};

struct AudioMixerTest : ::testing::Test {
  std::unique_ptr<World> world = CreateWorld(WorldOptions{.quietLog = true});
  AudioMixer& mixer = AudioMixer::Of(*world);
  std::vector<int16_t> heard;

  void SetUp() override { mixer.SetOutput(std::make_unique<Capture>(heard)); }

  // A clip holding one level: what the mix gives for it is easy to foresee.
  int Level(const char* name, float level, double seconds = 1.0) {
    return mixer.AddClip(name, std::vector<float>(static_cast<std::size_t>(seconds * AudioOutput::kSampleRate), level));
  }
  AudioSource& Source(const char* clip, int priority = 128, bool loop = false) {
    AudioSource& s = GameObject::Create(clip).AddComponent<AudioSource>();
    s.clip = clip;
    s.spatial = false;
    s.priority = priority;
    s.loop = loop;
    s.playOnAwake = false;
    return s;
  }
  // The left channel of the last frame's sound.
  int16_t LastLeft() const { return heard.empty() ? 0 : heard[heard.size() - 2]; }
  static constexpr double kCrossFadeWait = AudioMixer::kCrossFadeSeconds + 0.1;
  // What an effect's level comes out as, and a music's.
  static int16_t Expected(float level) { return static_cast<int16_t>(std::lround(level * MixCore::kEffectsGain * 32767)); }
  static int16_t Music(float level) { return static_cast<int16_t>(std::lround(level * MixCore::kMusicGain * 32767)); }
};

TEST_F(AudioMixerTest, TwoSourcesSumAndAFullPileStaysUnderFullScale) {
  Level("quarter", 0.25f);
  Level("full", 1.0f);
  Source("quarter").Play();
  world->RunFrames(2);
  EXPECT_EQ(LastLeft(), Expected(0.25f));
  Source("quarter").Play();
  world->RunFrames(2);
  EXPECT_EQ(LastLeft(), Expected(0.5f));

  // Ten full-scale sounds at once: held at the limiter's ceiling, never wrapped round.
  for (int i = 0; i < 10; ++i) Source("full").Play();
  heard.clear();
  world->RunFrames(3);
  ASSERT_FALSE(heard.empty());
  const auto [lo, hi] = std::minmax_element(heard.begin(), heard.end());
  EXPECT_GT(*lo, 0);
  EXPECT_LE(*hi, std::lround(MixCore::kCeiling * 32767));
  EXPECT_GT(*hi, 0.95 * MixCore::kCeiling * 32767);
}

TEST_F(AudioMixerTest, TheVoiceLimitDropsTheLowestPriority) {
  Level("hum", 0.01f);
  std::vector<AudioSource*> common;
  for (int i = 0; i < AudioMixer::kVoices; ++i) {
    // Looping, so no voice frees itself by running out. A larger number is the stronger priority
    // here: 10 is refused by a mixer full of 50s, and 200 displaces one of them.
    common.push_back(&Source("hum", 50, true));
    common.back()->Play();
  }
  world->RunFrames(1);
  ASSERT_EQ(mixer.activeVoices(), AudioMixer::kVoices);

  AudioSource& minor = Source("hum", 10, true);
  minor.Play();
  EXPECT_FALSE(minor.isPlaying()) << "a sound weaker than every voice is dropped";
  AudioSource& major = Source("hum", 200, true);
  major.Play();
  EXPECT_TRUE(major.isPlaying());
  EXPECT_FALSE(common.front()->isPlaying()) << "the oldest of the weakest gives way";
  for (std::size_t i = 1; i < common.size(); ++i) EXPECT_TRUE(common[i]->isPlaying());
  EXPECT_EQ(mixer.activeVoices(), AudioMixer::kVoices);
}

TEST_F(AudioMixerTest, ASourceOnACopiedTemplatePlaysEachTimeItIsSwitchedOn) {
  // The clip lasts about three frames and each round runs only one before switching off, so it is
  // the switch that ends the voice and not the end of the clip.
  Level("pop", 0.3f, 0.05);
  GameObject& effect = GameObject::Create("Effect Template");
  // Made without the Source helper, which would turn playOnAwake off; this test depends on
  // activation starting the sound.
  AudioSource& s = effect.AddComponent<AudioSource>();
  s.clip = "pop";
  s.spatial = false;
  effect.SetActive(false);
  GameObject& copy = GameObject::Instantiate(effect);
  world->RunFrames(1);
  EXPECT_EQ(mixer.activeVoices(), 0) << "the inactive template is silent";
  for (int round = 0; round < 3; ++round) {
    copy.SetActive(true);
    EXPECT_TRUE(copy.GetComponent<AudioSource>()->isPlaying()) << "round " << round;
    world->RunFrames(1);
    EXPECT_NE(LastLeft(), 0);
    copy.SetActive(false);  // back to the pool: its own voice ends with it
    EXPECT_EQ(mixer.activeVoices(), 0);
    // Runs a frame with the copy inactive before the next round switches it on again.
    world->RunFrames(1);
  }
}

TEST_F(AudioMixerTest, AOneShotOutlivesItsObject) {
  Level("bang", 0.3f, 0.5);
  AudioSource& s = Source("bang");
  // This flag separates the voice from its object: without it, switching the object off would end
  // the sound, as it does for the pooled copy.
  s.oneShot = true;
  s.Play();
  s.gameObject().SetActive(false);
  world->RunFrames(3);
  EXPECT_EQ(mixer.activeVoices(), 1);
  EXPECT_EQ(LastLeft(), Expected(0.3f));
}

TEST_F(AudioMixerTest, APausedGameHoldsItsSoundsAndSlowMotionDragsOnlyThoseThatFollowIt) {
  Level("long", 0.2f, 0.5);
  AudioSource& real = Source("long");
  AudioSource& scaled = Source("long");
  scaled.followTimeScale = true;
  real.Play();
  scaled.Play();
  world->RunFrames(6);  // 0.1 s
  Time::SetTimeScale(0);
  heard.clear();
  world->RunRealSeconds(2);
  // After the few milliseconds the limiter looks ahead, an interstitial is silent.
  ASSERT_GT(heard.size(), 2u * 480);
  EXPECT_TRUE(std::all_of(heard.begin() + 2 * 480, heard.end(), [](int16_t s) { return s == 0; })) << "an interstitial is silent";
  EXPECT_TRUE(real.isPlaying());
  EXPECT_TRUE(scaled.isPlaying());

  // At a quarter of the speed the real-time sound ends on time (0.4 s left), the other
  // takes four times as long (1.6 s).
  Time::SetTimeScale(0.25f);
  world->RunRealSeconds(0.45);
  EXPECT_FALSE(real.isPlaying());
  EXPECT_TRUE(scaled.isPlaying());
  world->RunRealSeconds(1.0);
  EXPECT_TRUE(scaled.isPlaying());
  world->RunRealSeconds(0.3);
  EXPECT_FALSE(scaled.isPlaying());
}

TEST_F(AudioMixerTest, TheLatestMusicCrossesOverTheOneBeforeAndHandsBackWhenItEnds) {
  Level("stage", 0.2f, 4);
  Level("fever", 0.4f, 4);
  AudioSource& stage = Source("stage", 128, true);
  AudioSource& fever = Source("fever", 128, true);
  stage.music = fever.music = true;
  stage.Play();
  world->RunFrames(2);
  EXPECT_EQ(LastLeft(), Music(0.2f)) << "the first music starts at once";
  fever.Play();
  world->RunRealSeconds(AudioMixer::kCrossFadeSeconds / 2);
  EXPECT_NEAR(LastLeft(), Music(0.5f * 0.2f + 0.5f * 0.4f), 400) << "halfway through the cross-fade";
  world->RunRealSeconds(0.6);
  EXPECT_EQ(LastLeft(), Music(0.4f));
  fever.Stop();
  world->RunRealSeconds(1.1);
  EXPECT_EQ(LastLeft(), Music(0.2f)) << "the stage music comes back";
  EXPECT_EQ(mixer.activeMusic(), 1) << "the faded-out music let its voice go";
}

TEST_F(AudioMixerTest, AOneShotTuneCrossesOverTheMusicAndHandsBackWhenItEnds) {
  Level("stage", 0.2f, 4);
  Level("sting", 0.4f, 1.5);
  AudioSource& stage = Source("stage", 128, true);
  AudioSource& sting = Source("sting");
  stage.music = sting.music = true;
  stage.Play();
  sting.PlayOneShot();
  sting.gameObject().SetActive(false);  // the tune outlives its source
  world->RunRealSeconds(1.1);
  EXPECT_EQ(LastLeft(), Music(0.4f));
  world->RunRealSeconds(1.5);
  EXPECT_EQ(LastLeft(), Music(0.2f));
  EXPECT_EQ(mixer.activeMusic(), 1);
}

TEST_F(AudioMixerTest, QuickRepeatsClimbAndAPauseStartsTheRunAgain) {
  // A ramp clip: how far into it the first frame gets tells the pitch it played at.
  std::vector<float> ramp(AudioOutput::kSampleRate);
  for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / static_cast<float>(ramp.size());
  mixer.AddClip("ramp", ramp);
  AudioSource& s = Source("ramp");
  // Twelve semitones double the pitch, so with two steps the four plays run at 1, 2, 4 and 4 times
  // the speed, and the ramp is read that much further in.
  s.climb = 12;  // an octave a step, to read it plainly
  s.climbSteps = 2;
  s.climbWindow = 0.5f;
  const auto reach = [&] {
    // Each Play has to restart the source from the top of the ramp; an older voice still sounding
    // would add to the reading.
    s.Play();
    heard.clear();
    world->RunFrames(1);
    return LastLeft();
  };
  const int16_t first = reach();
  const int16_t second = reach();
  const int16_t third = reach();
  const int16_t fourth = reach();
  EXPECT_NEAR(second, 2 * first, 4);
  EXPECT_NEAR(third, 4 * first, 8);
  EXPECT_NEAR(fourth, third, 8) << "the climb stops at its last step";
  // Longer than the 0.5 s window, so the next play is back at the base pitch.
  world->RunRealSeconds(1);
  EXPECT_NEAR(reach(), first, 4);
}

TEST_F(AudioMixerTest, TheListenerPansByScreenSideAndDistanceQuietens) {
  Level("tone", 0.3f, 2);
  GameObject& eye = GameObject::Create("Main Camera");
  eye.SetTag("MainCamera");
  eye.AddComponent<Camera>();
  eye.AddComponent<AudioListener>();
  AudioSource& s = Source("tone", 128, true);
  s.spatial = true;
  s.minDistance = 5;
  s.maxDistance = 25;
  const auto heardAt = [&](Vec3 where) {
    s.transform().SetPosition(where);
    s.Play();
    world->RunFrames(2);
    // Stopped before the next position is tried, so that each reading holds a single voice. The
    // last two samples are its left and right channels.
    s.Stop();
    return std::pair<int, int>(heard[heard.size() - 2], heard[heard.size() - 1]);
  };
  const Camera& camera = *Camera::main();
  const Vec3 ahead{0, 0, 4};
  const auto [l0, r0] = heardAt(ahead);
  EXPECT_EQ(l0, r0) << "straight ahead is in the middle";
  // At distance 4, inside minDistance, and dead ahead, each channel carries the full level.
  EXPECT_EQ(l0, Expected(0.3f));
  // Whichever way the camera draws the world, the side of the screen is the side heard.
  const Vec3 aside{3, 0, 4};
  const bool onLeft = camera.WorldToScreenPoint(aside).x < Camera::screenSize().x / 2;
  // This point is exactly 5 away (3, 4, 5), still at minDistance, so the difference between the
  // channels comes from panning and not from distance.
  const auto [l1, r1] = heardAt(aside);
  EXPECT_GT(onLeft ? l1 : r1, onLeft ? r1 : l1);
  const auto [l2, r2] = heardAt({0, 0, 15});  // halfway from the near distance to the far
  // The falloff is linear: (25 - 15) / (25 - 5) = 0.5. Beyond maxDistance, at 30, it reaches zero.
  EXPECT_NEAR(l2, Expected(0.3f) / 2, 2);
  const auto [l3, r3] = heardAt({0, 0, 30});
  EXPECT_EQ(l3, 0);
  EXPECT_EQ(r3, 0);
}

TEST_F(AudioMixerTest, TheMasterVolumeSilencesTheMix) {
  Level("tone", 0.3f);
  Source("tone").Play();
  AudioListener::SetMasterVolume(0);
  world->RunFrames(2);
  EXPECT_EQ(LastLeft(), 0);
  // The voice has kept running while muted, so it is heard again without another Play. The volume
  // is set through a static call, and this also leaves it at full for whatever runs next.
  AudioListener::SetMasterVolume(1);
  world->RunFrames(1);
  EXPECT_EQ(LastLeft(), Expected(0.3f));
}

TEST_F(AudioMixerTest, WithNothingToHearTheVoicesStillEndOnTime) {
  mixer.SetOutput(nullptr);
  Level("short", 0.3f, 0.1);
  Level("long", 0.3f, 4);
  AudioSource& now = Source("short");
  AudioSource& later = Source("short");
  later.delay = 0.5f;
  AudioSource& slowed = Source("short");
  slowed.followTimeScale = true;
  AudioSource& music = Source("long", 128, true);
  AudioSource& tune = Source("long", 128, true);
  music.music = tune.music = true;
  for (AudioSource* s : {&now, &later, &slowed, &music}) s->Play();
  Time::SetTimeScale(0.5f);
  world->RunRealSeconds(0.15);
  EXPECT_FALSE(now.isPlaying());
  EXPECT_TRUE(later.isPlaying()) << "still waiting for its start";
  EXPECT_TRUE(slowed.isPlaying()) << "at half speed it lasts 0.2 s";
  world->RunRealSeconds(0.1);
  EXPECT_FALSE(slowed.isPlaying());
  world->RunRealSeconds(0.3);
  EXPECT_TRUE(later.isPlaying());
  world->RunRealSeconds(0.1);
  EXPECT_FALSE(later.isPlaying());

  tune.Play();
  tune.Stop();  // let go: it fades out over the cross-fade and its voice ends
  EXPECT_EQ(mixer.activeMusic(), 2);
  world->RunRealSeconds(kCrossFadeWait);
  EXPECT_EQ(mixer.activeMusic(), 1);
  EXPECT_TRUE(music.isPlaying());
}

TEST_F(AudioMixerTest, ADeviceDrawsTheMixFromAStreamMadeOffTheFrame) {
  std::atomic<AudioFeed*> feed{nullptr};
  DrawingDevice::writes = 0;
  mixer.SetOutput(std::make_unique<DrawingDevice>(feed));
  ASSERT_NE(feed.load(), nullptr);
  Level("tone", 0.3f, 10);
  AudioSource& s = Source("tone", 128, true);

  // Reads as the device would until the sound it hears is `level`, or gives up.
  std::vector<int16_t> block(2 * 256);
  const auto hears = [&](int16_t level) {
    for (int tries = 0; tries < 3000; ++tries) {
      world->RunFrames(1);
      feed.load()->Read(block.data(), 256);
      if (block[block.size() - 2] == level && block.back() == level) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  };
  EXPECT_TRUE(hears(0));
  s.Play();
  EXPECT_TRUE(hears(Expected(0.3f))) << "the stream plays what the frame started, at the recorder's level";
  AudioListener::SetMasterVolume(0);
  EXPECT_TRUE(hears(0)) << "the sound switch reaches the stream";
  AudioListener::SetMasterVolume(1);
  EXPECT_TRUE(hears(Expected(0.3f)));
  s.Stop();
  EXPECT_TRUE(hears(0)) << "a stopped voice ends in the stream too";
  EXPECT_EQ(DrawingDevice::writes, 0) << "a device that draws is never written to";
  mixer.SetOutput(nullptr);
  EXPECT_EQ(feed.load(), nullptr) << "the device lets go of the stream before it ends";
}

// A pile of loud tones whose peaks fall between the samples (a quarter of the rate, an
// eighth of a turn off): the limiter reads those peaks too, and holds the output a decibel
// and more under full scale, between the samples as well.
TEST_F(AudioMixerTest, ALoudPileStaysUnderFullScaleBetweenTheSamplesToo) {
  std::vector<float> tone(AudioOutput::kSampleRate);
  for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = std::sin(3.14159265f * (static_cast<float>(i) / 2 + 0.25f));
  mixer.AddClip("tone", tone);
  for (int i = 0; i < 6; ++i) Source("tone").Play();
  world->RunRealSeconds(0.5);
  const gl::testing::Loudness heardLoudness = gl::testing::MeasureLoudness(heard);
  EXPECT_LE(heardLoudness.truePeakDb, -1.0);
  EXPECT_GT(heardLoudness.truePeakDb, -3.0) << "held, not crushed";
}

// A big moment brings the music down while it plays and lets it back up after.
TEST_F(AudioMixerTest, ABigMomentDucksTheMusicAndLetsItBackUp) {
  Level("stage", 0.2f, 8);
  Level("quiet moment", 0.0f, 0.5);
  AudioSource& music = Source("stage", 128, true);
  music.music = true;
  AudioSource& moment = Source("quiet moment");
  moment.duck = 0.5f;
  music.Play();
  world->RunRealSeconds(0.2);
  EXPECT_EQ(LastLeft(), Music(0.2f));
  moment.Play();
  world->RunRealSeconds(0.4);
  EXPECT_NEAR(LastLeft(), Music(0.2f) * 0.5, 30) << "the music under the moment";
  world->RunRealSeconds(3);
  EXPECT_NEAR(LastLeft(), Music(0.2f), 30) << "back up once it is over";
  EXPECT_NEAR(mixer.musicDuck(), 1.0f, 0.01f);
}

// The page makes its clips instead of reading files: a bank put for the folder is the one
// the next world's mixer plays from.
TEST(ClipBank, ABankPutForAFolderIsTheOneReadFromIt) {
  const std::filesystem::path folder = "/nonexistent/gauntlane-made-clips";
  ClipBank::Put(folder, {{"made_b", 48000, std::vector<float>(10, 0.5f)}, {"made_a", 48000, std::vector<float>(5, 0.1f)}});
  const auto bank = ClipBank::Of(folder);
  ASSERT_EQ(bank->clips().size(), 2u);
  EXPECT_EQ(bank->clips()[0].name, "made_a") << "in name order, as the mixer looks them up";
  EXPECT_EQ(bank->clips()[1].samples.size(), 10u);
}

}  // namespace
}  // namespace gl
