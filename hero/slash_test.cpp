#include "hero/slash_test.h"

#include "platform/animator.h"
#include "stage/stage.h"
#include "stage/stage_context.h"

namespace gl {

StageLink SlashTest::mainSystem;

namespace {

void SetSlash(float value) {
  // The live director: the one taken at start may have gone with its scene.
  SlashTest::mainSystem = Stage::Link();
  const StageLink director = SlashTest::mainSystem;
  if (Animator* anim = director ? director.context()->playerAnim.get() : nullptr) anim->SetFloat("Slash", value);
}

}  // namespace

void SlashTest::Start() { mainSystem = Stage::Link(); }

void SlashTest::Slash() {
  SetSlash(1);
  Invoke("fin", 2);
}

void SlashTest::fin() { SetSlash(0); }

void SlashTest::Operations(OperationVisitor& v) {
  v.Operation("Slash", [this] { Slash(); });
  v.Operation("fin", [this] { fin(); });
}

}  // namespace gl
