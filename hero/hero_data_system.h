#pragma once
// The hero roster of a stage: the weapons offered at the gates and one record per hero type.
#include <vector>

#include "hero/heros.h"
#include "hero/weapon.h"
#include "platform/component.h"

namespace gl {

class HeroDataSystem final : public Component {
 public:
  // The first live roster wins.
  static HeroDataSystem* inst;

  std::vector<Weapon> weapons;  // at least three
  std::vector<Heros> heros;     // one per hero type, in type order

  void Awake() override;
  void OnDestroy() override;

  // The record of a hero type, or null when the roster has none for it.
  const Heros* Record(int type) const;

  void Fields(FieldVisitor& v) override;
};

}  // namespace gl
