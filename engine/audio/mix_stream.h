#pragma once
// The mix of a device's sound, made off the main loop. Each frame the mixer publishes its
// voices as cues (what started, what stopped, the levels and pans of the frame); the stream
// mixes from its own copy of the voices into a ring a little ahead of the device, which
// drains it from its own thread. On the desktop a thread of the stream's keeps the ring
// filled; where there are no threads (the browser) the device's read mixes what it needs.
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "engine/audio/mix_core.h"
#include "engine/audio/voice_play.h"
#include "platform/audio_output.h"

namespace gl {

struct VoiceCue {
  long order = 0;    // the start this cue follows; a new order starts the voice afresh
  bool live = false;  // false: the voice was stopped and ends at once
  VoicePlay begun;    // the voice as it started
  VoicePlay now;      // its levels, pan and fade target in the frame just ended
};

template <int Slots>
struct MixCues {
  std::array<VoiceCue, Slots> voices{};
  MixLevels levels;
};

template <int Slots>
class MixStream final : public AudioFeed {
 public:
  using Cues = MixCues<Slots>;
  static constexpr int kChunk = MixCore::kChunk;
  static constexpr int kRingFrames = 8192;  // a power of two
  // How far ahead of the device the thread mixes: enough for a late wake, short enough
  // that a sound follows its picture.
  static constexpr int kLeadFrames = 1024;

  explicit MixStream(bool threaded) {
    for (int i = 0; i < Slots; ++i) slots_[static_cast<std::size_t>(i)] = &voices_[static_cast<std::size_t>(i)];
    if (threaded) thread_ = std::thread([this] { Run(); });
  }
  ~MixStream() override {
    running_ = false;
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
  }
  MixStream(const MixStream&) = delete;
  MixStream& operator=(const MixStream&) = delete;

  // The main loop's voices at the end of its frame.
  void Publish(const Cues& cues) {
    const std::lock_guard lock(cuesMutex_);
    latest_ = cues;
  }

  void Read(int16_t* samples, int frames) override {
    if (!thread_.joinable())
      while (Filled() < static_cast<uint32_t>(frames)) MixChunk();
    const uint32_t read = read_.load(std::memory_order_relaxed);
    const uint32_t have = std::min(Filled(), static_cast<uint32_t>(frames));
    for (uint32_t i = 0; i < have; ++i) {
      const uint32_t at = (read + i) & (kRingFrames - 1);
      samples[2 * i] = ring_[2 * at];
      samples[2 * i + 1] = ring_[2 * at + 1];
    }
    std::fill(samples + 2 * have, samples + 2 * frames, int16_t{0});
    read_.store(read + have, std::memory_order_release);
    wake_.notify_one();
  }

 private:
  uint32_t Filled() const { return written_.load(std::memory_order_acquire) - read_.load(std::memory_order_acquire); }

  void Run() {
    while (running_) {
      if (Filled() + kChunk <= kLeadFrames) {
        MixChunk();
        continue;
      }
      std::unique_lock lock(wakeMutex_);
      wake_.wait_for(lock, std::chrono::milliseconds(2));
    }
  }

  // Takes the latest cues into the stream's own voices, then mixes one chunk into the ring.
  void MixChunk() {
    {
      const std::lock_guard lock(cuesMutex_);
      cues_ = latest_;
    }
    for (int i = 0; i < Slots; ++i) {
      const VoiceCue& c = cues_.voices[i];
      VoicePlay& v = voices_[i];
      if (c.order != orders_[i]) {
        orders_[i] = c.order;
        v = c.begun;
        v.active = c.live && c.begun.active;
      }
      if (!c.live) {
        v.active = false;
        continue;
      }
      v.volume = c.now.volume;
      v.left = c.now.left;
      v.right = c.now.right;
      v.fadeTarget = c.now.fadeTarget;
      v.released = c.now.released;
    }
    core_.Render(slots_.data(), Slots, kChunk, cues_.levels, pcm_.data());
    const uint32_t written = written_.load(std::memory_order_relaxed);
    for (int i = 0; i < kChunk; ++i) {
      const uint32_t at = (written + static_cast<uint32_t>(i)) & (kRingFrames - 1);
      ring_[2 * at] = pcm_[2 * i];
      ring_[2 * at + 1] = pcm_[2 * i + 1];
    }
    written_.store(written + kChunk, std::memory_order_release);
  }

  // The main loop's side.
  std::mutex cuesMutex_;
  Cues latest_{};
  // The mixing side.
  Cues cues_{};
  std::array<VoicePlay, Slots> voices_{};
  std::array<VoicePlay*, Slots> slots_{};
  std::array<long, Slots> orders_{};
  MixCore core_;
  std::array<int16_t, kChunk * 2> pcm_{};
  // The ring: the mixing side writes, the device reads.
  std::array<int16_t, kRingFrames * 2> ring_{};
  std::atomic<uint32_t> written_{0};
  std::atomic<uint32_t> read_{0};
  std::atomic<bool> running_{true};
  std::mutex wakeMutex_;
  std::condition_variable wake_;
  std::thread thread_;  // last: it starts once everything above is in place
};

}  // namespace gl
