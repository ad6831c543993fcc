#pragma once
// The objects and assets of a scene file being built, indexed once by path, by id and by
// name, so that references resolve without searching the hierarchy again.
//
// A reference in a scene file is one of:
//   null                                   empty
//   "Stage/Track/Block 3"                  an object by its path of names from the scene root
//                                          (the first match when names repeat); for an
//                                          asset field, the asset's name
//   {"path": "Stage/Hero"}                 the same
//   {"id": "hero"}                         the object that carries "id": "hero"
//   {"indexPath": [0, 3, 2]}               root 0, its child 3, that one's child 2
//   {"asset": "Enemy"}                     an asset of the scene by name
// and a component field may add "component": "PlayerController" (with "index": n for the
// n-th of that type on the object); without it the first component of the field's type
// is taken.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/fields.h"

namespace gl {

class GameObject;
class Scene;

class SceneIndex {
 public:
  explicit SceneIndex(Scene& scene) : scene_(scene) {}

  // The first object added under a path keeps it.
  void AddObject(const std::string& path, GameObject& object);
  // False when the id is taken.
  bool AddId(const std::string& id, GameObject& object);
  // False when the name is taken.
  bool AddAsset(const std::string& name, Object& asset);

  // Points `ref` at what `value` names; false with `problem` set when it names nothing
  // or something the field cannot hold.
  bool Assign(const nlohmann::json& value, RefAccess& ref, std::string& problem) const;

  // "Camera" for gl::Camera: the readable name of a field's target type.
  static std::string TypeLabel(const std::type_info& type);

 private:
  GameObject* FindObject(const nlohmann::json& ref, std::string& problem) const;
  Object* FindAsset(const nlohmann::json& value, std::string& problem) const;

  Scene& scene_;
  std::unordered_map<std::string, GameObject*> byPath_;
  std::unordered_map<std::string, GameObject*> byId_;
  std::unordered_map<std::string, Object*> assets_;
};

}  // namespace gl
