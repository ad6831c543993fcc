// Template copies: GameObject::Instantiate deep-copies an object with its children and
// components. The whole copy is built with hooks off, fields are copied through each
// component's Fields description with references into the copied hierarchy turned to the
// copy, and only then do Awake and OnEnable run over it (when it is active).
#include <vector>

#include "engine/core/world.h"
#include "engine/scene/field_copier.h"
#include "engine/scene/object_remap.h"
#include "platform/game_object.h"
#include "platform/log.h"

namespace gl {

namespace {

struct CopyJob {
  Component* original;
  Component* copy;
};

GameObject& CopyObject(World& world, Scene& scene, const GameObject& original, Transform* parent,
                       std::vector<CopyJob>& jobs, ObjectRemap& remap) {
  GameObject& copy = world.NewObject(original.name(), &scene);
  copy.SetTag(original.tag());
  const Transform& from = original.transform();
  Transform& to = copy.transform();
  to.SetLocalPosition(from.localPosition());
  to.SetLocalRotation(from.localRotation());
  to.SetLocalScale(from.localScale());
  if (parent) to.SetParent(parent, false);
  remap.Add(&original, &copy);
  remap.Add(&from, &to);
  for (const auto& c : original.components()) {
    if (c.get() == &from || c->destroyRequested()) continue;
    const ComponentType& type = c->componentType();
    std::unique_ptr<Component> made = type.create ? type.create() : nullptr;
    if (!made) {
      Log::Error("cannot copy component " + std::string(c->typeName()) + " of \"" + original.name() +
                 "\": it has no default constructor");
      continue;
    }
    Component& component = *made;
    copy.AttachComponent(std::move(made), type);
    if (!c->enabled()) component.SetEnabled(false);
    remap.Add(c.get(), &component);
    jobs.push_back({c.get(), &component});
  }
  if (!original.activeSelf()) copy.SetActive(false);
  for (const Transform* child : from.children())
    if (!child->gameObject().destroyRequested()) CopyObject(world, scene, child->gameObject(), &to, jobs, remap);
  return copy;
}

enum class Placement { AsOriginal, LocalUnderParent, WorldPose };

GameObject& Copy(const GameObject& original, Placement placement, Vec3 position, Quat rotation, Transform* parent) {
  World& world = World::Current();
  // A copy under a parent lives in the parent's scene, so it goes when that scene goes.
  Scene& scene = parent && parent->gameObject().scene() ? *parent->gameObject().scene() : world.activeScene();
  std::vector<CopyJob> jobs;
  jobs.reserve(original.components().size() * 4);
  ObjectRemap remap;
  remap.Reserve(jobs.capacity() * 2);

  world.BeginConstruction();
  GameObject& root = CopyObject(world, scene, original, nullptr, jobs, remap);
  Transform& t = root.transform();
  switch (placement) {
    case Placement::AsOriginal:
      t.SetLocalPosition(original.transform().position());
      t.SetLocalRotation(original.transform().rotation());
      break;
    case Placement::LocalUnderParent:
      if (parent) t.SetParent(parent, false);
      break;
    case Placement::WorldPose:
      t.SetLocalPosition(position);
      t.SetLocalRotation(rotation);
      if (parent) t.SetParent(parent, true);
      break;
  }
  remap.Seal();
  FieldCopier copier;
  for (const CopyJob& job : jobs) copier.Copy(*job.original, *job.copy, remap);
  world.EndConstruction();

  if (!world.constructing() && root.activeInHierarchy()) world.ActivateTree(root);
  return root;
}

}  // namespace

GameObject& GameObject::Instantiate(const GameObject& original) {
  return Copy(original, Placement::AsOriginal, {}, kIdentity, nullptr);
}

GameObject& GameObject::Instantiate(const GameObject& original, Vec3 position, Quat rotation, Transform* parent) {
  return Copy(original, Placement::WorldPose, position, rotation, parent);
}

GameObject& GameObject::Instantiate(const GameObject& original, Transform* parent) {
  return Copy(original, Placement::LocalUnderParent, {}, kIdentity, parent);
}

}  // namespace gl
