#pragma once
// The state machine an animator plays: states holding a clip and a speed, transitions taken
// on the animator's parameters (with exit times and cross-fades), an entry state and
// transitions from any state. Controllers and avatars (where a body's skeleton starts) are
// registered once by name and shared by every animator that names them.
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation_clip.h"
#include "platform/animator.h"

namespace gl {

enum class ConditionMode {
  Greater,   // float or int parameter above the threshold
  Less,      // float or int parameter below it
  Equals,    // int parameter equal to it
  NotEqual,  // int parameter not equal to it
  If,        // bool parameter true
  IfNot,     // bool parameter false
};

struct AnimatorCondition {
  std::string parameter;
  ConditionMode mode = ConditionMode::Greater;
  float threshold = 0;
};

struct AnimatorTransition {
  static constexpr int kAnyState = -1;
  int from = kAnyState;  // a state index, or any state
  int to = 0;
  std::vector<AnimatorCondition> conditions;  // all must hold
  bool hasExitTime = false;
  float exitTime = 1;     // in passes of the source clip (0.8: four fifths into its first pass)
  float duration = 0.1f;  // cross-fade, seconds of animator time
};

struct AnimatorState {
  std::string name;
  int clip = 0;  // index into the controller's clips
  float speed = 1;
};

struct AnimatorController {
  std::string name;
  std::vector<AnimatorParameter> parameters;  // with their defaults
  std::vector<AnimationClip> clips;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;  // any-state ones are tried first, then in order
  int entry = 0;
  // Every bone path its clips animate, and which parts of it: filled when it is added.
  struct Bone {
    std::string path;
    bool position = false, rotation = false, scale = false;
  };
  std::vector<Bone> bones;

  int StateIndex(std::string_view state) const;
};

// Where a body's skeleton starts below the animator's object ("Bodies/Thor Model"); the
// clips' bone paths are read from there. No avatar, or an unknown one: the animator's object.
struct AnimatorAvatar {
  std::string name;
  std::string root;
};

// The most bones one controller may animate: every animator keeps room for them, so that
// binding a body in play takes no heap.
inline constexpr std::size_t kMaxAnimatedBones = 24;

struct AnimationLibrary {
  // Adds (or replaces) a controller; false, with a logged error, when it breaks a rule
  // (a state's clip or a transition's state out of range, too many bones).
  static bool AddController(AnimatorController controller);
  static void AddAvatar(AnimatorAvatar avatar);
  static const AnimatorController* FindController(std::string_view name);
  static const AnimatorAvatar* FindAvatar(std::string_view name);
  static void Clear();
};

}  // namespace gl
