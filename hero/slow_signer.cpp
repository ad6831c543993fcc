/*
 * Saves the physics step in the director's baseTime at start, then on the hero's entry slows time
 * to a tenth and doubles the steering, once more for each further entry.
 */
#include "hero/slow_signer.h"

#include "director/main_system.h"
#include "director/slider_system.h"
#include "platform/collider.h"
#include "platform/time.h"

namespace gl {

void SlowSigner::Start() {
  if (MainSystem* director = MainSystem::inst) director->baseTime = Time::fixedDeltaTime();
}

void SlowSigner::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Player")) return;
  Time::SetTimeScale(0.1f);
  Time::SetFixedDeltaTime(0.001f);
  if (SliderSystem* steering = SliderSystem::inst) steering->swaipeDic *= 2;
}

}  // namespace gl
