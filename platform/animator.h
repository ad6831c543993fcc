#pragma once
// An animation state machine as the game drives it: named float, integer and bool
// parameters, a playback speed, the controller (its state machine) and the avatar (skeleton
// mapping) by name. Each frame, in scaled game time times `speed`, it takes the transitions
// its parameters call for, poses the bones of its body from the current clip (cross-fading
// from the last one) and fires the clip's events on its object's components. Bones whose
// rigid body physics is moving (a ragdoll in flight) are left alone. Disabled, it stands.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

namespace gl {

struct AnimatorController;
class Rigidbody;

enum class AnimatorParameterType { Float, Int, Bool };

// One parameter of the controller. Ints and bools are held in the float (0/1 for bools),
// which keeps every parameter the same size and exact for the small ints the game uses.
struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultValue = 0;  // what Rebind() restores
  float value = 0;
  // How many times the game has set it, the same value again included (not saved): a
  // signal such as the boss's "Damage" is heard by each setting, not by its value.
  uint32_t sets = 0;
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
  // How many times the parameter has been set since the animator was made (0 if never).
  uint32_t TimesSet(std::string_view name) const;

  // A new controller keeps every parameter's value (the ones it adds join with their
  // defaults) and starts at its entry state; a new avatar binds the other body's bones.
  void SetController(std::string_view name);
  void SetAvatar(std::string_view name);
  // Puts every parameter back to its controller default and the body back in its rest
  // pose, and starts again at the entry state.
  void Rebind();

  // The state being played (empty before the first frame) and its time in seconds of clip.
  std::string state;
  float stateTime = 0;
  bool inTransition() const { return fadeDuration_ > 0; }

  // The entry state's time counts from the frame the animator came up, as a routine started
  // then would count its wait: come up before that frame's updates, its first update adds
  // no time; come up after them, the next frame's update adds that frame's.
  void Start() override;
  void OnEnable() override;
  void Update() override;
  // Enabled again, it starts over from the rest pose and the entry state.
  void OnDisable() override;
  void Fields(FieldVisitor& v) override;

  // Who watches the figures, which decides what is posed. Clip time, transitions and events
  // run every frame whatever is posed, so a figure posed less often still fires each event
  // once, on the frame the playhead passes it. A bone that carries a collider or a rigid body
  // (or has one below it) is posed every frame, always with the exact interpolation.
  //   everything: every bone every frame (the default: tools, tests, a window before its
  //               first drawn frame);
  //   simulation: only those physical bones (headless play and benchmarks, where nothing
  //               looks);
  //   view:       also the figures the camera may see (`planes` of its frustum, pointing
  //               inwards), those far from `eye` every second or fourth frame.
  static void PoseEverything();
  static void PoseForSimulation();
  static void PoseForView(const std::array<Vec4, 6>& planes, Vec3 eye);

 private:
  struct Pose {
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1, 1, 1};
  };
  struct Binding {
    Transform* bone = nullptr;
    Rigidbody* body = nullptr;
    Pose rest;
    Pose from;  // scratch: the fading-out state's pose
    Pose to;    // scratch: the current state's pose
    bool physical = false;  // a collider or body on the bone or below it
  };
  enum class Posing { Nothing, Physical, All };

  Posing PosingNow() const;

  void Bind();
  void Unbind();
  void EnterState(int index);
  bool Holds(const struct AnimatorCondition& condition) const;
  int TransitionToTake() const;
  void Sample(int stateIndex, float time, bool into, bool physicalOnly);
  void PoseBones(float weight, bool physicalOnly);
  void FireEvents(float from, float to, bool fromIncluded);
  float StateLength(int stateIndex) const;

  AnimatorParameter* Find(std::string_view name);
  const AnimatorParameter* Find(std::string_view name) const;
  void Set(std::string_view name, AnimatorParameterType type, float value);
  float Get(std::string_view name, AnimatorParameterType type) const;

  const AnimatorController* bound_ = nullptr;  // the controller the bindings were made for
  bool bindingDirty_ = true;
  std::vector<Binding> bindings_;  // one per controller bone; room kept for the most bones
  int state_ = -1;
  int fromState_ = -1;
  float fromTime_ = 0;
  float fadeElapsed_ = 0;
  float fadeDuration_ = 0;
  bool justEntered_ = false;  // the state's events at time 0 are still to fire
  long cameUpFrame_ = -1;     // the frame it was last started or enabled
  bool firstUpdate_ = false;  // no update since then
  bool anyPhysical_ = false;  // some bound bone is physical
  unsigned stagger_ = 0;      // spreads the far figures' posing over the frames
};

}  // namespace gl
