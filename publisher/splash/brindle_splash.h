#pragma once
// The publisher's splash: fades the splash image in and out while the stage loads, then lets
// the stage in and fades the whole splash canvas away over it. The canvas survives the scene
// change for that fade and is destroyed at its end.
#include "platform/component.h"
#include "platform/ui.h"
#include "publisher/splash/async_scene_transfer.h"

namespace gl {

class BrindleSplash final : public Component {
 public:
  Ref<CanvasGroup> canvasGroup;
  Ref<Image> image;
  Ref<AsyncSceneTransfer> sceneTransfer;

  void Awake() override;
  void Start() override;
  void Fields(FieldVisitor& v) override;
  void Operations(OperationVisitor& v) override;

  void OnFadeComplete();
  void DestroyCanvas();
};

}  // namespace gl
