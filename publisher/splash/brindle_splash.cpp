/*
 * Runs the splash as a chain of tweens. Awake finds the objects, Start plays the image sequence,
 * its completion releases the held scene and fades the canvas, and that fade's completion destroys
 * the canvas.
 */
#include "publisher/splash/brindle_splash.h"

#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/tween.h"

namespace gl {

namespace {
constexpr float kLeadIn = 0.25f;
constexpr float kFade = 0.66f;
constexpr float kHold = 1.0f;
}  // namespace

void BrindleSplash::Fields(FieldVisitor& v) {
  Field(v, "canvasGroup", canvasGroup);
  Field(v, "image", image);
  Field(v, "sceneTransfer", sceneTransfer);
}

void BrindleSplash::Operations(OperationVisitor& v) {
  v.Operation("OnFadeComplete", [this] { OnFadeComplete(); });
  v.Operation("DestroyCanvas", [this] { DestroyCanvas(); });
}

void BrindleSplash::Awake() {
  canvasGroup = gameObject().GetComponentInParent<CanvasGroup>();
  // The canvas stays over the incoming stage while it fades out.
  if (canvasGroup) GameObject::DontDestroyOnLoad(canvasGroup->gameObject());
  image = gameObject().GetComponent<Image>();
  sceneTransfer = FindObjectOfType<AsyncSceneTransfer>();
}

void BrindleSplash::Start() {
  if (!image) return;
  image->color = Color{1, 1, 1, 0};
  // The steps add up to 0.25 + 0.66 + 1 + 0.66 = 2.57 before the stage is let in.
  Tweens::Sequence()
      .AppendInterval(kLeadIn)
      .Append(Tweens::Fade(*image, 1, kFade))
      .AppendInterval(kHold)
      .Append(Tweens::Fade(*image, 0, kFade))
      .OnComplete([this] { OnFadeComplete(); })
      .SetLink(*this);
}

void BrindleSplash::OnFadeComplete() {
  // Comes before the canvas check, so the stage is released even when there is no canvas to fade.
  if (sceneTransfer) sceneTransfer->Transfer();
  if (!canvasGroup) return;
  // This component sits on or below the canvas object, so it outlives the scene change along with
  // it and can finish the fade.
  Tweens::Fade(*canvasGroup, 0, kFade).OnComplete([this] { DestroyCanvas(); }).SetLink(*this);
}

void BrindleSplash::DestroyCanvas() {
  if (canvasGroup) GameObject::Destroy(&canvasGroup->gameObject());
  SceneManager::UnloadUnusedAssets();
}

}  // namespace gl
