#include "hud/stage_title.h"

#include "stage/progress_keys.h"
#include "stage/stage.h"
#include "stage/stage_context.h"

namespace gl {

int StageTitle::Number(int stored, int sceneStage) { return stored > 0 ? stored : sceneStage; }

void StageTitle::OnEnable() {
  Text* t = text ? text.get() : gameObject().GetComponent<Text>();
  if (!t) return;
  // Read as the title goes up: the result screen's comes before the clear counts the stage.
  const int scene = Stage::context() ? Stage::context()->stageLevel : 0;
  t->text = prefix + std::to_string(Number(ProgressKeys::kStage.Get(), scene)) + suffix;
}

void StageTitle::Start() { OnEnable(); }

void StageTitle::Fields(FieldVisitor& v) {
  Field(v, "text", text);
  Field(v, "prefix", prefix);
  Field(v, "suffix", suffix);
}

}  // namespace gl
