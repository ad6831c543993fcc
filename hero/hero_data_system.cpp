#include "hero/hero_data_system.h"

namespace gl {

HeroDataSystem* HeroDataSystem::inst = nullptr;

void HeroDataSystem::Awake() {
  if (!inst) inst = this;
}

void HeroDataSystem::OnDestroy() {
  if (inst == this) inst = nullptr;
}

const Heros* HeroDataSystem::Record(int type) const {
  if (type < 0 || type >= static_cast<int>(heros.size())) return nullptr;
  return &heros[static_cast<std::size_t>(type)];
}

void HeroDataSystem::Fields(FieldVisitor& v) {
  Field(v, "weapons", weapons);
  Field(v, "heros", heros);
}

}  // namespace gl
