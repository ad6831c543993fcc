#pragma once
// The world's mixer: a fixed set of effect voices and a few music voices. Voices are taken
// by priority when they run out; the latest music plays and the one before it fades out
// under it (and back in when the latest ends). Time scale 0 holds every voice.
// Where the sound goes decides where it is mixed: a recorder (the headless run's WAV file)
// gets each frame's sound mixed on the main loop for the frame's real duration; a device
// draws it from a stream mixed on a thread of its own; with no output nothing is mixed, the
// voices only move on, so that they still end on time. Nothing here allocates once the
// world is built and its output set.
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/clip_bank.h"
#include "engine/audio/mix_core.h"
#include "engine/audio/mix_stream.h"
#include "engine/audio/voice_play.h"
#include "engine/core/world_system.h"
#include "platform/audio_output.h"
#include "platform/audio_source.h"
#include "platform/math.h"

namespace gl {

class World;

class AudioMixer final : public WorldSystem {
 public:
  static constexpr int kVoices = 24;
  static constexpr int kMusicVoices = 4;
  static constexpr float kCrossFadeSeconds = 0.6f;

  // One sound to start.
  struct Sound {
    int clip = -1;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool music = false;  // on the music bus, with the cross-fades
    bool ui = false;     // on the screens' bus
    float duck = 0;      // how far the music comes down under it (0 to 1)
    bool spatial = false;
    bool followTimeScale = false;
    int priority = 128;
    float delay = 0;
    float climb = 0;
    int climbSteps = 0;
    float climbWindow = 0.5f;
    float minDistance = 15;
    float maxDistance = 90;
    Vec3 position{0, 0, 0};
    // The source the voice belongs to: it follows the source's object and ends with it.
    // Empty: the sound outlives its source, heard where it started.
    Ref<AudioSource> owner;
  };

  explicit AudioMixer(World& world);
  ~AudioMixer() override;
  static AudioMixer& Of(World& world);
  std::string_view name() const override { return "audio"; }

  // The index of a clip by name, or -1.
  int FindClip(std::string_view name) const;
  // A clip made in code (tests, tools); at the output's sample rate unless told.
  int AddClip(std::string name, std::vector<float> samples, int sampleRate = 0);
  const AudioClip& clip(int index) const;

  // False when the sound was dropped: no such clip, or every voice busy with sounds of
  // higher priority.
  bool Play(const Sound& sound);
  void StopOwner(const AudioSource* owner);
  bool Playing(const AudioSource* owner) const;
  int activeVoices() const;
  int activeMusic() const;
  // The clip of the music heard now (the latest, not let go), or -1.
  int audibleMusic() const;
  // Sounds started since the world began (the dropped ones not counted), in all and of one
  // clip.
  long soundsStarted() const { return order_; }
  long soundsStarted(int clip) const;

  // A recorder, a device that draws (see AudioOutput), or null for none.
  void SetOutput(std::unique_ptr<AudioOutput> output);
  AudioOutput* output() const { return output_.get(); }
  void SetMasterVolume(float volume);
  float masterVolume() const { return master_; }
  // The rate the mix is made at: the output's.
  int sampleRate() const { return rate_; }
  // The music bus's gain under the ducking of the recorder's mix.
  float musicDuck() const { return core_.duckGain(); }

  // Mixes the real time passed since the last frame.
  void EndOfFrame() override;
  // Mixes `frames` stereo frames into `out` (the frame loop's step; tests call it directly).
  void Mix(int16_t* out, int frames, float timeScale);

 private:
  struct Voice {
    VoicePlay play;
    VoicePlay begun;  // as it started, for the stream to start its own copy the same way
    bool cut = false;  // stopped before its end
    int clip = -1;
    bool spatial = false;
    bool owned = false;
    int priority = 0;
    float minDistance = 0;
    float maxDistance = 0;
    Vec3 where{0, 0, 0};
    Ref<AudioSource> owner;
    long order = 0;
  };
  static constexpr int kSlots = kVoices + kMusicVoices;
  using Stream = MixStream<kSlots>;
  struct Streak {
    double lastAt = -1e9;
    int steps = 0;
    long plays = 0;
  };
  static constexpr int kChunk = MixCore::kChunk;

  const AudioClip* ClipAt(int index) const;
  void Start(Voice& v, const Sound& s, float pitch);
  void Place(Voice& v);
  void RefreshVoices();
  void Publish();
  MixLevels Levels() const;

  World& world_;
  std::shared_ptr<const ClipBank> bank_;
  std::deque<AudioClip> ownClips_;  // a deque: the stream holds on to their samples
  std::vector<Streak> streaks_;
  std::array<Voice, kVoices> voices_{};
  std::array<Voice, kMusicVoices> music_{};
  std::array<VoicePlay*, kSlots> slots_{};
  MixCore core_;
  std::array<int16_t, kChunk * 2> pcm_{};
  std::unique_ptr<AudioOutput> output_;
  std::unique_ptr<Stream> stream_;
  std::unique_ptr<Stream::Cues> cues_;
  float master_ = 1;
  int rate_ = AudioOutput::kSampleRate;
  long order_ = 0;
  int64_t mixedFrames_ = 0;
};

AudioMixer& InstallAudio(World& world);

}  // namespace gl
