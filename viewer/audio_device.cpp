#include "viewer/audio_device.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace gl {

namespace {
// What the queue may hold before new sound is dropped: a stalled frame must not leave the
// sound lagging behind the picture for good.
constexpr int kMostQueuedFrames = AudioOutput::kSampleRate / 5;
// Silence queued up front, so that the frames' jitter never runs the device dry.
constexpr int kLeadFrames = AudioOutput::kSampleRate / 20;
constexpr int kBytesPerFrame = AudioOutput::kChannels * 2;

// ALSA writes its own complaints to the standard error while SDL probes for a device; the
// reason SDL gives is all a player needs, so they are held back while it looks.
class QuietStderr {
 public:
  QuietStderr() : saved_(dup(STDERR_FILENO)) {
    const int null = open("/dev/null", O_WRONLY);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_;
};
}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open(std::string& error) {
  const QuietStderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = kChannels;
  want.samples = 512;
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (id == 0) {
    error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  const std::vector<int16_t> lead(static_cast<std::size_t>(kLeadFrames * kChannels), 0);
  SDL_QueueAudio(id, lead.data(), static_cast<Uint32>(lead.size() * 2));
  SDL_PauseAudioDevice(id, 0);
  return std::unique_ptr<AudioDevice>(new AudioDevice(id));
}

AudioDevice::~AudioDevice() {
  SDL_CloseAudioDevice(id_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::Write(const int16_t* samples, int frames) {
  const int queued = static_cast<int>(SDL_GetQueuedAudioSize(id_)) / kBytesPerFrame;
  const int room = std::max(kMostQueuedFrames - queued, 0);
  const int n = std::min(frames, room);
  if (n > 0) SDL_QueueAudio(id_, samples, static_cast<Uint32>(n * kBytesPerFrame));
}

}  // namespace gl
