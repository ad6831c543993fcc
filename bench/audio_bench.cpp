// The mixer's share of a frame: one 1/60 s frame of sound (367 or 368 stereo frames) with
// every effect voice busy and a music cross-fade under way, against a frame with no sound,
// and the same voices where nothing hears them (no output: they only move on).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/core/world.h"

namespace {

// A recorder that keeps nothing: the mix is made and thrown away.
class Discard final : public gl::AudioOutput {
 public:
  void Write(const int16_t*, int) override {}
};

void Mixing(benchmark::State& state, int voices, bool heard = true) {
  gl::World world{gl::WorldOptions{.quietLog = true}};
  gl::AudioMixer& mixer = gl::InstallAudio(world);
  if (heard) mixer.SetOutput(std::make_unique<Discard>());
  std::vector<float> noise(gl::AudioOutput::kSampleRate * 2);
  for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<float>((i * 7919) % 200) / 100.0f - 1.0f;
  const int clip = mixer.AddClip("bench", noise);
  for (int i = 0; i < voices; ++i) {
    gl::AudioMixer::Sound s;
    s.clip = clip;
    s.loop = true;
    s.pitch = 0.5f + 0.05f * static_cast<float>(i);
    s.music = i >= gl::AudioMixer::kVoices;
    mixer.Play(s);
  }
  for (auto _ : state) world.Frame(1.0 / 60.0);
  state.counters["voices"] = mixer.activeVoices() + mixer.activeMusic();
}

void BM_FrameAllVoices(benchmark::State& state) { Mixing(state, gl::AudioMixer::kVoices + 2); }
BENCHMARK(BM_FrameAllVoices)->Unit(benchmark::kMicrosecond);

void BM_FrameSilent(benchmark::State& state) { Mixing(state, 0); }
BENCHMARK(BM_FrameSilent)->Unit(benchmark::kMicrosecond);

void BM_FrameAllVoicesUnheard(benchmark::State& state) { Mixing(state, gl::AudioMixer::kVoices + 2, false); }
BENCHMARK(BM_FrameAllVoicesUnheard)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
