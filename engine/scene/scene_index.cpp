/*
 * Resolves the references in a scene file to live objects, components and assets. The Add methods
 * fill the lookup tables, and Assign then takes one JSON value, finds its target through
 * FindObject or FindAsset and stores it with the RefAccess, whose kind decides which forms are
 * accepted. Paths, ids and asset names come from the tables, while index paths are walked over the
 * scene itself, so the objects must exist before references to them are assigned. Lookups that
 * fail return null or false and put the reason in problem.
 */
#include "engine/scene/scene_index.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "platform/game_object.h"
#include "platform/scene.h"

namespace gl {

using nlohmann::json;

namespace {
// How a reference names its object, for messages.
std::string Describe(const json& ref) {
  // Checks each key with contains before reading it, as operator[] on a const json must not be
  // given a missing key.
  if (ref.is_string()) return "\"" + ref.get<std::string>() + "\"";
  if (ref.is_object() && ref.contains("path") && ref["path"].is_string()) return "\"" + ref["path"].get<std::string>() + "\"";
  // Works on a copy without the component part, so the message shows just the locator, such as
  // {"id":"stage"}. Erasing by key needs an object, which Assign ensures before calling.
  json locator = ref;
  locator.erase("component");
  locator.erase("index");
  return locator.dump();
}
}  // namespace

// The first object added under a path keeps it and later ones are dropped without a signal; those
// can still be reached by id or index path. The tables hold plain pointers and own nothing.
void SceneIndex::AddObject(const std::string& path, GameObject& object) { byPath_.emplace(path, &object); }

// Unlike a path, a repeated id is reported by returning false, and the first object stays
// registered. AddAsset treats names the same way.
bool SceneIndex::AddId(const std::string& id, GameObject& object) { return byId_.emplace(id, &object).second; }

bool SceneIndex::AddAsset(const std::string& name, Object& asset) { return assets_.emplace(name, &asset).second; }

std::string SceneIndex::TypeLabel(const std::type_info& type) {
  int status = 0;
  // The demangler allocates its result with malloc, hence the free as deleter. If it fails, the
  // raw type name is used.
  std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string label = status == 0 && readable ? readable.get() : type.name();
  // Strips only a leading namespace, so gl::Camera reads as Camera in messages.
  if (label.rfind("gl::", 0) == 0) label.erase(0, 4);
  return label;
}

// Expects a string or an object, as Assign has checked. Every key is examined even after a match,
// so that unknown keys and a second locator are caught.
GameObject* SceneIndex::FindObject(const json& ref, std::string& problem) const {
  if (ref.is_string()) {
    auto it = byPath_.find(ref.get<std::string>());
    if (it != byPath_.end()) return it->second;
    problem = "no object \"" + ref.get<std::string>() + "\"";
    return nullptr;
  }
  int forms = 0;
  GameObject* found = nullptr;
  for (auto it = ref.begin(); it != ref.end(); ++it) {
    const std::string& key = it.key();
    const json& v = it.value();
    if (key == "path") {
      ++forms;
      if (!v.is_string()) {
        problem = "\"path\" must be a string";
        return nullptr;
      }
      // The value is a string by now, so this goes one level deep, into the branch above.
      found = FindObject(v, problem);
      if (!found) return nullptr;
    } else if (key == "id") {
      ++forms;
      if (!v.is_string()) {
        problem = "\"id\" must be a string";
        return nullptr;
      }
      auto at = byId_.find(v.get<std::string>());
      if (at == byId_.end()) {
        problem = "no object with id \"" + v.get<std::string>() + "\"";
        return nullptr;
      }
      found = at->second;
    } else if (key == "indexPath") {
      ++forms;
      if (!v.is_array() || v.empty()) {
        problem = "\"indexPath\" must be a list of child indices";
        return nullptr;
      }
      const Transform* at = nullptr;
      for (std::size_t i = 0; i < v.size(); ++i) {
        // Anything but an integer becomes -1, which the range checks below reject along with real
        // negatives.
        const long n = v[i].is_number_integer() ? v[i].get<long>() : -1;
        const auto& roots = scene_.roots();
        // The first number picks a root and the rest pick children: [0, 2] is the third child of
        // the first root. The null check at the end of each round keeps at valid for the next.
        if (i == 0) {
          at = n >= 0 && static_cast<std::size_t>(n) < roots.size() ? &roots[static_cast<std::size_t>(n)]->transform() : nullptr;
        } else {
          at = n >= 0 && n < at->childCount() ? at->GetChild(static_cast<int>(n)) : nullptr;
        }
        if (!at) {
          problem = "no object at index path " + v.dump();
          return nullptr;
        }
      }
      // The walk only reads, but the caller needs an object it can store in a reference.
      found = &const_cast<Transform*>(at)->gameObject();
    } else if (key != "component" && key != "index") {
      problem = "unknown key \"" + key + "\" in a reference";
      return nullptr;
    }
  }
  // Rejects {} with a count of 0, and a path given together with an id with a count of 2, even if
  // both lead to the same object.
  if (forms != 1) {
    problem = "a reference needs exactly one of \"path\", \"id\" or \"indexPath\"";
    return nullptr;
  }
  return found;
}

Object* SceneIndex::FindAsset(const json& value, std::string& problem) const {
  const json* name = &value;
  if (value.is_object()) {
    // The size test refuses extra keys beside "asset" that would otherwise be ignored.
    if (value.size() != 1 || !value.contains("asset")) {
      problem = "an asset reference is {\"asset\": name} or the name itself";
      return nullptr;
    }
    name = &value["asset"];
  }
  if (!name->is_string()) {
    problem = "expected an asset name";
    return nullptr;
  }
  auto it = assets_.find(name->get<std::string>());
  if (it == assets_.end()) {
    problem = "no asset \"" + name->get<std::string>() + "\"";
    return nullptr;
  }
  return it->second;
}

bool SceneIndex::Assign(const json& value, RefAccess& ref, std::string& problem) const {
  if (value.is_null()) return ref.Set(nullptr);
  const std::string wanted = TypeLabel(ref.type());
  if (ref.kind() == RefKind::Asset) {
    Object* asset = FindAsset(value, problem);
    if (!asset) return false;
    if (!ref.Set(asset)) {
      // FindAsset has succeeded here, so value is either a string or an object with a string under
      // "asset".
      problem = "asset \"" + (value.is_string() ? value.get<std::string>() : value["asset"].get<std::string>()) +
                "\" is not a " + wanted;
      return false;
    }
    return true;
  }
  if (!value.is_string() && !value.is_object()) {
    problem = "expected a reference (an object path, {\"id\": ...} or null)";
    return false;
  }
  GameObject* object = FindObject(value, problem);
  if (!object) return false;
  const bool named = value.is_object() && value.contains("component");
  if (ref.kind() == RefKind::GameObject) {
    // FindObject lets "component" and "index" through, so they have to be refused here for a plain
    // object reference.
    if (named || (value.is_object() && value.contains("index"))) {
      problem = "a reference to an object names no component";
      return false;
    }
    return ref.Set(object);
  }
  Object* target = nullptr;
  if (named) {
    const json& type = value["component"];
    const json* index = value.contains("index") ? &value["index"] : nullptr;
    // The integer test comes before get, so a value of another type is never converted.
    if (!type.is_string() || (index && (!index->is_number_integer() || index->get<long>() < 0))) {
      problem = "\"component\" must be a type name and \"index\" a count from 0";
      return false;
    }
    const std::string typeName = type.get<std::string>();
    long skip = index ? index->get<long>() : 0;
    // An object's transform is taken directly and only index 0 fits it, in line with SceneDump,
    // which leaves it out when counting.
    if (typeName == "Transform") {
      if (skip == 0) target = &object->transform();
    } else {
      for (const auto& c : object->components()) {
        if (c->typeName() != typeName) continue;
        // Counts down over components of the wanted type: with index 1 the first match lowers skip
        // to 0 and the second is taken.
        if (skip-- == 0) {
          target = c.get();
          break;
        }
      }
    }
    if (!target) {
      problem = "object " + Describe(value) + " has no " + typeName + (index ? " at index " + index->dump() : "");
      return false;
    }
    if (!ref.Set(target)) {
      problem = "component " + typeName + " does not fit a reference to " + wanted;
      return false;
    }
    return true;
  }
  // Only reached without "component", where an index would have nothing to count.
  if (value.is_object() && value.contains("index")) {
    problem = "\"index\" needs \"component\"";
    return false;
  }
  // No component was named, so the reference chooses one from the object itself; SceneDump relies
  // on this choice when it writes a bare path.
  target = ref.PickFrom(*object);
  if (!target) {
    problem = "object " + Describe(value) + " has no " + wanted;
    return false;
  }
  return ref.Set(target);
}

}  // namespace gl
