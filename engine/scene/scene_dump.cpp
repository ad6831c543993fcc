/*
 * Turns a scene into ordered JSON and then into text. Dump first indexes the whole hierarchy by
 * slash path and by index path, then writes the material assets and the object tree, with the
 * index supplying the spelling of references through the namer given to the field writer. Text
 * lays the result out with a printer of its own. The reference forms written here have to match
 * what SceneIndex::Assign resolves, so a change on one side needs the other.
 */
#include "engine/scene/scene_dump.h"

#include <unordered_map>
#include <vector>

#include "engine/scene/field_writer.h"
#include "platform/game_object.h"
#include "platform/material.h"
#include "platform/scene.h"

namespace gl {

using nlohmann::ordered_json;

namespace {

// Climbs the parent links and puts each name in front, giving "Stage/Enemies/Boss". It needs no
// table, so it also works for an object outside the dumped scene.
std::string PathOf(const GameObject& object) {
  std::string path = object.name();
  for (const Transform* t = object.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
  return path;
}

// Both tables are filled once, in the constructor, and hold raw pointers, so a Namer is good only
// while the hierarchy keeps its objects, names and order.
class Namer final : public FieldWriter::RefNamer {
 public:
  explicit Namer(const Scene& scene) : scene_(scene) {
    std::vector<int> indices;
    for (std::size_t i = 0; i < scene.roots().size(); ++i) {
      indices.assign(1, static_cast<int>(i));
      Index(*scene.roots()[i], scene.roots()[i]->name(), indices);
    }
  }

  // Prefers the plain path, falls back to the index path when the path is shared, and adds a
  // component type only when the object alone would not lead back to the target.
  ordered_json Name(RefAccess& ref, Object* target) override {
    if (!target) return nullptr;
    if (ref.kind() == RefKind::Asset) {
      const auto* material = dynamic_cast<const Material*>(target);
      // A bare name is only used for a material that this scene owns; an asset held elsewhere is
      // marked as outside.
      for (const auto& a : scene_.assets())
        if (a.get() == target && material) return material->name();
      return {{"outside", material ? material->name() : std::string("asset")}};
    }
    auto* component = dynamic_cast<Component*>(target);
    GameObject* object = component ? &component->gameObject() : dynamic_cast<GameObject*>(target);
    if (!object) return nullptr;
    auto entry = entries_.find(object);
    if (entry == entries_.end()) return {{"outside", PathOf(*object)}};
    const Entry& e = entry->second;
    // If root 0 has two children named "Crate", both have the same path and the table holds the
    // first, so the second is written as {"indexPath": [0, 1]}. The lookup cannot miss, because
    // Index enters each path in both tables.
    const bool pathNamesIt = byPath_.at(e.path) == object;
    // SceneIndex::Assign calls the same PickFrom when a reference names no component, so the short
    // form is enough exactly when that pick is this target.
    if (!component || ref.PickFrom(*object) == target) {
      if (pathNamesIt) return e.path;
      return {{"indexPath", e.indexPath}};
    }
    ordered_json out = ordered_json::object();
    if (pathNamesIt) out["path"] = e.path;
    else out["indexPath"] = e.indexPath;
    const bool isTransform = component == &object->transform();
    const std::string type = isTransform ? std::string("Transform") : std::string(component->typeName());
    out["component"] = type;
    // Counts earlier components of the same type, leaving out the transform: the second of two
    // cameras gets 1. Zero is left out, as the reader takes a missing index as 0.
    int index = 0;
    for (const auto& c : object->components()) {
      if (c.get() == component) break;
      if (c->typeName() == component->typeName() && c.get() != &object->transform()) ++index;
    }
    if (index > 0) out["index"] = index;
    return out;
  }

 private:
  struct Entry {
    std::string path;
    std::vector<int> indexPath;
  };
  // Visits parents before children, in child order. One indices vector is shared by the whole walk
  // and copied into each entry, so every push needs its matching pop.
  void Index(const GameObject& object, const std::string& path, std::vector<int>& indices) {
    entries_.emplace(&object, Entry{path, indices});
    byPath_.emplace(path, &object);  // the first in file order keeps a repeated path
    const auto& children = object.transform().children();
    for (std::size_t i = 0; i < children.size(); ++i) {
      indices.push_back(static_cast<int>(i));
      Index(children[i]->gameObject(), path + "/" + children[i]->gameObject().name(), indices);
      indices.pop_back();
    }
  }
  const Scene& scene_;
  std::unordered_map<const GameObject*, Entry> entries_;
  std::unordered_map<std::string, const GameObject*> byPath_;
};

// Lets a material go through WriteRecord, which takes a StructAccess. It only borrows the
// material.
struct MaterialRecord final : StructAccess {
  Material& material;
  explicit MaterialRecord(Material& m) : material(m) {}
  void VisitFields(FieldVisitor& v) override { material.Fields(v); }
};

// Keys come out in the order they are set here, since ordered_json keeps insertion order.
ordered_json DumpObject(const GameObject& object, FieldWriter& writer) {
  ordered_json out = ordered_json::object();
  out["name"] = object.name();
  out["tag"] = object.tag();
  out["active"] = object.activeSelf();
  out["transform"] = writer.WriteComponent(const_cast<Transform&>(object.transform()));
  ordered_json components = ordered_json::array();
  for (const auto& c : object.components()) {
    // The transform has its own key above; listing it here too would write it twice.
    if (c.get() == &object.transform()) continue;
    ordered_json entry = ordered_json::object();
    entry["type"] = c->typeName().empty() ? std::string("(unregistered)") : std::string(c->typeName());
    entry["enabled"] = c->enabled();
    entry["fields"] = writer.WriteComponent(*c);
    components.push_back(std::move(entry));
  }
  out["components"] = std::move(components);
  if (object.transform().childCount() > 0) {
    ordered_json children = ordered_json::array();
    for (const Transform* child : object.transform().children()) children.push_back(DumpObject(child->gameObject(), writer));
    out["children"] = std::move(children);
  }
  return out;
}

// Indented JSON with lists of plain values (positions, colours) kept on one line.
void Print(const ordered_json& j, int indent, std::string& out) {
  // The caller has already placed the cursor, so a value never indents its own first line; pad is
  // for its members, and the closing bracket goes back to indent.
  const std::string pad(static_cast<std::size_t>(indent) + 2, ' ');
  if (j.is_object() && !j.empty()) {
    out += "{\n";
    bool first = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (!first) out += ",\n";
      first = false;
      // Dumping the key as a JSON string supplies the quotes and escapes.
      out += pad + ordered_json(it.key()).dump() + ": ";
      Print(it.value(), indent + 2, out);
    }
    out += "\n" + std::string(static_cast<std::size_t>(indent), ' ') + "}";
    return;
  }
  if (j.is_array() && !j.empty()) {
    bool plain = true;
    // One nested list or object is enough to put each element on its own line; [0, 90, 0] stays on
    // one.
    for (const auto& e : j) plain = plain && !e.is_structured();
    if (plain) {
      out += "[";
      for (std::size_t i = 0; i < j.size(); ++i) out += (i ? ", " : "") + j[i].dump();
      out += "]";
      return;
    }
    out += "[\n";
    for (std::size_t i = 0; i < j.size(); ++i) {
      out += pad;
      Print(j[i], indent + 2, out);
      out += i + 1 < j.size() ? ",\n" : "\n";
    }
    out += std::string(static_cast<std::size_t>(indent), ' ') + "]";
    return;
  }
  // Scalars end up here, and so do empty lists and objects, which print as [] and {}.
  out += j.dump();
}

}  // namespace

ordered_json SceneDump::Dump(const Scene& scene) {
  // Indexes the whole scene before any field is written, so a reference to an object dumped later
  // still gets its path.
  Namer namer(scene);
  FieldWriter writer(namer);
  ordered_json out = ordered_json::object();
  out["name"] = scene.name();
  if (!scene.assets().empty()) {
    ordered_json assets = ordered_json::array();
    for (const auto& a : scene.assets()) {
      auto* material = dynamic_cast<Material*>(a.get());
      // Assets of other types are left out of the list.
      if (!material) continue;
      MaterialRecord record(*material);
      assets.push_back({{"type", "Material"}, {"name", material->name()}, {"fields", writer.WriteRecord(record)}});
    }
    out["assets"] = std::move(assets);
  }
  ordered_json objects = ordered_json::array();
  for (const GameObject* root : scene.roots()) objects.push_back(DumpObject(*root, writer));
  out["objects"] = std::move(objects);
  return out;
}

std::string SceneDump::Text(const Scene& scene) {
  std::string out;
  Print(Dump(scene), 0, out);
  return out + "\n";
}

}  // namespace gl
