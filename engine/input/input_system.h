#pragma once
// The pointer input phase of a frame. Pointer events (from the viewer, a bot or a test)
// wait in a queue and are delivered at the start of the next frame: a press finds its
// target (the topmost UI button under the pointer, else the first collider along the main
// camera's ray), drags and the release follow the pressed object while the pointer is held.
// A collider that switches itself off on the press passes the press on to what lies behind.
#include <array>
#include <vector>

#include "engine/core/world_system.h"
#include "platform/component.h"
#include "platform/input.h"
#include "platform/math.h"
#include "platform/object.h"

namespace gl {

class Button;
class GameObject;
class World;

class InputSystem final : public WorldSystem {
 public:
  enum class EventKind { Press, Move, Release };
  struct QueuedEvent {
    EventKind kind = EventKind::Move;
    int pointerId = 0;
    Vec2 position{0, 0};
  };
  static constexpr std::size_t kQueueCapacity = 256;
  // How many surfaces one press may pass through when each switches itself off on it.
  static constexpr int kMaxHandOns = 4;

  InputSystem();
  std::string_view name() const override { return "input"; }
  void Input() override;

  void Enqueue(EventKind kind, int pointerId, Vec2 position);
  Vec2 position(int pointerId) const;
  bool held(int pointerId) const;
  int heldCount() const;

 private:
  struct Pointer {
    bool held = false;
    Vec2 position{0, 0};     // where the pointer is now
    Vec2 lastSent{0, 0};     // where it was at the last event delivered
    Ref<GameObject> pressed;  // the object that took the press
    Ref<Button> button;       // or the button that did
  };

  void Handle(const QueuedEvent& e);
  void PressAt(int id, Pointer& p);
  void ReleaseNow(int id, Pointer& p);
  void FlushDrag(int id, Pointer& p);
  PointerEvent MakeEvent(int id, const Pointer& p) const;

  std::array<Pointer, gl::Input::kMaxPointers> pointers_{};
  std::vector<QueuedEvent> queue_;
  std::vector<QueuedEvent> delivering_;
};

// Installs the input phase on a world (CreateWorld does it for the full engine).
InputSystem& InstallInput(World& world);

}  // namespace gl
