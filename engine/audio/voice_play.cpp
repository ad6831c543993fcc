/*
 * Moves a voice through its clip, either adding its sound to a stereo sum or only updating its
 * state. Both paths run the start delay first, then the fade, then the cursor, and clear `active`
 * when released music reaches silence or a clip that does not loop runs out. Output is added, so
 * the caller clears the buffers beforehand.
 */
#include "engine/audio/voice_play.h"

#include <algorithm>
#include <cmath>

namespace gl {

namespace {

float Toward(float from, float to, float step) { return from < to ? std::min(from + step, to) : std::max(from - step, to); }

}  // namespace

void MixVoice(VoicePlay& v, int frames, float timeScale, float fadeStep, float* left, float* right) {
  const std::vector<float>& s = *v.samples;
  const double length = static_cast<double>(s.size());
  const float speed = v.followTimeScale ? timeScale : 1.0f;
  const double step = static_cast<double>(v.rate) * speed;
  for (int i = 0; i < frames; ++i) {
    if (v.delayFrames > 0) {
      v.delayFrames -= speed;
      continue;
    }
    if (v.fade != v.fadeTarget) v.fade = Toward(v.fade, v.fadeTarget, fadeStep);
    // Music let go that has faded out is done.
    if (v.released && v.fade == 0) {
      v.active = false;
      return;
    }
    const auto at = static_cast<std::size_t>(v.cursor);
    const float frac = static_cast<float>(v.cursor - static_cast<double>(at));
    const float a = s[at];
    // The last sample of a loop blends into the first, so the seam does not click; a one-shot
    // blends towards silence.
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
      v.cursor = std::fmod(v.cursor, length);
    }
  }
}

void AdvanceVoice(VoicePlay& v, int frames, float timeScale, float fadeStep) {
  const float speed = v.followTimeScale ? timeScale : 1.0f;
  if (speed <= 0) return;
  double n = frames;
  if (v.delayFrames > 0) {
    // Rounded up to match the frame-by-frame countdown: a delay of 2.5 at speed 1 waits 3 frames
    // and ends at -0.5.
    const double waiting = std::ceil(v.delayFrames / speed);
    if (waiting >= n) {
      v.delayFrames -= n * speed;
      return;
    }
    v.delayFrames -= waiting * speed;
    n -= waiting;
  }
  // Only the frames left after the delay count towards the fade.
  v.fade = Toward(v.fade, v.fadeTarget, static_cast<float>(n) * fadeStep);
  if (v.released && v.fade == 0) {
    v.active = false;
    return;
  }
  const double length = static_cast<double>(v.samples->size());
  v.cursor += static_cast<double>(v.rate) * speed * n;
  if (v.cursor >= length) {
    if (!v.loop) v.active = false;
    else v.cursor = std::fmod(v.cursor, length);
  }
}

}  // namespace gl
