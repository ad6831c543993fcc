#include "apps/web/web_sound.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/clip_bank.h"
#include "engine/resources/asset_root.h"
#include "engine/services/haptics_sim.h"
#include "hud/option_manager.h"
#include "hud/score_system.h"
#include "sound/sound_clips.h"

namespace gl::app {

namespace {

// The most frames the page's audio callback asks for at once.
constexpr int kMostFrames = 4096;

World* pageWorld = nullptr;

// The page's speakers: the Web Audio graph of web/audio_pre.js draws from the feed, in
// its audio callback on the page's own thread.
class PageAudio final : public AudioOutput {
 public:
  explicit PageAudio(int rate) : rate_(rate) {}
  void Write(const int16_t*, int) override {}
  bool draws() const override { return true; }
  int sampleRate() const override { return rate_; }
  void Attach(AudioFeed* feed) override { feed_ = feed; }
  AudioFeed* feed() const { return feed_; }

 private:
  int rate_;
  AudioFeed* feed_ = nullptr;
};

PageAudio* pageAudio = nullptr;
std::array<int16_t, 2 * kMostFrames> rendered{};

// A medium impact is a short buzz; the phone's own impact engine is not reachable from a page.
void Vibrate(HapticImpact style) {
  const int ms = style == HapticImpact::Light ? 10 : style == HapticImpact::Medium ? 20 : 35;
  EM_ASM({ if (navigator.vibrate) navigator.vibrate($0); }, ms);
}

}  // namespace

void MakePageSounds() {
  std::vector<AudioClip> clips;
  for (sound::SoundClip& c : sound::SoundClips()) {
    std::vector<float> samples = c.clip.samples();
    // As the desktop reads them: the 16-bit files' values.
    for (float& s : samples) s = static_cast<float>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)) / 32768.0f;
    clips.push_back({c.name, sound::SynthClip::kRate, std::move(samples)});
  }
  ClipBank::Put(AssetRoot() / "audio", std::move(clips));
}

void InstallPageSound(World& world) {
  pageWorld = &world;
  HapticsSim::SetMotor(Vibrate);
}

}  // namespace gl::app

// The page's first touch has made its audio context: the mix goes to it from now on, at the
// context's rate.
extern "C" EMSCRIPTEN_KEEPALIVE void gauntlane_audio_start(int sampleRate) {
  using namespace gl::app;
  if (!pageWorld || pageAudio) return;
  auto output = std::make_unique<PageAudio>(sampleRate > 0 ? sampleRate : gl::AudioOutput::kSampleRate);
  pageAudio = output.get();
  gl::AudioMixer::Of(*pageWorld).SetOutput(std::move(output));
}

// The audio callback's `frames` stereo frames (left and right interleaved, 16-bit), mixed
// now; null before the audio has started.
extern "C" EMSCRIPTEN_KEEPALIVE const int16_t* gauntlane_audio_render(int frames) {
  using namespace gl::app;
  if (!pageAudio || !pageAudio->feed()) return nullptr;
  frames = std::clamp(frames, 0, kMostFrames);
  pageAudio->feed()->Read(rendered.data(), frames);
  return rendered.data();
}

// The options panel's switches, as its buttons press them (for the page's tests).
extern "C" EMSCRIPTEN_KEEPALIVE void gauntlane_switch_sound() {
  if (gl::OptionManager* o = gl::OptionManager::inst) o->SwitchSound();
}
extern "C" EMSCRIPTEN_KEEPALIVE void gauntlane_switch_haptics() {
  if (gl::OptionManager* o = gl::OptionManager::inst) o->SwitchHaptic();
}
extern "C" EMSCRIPTEN_KEEPALIVE int gauntlane_sound_on() {
  return gl::OptionManager::inst ? (gl::OptionManager::inst->sound ? 1 : 0) : 1;
}

// The running score: one point for each enemy beaten (for the page's tests of the pulses).
extern "C" EMSCRIPTEN_KEEPALIVE int gauntlane_hits() {
  return gl::ScoreSystem::inst ? gl::ScoreSystem::inst->GetScore() : 0;
}
