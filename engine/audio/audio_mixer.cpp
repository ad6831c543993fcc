/*
 * Turns requests for sounds into 16-bit stereo frames. Play picks a voice, Start fills it and
 * Place sets its two side gains; EndOfFrame then refreshes the voices, works out how many frames
 * the real clock owes and has Mix add the voices up in chunks. Clip indices run over the bank's
 * clips first and then those added in code, and streaks_ keeps one entry for each index. Voices
 * hold an index rather than a pointer, so adding clips while sounds play does not disturb them.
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

// Above the knee the mix bends smoothly toward full scale and never reaches past it, so a
// pile of loud sounds is squeezed rather than clipped.
constexpr float kKnee = 0.8f;
float Limit(float x) {
  const float a = std::abs(x);
  if (a <= kKnee) return x;
  const float bent = kKnee + (1 - kKnee) * std::tanh((a - kKnee) / (1 - kKnee));
  return x < 0 ? -bent : bent;
}

}  // namespace

AudioMixer::AudioMixer(World& world) : world_(world), bank_(ClipBank::Of(AssetRoot() / "audio")) {
  streaks_.resize(bank_->clips().size());
}

AudioMixer& AudioMixer::Of(World& world) { return InstallAudio(world); }

// Can be called again for the same world: the second call returns the mixer already there, with
// its voices and clips intact.
AudioMixer& InstallAudio(World& world) {
  if (AudioMixer* existing = world.System<AudioMixer>()) return *existing;
  return world.AddSystem(std::make_unique<AudioMixer>(world));
}

int AudioMixer::FindClip(std::string_view name) const {
  const auto& clips = bank_->clips();
  // The binary search needs the bank sorted by name. Clips added in code stay in the order they
  // came and are searched one by one, so a bank clip wins over an added one of the same name.
  const auto it = std::lower_bound(clips.begin(), clips.end(), name,
                                   [](const AudioClip& c, std::string_view n) { return c.name < n; });
  if (it != clips.end() && it->name == name) return static_cast<int>(it - clips.begin());
  for (std::size_t i = 0; i < ownClips_.size(); ++i)
    if (ownClips_[i].name == name) return static_cast<int>(clips.size() + i);
  return -1;
}

// Indices given out earlier stay valid because clips are only appended: with 10 bank clips the
// first added one gets 10, the next 11. A reference from clip() to an added clip may not survive
// this call, since the vector can move.
int AudioMixer::AddClip(std::string name, std::vector<float> samples, int sampleRate) {
  ownClips_.push_back({std::move(name), sampleRate, std::move(samples)});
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

// The index must be one that ClipAt accepts, as there is no null check here.
const AudioClip& AudioMixer::clip(int index) const { return *ClipAt(index); }

bool AudioMixer::Play(const Sound& s) {
  const AudioClip* c = ClipAt(s.clip);
  if (!c || c->samples.empty()) return false;
  float pitch = s.pitch;
  if (s.climb != 0 && s.climbSteps > 0) {
    // A quick repeat climbs a step, a pause starts the run again.
    Streak& streak = streaks_[static_cast<std::size_t>(s.clip)];
    const double now = world_.realtime();
    // With climb 2 and climbSteps 3, quick repeats use steps 0, 1, 2, 3, 3, and the fourth play is
    // 6 semitones up, a factor of about 1.41. The streak belongs to the clip, so all sources
    // playing it share one run, and it advances even if the sound is dropped below.
    streak.steps = now - streak.lastAt <= s.climbWindow ? std::min(streak.steps + 1, s.climbSteps) : 0;
    streak.lastAt = now;
    pitch *= std::exp2(s.climb * static_cast<float>(streak.steps) / 12.0f);
  }
  if (s.music) {
    Voice* slot = nullptr;
    bool othersAudible = false;
    for (Voice& v : music_) {
      if (!v.active) {
        if (!slot) slot = &v;
      } else {
        othersAudible = othersAudible || v.fade > 0;
      }
    }
    // With every music voice taken, the one started longest ago gives way, so music is never
    // refused.
    if (!slot) slot = &*std::min_element(music_.begin(), music_.end(), [](const Voice& a, const Voice& b) { return a.order < b.order; });
    Start(*slot, s, pitch);
    // The first music comes in at once; a later one crosses over the one playing.
    slot->fade = othersAudible ? 0 : 1;
    // Sets the fade targets at once: the new voice has the highest order and rises, the others
    // fall.
    RefreshVoices();
    return true;
  }
  Voice* slot = nullptr;
  for (Voice& v : voices_) {
    if (!v.active) {
      slot = &v;
      break;
    }
    // The weakest voice, the oldest among equals.
    if (!slot || v.priority < slot->priority || (v.priority == slot->priority && v.order < slot->order)) slot = &v;
  }
  // Equal priority is enough to take a voice. If the weakest has 128, a new sound of 128 replaces
  // the oldest of those, while one of 127 is dropped.
  if (slot->active && slot->priority > s.priority) return false;
  Start(*slot, s, pitch);
  // Sets the side gains now, as Mix may run before the next RefreshVoices.
  Place(*slot);
  return true;
}

long AudioMixer::soundsStarted(int clip) const {
  return clip >= 0 && static_cast<std::size_t>(clip) < streaks_.size() ? streaks_[static_cast<std::size_t>(clip)].plays : 0;
}

void AudioMixer::Start(Voice& v, const Sound& s, float pitch) {
  const AudioClip& c = *ClipAt(s.clip);
  ++streaks_[static_cast<std::size_t>(s.clip)].plays;
  // Clears everything left from the slot's last sound, such as cursor, fade and released, so
  // changes to the voice must come after Start.
  v = Voice{};
  v.active = true;
  v.clip = s.clip;
  // A clip at twice the output rate played at pitch 2 moves 4 samples per output frame. The floor
  // of 0.01 keeps the cursor moving forward for zero or negative pitch.
  v.rate = std::max(pitch, 0.01f) * static_cast<float>(c.sampleRate) / AudioOutput::kSampleRate;
  v.volume = std::max(s.volume, 0.0f);
  v.loop = s.loop;
  v.spatial = s.spatial;
  v.followTimeScale = s.followTimeScale;
  v.owned = static_cast<bool>(s.owner);
  v.owner = s.owner;
  v.priority = s.priority;
  v.delayFrames = std::max(s.delay, 0.0f) * AudioOutput::kSampleRate;
  v.minDistance = s.minDistance;
  v.maxDistance = s.maxDistance;
  v.where = s.position;
  // Serves both as the voice's age, when one must be replaced, and as the count of sounds started.
  v.order = ++order_;
}

// Effects are cut at once, but music only loses its owner and fades out. Playing no longer reports
// it, and the refresh lets the latest music still held rise again.
void AudioMixer::StopOwner(const AudioSource* owner) {
  for (Voice& v : voices_)
    if (v.active && v.owned && v.owner.get() == owner) v.active = false;
  for (Voice& v : music_)
    if (v.active && v.owned && v.owner.get() == owner) v.owned = false, v.owner.reset(), v.released = true;
  RefreshVoices();
}

bool AudioMixer::Playing(const AudioSource* owner) const {
  for (const Voice& v : voices_)
    if (v.active && v.owned && v.owner.get() == owner) return true;
  for (const Voice& v : music_)
    if (v.active && v.owned && v.owner.get() == owner) return true;
  return false;
}

int AudioMixer::activeVoices() const {
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; }));
}

int AudioMixer::activeMusic() const {
  return static_cast<int>(std::count_if(music_.begin(), music_.end(), [](const Voice& v) { return v.active; }));
}

void AudioMixer::SetOutput(std::unique_ptr<AudioOutput> output) { output_ = std::move(output); }

void AudioMixer::SetMasterVolume(float volume) { master_ = Clamp01(volume); }

void AudioMixer::Place(Voice& v) {
  v.left = v.right = 1;
  if (!v.spatial) return;
  // An owned voice follows its source; a detached one keeps the position it started with.
  if (v.owned)
    if (const AudioSource* source = v.owner.get()) v.where = source->transform().position();
  const AudioListener* listener = AudioListener::current();
  if (!listener) return;
  const Vec3 ears = listener->transform().position();
  const float distance = glm::length(v.where - ears);
  float gain = 1;
  // With distances 15 and 90, a sound at 52.5 gets 1 - 37.5 / 75 = 0.5. If the maximum is not
  // above the minimum, the sound is cut off past the minimum, which also avoids a division by
  // zero.
  if (distance > v.minDistance)
    gain = v.maxDistance > v.minDistance ? Clamp01(1 - (distance - v.minDistance) / (v.maxDistance - v.minDistance)) : 0;
  float pan = 0;
  const Camera* camera = listener->gameObject().GetComponent<Camera>();
  if (!camera) camera = Camera::main();
  if (camera) {
    const Vec3 screen = camera->WorldToScreenPoint(v.where);
    const float width = Camera::screenSize().x;
    // A point behind the camera has no useful screen position, so its sound stays centred.
    if (screen.z > 0 && width > 0) pan = std::clamp(screen.x / width * 2 - 1, -1.0f, 1.0f) * kPanWidth;
  }
  // Equal power across the pan, full on both sides at the centre.
  const float angle = (pan + 1) * kPi / 4;
  v.left = gain * std::cos(angle) * 1.41421356f;
  v.right = gain * std::sin(angle) * 1.41421356f;
  // The side nearer the sound would rise above the distance gain, so it is held there and only the
  // far side drops. At the right edge pan is 0.8, giving about 0.22 left and 1 right at full gain.
  v.left = std::min(v.left, gain);
  v.right = std::min(v.right, gain);
}

void AudioMixer::RefreshVoices() {
  for (Voice& v : voices_) {
    if (!v.active) continue;
    // The owned flag tells a voice whose source is gone from one that never had a source; the
    // reference is empty in both cases.
    if (v.owned && !v.owner.get()) {
      v.active = false;
      continue;
    }
    Place(v);
  }
  // Only the latest music is heard; those under it fade out, and come back when it ends.
  const Voice* latest = nullptr;
  for (Voice& v : music_) {
    if (!v.active) continue;
    if (v.owned && !v.owner.get()) v.owned = false, v.released = true;
    if (!v.released && (!latest || v.order > latest->order)) latest = &v;
  }
  for (Voice& v : music_)
    if (v.active) v.fadeTarget = &v == latest ? 1.0f : 0.0f;
}

void AudioMixer::EndOfFrame() {
  RefreshVoices();
  // The frames owed for the real time passed: a sum that never drifts from the clock.
  const auto due = static_cast<int64_t>(std::floor(world_.realtime() * AudioOutput::kSampleRate + 1e-6));
  // Taking the difference of two totals carries fractions over. At 22050 Hz and 60 frames a
  // second, the first frame mixes 367 and the second 368, 735 together.
  int64_t owed = due - mixedFrames_;
  mixedFrames_ = due;
  while (owed > 0) {
    const int n = static_cast<int>(std::min<int64_t>(owed, kChunk));
    Mix(pcm_.data(), n, world_.timeScale());
    // Mixing goes on without an output, so voices still advance and end on time.
    if (output_) output_->Write(pcm_.data(), n);
    owed -= n;
  }
}

// The buffer must hold two values per frame. It is filled even at time scale 0, with silence.
void AudioMixer::Mix(int16_t* out, int frames, float timeScale) {
  for (int done = 0; done < frames;) {
    const int n = std::min(frames - done, kChunk);
    std::fill_n(left_.begin(), n, 0.0f);
    std::fill_n(right_.begin(), n, 0.0f);
    // A paused game holds every sound where it is.
    if (timeScale > 0) {
      for (Voice& v : voices_)
        if (v.active) MixVoice(v, n, timeScale, left_.data(), right_.data());
      for (Voice& v : music_)
        if (v.active) MixVoice(v, n, timeScale, left_.data(), right_.data());
    }
    const float gain = master_ * kHeadroom;
    for (int i = 0; i < n; ++i) {
      const float l = Limit(left_[i] * gain);
      const float r = Limit(right_[i] * gain);
      out[2 * (done + i)] = static_cast<int16_t>(std::lround(l * 32767.0f));
      out[2 * (done + i) + 1] = static_cast<int16_t>(std::lround(r * 32767.0f));
    }
    done += n;
  }
}

// The clip must not be empty, which Play ensures, and the cursor must lie inside it at the top of
// each step.
void AudioMixer::MixVoice(Voice& v, int frames, float timeScale, float* left, float* right) {
  const std::vector<float>& s = ClipAt(v.clip)->samples;
  const double length = static_cast<double>(s.size());
  const float speed = v.followTimeScale ? timeScale : 1.0f;
  const double step = static_cast<double>(v.rate) * speed;
  // A full fade takes kCrossFadeSeconds of output, whatever the time scale.
  const float fadeStep = 1.0f / (kCrossFadeSeconds * AudioOutput::kSampleRate);
  for (int i = 0; i < frames; ++i) {
    if (v.delayFrames > 0) {
      // A voice that follows the time scale also waits by it: at half speed the delay lasts twice
      // as long.
      v.delayFrames -= speed;
      continue;
    }
    // Clamping to the target makes the fade land on it exactly, so the test for 0 below can be
    // met.
    if (v.fade != v.fadeTarget)
      v.fade = v.fade < v.fadeTarget ? std::min(v.fade + fadeStep, v.fadeTarget) : std::max(v.fade - fadeStep, v.fadeTarget);
    // Music let go that has faded out is done.
    if (v.released && v.fade == 0) {
      v.active = false;
      return;
    }
    const auto at = static_cast<std::size_t>(v.cursor);
    const float frac = static_cast<float>(v.cursor - static_cast<double>(at));
    const float a = s[at];
    // Past the last sample a loop blends into its first, and a single play into silence.
    const float b = at + 1 < s.size() ? s[at + 1] : (v.loop ? s[0] : 0.0f);
    const float sample = (a + (b - a) * frac) * v.volume * v.fade;
    left[i] += sample * v.left;
    right[i] += sample * v.right;
    v.cursor += step;
    if (v.cursor >= length) {
      if (!v.loop) {
        v.active = false;
        return;
      }
      // Keeps the overshoot so that the loop stays in time: with 100 samples, 100.5 becomes 0.5.
      // It also holds when one step is longer than the clip.
      v.cursor = std::fmod(v.cursor, length);
    }
  }
}

}  // namespace gl
