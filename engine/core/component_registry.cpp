/*
 * Maps component type names to their descriptors for lookup by string; the map borrows the
 * pointers, so a ComponentType must outlive its use here, and a second type with a taken name is
 * logged and ignored.
 */
#include <map>
#include <string>

#include "platform/component_type.h"
#include "platform/log.h"

namespace gl {

namespace {
std::map<std::string, ComponentType*, std::less<>>& registry() {
  static std::map<std::string, ComponentType*, std::less<>> r;
  return r;
}
}  // namespace

void RegisterComponentType(ComponentType& type) {
  auto [it, inserted] = registry().emplace(type.name, &type);
  if (!inserted && it->second != &type) Log::Error("component type \"" + type.name + "\" registered twice");
}

const ComponentType* FindComponentType(std::string_view name) {
  auto it = registry().find(name);
  return it == registry().end() ? nullptr : it->second;
}

}  // namespace gl
