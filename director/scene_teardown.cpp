#include "director/scene_teardown.h"

#include <vector>

#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/transform.h"

namespace gl {

void SceneTeardown::OnDestroy() {
  Scene* mine = gameObject().scene();
  if (!mine) return;
  // Every component has stopped hearing hooks by now; switching the objects off only keeps
  // the detaching from waking them again. The scene is no longer among the loaded ones, so
  // its own roots are walked.
  std::vector<Transform*> open;
  for (GameObject* root : mine->roots()) open.push_back(&root->transform());
  while (!open.empty()) {
    Transform* t = open.back();
    open.pop_back();
    for (Transform* child : t->children()) open.push_back(child);
    t->gameObject().SetActive(false);
  }
}

}  // namespace gl
