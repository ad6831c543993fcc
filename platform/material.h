#pragma once
// A material: a shared asset of named colour properties. Changing a shared material changes
// every object that draws with it, including objects placed later.
#include <string>
#include <string_view>
#include <vector>

#include "platform/fields.h"
#include "platform/math.h"
#include "platform/object.h"

namespace gl {

class Material final : public Object {
 public:
  struct ColorProperty {
    std::string name;
    Color value;
    void Fields(FieldVisitor& v) {
      Field(v, "name", name);
      Field(v, "value", value);
    }
  };

  explicit Material(std::string name = "Material") : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  void SetName(std::string_view n) { name_ = std::string(n); }

  // The main colour ("_Color").
  Color color() const { return GetColor("_Color"); }
  void SetColor(Color c) { SetColor("_Color", c); }
  // A named colour property ("_EmissionColor", "_MainColor", "_FogColor", ...); black when unset.
  Color GetColor(std::string_view property) const;
  void SetColor(std::string_view property, Color c);
  bool HasProperty(std::string_view property) const;
  const std::vector<ColorProperty>& properties() const { return properties_; }

  void Fields(FieldVisitor& v);

 private:
  std::string name_;
  std::vector<ColorProperty> properties_{{"_Color", Color{1, 1, 1, 1}}};
};

}  // namespace gl
