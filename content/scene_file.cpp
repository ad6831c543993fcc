/*
 * Gathers material records and trees of objects in memory, then writes them out as one JSON text.
 * Callers fill each tree through the reference Root returns, so Text and the counts reflect
 * whatever the trees hold at that moment.
 */
#include "content/scene_file.h"

namespace gl::content {

// The roots live in a std::list, so this reference survives later Root calls. The null parent is
// what ends the upward walks in path() and canvasPoint().
SceneNode& SceneFile::Root(std::string name) { return roots_.emplace_back(std::move(name), nullptr); }

// Appends without looking for the name first; callers that want one entry per name ask HasMaterial
// beforehand.
void SceneFile::Material(std::string name, const std::vector<std::pair<std::string, Json>>& colors) {
  Json properties = Json::array();
  for (const auto& [property, value] : colors) {
    Json p = Json::object();
    p["name"] = property;
    p["value"] = value;
    properties.push_back(std::move(p));
  }
  Json a = Json::object();
  a["type"] = "Material";
  a["name"] = std::move(name);
  a["fields"] = Json{{"properties", std::move(properties)}};
  assets_.push_back(std::move(a));
}

bool SceneFile::HasMaterial(std::string_view name) const {
  for (const Json& a : assets_)
    if (a["name"] == name) return true;
  return false;
}

std::size_t SceneFile::objectCount() const {
  std::size_t n = 0;
  for (const SceneNode& r : roots_) n += r.Count();
  return n;
}

std::size_t SceneFile::CountComponents(std::string_view type) const {
  std::size_t n = 0;
  for (const SceneNode& r : roots_) n += r.CountComponents(type);
  return n;
}

std::string SceneFile::Text() const {
  std::string out = "{\"name\": " + Json(name_).dump() + ",\n\"assets\": [\n";
  for (std::size_t i = 0; i < assets_.size(); ++i) {
    out += "  " + assets_[i].dump();
    out += i + 1 < assets_.size() ? ",\n" : "\n";
  }
  out += "],\n\"objects\": [\n";
  bool first = true;
  for (const SceneNode& r : roots_) {
    // Write ends without a newline, so the separator goes before each root but the first.
    if (!first) out += ",\n";
    first = false;
    r.Write(out, 1);
  }
  out += "\n]}\n";
  return out;
}

}  // namespace gl::content
