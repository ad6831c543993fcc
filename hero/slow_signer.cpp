/*
 * Slows the game clock and doubles the steering factor when a collider tagged Player enters.
 */
#include "hero/slow_signer.h"

#include "hero/steering_surface.h"
#include "platform/collider.h"
#include "platform/time.h"
#include "stage/stage.h"
#include "stage/stage_context.h"

namespace gl {

void SlowSigner::Start() {
  // Saved before contact, because the trigger below overwrites the physics step with 0.001.
  if (const StageLink director = Stage::Link()) director.context()->baseTime = Time::fixedDeltaTime();
}

void SlowSigner::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Player")) return;
  Time::SetTimeScale(0.1f);
  Time::SetFixedDeltaTime(0.001f);
  if (SteeringRecord* steering = SteeringSurface::Current()) steering->swaipeDic *= 2;
}

}  // namespace gl
