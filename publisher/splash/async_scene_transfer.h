#pragma once
// Picks the stage scene the app opens on (recording the install on the first launch), loads
// it in the background and holds it until the splash lets it in.
#include <memory>
#include <string>

#include "platform/component.h"
#include "platform/scene.h"

namespace gl {

class AsyncSceneTransfer final : public Component {
 public:
  std::string sceneName;  // the scene of the first launch
  std::shared_ptr<SceneLoad> asyncOp;

  void Start() override;
  void Fields(FieldVisitor& v) override;
  void Operations(OperationVisitor& v) override;

  // The stage to open on, as text: the stored "Stage", or a random stage from 11 to 55 for a
  // player past the last one. A stored value that is no stage number is stage 1, with a
  // warning.
  std::string StageReturner() const;
  void loadSceneAsync();
  // Lets the held scene in; it replaces this one as soon as it has loaded.
  void Transfer();
};

}  // namespace gl
