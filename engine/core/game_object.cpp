/*
 * Implements objects as owners of their components, with lookup by name and the active state
 * passed down the transform tree. Creation and destruction are handed to the current World, which
 * owns the objects through its scenes. A change of activity first rewrites the flags of the
 * affected subtree and then tells the world, so callbacks see a settled hierarchy. Component 0 is
 * the transform made in the constructor, and the other methods rely on it being there.
 */
#include "platform/game_object.h"

#include <algorithm>

#include "engine/core/world.h"
#include "platform/log.h"

namespace gl {

namespace {
// Objects whose activity changed, shared by nested SetActive calls (each uses its own range).
std::vector<GameObject*>& ChangedScratch() {
  // The 4096 reserved entries spare reallocation for ordinary subtrees; a larger one still works,
  // because the vector grows.
  static std::vector<GameObject*> scratch = [] {
    std::vector<GameObject*> v;
    v.reserve(4096);
    return v;
  }();
  return scratch;
}

void CollectActivityChanges(GameObject& o, bool parentActive, std::vector<GameObject*>& out) {
  const bool now = o.activeSelf() && parentActive;
  if (now == o.activeInHierarchy()) return;  // the subtree below follows unchanged
  o.SetActiveInHierarchy(now);
  out.push_back(&o);
  for (Transform* c : o.transform().children()) CollectActivityChanges(c->gameObject(), now, out);
}
}  // namespace

GameObject::GameObject(std::string_view name, Scene* scene) : name_(name), scene_(scene) {
  auto t = std::make_unique<Transform>();
  transform_ = t.get();
  // The transform is attached directly instead of through AttachComponent, so the world is not
  // told of it, and it is marked awoken so that a later activation does not call Awake on it.
  t->Attach(*this, TypeOf<Transform>());
  t->MarkAwoken();
  components_.push_back(std::move(t));
}

GameObject::~GameObject() {
  // Components go before the transform they reach through gameObject().
  while (components_.size() > 1) components_.pop_back();
  components_.clear();
}

GameObject& GameObject::Create(std::string_view name) { return World::Current().NewObject(name, nullptr); }

void GameObject::Destroy(GameObject* object) {
  if (object) World::Current().RequestDestroy(*object);
}

void GameObject::Destroy(Component* component) {
  if (component) World::Current().RequestDestroy(*component);
}

void GameObject::DontDestroyOnLoad(GameObject& object) { World::Current().MoveToPersistent(object.transform().root().gameObject()); }

bool GameObject::keptAcrossLoads() const {
  const World* w = World::CurrentOrNull();
  return w && scene_ == &const_cast<World*>(w)->persistentScene();
}

GameObject* GameObject::Find(std::string_view name) {
  World& w = World::Current();
  auto search = [&](Scene& s) -> GameObject* {
    // An inactive object or one already due for destruction is passed over, so a replacement with
    // the same name can be found in the frame its predecessor is destroyed.
    for (auto& o : s.objects())
      if (o->activeInHierarchy() && !o->destroyRequested() && o->name() == name) return o.get();
    return nullptr;
  };
  for (auto& s : w.scenes())
    if (GameObject* o = search(*s)) return o;
  return search(w.persistentScene());
}

void GameObject::SetActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
  const Transform* parent = transform_->parent();
  const bool parentActive = !parent || parent->gameObject().activeInHierarchy();
  auto& changed = ChangedScratch();
  const std::size_t begin = changed.size();
  CollectActivityChanges(*this, parentActive, changed);
  // Nested calls append after this end and shrink back to it before returning, so the range from
  // begin to end stays intact while callbacks run. If this call fills 0 to 3, a nested one starts
  // at 3 and resizes to 3 when done.
  const std::size_t end = changed.size();
  World* world = World::CurrentOrNull();
  if (world && end > begin) {
    if (activeInHierarchy_) {
      world->ObjectActivationChanged(*this, true);  // walks the newly active subtree in order
    } else {
      // Read by index, since a nested SetActive may grow the vector and move its storage.
      for (std::size_t i = begin; i < end; ++i) world->ObjectActivationChanged(*changed[i], false);
    }
  }
  changed.resize(begin);
}

Component& GameObject::AddComponent(const ComponentType& type) {
  std::unique_ptr<Component> c = type.create();
  Component& ref = *c;
  AttachComponent(std::move(c), type);
  return ref;
}

void GameObject::AttachComponent(std::unique_ptr<Component> component, const ComponentType& type) {
  Component& ref = *component;
  ref.Attach(*this, type);
  components_.push_back(std::move(component));
  // The world may call Awake and OnEnable in here, so the component must already be attached and
  // owned by the object.
  if (World* w = World::CurrentOrNull()) w->ComponentAttached(ref);
}

void GameObject::RemoveDestroyedComponents() {
  std::erase_if(components_, [](const std::unique_ptr<Component>& c) {
    return c->destroyRequested() && !dynamic_cast<Transform*>(c.get());
  });
}

}  // namespace gl

namespace gl {

// The visitor returns true to stop the walk. It must not create objects, because that appends to
// the vectors being iterated; destroying is fine, as it only marks the object.
void ForEachLoadedObject(FunctionRef<bool(GameObject&)> visit) {
  World& w = World::Current();
  for (auto& s : w.scenes())
    for (auto& o : s->objects())
      if (!o->destroyRequested() && visit(*o)) return;
  for (auto& o : w.persistentScene().objects())
    if (!o->destroyRequested() && visit(*o)) return;
}

}  // namespace gl
