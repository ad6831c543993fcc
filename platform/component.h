#pragma once
// The base of every behaviour on a scene object. A component's file reads like its
// behaviour: fields, the hooks it uses, then its operations in the order a frame meets them.
#include <string>
#include <string_view>

#include "platform/fields.h"
#include "platform/function_ref.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace gl {

class Collider;
class GameObject;
class Transform;
struct ComponentType;

// A pointer event as the input system delivers it: the screen point in pixels
// (origin at the bottom left) and the pointer's id.
struct PointerEvent {
  Vec2 position{0, 0};
  Vec2 delta{0, 0};
  int pointerId = 0;
};

// Lists a component's operations and routines by name, so that they can be called after a
// delay, bound to UI controls and animation events in scene files, or started by name from
// other components.
class OperationVisitor {
 public:
  virtual ~OperationVisitor() = default;
  virtual void Operation(std::string_view name, FunctionRef<void()> call) = 0;
  virtual void RoutineOp(std::string_view name, FunctionRef<Routine()> make) = 0;
};

class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  std::string_view typeName() const;
  const ComponentType& componentType() const { return *type_; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Enabled, and its object active in the hierarchy.
  bool isActiveAndEnabled() const;
  bool CompareTag(std::string_view tag) const;

  // --- hooks ---
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnPointerDown(const PointerEvent& /*event*/) {}
  virtual void OnPointerDrag(const PointerEvent& /*event*/) {}
  virtual void OnPointerUp(const PointerEvent& /*event*/) {}
  virtual void OnParticleSystemStopped() {}
  virtual void OnApplicationFocus(bool /*focused*/) {}

  // --- description ---
  virtual void Fields(FieldVisitor& /*v*/) {}
  virtual void Operations(OperationVisitor& /*v*/) {}

  // --- timed routines and delayed calls ---
  // Starts `routine` under `name`; it runs at once up to its first wait.
  void StartRoutine(std::string_view name, Routine routine);
  // Starts the routine this component lists under `name` in Operations(); false if none.
  bool StartRoutine(std::string_view name);
  // Ends every running instance started under `name`.
  void StopRoutine(std::string_view name);
  void StopAllRoutines();
  int RunningRoutines(std::string_view name) const;
  // Calls the operation listed under `name` after `delay` seconds of game time.
  void Invoke(std::string_view name, float delay);
  void CancelInvoke(std::string_view name);
  bool IsInvoking(std::string_view name) const;
  // Calls the operation listed under `name` now; false if there is none.
  bool CallOperation(std::string_view name);

  // Engine side: called when the component is attached.
  void Attach(GameObject& owner, const ComponentType& type);
  bool awoken() const { return awoken_; }
  bool started() const { return started_; }
  bool hooksEnabled() const { return hooksEnabled_; }
  void MarkAwoken() { awoken_ = true; }
  void MarkStarted() { started_ = true; }
  void SetHooksEnabled(bool on) { hooksEnabled_ = on; }
  void MarkDestroyRequested() { destroyRequested_ = true; }
  int updateIndex = -1;  // position in the world's update list, -1 when not in it

 private:
  GameObject* gameObject_ = nullptr;
  const ComponentType* type_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool hooksEnabled_ = false;  // OnEnable has run and OnDisable has not since
};

}  // namespace gl
