#pragma once
// One object of a scene file being authored: name, tag, active flag, pose, components with
// their fields, and children in order. Stage and splash builders grow a tree of these and
// the scene file writes it out in the engine's scene format.
#include <list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/math.h"

namespace gl::content {

using Json = nlohmann::ordered_json;

// Authored numbers are kept to four decimals, so that files stay short and read the same
// on every machine.
double Round(double v);
Json V2(double x, double y);
Json V3(double x, double y, double z);
Json V3(Vec3 v);
Json Rgba(double r, double g, double b, double a = 1);
// A renderer's fields: a primitive shape by name ("Cube", "Sphere", "Capsule", "Cylinder",
// "Plane", "Quad") and its shared material.
Json Mesh(std::string_view shape, const std::string& material);

class SceneNode {
 public:
  SceneNode(std::string name, SceneNode* parent) : name_(std::move(name)), parent_(parent) {}
  SceneNode(const SceneNode&) = delete;
  SceneNode& operator=(const SceneNode&) = delete;

  // Appends a child; the reference stays valid while the tree lives.
  SceneNode& Child(std::string name);
  // The first child of that name, or null.
  SceneNode* FindChild(std::string_view name);

  SceneNode& Pos(double x, double y, double z);
  SceneNode& Pos(Vec3 p) { return Pos(p.x, p.y, p.z); }
  // Places a UI object at a point of the canvas: the scene reads positions relative to the
  // parent, so the parent's canvas point is taken off.
  SceneNode& CanvasPos(double x, double y);
  // Where this UI object lies on the canvas: its position and its parents' added up.
  Vec2 canvasPoint() const;
  SceneNode& Rot(double x, double y, double z);
  SceneNode& Scale(double x, double y, double z);
  SceneNode& Scale(double s) { return Scale(s, s, s); }
  SceneNode& Tag(std::string tag);
  SceneNode& Inactive();

  // Visits this object and every object under it, parents first.
  template <class F>
  void ForEach(F&& visit) {
    visit(*this);
    for (SceneNode& c : children_) c.ForEach(visit);
  }
  // The fields of the first component of that type on this object, or null.
  Json* Find(std::string_view type);
  // Adds a component and returns its fields, to be filled by the caller.
  Json& Add(std::string type, Json fields = Json::object());
  // Adds a component ahead of the others: it hears a touch before one of them can switch
  // the object's collider off.
  Json& AddFirst(std::string type, Json fields = Json::object());
  // A component that starts disabled.
  Json& AddDisabled(std::string type, Json fields = Json::object());

  const std::string& name() const { return name_; }
  Vec3 position() const { return pos_.value_or(Vec3{0, 0, 0}); }
  SceneNode* parent() const { return parent_; }
  // The path of names from the scene root: how scene files refer to objects.
  std::string path() const;
  std::size_t childCount() const { return children_.size(); }
  // Objects in this subtree, this one included.
  std::size_t Count() const;
  std::size_t CountComponents(std::string_view type) const;

  // Appends this object as scene-file JSON, one object per line, indented by depth.
  void Write(std::string& out, int depth) const;

 private:
  struct Component {
    std::string type;
    Json fields;
    bool enabled = true;
  };

  std::string name_;
  SceneNode* parent_;
  std::string tag_;
  bool active_ = true;
  std::optional<Vec3> pos_;
  std::optional<Vec3> rot_;
  std::optional<Vec3> scale_;
  std::list<Component> components_;
  std::list<SceneNode> children_;
};

// A reference to an object, as a scene file writes it.
Json Ref(const SceneNode& node);
// A reference to a component of an object by type (for objects with several of a kind).
Json Ref(const SceneNode& node, std::string_view component);

}  // namespace gl::content
