#include "director/enemy_setup.h"

#include "director/main_system.h"

namespace gl {

// Registered as soon as a director exists, and again at scene start for one made later.
void EnemySetup::Awake() { Register(); }

void EnemySetup::Start() { Register(); }

void EnemySetup::Register() {
  if (MainSystem* director = MainSystem::inst) director->enemys = &gameObject();
}

}  // namespace gl
