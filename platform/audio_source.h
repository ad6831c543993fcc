#pragma once
// A sound on a scene object. It plays its clip when switched on (`playOnAwake`), or when
// told to (Play, from a button or an authored event). A source's own voice ends when the
// source is switched off; a `oneShot` source's sound outlives it, as a pooled effect's bang
// must outlive the effect. Sound runs in real time, so slow motion does not drag it, unless
// `followTimeScale` asks it to (it then plays slower and lower with the game). A paused
// game (time scale 0) holds every sound.
#include <string>

#include "platform/component.h"

namespace gl {

class AudioSource final : public Component {
 public:
  std::string clip;  // the clip's name: assets/audio/<clip>.wav
  float volume = 1.0f;
  float pitch = 1.0f;  // playback rate: 2 is an octave up
  bool loop = false;
  bool playOnAwake = true;
  bool oneShot = false;
  // A music source: only the latest music plays, the one before fades out under it and
  // back in when the latest ends.
  bool music = false;
  // On the bus of the screens' sounds (buttons, the result's tally), over the effects.
  bool ui = false;
  // How far the music comes down while this plays (0 to 1): the big moments stand out.
  float duck = 0;
  // Panned by where the object is on screen and quieter with distance from the listener.
  bool spatial = true;
  bool followTimeScale = false;
  int priority = 128;  // when the voices run out, the lowest priority is dropped first
  float delay = 0;     // seconds between the start and the first sample
  // Repeats of this clip less than `climbWindow` seconds apart climb by `climb` semitones
  // each, up to `climbSteps` steps (a run of pick-ups).
  float climb = 0;
  int climbSteps = 0;
  float climbWindow = 0.5f;
  float minDistance = 15;
  float maxDistance = 90;

  void Play();
  // A sound of the clip that outlives the source.
  void PlayOneShot();
  void Stop();
  bool isPlaying() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Fields(FieldVisitor& v) override;
  void Operations(OperationVisitor& v) override;

 private:
  void Start(bool detached);
  int clipIndex_ = -1;  // the mixer's clip last found by `clip`
};

// The ears of the scene, on the main camera: sources pan by their screen x through the
// camera on the listener's object and fall off with distance from it.
class AudioListener final : public Component {
 public:
  static AudioListener* current();
  // The sound switch: 0 is silent, 1 full volume; kept by the world across scene loads.
  static void SetMasterVolume(float volume);
  static float masterVolume();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace gl
