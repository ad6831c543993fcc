#pragma once
// A JSON picture of a scene: its assets and its hierarchy with every component and every
// field value, in the scene-file form (a dump reads back as the same scene). References are
// written as object paths, or {"indexPath": [...]} where a path would name another object
// first; a reference that leaves the scene is written {"outside": path}.
#include <nlohmann/json.hpp>
#include <string>

namespace gl {

class Scene;

class SceneDump {
 public:
  static nlohmann::ordered_json Dump(const Scene& scene);
  // Indented two spaces, with a final newline.
  static std::string Text(const Scene& scene);
};

}  // namespace gl
