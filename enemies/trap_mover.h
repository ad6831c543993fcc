#pragma once
// A trap that slides back and forth across the track, pausing after each move.
#include "platform/component.h"

namespace gl {

class TrapMover final : public Component {
 public:
  bool side = false;        // true: the first move goes toward +x
  float moveIns = 0;        // distance of a move on x
  float moveDuration = 1;   // seconds per move
  float moveTurm = 0;       // pause after each move

  void Start() override;
  void Fields(FieldVisitor& v) override;
  void Operations(OperationVisitor& v) override;

 private:
  // Each target is taken from where the trap stands when the move begins.
  Routine Mover();
};

}  // namespace gl
