/*
 * Starts, places, fades and ends a world's sounds, and passes them on to a recorder or a drawing
 * device. Play picks a voice and Start fills it; EndOfFrame then refreshes positions, owners and
 * fades, and either mixes the owed frames or moves the voices on, publishing them first if there
 * is a stream. slots_ and the published cues share one order, effects first and music after. Clip
 * indices count the bank's clips, then the added ones, and streaks_ runs parallel to them.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/resources/asset_root.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/transform.h"

namespace gl {

namespace {

constexpr float kPi = 3.14159265358979f;
// Far left of the screen is not quite one ear only.
constexpr float kPanWidth = 0.8f;

}  // namespace

AudioMixer::AudioMixer(World& world) : world_(world), bank_(ClipBank::Of(AssetRoot() / "audio")) {
  streaks_.resize(bank_->clips().size());
  // These addresses stay good because Start overwrites a Voice in place and the arrays are members
  // beside slots_.
  for (int i = 0; i < kVoices; ++i) slots_[static_cast<std::size_t>(i)] = &voices_[static_cast<std::size_t>(i)].play;
  for (int i = 0; i < kMusicVoices; ++i)
    slots_[static_cast<std::size_t>(kVoices + i)] = &music_[static_cast<std::size_t>(i)].play;
}

AudioMixer::~AudioMixer() { SetOutput(nullptr); }

AudioMixer& AudioMixer::Of(World& world) { return InstallAudio(world); }

AudioMixer& InstallAudio(World& world) {
  if (AudioMixer* existing = world.System<AudioMixer>()) return *existing;
  return world.AddSystem(std::make_unique<AudioMixer>(world));
}

// The binary search relies on the bank being sorted by name. On a shared name the bank's clip
// wins. With 10 bank clips, the third added clip has index 12.
int AudioMixer::FindClip(std::string_view name) const {
  const auto& clips = bank_->clips();
  const auto it = std::lower_bound(clips.begin(), clips.end(), name,
                                   [](const AudioClip& c, std::string_view n) { return c.name < n; });
  if (it != clips.end() && it->name == name) return static_cast<int>(it - clips.begin());
  for (std::size_t i = 0; i < ownClips_.size(); ++i)
    if (ownClips_[i].name == name) return static_cast<int>(clips.size() + i);
  return -1;
}

int AudioMixer::AddClip(std::string name, std::vector<float> samples, int sampleRate) {
  ownClips_.push_back({std::move(name), sampleRate > 0 ? sampleRate : rate_, std::move(samples)});
  streaks_.resize(bank_->clips().size() + ownClips_.size());
  return static_cast<int>(bank_->clips().size() + ownClips_.size() - 1);
}

const AudioClip* AudioMixer::ClipAt(int index) const {
  if (index < 0) return nullptr;
  const auto n = static_cast<std::size_t>(index);
  if (n < bank_->clips().size()) return &bank_->clips()[n];
  if (n - bank_->clips().size() < ownClips_.size()) return &ownClips_[n - bank_->clips().size()];
  return nullptr;
}

const AudioClip& AudioMixer::clip(int index) const { return *ClipAt(index); }

bool AudioMixer::Play(const Sound& s) {
  const AudioClip* c = ClipAt(s.clip);
  if (!c || c->samples.empty()) return false;
  float pitch = s.pitch;
  if (s.climb != 0 && s.climbSteps > 0) {
    // A quick repeat climbs a step, a pause starts the run again.
    Streak& streak = streaks_[static_cast<std::size_t>(s.clip)];
    const double now = world_.realtime();
    // The window runs from the previous try, even one dropped further down. With a window of 0.5
    // and climbSteps 2, tries at 0, 0.3, 0.6 and 0.9 seconds give steps 0, 1, 2 and 2; one at 2.0
    // gives 0.
    streak.steps = now - streak.lastAt <= s.climbWindow ? std::min(streak.steps + 1, s.climbSteps) : 0;
    streak.lastAt = now;
    // climb counts semitones, twelve to the octave: a climb of 2 at step 3 multiplies the pitch by
    // 2^(6/12), about 1.41.
    pitch *= std::exp2(s.climb * static_cast<float>(streak.steps) / 12.0f);
  }
  if (s.music) {
    Voice* slot = nullptr;
    bool othersAudible = false;
    for (Voice& v : music_) {
      if (!v.play.active) {
        if (!slot) slot = &v;
      } else {
        othersAudible = othersAudible || v.play.fade > 0;
      }
    }
    if (!slot) slot = &*std::min_element(music_.begin(), music_.end(), [](const Voice& a, const Voice& b) { return a.order < b.order; });
    Start(*slot, s, pitch);
    // The first music comes in at once; a later one crosses over the one playing.
    slot->play.fade = othersAudible ? 0 : 1;
    // Start copied begun before the fade was chosen, so the copy is made again; otherwise it would
    // lack that fade.
    slot->begun = slot->play;
    RefreshVoices();
    return true;
  }
  Voice* slot = nullptr;
  for (Voice& v : voices_) {
    if (!v.play.active) {
      slot = &v;
      break;
    }
    // The weakest voice, the oldest among equals.
    if (!slot || v.priority < slot->priority || (v.priority == slot->priority && v.order < slot->order)) slot = &v;
  }
  // Equal priority is enough to take a voice: a 128 replaces the oldest 128, but is dropped when
  // the weakest is 129.
  if (slot->play.active && slot->priority > s.priority) return false;
  Start(*slot, s, pitch);
  Place(*slot);
  return true;
}

long AudioMixer::soundsStarted(int clip) const {
  return clip >= 0 && static_cast<std::size_t>(clip) < streaks_.size() ? streaks_[static_cast<std::size_t>(clip)].plays : 0;
}

void AudioMixer::Start(Voice& v, const Sound& s, float pitch) {
  const AudioClip& c = *ClipAt(s.clip);
  ++streaks_[static_cast<std::size_t>(s.clip)].plays;
  v = Voice{};
  v.play.active = true;
  v.play.samples = &c.samples;
  v.clip = s.clip;
  // Clip samples passed per output frame: a 24000 Hz clip at pitch 1 moves 0.5 at 48000 Hz. The
  // floor keeps the step above zero.
  v.play.rate = std::max(pitch, 0.01f) * static_cast<float>(c.sampleRate) / static_cast<float>(rate_);
  v.play.volume = std::max(s.volume, 0.0f);
  v.play.loop = s.loop;
  v.spatial = s.spatial;
  v.play.followTimeScale = s.followTimeScale;
  // Once the source is gone its reference reads null; this flag tells such a voice from one that
  // never had an owner.
  v.owned = static_cast<bool>(s.owner);
  v.owner = s.owner;
  v.priority = s.priority;
  v.play.delayFrames = std::max(s.delay, 0.0f) * static_cast<float>(rate_);
  v.play.bus = s.music ? kMusicBus : s.ui ? kUiBus : kEffectsBus;
  v.play.duck = std::clamp(s.duck, 0.0f, 1.0f);
  v.begun = v.play;
  v.minDistance = s.minDistance;
  v.maxDistance = s.maxDistance;
  v.where = s.position;
  v.order = ++order_;
}

// Effects stop at once, while music is only released so that it can fade. Dropping its owner makes
// Playing false straight away, and the refresh brings back the music underneath.
void AudioMixer::StopOwner(const AudioSource* owner) {
  for (Voice& v : voices_)
    if (v.play.active && v.owned && v.owner.get() == owner) v.play.active = false, v.cut = true;
  for (Voice& v : music_)
    if (v.play.active && v.owned && v.owner.get() == owner) v.owned = false, v.owner.reset(), v.play.released = true;
  RefreshVoices();
}

bool AudioMixer::Playing(const AudioSource* owner) const {
  for (const Voice& v : voices_)
    if (v.play.active && v.owned && v.owner.get() == owner) return true;
  for (const Voice& v : music_)
    if (v.play.active && v.owned && v.owner.get() == owner) return true;
  return false;
}

int AudioMixer::activeVoices() const {
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.play.active; }));
}

int AudioMixer::activeMusic() const {
  return static_cast<int>(std::count_if(music_.begin(), music_.end(), [](const Voice& v) { return v.play.active; }));
}

int AudioMixer::audibleMusic() const {
  for (const Voice& v : music_)
    if (v.play.active && v.play.fadeTarget == 1 && !v.play.released) return v.clip;
  return -1;
}

void AudioMixer::SetOutput(std::unique_ptr<AudioOutput> output) {
  // The device lets go of the stream before either ends.
  if (output_ && stream_) output_->Attach(nullptr);
  output_.reset();
  stream_.reset();
  output_ = std::move(output);
  if (output_) {
    // The real time already mixed, counted at the new rate.
    const int rate = output_->sampleRate();
    // One second mixed at 48000 Hz is 48000 frames, and becomes 44100 for a 44100 Hz output.
    // Unscaled, it would falsify the next frame's owed count.
    mixedFrames_ = static_cast<int64_t>(std::floor(static_cast<double>(mixedFrames_) * rate / rate_));
    rate_ = rate;
  }
  if (!output_ || !output_->draws()) return;
  if (!cues_) cues_ = std::make_unique<Stream::Cues>();
#ifdef __EMSCRIPTEN__
  constexpr bool kThreaded = false;  // the page's audio callback mixes as it reads
#else
  constexpr bool kThreaded = true;
#endif
  stream_ = std::make_unique<Stream>(kThreaded);
  // Filled before it is attached, so that the device's first read finds the current voices.
  Publish();
  output_->Attach(stream_.get());
}

void AudioMixer::SetMasterVolume(float volume) { master_ = Clamp01(volume); }

void AudioMixer::Place(Voice& v) {
  v.play.left = v.play.right = 1;
  if (!v.spatial) return;
  if (v.owned)
    if (const AudioSource* source = v.owner.get()) v.where = source->transform().position();
  const AudioListener* listener = AudioListener::current();
  if (!listener) return;
  const Vec3 ears = listener->transform().position();
  const float distance = glm::length(v.where - ears);
  // Falls in a straight line between the two distances: with 15 and 90, a distance of 52.5 gives 1
  // - 37.5 / 75 = 0.5.
  float gain = 1;
  if (distance > v.minDistance)
    gain = v.maxDistance > v.minDistance ? Clamp01(1 - (distance - v.minDistance) / (v.maxDistance - v.minDistance)) : 0;
  float pan = 0;
  const Camera* camera = listener->gameObject().GetComponent<Camera>();
  if (!camera) camera = Camera::main();
  if (camera) {
    const Vec3 screen = camera->WorldToScreenPoint(v.where);
    const float width = Camera::screenSize().x;
    if (screen.z > 0 && width > 0) pan = std::clamp(screen.x / width * 2 - 1, -1.0f, 1.0f) * kPanWidth;
  }
  // Equal power across the pan, full on both sides at the centre.
  const float angle = (pan + 1) * kPi / 4;
  // The square root of 2 brings the centre up to gain, and the cap holds the nearer side there. At
  // the far right, pan 0.8, the left side still gets about 0.22 of it.
  v.play.left = std::min(gain * std::cos(angle) * 1.41421356f, gain);
  v.play.right = std::min(gain * std::sin(angle) * 1.41421356f, gain);
}

void AudioMixer::RefreshVoices() {
  for (Voice& v : voices_) {
    if (!v.play.active) continue;
    if (v.owned && !v.owner.get()) {
      v.play.active = false;
      v.cut = true;
      continue;
    }
    Place(v);
  }
  // Only the latest music is heard; those under it fade out, and come back when it ends.
  const Voice* latest = nullptr;
  for (Voice& v : music_) {
    if (!v.play.active) continue;
    if (v.owned && !v.owner.get()) v.owned = false, v.play.released = true;
    if (!v.play.released && (!latest || v.order > latest->order)) latest = &v;
  }
  for (Voice& v : music_)
    if (v.play.active) v.play.fadeTarget = &v == latest ? 1.0f : 0.0f;
}

MixLevels AudioMixer::Levels() const {
  MixLevels levels;
  levels.sampleRate = rate_;
  levels.timeScale = world_.timeScale();
  levels.fadeStep = 1.0f / (kCrossFadeSeconds * static_cast<float>(rate_));
  levels.master = master_;
  return levels;
}

void AudioMixer::EndOfFrame() {
  RefreshVoices();
  // The frames owed for the real time passed: a sum that never drifts from the clock.
  const auto due = static_cast<int64_t>(std::floor(world_.realtime() * rate_ + 1e-6));
  // At 48000 Hz, frames ending at 0.01 and 0.0255 seconds make 480 and then 1224 due, so the
  // second owes 744.
  int64_t owed = due - mixedFrames_;
  mixedFrames_ = due;
  if (output_ && !output_->draws()) {
    while (owed > 0) {
      // pcm_ holds kChunk stereo frames, so a longer stretch goes out in pieces. A paused game is
      // still written, keeping real time.
      const int n = static_cast<int>(std::min<int64_t>(owed, kChunk));
      Mix(pcm_.data(), n, world_.timeScale());
      output_->Write(pcm_.data(), n);
      owed -= n;
    }
    return;
  }
  // A device mixes for itself what this frame started; here the voices only move on.
  if (stream_) Publish();
  const MixLevels levels = Levels();
  // While time is held the voices stay put, but mixedFrames_ has already moved on, so a pause is
  // not made up later.
  if (owed <= 0 || levels.timeScale <= 0) return;
  for (VoicePlay* v : slots_)
    if (v->active) AdvanceVoice(*v, static_cast<int>(owed), levels.timeScale, levels.fadeStep);
}

void AudioMixer::Publish() {
  Stream::Cues& cues = *cues_;
  const auto cue = [](VoiceCue& c, const Voice& v) {
    c.order = v.order;
    // Follows cut and not play.active: a voice that ran to its end here is still passed as live.
    c.live = !v.cut;
    c.begun = v.begun;
    c.now = v.play;
  };
  for (int i = 0; i < kVoices; ++i) cue(cues.voices[static_cast<std::size_t>(i)], voices_[static_cast<std::size_t>(i)]);
  for (int i = 0; i < kMusicVoices; ++i)
    cue(cues.voices[static_cast<std::size_t>(kVoices + i)], music_[static_cast<std::size_t>(i)]);
  cues.levels = Levels();
  stream_->Publish(cues);
}

// out needs room for 2 * frames values; timeScale stands in for the world's.
void AudioMixer::Mix(int16_t* out, int frames, float timeScale) {
  MixLevels levels = Levels();
  levels.timeScale = timeScale;
  core_.Render(slots_.data(), kSlots, frames, levels, out);
}

}  // namespace gl
