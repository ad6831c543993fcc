#include "engine/input/input_system.h"

#include <climits>
#include <memory>
#include <utility>

#include "engine/core/world.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/ui.h"

namespace gl {

namespace {

using PointerHook = void (Component::*)(const PointerEvent&);

// Every component of the object hears the event, enabled or not, as long as the object
// stays active; a listener may switch it off part way.
void Deliver(GameObject& object, PointerHook hook, const PointerEvent& event) {
  for (std::size_t i = 0; i < object.components().size(); ++i) {
    if (!object.activeInHierarchy() || object.destroyRequested()) return;
    Component* c = object.components()[i].get();
    if (!c->destroyRequested()) (c->*hook)(event);
  }
}

// The sort order of the button's canvas, or false when no enabled canvas shows it.
bool ShownOnCanvas(const GameObject& object, int& sortOrder) {
  bool found = false;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    const Canvas* canvas = t->gameObject().GetComponent<Canvas>();
    if (!canvas) continue;
    if (!canvas->enabled()) return false;
    if (!found) sortOrder = canvas->sortOrder;
    found = true;
  }
  return found;
}

bool GroupsInteractable(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (const CanvasGroup* g = t->gameObject().GetComponent<CanvasGroup>(); g && g->enabled() && !g->interactable)
      return false;
  return true;
}

// The topmost button whose image covers the screen point: the highest canvas sort order,
// then the one made last (drawn over the earlier ones).
Button* TopButtonAt(Vec2 screenPoint) {
  const Vec2 canvasPoint = Canvas::ScreenToCanvasPoint(screenPoint);
  Button* best = nullptr;
  int bestOrder = INT_MIN;
  ForEachLoadedObject([&](GameObject& o) {
    if (!o.activeInHierarchy()) return false;
    Button* button = o.GetComponent<Button>();
    if (!button || !button->enabled()) return false;
    const Image* image = o.GetComponent<Image>();
    int order = 0;
    if (!image || !image->enabled() || !ShownOnCanvas(o, order)) return false;
    if (!image->Contains(canvasPoint - Vec2(0, Canvas::EdgeShift(o.transform())))) return false;
    if (order >= bestOrder) {
      best = button;
      bestOrder = order;
    }
    return false;
  });
  return best;
}

// The object whose collider the main camera's ray through the screen point meets first
// (triggers included: the steering surface is one). A collider that is part of a body
// sends to the body's object, so a press anywhere on a ragdoll reaches its root.
GameObject* HitObjectAt(Vec2 screenPoint) {
  const Camera* camera = Camera::main();
  if (!camera) return nullptr;
  const Ray ray = camera->ScreenPointToRay(screenPoint);
  const auto hit = Physics::Raycast(ray, camera->farClip - camera->nearClip, true);
  if (!hit || !hit->collider) return nullptr;
  if (Rigidbody* body = hit->collider->attachedRigidbody()) return &body->gameObject();
  return &hit->collider->gameObject();
}

// Whether any collider of the object still takes presses.
bool TakesPresses(const GameObject& object) {
  if (!object.activeInHierarchy() || object.destroyRequested()) return false;
  for (const auto& c : object.components())
    if (const auto* collider = dynamic_cast<const Collider*>(c.get()); collider && collider->enabled()) return true;
  return false;
}

}  // namespace

InputSystem::InputSystem() {
  queue_.reserve(kQueueCapacity);
  delivering_.reserve(kQueueCapacity);
}

void InputSystem::Enqueue(EventKind kind, int pointerId, Vec2 position) {
  queue_.push_back(QueuedEvent{kind, pointerId, position});
}

Vec2 InputSystem::position(int pointerId) const {
  if (pointerId < 0 || pointerId >= gl::Input::kMaxPointers) return {0, 0};
  return pointers_[static_cast<std::size_t>(pointerId)].position;
}

bool InputSystem::held(int pointerId) const {
  if (pointerId < 0 || pointerId >= gl::Input::kMaxPointers) return false;
  return pointers_[static_cast<std::size_t>(pointerId)].held;
}

int InputSystem::heldCount() const {
  int n = 0;
  for (const Pointer& p : pointers_) n += p.held ? 1 : 0;
  return n;
}

void InputSystem::Input() {
  // Events queued by the listeners themselves wait for the next frame.
  std::swap(queue_, delivering_);
  for (const QueuedEvent& e : delivering_) Handle(e);
  delivering_.clear();
  for (int id = 0; id < gl::Input::kMaxPointers; ++id) FlushDrag(id, pointers_[static_cast<std::size_t>(id)]);
}

void InputSystem::Handle(const QueuedEvent& e) {
  if (e.pointerId < 0 || e.pointerId >= gl::Input::kMaxPointers) return;
  if (!World::Current().multiTouchEnabled && e.pointerId != 0) return;
  Pointer& p = pointers_[static_cast<std::size_t>(e.pointerId)];
  switch (e.kind) {
    case EventKind::Press:
      // A press without a release (a lost window focus) ends the earlier hold first.
      if (p.held) ReleaseNow(e.pointerId, p);
      p.position = e.position;
      PressAt(e.pointerId, p);
      break;
    case EventKind::Move:
      p.position = e.position;
      break;
    case EventKind::Release:
      ReleaseNow(e.pointerId, p);
      break;
  }
}

PointerEvent InputSystem::MakeEvent(int id, const Pointer& p) const {
  PointerEvent event;
  event.position = p.position;
  event.delta = p.position - p.lastSent;
  event.pointerId = id;
  return event;
}

void InputSystem::PressAt(int id, Pointer& p) {
  p.held = true;
  p.lastSent = p.position;
  p.pressed.reset();
  p.button.reset();
  // Buttons lie over the 3D scene and take the press before the ray.
  if (Button* button = TopButtonAt(p.position)) {
    p.button = Ref<Button>(button);
    return;
  }
  // A surface that switches itself off on the press (the start area) hands the press on to
  // what lies behind it, so one continuous swipe both starts and steers.
  for (int handOns = 0; handOns < kMaxHandOns; ++handOns) {
    GameObject* hit = HitObjectAt(p.position);
    if (!hit) return;
    p.pressed = Ref<GameObject>(hit);
    Deliver(*hit, &Component::OnPointerDown, MakeEvent(id, p));
    if (!p.held || TakesPresses(*hit) || HitObjectAt(p.position) == hit) return;
  }
}

void InputSystem::FlushDrag(int id, Pointer& p) {
  if (!p.held || p.position == p.lastSent) return;
  const PointerEvent event = MakeEvent(id, p);
  p.lastSent = p.position;
  if (GameObject* target = p.pressed.get()) Deliver(*target, &Component::OnPointerDrag, event);
}

void InputSystem::ReleaseNow(int id, Pointer& p) {
  if (!p.held) return;
  FlushDrag(id, p);
  p.held = false;
  const PointerEvent event = MakeEvent(id, p);
  GameObject* target = p.pressed.get();
  Button* button = p.button.get();
  p.pressed.reset();
  p.button.reset();
  if (target) Deliver(*target, &Component::OnPointerUp, event);
  // A click is a press and a release on the same button.
  if (button && TopButtonAt(p.position) == button && GroupsInteractable(button->gameObject())) button->Click();
}

InputSystem& InstallInput(World& world) {
  if (InputSystem* existing = world.System<InputSystem>()) return *existing;
  return world.AddSystem(std::make_unique<InputSystem>());
}

}  // namespace gl
