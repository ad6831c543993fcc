#pragma once
// An animation state machine as the game drives it: named float, integer and bool
// parameters, a playback speed, the controller (its state machine) and the avatar (skeleton
// mapping) by name. No skeleton is animated here; the parameters are kept exactly as set,
// so tests, bots and the viewer read what the game asked for.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"

namespace gl {

enum class AnimatorParameterType { Float, Int, Bool };

// One parameter of the controller. Ints and bools are held in the float (0/1 for bools),
// which keeps every parameter the same size and exact for the small ints the game uses.
struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultValue = 0;  // what Rebind() restores
  float value = 0;
  void Fields(FieldVisitor& v) {
    Field(v, "name", name);
    Field(v, "type", type);
    Field(v, "defaultValue", defaultValue);
    Field(v, "value", value);
  }
};

class Animator final : public Component {
 public:
  Animator();

  float speed = 1.0f;
  std::string controller;
  std::string avatar;
  // The controller's parameters; a parameter set by name that is not listed joins the
  // list with a default of zero.
  std::vector<AnimatorParameter> parameters;

  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  bool HasParameter(std::string_view name) const;

  void SetController(std::string_view name) { controller = std::string(name); }
  void SetAvatar(std::string_view name) { avatar = std::string(name); }
  // Puts every parameter back to its controller default.
  void Rebind();

  void Fields(FieldVisitor& v) override;

 private:
  AnimatorParameter* Find(std::string_view name);
  const AnimatorParameter* Find(std::string_view name) const;
  void Set(std::string_view name, AnimatorParameterType type, float value);
  float Get(std::string_view name, AnimatorParameterType type) const;
};

}  // namespace gl
