#include "hero/slash_test.h"

#include "director/main_system.h"
#include "platform/animator.h"

namespace gl {

MainSystem* SlashTest::mainSystem = nullptr;

namespace {

void SetSlash(float value) {
  // The live director: the one taken at start may have gone with its scene.
  SlashTest::mainSystem = MainSystem::inst;
  MainSystem* director = SlashTest::mainSystem;
  if (Animator* anim = director ? director->playerAnim.get() : nullptr) anim->SetFloat("Slash", value);
}

}  // namespace

void SlashTest::Start() { mainSystem = MainSystem::inst; }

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
