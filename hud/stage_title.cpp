#include "hud/stage_title.h"

#include "director/main_system.h"
#include "platform/store.h"

namespace gl {

int StageTitle::Number(int stored, int sceneStage) { return stored > 0 ? stored : sceneStage; }

void StageTitle::OnEnable() {
  Text* t = text ? text.get() : gameObject().GetComponent<Text>();
  if (!t) return;
  // Read as the title goes up: the result screen's comes before the clear counts the stage.
  const int scene = MainSystem::inst ? MainSystem::inst->stageLevel : 0;
  t->text = prefix + std::to_string(Number(Store::GetInt("Stage"), scene)) + suffix;
}

void StageTitle::Start() { OnEnable(); }

void StageTitle::Fields(FieldVisitor& v) {
  Field(v, "text", text);
  Field(v, "prefix", prefix);
  Field(v, "suffix", suffix);
}

}  // namespace gl
