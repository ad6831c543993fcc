#pragma once
// Run-time facts about a component class: its scene-file name, how to make one, and
// whether it has a per-frame Update. Registered once per class by name.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/component.h"

namespace gl {

struct ComponentType {
  std::string name;
  std::unique_ptr<Component> (*create)() = nullptr;
  bool hasUpdate = false;
};

template <class T>
ComponentType& TypeOf() {
  static_assert(std::is_base_of_v<Component, T>);
  static ComponentType type = [] {
    ComponentType t;
    t.create = [] () -> std::unique_ptr<Component> {
      if constexpr (std::is_default_constructible_v<T>) return std::make_unique<T>();
      return nullptr;
    };
    t.hasUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    return t;
  }();
  return type;
}

// The registry of component classes by scene-file name.
void RegisterComponentType(ComponentType& type);
const ComponentType* FindComponentType(std::string_view name);

template <class T>
void RegisterComponent(std::string_view name) {
  ComponentType& t = TypeOf<T>();
  t.name = std::string(name);
  RegisterComponentType(t);
}

}  // namespace gl
