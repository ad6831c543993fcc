/*
 * Keeps the latest frame times in a ring buffer and draws them as three lines of text above a bar
 * graph. Record adds one sample, and Draw reads the samples without changing them. Draw sets the
 * depth and blend state it needs and does not restore the previous state.
 */
#include "viewer/frame_overlay.h"

#include <algorithm>
#include <cstdio>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/time.h"
#include "viewer/atlas.h"
#include "viewer/sprite_batch.h"

namespace gl {

// Once the buffer is full, next_ points at the oldest sample, which is the one overwritten.
void FrameOverlay::Record(double frameSeconds, double workSeconds) {
  samples_[next_] = {static_cast<float>(frameSeconds), static_cast<float>(workSeconds)};
  next_ = (next_ + 1) % kHistory;
  count_ = std::min(count_ + 1, kHistory);
}

void FrameOverlay::Draw(Vec2 screen, SpriteBatch& batch, const Atlas& atlas) const {
  if (!shown_) return;
  float sum = 0, worst = 0, work = 0;
  // Order does not matter for sums and the maximum, and the filled slots are the first count_ ones
  // whether or not the ring has wrapped.
  for (std::size_t i = 0; i < count_; ++i) {
    sum += samples_[i].frame;
    work += samples_[i].work;
    worst = std::max(worst, samples_[i].frame);
  }
  // Before the first sample, dividing by 1 gives zeros instead of a division by zero.
  const float n = count_ > 0 ? static_cast<float>(count_) : 1.0f;
  const float mean = sum / n;
  char lines[3][96];
  std::snprintf(lines[0], sizeof lines[0], "frame %.2f ms  (worst %.2f)  %.0f fps", mean * 1000, worst * 1000,
                mean > 0 ? 1 / mean : 0.0f);
  std::snprintf(lines[1], sizeof lines[1], "work %.2f ms  (update + draw)", work / n * 1000);
  std::snprintf(lines[2], sizeof lines[2], "game time %.2f s  x%.2f  frame %ld", Time::timeAsDouble(),
                Time::timeScale(), Time::frameCount());

  const float px = std::max(14.0f, screen.y / 48);
  const float width = px * 17, textHeight = px * 1.3f * 3 + px * 0.8f, height = textHeight + px * 3.2f;
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  batch.Begin(glm::ortho(0.0f, screen.x, 0.0f, screen.y), atlas.texture());
  batch.Rect({0, screen.y - height}, {width, screen.y}, atlas.solid(), {0, 0, 0, 0.65f});
  // A bar per recent frame, 33 ms tall at most, with a tick at 16.7 ms.
  const float graphTop = screen.y - textHeight, barWidth = width / static_cast<float>(kHistory);
  for (std::size_t i = 0; i < count_; ++i) {
    // Oldest first: with a full ring and next_ = 5, i = 0 reads slot 5 and i = 119 reads slot 4.
    // Adding kHistory first keeps the unsigned index from dropping below zero.
    const Sample& s = samples_[(next_ + kHistory - count_ + i) % kHistory];
    const float h = std::min(s.frame / 0.0333f, 1.0f) * px * 3;
    const float x = barWidth * static_cast<float>(i);
    // The limit of 17.5 ms leaves a little slack over 16.7 ms before a bar turns red.
    const Color c = s.frame > 0.0175f ? Color{1, 0.35f, 0.3f, 0.9f} : Color{0.4f, 1, 0.5f, 0.9f};
    batch.Rect({x, graphTop - h}, {x + barWidth, graphTop}, atlas.solid(), c);
  }
  batch.Rect({0, graphTop - px * 1.5f}, {width, graphTop - px * 1.5f + 1}, atlas.solid(), {1, 1, 1, 0.6f});
  for (int i = 0; i < 3; ++i)
    atlas.font().DrawLine(batch, lines[i], {px * 0.5f, screen.y - px * 1.3f * static_cast<float>(i + 1)}, px,
                          {1, 1, 1, 1});
  batch.Flush();
}

}  // namespace gl
