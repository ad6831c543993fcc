#include "platform/particle_effect.h"

#include "platform/game_object.h"
#include "platform/time.h"

namespace gl {

namespace {
// Effect times are sums of frame steps; this absorbs their rounding.
constexpr double kTimeSlack = 1e-7;
}  // namespace

void ParticleEffect::Play() {
  playing_ = true;
  startedAt_ = Time::timeAsDouble();
}

void ParticleEffect::Stop() {
  if (playing_) Finish();
}

void ParticleEffect::Clear() { playing_ = false; }

float ParticleEffect::time() const { return playing_ ? static_cast<float>(Time::timeAsDouble() - startedAt_) : 0.0f; }

void ParticleEffect::OnEnable() {
  if (playOnAwake) Play();
}

void ParticleEffect::OnDisable() { playing_ = false; }

void ParticleEffect::Update() {
  if (!playing_) return;
  if (Time::timeAsDouble() - startedAt_ + kTimeSlack < duration) return;
  if (loop) {
    // A looping effect starts its next cycle where the last one ended.
    if (duration <= 0) startedAt_ = Time::timeAsDouble();
    while (duration > 0 && Time::timeAsDouble() - startedAt_ + kTimeSlack >= duration) startedAt_ += duration;
    return;
  }
  Finish();
}

void ParticleEffect::Finish() {
  playing_ = false;
  // A listener may deactivate or return the object; walk by index and re-read the list.
  GameObject& owner = gameObject();
  for (std::size_t i = 0; i < owner.components().size(); ++i) {
    Component* c = owner.components()[i].get();
    if (!c->destroyRequested()) c->OnParticleSystemStopped();
  }
}

void ParticleEffect::Fields(FieldVisitor& v) {
  Field(v, "duration", duration);
  Field(v, "loop", loop);
  Field(v, "playOnAwake", playOnAwake);
  Field(v, "color", color);
}

}  // namespace gl
