/*
 * Turns a source's settings into sounds on the current world's mixer, and keeps the one listener
 * that spatial sounds are heard from. Play and PlayOneShot both lead to Start, which finds the
 * clip and hands over a filled Sound. The mixer knows a source's voices by their owner, so Stop
 * and isPlaying ask there.
 */
#include "platform/audio_source.h"

#include "engine/audio/audio_mixer.h"
#include "engine/core/world.h"
#include "platform/game_object.h"
#include "platform/transform.h"

namespace gl {

namespace {

AudioMixer* CurrentMixer() {
  World* world = World::CurrentOrNull();
  return world ? world->System<AudioMixer>() : nullptr;
}

Ref<AudioListener>& Listener() {
  static Ref<AudioListener> listener;
  return listener;
}

}  // namespace

void AudioSource::Play() { Start(oneShot); }

void AudioSource::PlayOneShot() { Start(true); }

// Reaches the voices this source owns; detached ones have no owner and play on.
void AudioSource::Stop() {
  if (AudioMixer* mixer = CurrentMixer()) mixer->StopOwner(this);
}

bool AudioSource::isPlaying() const {
  const AudioMixer* mixer = CurrentMixer();
  return mixer && mixer->Playing(this);
}

void AudioSource::Start(bool detached) {
  AudioMixer* mixer = CurrentMixer();
  if (!mixer) return;
  // The found clip is kept for the next time, as long as the name stays the same.
  if (clipIndex_ < 0 || mixer->clip(clipIndex_).name != clip) clipIndex_ = mixer->FindClip(clip);
  // An unknown name stays at -1, so the next start searches again.
  if (clipIndex_ < 0) return;
  // Playing again starts the source's own voice from the beginning.
  if (!detached) mixer->StopOwner(this);
  AudioMixer::Sound s;
  s.clip = clipIndex_;
  s.volume = volume;
  s.pitch = pitch;
  // A detached voice never loops, since Stop could not find it to end it.
  s.loop = loop && !detached;
  s.music = music;
  s.ui = ui;
  s.duck = duck;
  s.spatial = spatial;
  s.followTimeScale = followTimeScale;
  s.priority = priority;
  s.delay = delay;
  s.climb = climb;
  s.climbSteps = climbSteps;
  s.climbWindow = climbWindow;
  s.minDistance = minDistance;
  s.maxDistance = maxDistance;
  s.position = transform().position();
  if (!detached) s.owner = this;
  // The result is not used: a sound dropped for want of a voice just leaves the source silent.
  mixer->Play(s);
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

void AudioSource::Fields(FieldVisitor& v) {
  Field(v, "clip", clip);
  Field(v, "volume", volume);
  Field(v, "pitch", pitch);
  Field(v, "loop", loop);
  Field(v, "playOnAwake", playOnAwake);
  Field(v, "oneShot", oneShot);
  Field(v, "music", music);
  Field(v, "ui", ui);
  Field(v, "duck", duck);
  Field(v, "spatial", spatial);
  Field(v, "followTimeScale", followTimeScale);
  Field(v, "priority", priority);
  Field(v, "delay", delay);
  Field(v, "climb", climb);
  Field(v, "climbSteps", climbSteps);
  Field(v, "climbWindow", climbWindow);
  Field(v, "minDistance", minDistance);
  Field(v, "maxDistance", maxDistance);
}

void AudioSource::Operations(OperationVisitor& v) {
  v.Operation("Play", [this] { Play(); });
  v.Operation("PlayOneShot", [this] { PlayOneShot(); });
  v.Operation("Stop", [this] { Stop(); });
}

AudioListener* AudioListener::current() { return Listener().get(); }

void AudioListener::SetMasterVolume(float volume) {
  if (AudioMixer* mixer = CurrentMixer()) mixer->SetMasterVolume(volume);
}

float AudioListener::masterVolume() {
  const AudioMixer* mixer = CurrentMixer();
  return mixer ? mixer->masterVolume() : 1.0f;
}

// The listener enabled last takes over from the one before.
void AudioListener::OnEnable() { Listener() = this; }

// If A and then B were enabled, disabling A must leave B in place. Disabling B leaves no listener,
// even with A still enabled.
void AudioListener::OnDisable() {
  if (Listener().get() == this) Listener().reset();
}

}  // namespace gl
