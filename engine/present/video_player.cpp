#include "platform/video_player.h"

#include "platform/game_object.h"
#include "platform/time.h"

namespace gl {

namespace {
// Playback times are sums of frame steps; this absorbs their rounding.
constexpr double kTimeSlack = 1e-7;
}  // namespace

void VideoPlayer::Play() {
  if (clip.empty()) return;
  playing_ = true;
  startedAt_ = Time::timeAsDouble();
}

void VideoPlayer::Stop() { playing_ = false; }

float VideoPlayer::time() const { return playing_ ? static_cast<float>(Time::timeAsDouble() - startedAt_) : 0.0f; }

void VideoPlayer::OnEnable() {
  if (playOnAwake) Play();
}

// A player that is switched off stops, as a real one releases its output.
void VideoPlayer::OnDisable() { Stop(); }

void VideoPlayer::Update() {
  if (!playing_ || clipLength <= 0) return;
  if (Time::timeAsDouble() - startedAt_ + kTimeSlack < clipLength) return;
  if (!loop) {
    Stop();
    return;
  }
  while (Time::timeAsDouble() - startedAt_ + kTimeSlack >= clipLength) startedAt_ += clipLength;
}

void VideoPlayer::Fields(FieldVisitor& v) {
  Field(v, "clip", clip);
  Field(v, "loop", loop);
  Field(v, "playOnAwake", playOnAwake);
  Field(v, "clipLength", clipLength);
}

}  // namespace gl
