/*
 * Keeps a material's colours in a list searched by exact name; setting an unknown name adds it.
 */
#include "platform/material.h"

namespace gl {

Color Material::GetColor(std::string_view property) const {
  for (const auto& p : properties_)
    if (p.name == property) return p.value;
  // Also what a stored transparent black gives; HasProperty tells the two apart.
  return Color{0, 0, 0, 0};
}

void Material::SetColor(std::string_view property, Color c) {
  for (auto& p : properties_)
    if (p.name == property) {
      p.value = c;
      return;
    }
  properties_.push_back({std::string(property), c});
}

bool Material::HasProperty(std::string_view property) const {
  for (const auto& p : properties_)
    if (p.name == property) return true;
  return false;
}

void Material::Fields(FieldVisitor& v) {
  Field(v, "name", name_);
  Field(v, "properties", properties_);
}

}  // namespace gl
