#include "director/stage_mover.h"

#include <string>

#include "director/main_system.h"
#include "platform/scene.h"

namespace gl {

void StageMover::Start() {
  if (stage && MainSystem::inst) stage->text = std::to_string(MainSystem::inst->stageLevel);
}

void StageMover::MoveStage() {
  // An unknown stage name is refused by the scene manager, which keeps the current scene.
  if (text) SceneManager::LoadScene("Stage_" + text->text);
}

void StageMover::Fields(FieldVisitor& v) {
  Field(v, "text", text);
  Field(v, "stage", stage);
}

void StageMover::Operations(OperationVisitor& v) { v.Operation("MoveStage", [this] { MoveStage(); }); }

}  // namespace gl
