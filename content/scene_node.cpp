/*
 * Builds a tree of named scene objects and turns it into JSON text. Children are created through
 * their parent, and the pose setters return the node so calls can be chained, while the component
 * adders hand back the stored fields for the caller to fill in. Coordinates are rounded to four
 * decimals on the way in and again on the way out. Write then walks the tree depth first, and Ref
 * names an object by its path of names from the root.
 */
#include "content/scene_node.h"

#include <cmath>

namespace gl::content {

// Halves round away from zero: 1.23456 becomes 1.2346, and -0.00004 rounds to -0, which the
// comparison with 0 turns into plain 0.
double Round(double v) {
  const double r = std::round(v * 10000.0) / 10000.0;
  return r == 0 ? 0.0 : r;  // no "-0" in files
}

Json V2(double x, double y) { return Json::array({Round(x), Round(y)}); }
Json V3(double x, double y, double z) { return Json::array({Round(x), Round(y), Round(z)}); }
Json V3(Vec3 v) { return V3(v.x, v.y, v.z); }
Json Rgba(double r, double g, double b, double a) { return Json::array({Round(r), Round(g), Round(b), Round(a)}); }

Json Mesh(std::string_view shape, const std::string& material) {
  static constexpr std::string_view kShapes[] = {"Cube", "Sphere", "Capsule", "Cylinder",
                                                 "Plane", "Quad",   "RoundedCube", "Taper"};
  // A shape's place in the list is the number written, so the order matters and the loop bound
  // must match the list's length. A name not in the list keeps 0, the same as "Cube".
  int index = 0;
  for (int i = 0; i < 8; ++i)
    if (kShapes[i] == shape) index = i;
  return Json{{"shape", index}, {"sharedMaterial", material}};
}

// The list never moves its elements, so earlier references and the children's parent pointers
// survive later additions.
SceneNode& SceneNode::Child(std::string name) { return children_.emplace_back(std::move(name), this); }

SceneNode* SceneNode::FindChild(std::string_view name) {
  for (SceneNode& c : children_)
    if (c.name_ == name) return &c;
  return nullptr;
}

SceneNode& SceneNode::Pos(double x, double y, double z) {
  pos_ = Vec3{static_cast<float>(Round(x)), static_cast<float>(Round(y)), static_cast<float>(Round(z))};
  return *this;
}

// Uses the parent's position as it is now, so place the parent first; moving it later carries the
// child along. With the parent at (100, 50), a call with (130, 40) stores (30, -10).
SceneNode& SceneNode::CanvasPos(double x, double y) {
  const Vec2 origin = parent_ ? parent_->canvasPoint() : Vec2{0, 0};
  return Pos(x - origin.x, y - origin.y, 0);
}

// Only positions are summed; rotation and scale of the parents play no part.
Vec2 SceneNode::canvasPoint() const {
  const Vec3 own = position();
  const Vec2 origin = parent_ ? parent_->canvasPoint() : Vec2{0, 0};
  return {origin.x + own.x, origin.y + own.y};
}

SceneNode& SceneNode::Rot(double x, double y, double z) {
  rot_ = Vec3{static_cast<float>(Round(x)), static_cast<float>(Round(y)), static_cast<float>(Round(z))};
  return *this;
}

SceneNode& SceneNode::Scale(double x, double y, double z) {
  scale_ = Vec3{static_cast<float>(Round(x)), static_cast<float>(Round(y)), static_cast<float>(Round(z))};
  return *this;
}

SceneNode& SceneNode::Tag(std::string tag) {
  tag_ = std::move(tag);
  return *this;
}

SceneNode& SceneNode::Inactive() {
  active_ = false;
  return *this;
}

Json* SceneNode::Find(std::string_view type) {
  for (Component& c : components_)
    if (c.type == type) return &c.fields;
  return nullptr;
}

// Repeated calls stack up in reverse: the component added last stands first.
Json& SceneNode::AddFirst(std::string type, Json fields) {
  return components_.emplace_front(Component{std::move(type), std::move(fields), true}).fields;
}

Json& SceneNode::Add(std::string type, Json fields) {
  return components_.emplace_back(Component{std::move(type), std::move(fields), true}).fields;
}

Json& SceneNode::AddDisabled(std::string type, Json fields) {
  return components_.emplace_back(Component{std::move(type), std::move(fields), false}).fields;
}

std::string SceneNode::path() const { return parent_ ? parent_->path() + "/" + name_ : name_; }

std::size_t SceneNode::Count() const {
  std::size_t n = 1;
  for (const SceneNode& c : children_) n += c.Count();
  return n;
}

// Disabled components count too.
std::size_t SceneNode::CountComponents(std::string_view type) const {
  std::size_t n = 0;
  for (const Component& c : components_) n += c.type == type ? 1 : 0;
  for (const SceneNode& c : children_) n += c.CountComponents(type);
  return n;
}

namespace {
// Whole numbers print without a fraction; the others as the shortest text that reads back.
Json Numbers(Vec3 v) { return V3(v); }
}  // namespace

void SceneNode::Write(std::string& out, int depth) const {
  out.append(static_cast<std::size_t>(depth) * 2, ' ');
  Json head = Json::object();
  head["name"] = name_;
  if (!tag_.empty()) head["tag"] = tag_;
  if (!active_) head["active"] = false;
  // A pose part that was never set is left out, while one set to zero is still written.
  if (pos_ || rot_ || scale_) {
    Json t = Json::object();
    // Poses are held as floats, so 0.1 widens to about 0.100000001; rounding again brings back
    // 0.1.
    if (pos_) t["position"] = Numbers(*pos_);
    if (rot_) t["rotation"] = Numbers(*rot_);
    if (scale_) t["scale"] = Numbers(*scale_);
    head["transform"] = std::move(t);
  }
  if (!components_.empty()) {
    Json list = Json::array();
    for (const Component& c : components_) {
      Json j = Json::object();
      j["type"] = c.type;
      if (!c.enabled) j["enabled"] = false;
      if (!c.fields.empty()) j["fields"] = c.fields;
      list.push_back(std::move(j));
    }
    head["components"] = std::move(list);
  }
  std::string text = head.dump();
  if (children_.empty()) {
    out += text;
    return;
  }
  // The children go on lines of their own: reopen the object before its closing brace.
  text.pop_back();
  // The name is always present, so the text ends in the brace just removed: {"name":"A"} goes out
  // as {"name":"A" and the children follow as one more key.
  out += text;
  out += ", \"children\": [\n";
  bool first = true;
  for (const SceneNode& c : children_) {
    if (!first) out += ",\n";
    first = false;
    c.Write(out, depth + 1);
  }
  out += "\n";
  out.append(static_cast<std::size_t>(depth) * 2, ' ');
  // Closes the array and then the reopened object. No newline follows, since the caller puts the
  // comma or line break after it.
  out += "]}";
}

Json Ref(const SceneNode& node) { return node.path(); }

Json Ref(const SceneNode& node, std::string_view component) {
  Json j = Json::object();
  j["path"] = node.path();
  j["component"] = std::string(component);
  return j;
}

}  // namespace gl::content
