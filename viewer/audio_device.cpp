#include "viewer/audio_device.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace gl {

namespace {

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
  // The device object is made first: SDL's thread hears it from the first callback on.
  std::unique_ptr<AudioDevice> device(new AudioDevice(0));
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = kChannels;
  want.samples = 512;
  want.callback = &AudioDevice::Fill;
  want.userdata = device.get();
  // 48 kHz, or the rate the device insists on (44.1 kHz on some); the format and the
  // channels are ours, SDL converts them if it must.
  SDL_AudioSpec have{};
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (id == 0) {
    error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  device->id_ = id;
  device->rate_ = have.freq > 0 ? have.freq : kSampleRate;
  SDL_PauseAudioDevice(id, 0);
  return device;
}

AudioDevice::~AudioDevice() {
  if (id_ == 0) return;  // never opened
  SDL_CloseAudioDevice(id_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::Attach(AudioFeed* feed) {
  SDL_LockAudioDevice(id_);
  feed_ = feed;
  SDL_UnlockAudioDevice(id_);
}

void AudioDevice::Fill(void* self, uint8_t* stream, int bytes) {
  auto& device = *static_cast<AudioDevice*>(self);
  const int frames = bytes / (kChannels * 2);
  if (device.feed_) {
    device.feed_->Read(reinterpret_cast<int16_t*>(stream), frames);
  } else {
    std::memset(stream, 0, static_cast<std::size_t>(bytes));
  }
}

}  // namespace gl
