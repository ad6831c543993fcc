#pragma once
// A particle effect: plays when its object becomes active (play on awake) for `duration`
// seconds of game time. A non-looping effect that finishes, or any effect stopped while it
// plays, tells the components of its object (Component::OnParticleSystemStopped), which is
// how pooled effects hand themselves back. Deactivating the object ends it silently.
#include "platform/component.h"
#include "platform/math.h"

namespace gl {

class ParticleEffect final : public Component {
 public:
  float duration = 1.0f;  // seconds of game time
  bool loop = false;
  bool playOnAwake = true;
  Color color{1, 1, 1, 1};  // the viewer's tint for the stand-in burst

  // Starts again from the beginning.
  void Play();
  // Ends a playing effect now and reports its end.
  void Stop();
  // Removes what has been emitted: the effect ends now without reporting.
  void Clear();
  bool isPlaying() const { return playing_; }
  // Game seconds since the effect last started playing.
  float time() const;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void Fields(FieldVisitor& v) override;

 private:
  void Finish();

  bool playing_ = false;
  double startedAt_ = 0;
};

}  // namespace gl
