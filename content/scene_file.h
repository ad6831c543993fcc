#pragma once
// A scene file being authored: its materials and its root objects, written out in the
// engine's scene format with one object per line.
#include <list>
#include <string>
#include <string_view>
#include <vector>

#include "content/scene_node.h"

namespace gl::content {

class SceneFile {
 public:
  explicit SceneFile(std::string name) : name_(std::move(name)) {}
  SceneFile(const SceneFile&) = delete;
  SceneFile& operator=(const SceneFile&) = delete;

  SceneNode& Root(std::string name);
  // A material asset with colour properties: {name, rgba} pairs.
  void Material(std::string name, const std::vector<std::pair<std::string, Json>>& colors);
  bool HasMaterial(std::string_view name) const;

  const std::string& name() const { return name_; }
  std::size_t objectCount() const;
  std::size_t CountComponents(std::string_view type) const;
  std::string Text() const;
  // Visits every object, root by root, parents first.
  template <class F>
  void ForEach(F&& visit) {
    for (SceneNode& r : roots_) r.ForEach(visit);
  }

 private:
  std::string name_;
  Json assets_ = Json::array();
  std::list<SceneNode> roots_;
};

}  // namespace gl::content
