/*
 * Forwards the static pointer calls to the current world's input system, looked up anew on each
 * call. Reads answer from the state that system last processed, while driver calls only queue
 * events, so a Press shows in pointerHeld after the system's next Input phase. With no system,
 * reads give zero or false.
 */
#include "platform/input.h"

#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "platform/log.h"

namespace gl {

namespace {
InputSystem* System() {
  World* world = World::CurrentOrNull();
  return world ? world->System<InputSystem>() : nullptr;
}

void Enqueue(InputSystem::EventKind kind, int pointerId, Vec2 position) {
  InputSystem* input = System();
  if (!input) {
    Log::Warning("pointer event dropped: no input system is installed");
    return;
  }
  input->Enqueue(kind, pointerId, position);
}
}  // namespace

Vec2 Input::pointerPosition() { return pointerPosition(0); }

Vec2 Input::pointerPosition(int pointerId) {
  const InputSystem* input = System();
  return input ? input->position(pointerId) : Vec2{0, 0};
}

bool Input::pointerHeld(int pointerId) {
  const InputSystem* input = System();
  return input && input->held(pointerId);
}

int Input::pointerCount() {
  const InputSystem* input = System();
  return input ? input->heldCount() : 0;
}

void PointerDriver::Press(Vec2 screenPoint, int pointerId) {
  Enqueue(InputSystem::EventKind::Press, pointerId, screenPoint);
}

void PointerDriver::MoveTo(Vec2 screenPoint, int pointerId) {
  Enqueue(InputSystem::EventKind::Move, pointerId, screenPoint);
}

// The point is a filler: the system ignores it on a release and uses the pointer's last position.
void PointerDriver::Release(int pointerId) { Enqueue(InputSystem::EventKind::Release, pointerId, {0, 0}); }

}  // namespace gl
