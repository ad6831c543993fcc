#pragma once
// Hands the viewer's pointer actions to the input queue, the same one a scripted driver
// feeds; they reach the game in the next frame's input phase. The program that wires the
// viewer to the engine passes this as ViewerOptions::onPointer. It is inline so that it
// compiles into that program, next to the engine that implements the queue.
#include "platform/input.h"
#include "viewer/pointer_action.h"

namespace gl {

inline void DeliverToInputQueue(const PointerAction& a) {
  switch (a.kind) {
    case PointerAction::Kind::Press: PointerDriver::Press(a.position, a.pointerId); break;
    case PointerAction::Kind::Move: PointerDriver::MoveTo(a.position, a.pointerId); break;
    case PointerAction::Kind::Release:
      // The release lands where the pointer was last seen.
      PointerDriver::MoveTo(a.position, a.pointerId);
      PointerDriver::Release(a.pointerId);
      break;
  }
}

}  // namespace gl
