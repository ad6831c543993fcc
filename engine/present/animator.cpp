/*
 * Keeps an animator's parameters as one list of name, type and float value, which the typed
 * setters and getters convert to and from. They all go through Set and Get, which look the name up
 * with a linear, exact search. The first Set of an unknown name adds it and fixes its type; later
 * calls of another type neither change nor read it.
 */
#include "platform/animator.h"

#include <string>

#include "platform/game_object.h"
#include "platform/log.h"

namespace gl {

namespace {
constexpr std::size_t kParameterRoom = 16;

const char* TypeName(AnimatorParameterType t) {
  switch (t) {
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Int: return "int";
    case AnimatorParameterType::Bool: return "bool";
  }
  return "?";
}
}  // namespace

// Room for a controller's worth of parameters from the start, so that one first set in play
// (the boss's "Damage" at the finisher) does not grow the list.
Animator::Animator() { parameters.reserve(kParameterRoom); }

// The pointer leads into the vector, so it must not be kept across a Set that may add a parameter
// and move the list.
AnimatorParameter* Animator::Find(std::string_view name) {
  for (AnimatorParameter& p : parameters)
    if (p.name == name) return &p;
  return nullptr;
}

const AnimatorParameter* Animator::Find(std::string_view name) const {
  for (const AnimatorParameter& p : parameters)
    if (p.name == name) return &p;
  return nullptr;
}

void Animator::Set(std::string_view name, AnimatorParameterType type, float value) {
  if (AnimatorParameter* p = Find(name)) {
    if (p->type != type) {
      // The stored value stays as it was; a wrong type costs a warning, not a conversion.
      Log::Warning("animator on \"" + gameObject().name() + "\": parameter \"" + std::string(name) + "\" is a " +
                   TypeName(p->type) + ", not a " + TypeName(type));
      return;
    }
    p->value = value;
    return;
  }
  // The default is not taken from value, so Rebind does not bring this first value back.
  AnimatorParameter added;
  added.name = std::string(name);
  added.type = type;
  added.value = value;
  parameters.push_back(std::move(added));
}

float Animator::Get(std::string_view name, AnimatorParameterType type) const {
  const AnimatorParameter* p = Find(name);
  // Unlike Set, a missing name or a wrong type is silent here and reads as 0, or false for a bool.
  return p && p->type == type ? p->value : 0.0f;
}

void Animator::SetFloat(std::string_view name, float value) { Set(name, AnimatorParameterType::Float, value); }
float Animator::GetFloat(std::string_view name) const { return Get(name, AnimatorParameterType::Float); }

void Animator::SetInteger(std::string_view name, int value) {
  // A float holds whole numbers exactly up to 16777216; 16777217 would read back as 16777216.
  Set(name, AnimatorParameterType::Int, static_cast<float>(value));
}
int Animator::GetInteger(std::string_view name) const {
  return static_cast<int>(Get(name, AnimatorParameterType::Int));
}

void Animator::SetBool(std::string_view name, bool value) { Set(name, AnimatorParameterType::Bool, value ? 1.0f : 0.0f); }
bool Animator::GetBool(std::string_view name) const { return Get(name, AnimatorParameterType::Bool) != 0.0f; }

bool Animator::HasParameter(std::string_view name) const { return Find(name) != nullptr; }

void Animator::Rebind() {
  for (AnimatorParameter& p : parameters) p.value = p.defaultValue;
}

void Animator::Fields(FieldVisitor& v) {
  Field(v, "speed", speed);
  Field(v, "controller", controller);
  Field(v, "avatar", avatar);
  Field(v, "parameters", parameters);
}

}  // namespace gl
