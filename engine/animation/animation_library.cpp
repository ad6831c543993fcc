/*
 * Keeps the animator controllers and avatars in lists shared by the whole program and finds them
 * by name. A controller is checked and its curves are tied to bone indices before it is stored, so
 * playback can use those indices directly. Adding a name that is already there overwrites the
 * entry in place. Pointers from the Find methods must not be used after Clear.
 */
#include <deque>
#include <string>

#include "platform/animator_controller.h"
#include "platform/log.h"

namespace gl {

namespace {

// Kept in deques: an animator holds on to its controller, which must not move.
std::deque<AnimatorController>& Controllers() {
  static std::deque<AnimatorController> controllers;
  return controllers;
}

std::deque<AnimatorAvatar>& Avatars() {
  static std::deque<AnimatorAvatar> avatars;
  return avatars;
}

// Lists the bones the clips animate and points every curve at its bone.
bool CollectBones(AnimatorController& c) {
  c.bones.clear();
  for (AnimationClip& clip : c.clips)
    for (BoneCurve& curve : clip.curves) {
      std::size_t i = 0;
      while (i < c.bones.size() && c.bones[i].path != curve.path) ++i;
      // A path gets one entry however many clips use it: if a second clip animates the path stored
      // first, its curve is bound to index 0 again.
      if (i == c.bones.size()) c.bones.push_back({curve.path});
      AnimatorController::Bone& bone = c.bones[i];
      // A channel counts as animated once one clip has keys for it; the animator writes only such
      // channels to the bone.
      bone.position = bone.position || !curve.position.empty();
      bone.rotation = bone.rotation || !curve.rotation.empty();
      bone.scale = bone.scale || !curve.scale.empty();
      curve.binding = static_cast<int>(i);
    }
  return c.bones.size() <= kMaxAnimatedBones;
}

bool Valid(const AnimatorController& c, std::string& why) {
  const int states = static_cast<int>(c.states.size());
  if (states == 0) return (why = "it has no state"), false;
  if (c.entry < 0 || c.entry >= states) return (why = "its entry state is out of range"), false;
  for (const AnimatorState& s : c.states)
    if (s.clip < 0 || s.clip >= static_cast<int>(c.clips.size())) return (why = "state " + s.name + " has no clip"), false;
  for (const AnimatorTransition& t : c.transitions) {
    if (t.to < 0 || t.to >= states || t.from < AnimatorTransition::kAnyState || t.from >= states)
      return (why = "a transition names a state out of range"), false;
    // With neither, it would hold on the first check and be taken at once.
    if (t.conditions.empty() && !t.hasExitTime) return (why = "a transition has neither condition nor exit time"), false;
  }
  // Playback divides by the length and takes remainders of it, so zero must not get in.
  for (const AnimationClip& clip : c.clips)
    if (clip.length <= 0) return (why = "clip " + clip.name + " has no length"), false;
  return true;
}

}  // namespace

int AnimatorController::StateIndex(std::string_view state) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == state) return static_cast<int>(i);
  return -1;
}

bool AnimationLibrary::AddController(AnimatorController controller) {
  std::string why;
  // Valid fills in why when it refuses, while CollectBones leaves it empty; that tells the two
  // failures apart below.
  if (!Valid(controller, why) || !CollectBones(controller)) {
    if (why.empty()) why = "it animates more than " + std::to_string(kMaxAnimatedBones) + " bones";
    Log::Error("animator controller \"" + controller.name + "\" not added: " + why);
    return false;
  }
  for (AnimatorController& c : Controllers())
    if (c.name == controller.name) {
      // The address stays the same, so animators bound to the old content keep a usable pointer;
      // they bind again by themselves if the number of bones differs.
      c = std::move(controller);
      return true;
    }
  Controllers().push_back(std::move(controller));
  return true;
}

void AnimationLibrary::AddAvatar(AnimatorAvatar avatar) {
  for (AnimatorAvatar& a : Avatars())
    if (a.name == avatar.name) {
      a = std::move(avatar);
      return;
    }
  Avatars().push_back(std::move(avatar));
}

const AnimatorController* AnimationLibrary::FindController(std::string_view name) {
  for (const AnimatorController& c : Controllers())
    if (c.name == name) return &c;
  return nullptr;
}

const AnimatorAvatar* AnimationLibrary::FindAvatar(std::string_view name) {
  for (const AnimatorAvatar& a : Avatars())
    if (a.name == name) return &a;
  return nullptr;
}

void AnimationLibrary::Clear() {
  Controllers().clear();
  Avatars().clear();
}

}  // namespace gl
