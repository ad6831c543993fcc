#pragma once
// A scene object: a name, a tag, an active flag, a transform, ordered children and
// components. Objects are made in the active scene and destroyed at the end of a frame.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/component_type.h"
#include "platform/transform.h"

namespace gl {

class Scene;

class GameObject final : public Object {
 public:
  // Makes an active root object in the active scene.
  static GameObject& Create(std::string_view name = "GameObject");
  // Deep-copies `original` with its children and components into the active scene, active
  // as the original is. References that point inside the copied hierarchy are remapped to
  // the copy; others are kept.
  static GameObject& Instantiate(const GameObject& original);
  static GameObject& Instantiate(const GameObject& original, Vec3 position, Quat rotation,
                                 Transform* parent = nullptr);
  static GameObject& Instantiate(const GameObject& original, Transform* parent);
  // Destroys the object and its children at the end of this frame.
  static void Destroy(GameObject* object);
  static void Destroy(Component* component);
  // Keeps a root object (and its children) across scene loads.
  static void DontDestroyOnLoad(GameObject& object);
  // The first active object with that name, anywhere in the loaded scenes.
  static GameObject* Find(std::string_view name);

  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string_view n) { name_ = std::string(n); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string_view t) { tag_ = std::string(t); }
  bool CompareTag(std::string_view t) const { return tag_ == t; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool on);

  Transform& transform() { return *transform_; }
  const Transform& transform() const { return *transform_; }
  Scene* scene() const { return scene_; }
  bool keptAcrossLoads() const;

  // --- components ---
  template <class T>
  T& AddComponent() {
    auto c = std::make_unique<T>();
    T& ref = *c;
    AttachComponent(std::move(c), TypeOf<T>());
    return ref;
  }
  Component& AddComponent(const ComponentType& type);
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = As<T>(c.get()); t && !t->destroyRequested()) return t;
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_)
      if (auto* t = As<T>(c.get()); t && !t->destroyRequested()) out.push_back(t);
  }
  // Searches this object and then its descendants, depth first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (includeInactive || activeInHierarchy_)
      if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->children())
      if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (includeInactive || activeInHierarchy_) GetComponents<T>(out);
    for (Transform* child : transform_->children())
      child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
  }
  // Searches this object and then its ancestors.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
      if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Engine side.
  void AttachComponent(std::unique_ptr<Component> component, const ComponentType& type);
  void SetScene(Scene* scene) { scene_ = scene; }
  void SetActiveInHierarchy(bool on) { activeInHierarchy_ = on; }
  void SetActiveSelfRaw(bool on) { activeSelf_ = on; }
  void MarkDestroyRequested() { destroyRequested_ = true; }
  void RemoveDestroyedComponents();
  // Recomputes the active-in-hierarchy flag of this subtree after a change of parent.
  void RefreshActiveInHierarchy();
  GameObject(std::string_view name, Scene* scene);
  std::size_t sceneIndex = 0;  // position in its scene's object list, for constant-time removal

 private:
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  Scene* scene_ = nullptr;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;

  // A component as a T, or null. A final class is known by its registered type alone, which
  // spares the searches of a dynamic cast (the most frequent question of a frame).
  template <class T>
  static T* As(Component* c) {
    if constexpr (std::is_final_v<T>) {
      return &c->componentType() == &TypeOf<T>() ? static_cast<T*>(c) : nullptr;
    } else {
      return dynamic_cast<T*>(c);
    }
  }
};

// Visits every object of the loaded scenes (the kept ones last) until `visit` returns true.
void ForEachLoadedObject(FunctionRef<bool(GameObject&)> visit);

// The first component of type T anywhere in the loaded scenes (on active objects only,
// unless `includeInactive`).
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  T* found = nullptr;
  ForEachLoadedObject([&](GameObject& o) {
    if (!includeInactive && !o.activeInHierarchy()) return false;
    found = o.GetComponent<T>();
    return found != nullptr;
  });
  return found;
}

// --- reference fields (need GameObject complete) ---

template <class T>
class RefAccessOf final : public RefAccess {
 public:
  explicit RefAccessOf(Ref<T>& r) : ref_(r) {}
  Object* Get() const override { return ref_.get(); }
  bool Set(Object* target) override {
    if (!target) {
      ref_.reset();
      return true;
    }
    T* t = dynamic_cast<T*>(target);
    if (!t) return false;
    ref_ = Ref<T>(t);
    return true;
  }
  Object* PickFrom(GameObject& object) const override {
    if constexpr (std::is_same_v<T, GameObject>) {
      return &object;
    } else if constexpr (std::is_same_v<T, Transform>) {
      return &object.transform();
    } else if constexpr (std::is_base_of_v<Component, T>) {
      return object.GetComponent<T>();
    } else {
      return nullptr;
    }
  }
  RefKind kind() const override {
    if constexpr (std::is_same_v<T, GameObject>) return RefKind::GameObject;
    else if constexpr (std::is_base_of_v<Component, T>) return RefKind::Component;
    else return RefKind::Asset;
  }
  const std::type_info& type() const override { return typeid(T); }

 private:
  Ref<T>& ref_;
};

template <class T>
void Field(FieldVisitor& v, std::string_view name, Ref<T>& ref) {
  RefAccessOf<T> access(ref);
  v.VisitRef(name, access);
}

}  // namespace gl
