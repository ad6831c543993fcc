#include "engine/engine_components.h"

#include "platform/camera.h"
#include "platform/component_type.h"
#include "platform/light.h"
#include "platform/ui.h"

namespace gl {

void RegisterEngineComponents() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  // The transform is part of every object and is not listed here.
  RegisterComponent<Light>("Light");
  RegisterComponent<Canvas>("Canvas");
  RegisterComponent<CanvasGroup>("CanvasGroup");
  RegisterComponent<Image>("Image");
  RegisterComponent<Text>("Text");
  RegisterComponent<Button>("Button");
}

}  // namespace gl
