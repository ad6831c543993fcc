#pragma once
// Plays a video clip by name. No frames are decoded headless: the clip "plays" for
// `clipLength` seconds of game time (0: until stopped), looping or stopping at its end.
#include <string>
#include <string_view>

#include "platform/component.h"

namespace gl {

class VideoPlayer final : public Component {
 public:
  std::string clip;
  bool loop = true;
  bool playOnAwake = true;
  float clipLength = 0;  // seconds; 0 when unknown

  void SetClip(std::string_view name) { clip = std::string(name); }
  // Plays the clip from its start (nothing without a clip).
  void Play();
  void Stop();
  bool isPlaying() const { return playing_; }
  // Seconds into the clip.
  float time() const;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void Fields(FieldVisitor& v) override;

 private:
  bool playing_ = false;
  double startedAt_ = 0;
};

}  // namespace gl
