#pragma once
// A runner enemy, decided by a single contact: an armed hero knocks it away as a ragdoll for
// a point and a power, an unarmed one loses the run and is thrown back. Pooled enemies go
// back to their pool when they leave the track; enemies of the fever crowd are only hidden.
// The same component serves standing props, which react to explosions alone.
#include <cstdint>
#include <vector>

#include "platform/box_collider.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/mesh_renderer.h"
#include "platform/rigidbody.h"
#include "platform/text_mesh.h"
#include "stage/run_hazard.h"

namespace gl {

class GateController;

class EnemyController final : public RunHazard {
 public:
  bool building = false;                   // a standing prop: only explosions move it
  bool feverCheck = false;                 // one of the fever crowd: hidden, never pooled
  Ref<TextMesh> powerText;                 // the label over the enemy
  Ref<GateController> gate;                // its thunder is put out by EndTime
  std::vector<Ref<Rigidbody>> regdollRig;  // the ragdoll bones, in the director's rest-pose order
  Ref<SkinnedMeshRenderer> render;         // switched on by RenderUse
  int32_t power = 0;
  Ref<Rigidbody> regRig;                   // the one body a push-only defeat moves
  float force = 0;                         // every push this enemy gives or takes
  float radius = 0;
  float upward = 0;

  void Awake() override;
  void Start() override;
  void OnTriggerEnter(Collider& other) override;

  // The defeat by the hero: hit effect, knock-back, one power.
  void UndoEnemy();
  // The full ragdoll knock-back.
  void Explosion();
  // The push of the single body.
  void SlamEx();
  // Back to standing, for a copy the director has placed again.
  void ResetEnemy();

  // --- delayed calls ---
  void SlashFin();
  void DeAnim();
  void DePlayer();
  void DeReset();
  // --- animation events ---
  void Del();
  void AnimDeley();
  void EndTime();
  void RenderUse();

  Kind hazardKind() const override { return Kind::RunnerEnemy; }
  bool latched() const override { return rigSwitch; }
  bool exploded() const { return ex; }

  void Fields(FieldVisitor& v) override;
  void Operations(OperationVisitor& v) override;

 private:
  Rigidbody* Root();
  void Leave();

  Ref<Rigidbody> myRig;    // the enemy's own root body
  bool rigSwitch = false;  // a hero or weapon contact has decided this enemy
  bool ex = false;         // an explosion has touched it: defeats only push regRig
};

}  // namespace gl
