/*
 * Runs the power burst as one routine. Start takes the hero, sets its itemChecker, which
 * PlayerStatus reads, notes the camera position and starts Burst. Burst repeats the spawn,
 * slowdown, power loss and shake, then restores the camera and switches its own object off.
 */
#include "hero/effect_controller.h"

#include "hero/player_controller.h"
#include "platform/camera.h"
#include "platform/random.h"
#include "platform/time.h"
#include "platform/tween.h"

namespace gl {

PlayerController* EffectController::player = nullptr;

namespace {
constexpr int kBlasts = 60;
// Sixty steps of 0.015 take 0.9 off the time scale, so a start at 1 ends near 0.1. Raising either
// constant far enough would bring it to zero or below.
constexpr float kSlowdownPerBlast = 0.015f;
}  // namespace

void EffectController::Start() {
  player = PlayerController::inst;
  if (player) player->itemChecker = true;
  if (Camera* camera = Camera::main()) cameraPos = camera->transform().position();
  StartRoutine("Burst");
}

void EffectController::ShakeCamera() {
  if (Camera* camera = Camera::main()) Tweens::ShakePosition(camera->transform(), 0.05f, 0.01f, 10, 90, true);
}

Routine EffectController::Burst() {
  for (int i = 0; i < kBlasts; ++i) {
    if (const GameObject* blast = effect.get()) {
      const float x = Random::Range(-1.5f, 1.5f);
      const float z = Random::Range(0.2f, -3.0f);
      GameObject& copy = GameObject::Instantiate(*blast, Vec3{x, 0, z}, blast->transform().rotation());
      copy.transform().SetParent(&transform(), true);
      // The template is kept inactive; the copy is the live spark.
      copy.SetActive(true);
    }
    Time::SetTimeScale(Time::timeScale() - kSlowdownPerBlast);
    // The live hero: the one taken at start may have gone with its scene.
    player = PlayerController::inst;
    if (player) player->power -= 1;
    ShakeCamera();
    co_await Wait(0.02);
  }
  // Back to the position noted in Start, so that no shake offset stays in the view.
  if (Camera* camera = Camera::main()) camera->transform().SetPosition(cameraPos);
  co_await Wait(0.2);
  gameObject().SetActive(false);
}

void EffectController::Fields(FieldVisitor& v) { Field(v, "effect", effect); }

void EffectController::Operations(OperationVisitor& v) {
  v.Operation("ShakeCamera", [this] { ShakeCamera(); });
  v.RoutineOp("Burst", [this] { return Burst(); });
}

}  // namespace gl
