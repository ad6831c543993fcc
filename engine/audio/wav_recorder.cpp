/*
 * Streams samples to disk behind a header that first claims zero bytes, then rewrites that header
 * in place once the length is known. The frame count gives both the room left and the final size.
 */
#include "engine/audio/wav_recorder.h"

#include <cstdio>

#include "platform/wav_format.h"

namespace gl {

std::unique_ptr<WavRecorder> WavRecorder::Create(const std::filesystem::path& file, std::string& error,
                                                 uint64_t maxDataBytes) {
  std::unique_ptr<WavRecorder> recorder(new WavRecorder(maxDataBytes));
  if (!recorder->out_.Open(file, error)) return nullptr;
  const std::string header = WavHeader(0, kChannels, kSampleRate);
  recorder->out_.Write(header);
  return recorder;
}

WavRecorder::~WavRecorder() {
  std::string error;
  if (!finished_) Finish(error);
}

void WavRecorder::Write(const int16_t* samples, int frames) {
  if (finished_ || full_ || frames <= 0) return;
  const uint64_t frameBytes = kChannels * 2;
  // Counted in whole frames, so a stereo pair is never split: with a 10-byte limit and nothing
  // written, a 3-frame write is cut to 2. An exact fit leaves `full_` unset until more sound
  // comes.
  const uint64_t room = (maxDataBytes_ - dataBytes()) / frameBytes;
  if (static_cast<uint64_t>(frames) > room) {
    frames = static_cast<int>(room);
    full_ = true;
  }
  // The file holds little-endian samples, as this machine does.
  out_.Write(samples, static_cast<std::size_t>(frames) * frameBytes);
  frames_ += frames;
}

bool WavRecorder::Finish(std::string& error) {
  if (finished_) return true;
  // Set before the work, so the destructor does not try again after a failure.
  finished_ = true;
  const std::string header = WavHeader(static_cast<uint32_t>(dataBytes()), kChannels, kSampleRate);
  out_.WriteAt(0, header.data(), header.size());
  if (!out_.Close(error)) return false;
  if (full_) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.0f", static_cast<double>(frames_) / kSampleRate);
    error = out_.path().string() + ": the recording stopped after " + seconds +
            " s of sound, the most a WAV file holds (4 GiB); the rest of the run is not in it";
    return false;
  }
  return true;
}

}  // namespace gl
