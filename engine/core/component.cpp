/*
 * Connects a component to its object and hands its enabling, routines and delayed calls to the
 * current world. Starting a routine or delayed call goes through World::Current, while stopping
 * and asking allow for no world and then do nothing or report none. Operations are found by name
 * by passing a visitor over the list the component offers.
 */
#include "platform/component.h"

#include <string>

#include "engine/core/world.h"
#include "platform/game_object.h"
#include "platform/log.h"

namespace gl {

Component::~Component() = default;

// Must come before transform() or CompareTag, which use the object unchecked. Both arguments are
// kept as pointers and must outlive the component's use of them.
void Component::Attach(GameObject& owner, const ComponentType& type) {
  gameObject_ = &owner;
  type_ = &type;
}

Transform& Component::transform() const { return gameObject_->transform(); }

std::string_view Component::typeName() const { return type_ ? std::string_view(type_->name) : std::string_view("Component"); }

void Component::SetEnabled(bool on) {
  // The world is told only of real changes, and after enabled_ is set, so its handlers see the new
  // state.
  if (enabled_ == on) return;
  enabled_ = on;
  if (World* w = World::CurrentOrNull()) w->ComponentEnabledChanged(*this, on);
}

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

void Component::StartRoutine(std::string_view name, Routine routine) {
  World::Current().StartRoutine(*this, name, std::move(routine));
}

namespace {
// Runs the first entry that matches in both name and kind, during the visit itself; later ones of
// the same name are passed over.
struct OperationFinder final : OperationVisitor {
  std::string_view wanted;
  bool wantRoutine;
  bool found = false;
  Component* owner = nullptr;
  OperationFinder(std::string_view w, bool r, Component* o) : wanted(w), wantRoutine(r), owner(o) {}
  void Operation(std::string_view name, FunctionRef<void()> call) override {
    if (found || wantRoutine || name != wanted) return;
    found = true;
    call();
  }
  void RoutineOp(std::string_view name, FunctionRef<Routine()> make) override {
    if (found || !wantRoutine || name != wanted) return;
    found = true;
    // The routine is made only once its name has matched.
    owner->StartRoutine(name, make());
  }
};
}  // namespace

bool Component::StartRoutine(std::string_view name) {
  OperationFinder finder(name, true, this);
  Operations(finder);
  if (!finder.found) Log::Warning("no routine \"" + std::string(name) + "\" on " + std::string(typeName()));
  return finder.found;
}

// Unlike StartRoutine, a missing name is not logged; the caller learns of it from the result.
bool Component::CallOperation(std::string_view name) {
  OperationFinder finder(name, false, this);
  Operations(finder);
  return finder.found;
}

void Component::StopRoutine(std::string_view name) {
  if (World* w = World::CurrentOrNull()) w->StopRoutines(*this, name);
}

void Component::StopAllRoutines() {
  if (World* w = World::CurrentOrNull()) w->StopAllRoutines(*this);
}

int Component::RunningRoutines(std::string_view name) const {
  const World* w = World::CurrentOrNull();
  return w ? w->CountRoutines(*this, name) : 0;
}

void Component::Invoke(std::string_view name, float delay) { World::Current().Invoke(*this, name, delay); }

void Component::CancelInvoke(std::string_view name) {
  if (World* w = World::CurrentOrNull()) w->CancelInvoke(*this, name);
}

bool Component::IsInvoking(std::string_view name) const {
  const World* w = World::CurrentOrNull();
  return w && w->IsInvoking(*this, name);
}

}  // namespace gl
