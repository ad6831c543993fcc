#pragma once
// The label over a runner enemy, saying what decides a contact with it: a weapon mark while
// the hero has none (touching it ends the run), a tick once the hero holds one (touching it
// knocks it away). The two differ in shape as well as colour, so they read without colour
// too. When the hero beats it, the label turns into the "+1" it gave and rises away.
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/text_mesh.h"
#include "stage/run_hazard.h"

namespace gl {

class BoxCollider;

class ContactMark final : public Component {
 public:
  static constexpr const char* kNeedsWeapon = "\xE2\x9A\x94";  // crossed swords
  static constexpr const char* kBeatable = "\xE2\x9C\x94";     // heavy tick
  static constexpr const char* kBeaten = "+1";

  Ref<TextMesh> label;            // this object's label
  Ref<RunHazard> enemy;           // the runner enemy it floats over
  float rise = 1.2f;              // how far the "+1" climbs
  float popSeconds = 0.7f;

  void Awake() override;
  // Also when the enemy is placed: a pooled copy switched on after this frame's updates
  // must not show last time's mark.
  void OnEnable() override { Update(); }
  void Update() override;

  void Fields(FieldVisitor& v) override;

 private:
  Vec3 rest_{0, 0, 0};
  float age_ = -1;  // seconds since the hero beat it; negative: not beaten
  Ref<BoxCollider> box_;
};

}  // namespace gl
