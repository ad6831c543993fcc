#pragma once
// A middle boss: a power check in front of a block of pooled minions. A hero of power 10 or
// more stops, slams, and the minions are blown away one after another for a point each; a
// weaker hero loses the run on the spot. An encounter is fought once.
#include <vector>

#include "platform/component.h"
#include "platform/game_object.h"
#include "stage/run_hazard.h"
#include "stage/stage.h"

namespace gl {

class MiddleMinions;
class PlayerController;

class MiddleBossStage final : public RunHazard {
 public:
  Kind hazardKind() const override { return Kind::MiddleBoss; }

  // Taken at scene start.
  static StageLink mainSystem;  // the director's stage parts
  static PlayerController* player;

  Ref<Transform> minionBlock;              // its children from index 1 on are the minions
  std::vector<Ref<MiddleMinions>> minions; // gathered when the encounter is won
  Ref<Transform> effectPoint;              // centre of the knock-back; also the director's aim point

  void Start() override;
  void OnTriggerEnter(Collider& other) override;

  // Hands this encounter's minion anchor to the layout capture.
  void MidderScan();
  void MinionsSet();
  void PlayerOver();
  void OffSkills();
  void ShakeCamera();

  bool fought() const { return fought_; }

  void Fields(FieldVisitor& v) override;
  void Operations(OperationVisitor& v) override;

 private:
  Routine OnSkills();
  static void Refresh();
  // The object under which the director places this encounter's minions.
  GameObject* Anchor() const;

  // The first "Body" contact decides the encounter; a second sweep would blow minions that
  // are already back in their pool.
  bool fought_ = false;
};

}  // namespace gl
