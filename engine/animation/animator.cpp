#include "platform/animator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/animator_controller.h"
#include "platform/collider.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/rigidbody.h"
#include "platform/time.h"
#include "platform/transform.h"

namespace gl {

namespace {
// Room reserved up front, not limits: the parameter list and the state name can still grow beyond
// these.
constexpr std::size_t kParameterRoom = 16;
constexpr std::size_t kStateNameRoom = 32;
// However far one frame jumps, a looping clip's events are fired for this many passes at most.
constexpr float kMaxPassesPerFrame = 64;

// Beyond these distances from the eye a seen figure is posed every second, then every fourth
// frame; a figure is taken as a ball of this radius (times its scale) about its root, with
// room for the camera's move since the view was taken.
constexpr float kNearPosing = 35;
constexpr float kFarPosing = 70;
constexpr float kFigureRadius = 2.5f;
constexpr float kViewMargin = 2.0f;
// A camera that jumped this far since the last view (a cut) has the next frame posed whole.
constexpr float kCameraCut = 4.0f;

enum class Watcher { Everything, Simulation, View };
struct PoseWatch {
  Watcher watcher = Watcher::Everything;
  std::array<Vec4, 6> planes{};
  Vec3 eye{0, 0, 0};
  bool cut = false;
};
PoseWatch& Watch() {
  static PoseWatch watch;
  return watch;
}
unsigned nextStagger = 0;

// Whether the bone or anything below it takes part in physics.
bool Physical(const Transform& t) {
  const GameObject& o = t.gameObject();
  if (o.GetComponent<Collider>() || o.GetComponent<Rigidbody>()) return true;
  for (const Transform* c : t.children())
    if (Physical(*c)) return true;
  return false;
}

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
// And room for the most bones and a long state name, so that binding a body or entering a
// state in play takes no heap either.
Animator::Animator() : stagger_(nextStagger++) {
  parameters.reserve(kParameterRoom);
  bindings_.reserve(kMaxAnimatedBones);
  state.reserve(kStateNameRoom);
}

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
      Log::Warning("animator on \"" + gameObject().name() + "\": parameter \"" + std::string(name) + "\" is a " +
                   TypeName(p->type) + ", not a " + TypeName(type));
      return;
    }
    p->value = value;
    ++p->sets;
    return;
  }
  AnimatorParameter added;
  added.name = std::string(name);
  added.type = type;
  added.value = value;
  added.sets = 1;
  parameters.push_back(std::move(added));
}

uint32_t Animator::TimesSet(std::string_view name) const {
  const AnimatorParameter* p = Find(name);
  return p ? p->sets : 0;
}

// A missing name or another type reads as 0, without a warning.
float Animator::Get(std::string_view name, AnimatorParameterType type) const {
  const AnimatorParameter* p = Find(name);
  return p && p->type == type ? p->value : 0.0f;
}

void Animator::SetFloat(std::string_view name, float value) { Set(name, AnimatorParameterType::Float, value); }
float Animator::GetFloat(std::string_view name) const { return Get(name, AnimatorParameterType::Float); }

// Kept as a float like the other types, so whole numbers beyond 16777216 may be rounded.
void Animator::SetInteger(std::string_view name, int value) {
  Set(name, AnimatorParameterType::Int, static_cast<float>(value));
}
int Animator::GetInteger(std::string_view name) const {
  return static_cast<int>(Get(name, AnimatorParameterType::Int));
}

void Animator::SetBool(std::string_view name, bool value) { Set(name, AnimatorParameterType::Bool, value ? 1.0f : 0.0f); }
bool Animator::GetBool(std::string_view name) const { return Get(name, AnimatorParameterType::Bool) != 0.0f; }

bool Animator::HasParameter(std::string_view name) const { return Find(name) != nullptr; }

void Animator::SetController(std::string_view name) {
  // Setting the same name again must not restart the state that is playing.
  if (controller == name) return;
  controller = std::string(name);
  bindingDirty_ = true;
}

void Animator::SetAvatar(std::string_view name) {
  if (avatar == name) return;
  avatar = std::string(name);
  bindingDirty_ = true;
}

// The bones go back to rest at once, but the controller starts again from its entry state only in
// the next Update.
void Animator::Rebind() {
  for (AnimatorParameter& p : parameters) p.value = p.defaultValue;
  Unbind();
  bindingDirty_ = true;
}

// Noted here as well as in OnEnable: if Start runs in a later frame, a first Update in that frame
// still advances by no time.
void Animator::Start() { cameUpFrame_ = Time::frameCount(); }

void Animator::PoseEverything() { Watch().watcher = Watcher::Everything; }

void Animator::PoseForSimulation() { Watch().watcher = Watcher::Simulation; }

void Animator::PoseForView(const std::array<Vec4, 6>& planes, Vec3 eye) {
  PoseWatch& w = Watch();
  w.cut = w.watcher != Watcher::View || glm::length(eye - w.eye) > kCameraCut;
  w.watcher = Watcher::View;
  w.planes = planes;
  w.eye = eye;
}

Animator::Posing Animator::PosingNow() const {
  const PoseWatch& w = Watch();
  if (w.watcher == Watcher::Everything || (w.watcher == Watcher::View && w.cut)) return Posing::All;
  const Posing unseen = anyPhysical_ ? Posing::Physical : Posing::Nothing;
  if (w.watcher == Watcher::Simulation) return unseen;
  const Transform& root = transform();
  const Vec3 at = root.position();
  const Vec3 s = root.lossyScale();
  const float radius = kFigureRadius * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}) + kViewMargin;
  for (const Vec4& p : w.planes)
    if (glm::dot(Vec3(p), at) + p.w < -radius) return unseen;
  const float away = glm::length(at - w.eye);
  const unsigned every = away > kFarPosing ? 4 : away > kNearPosing ? 2 : 1;
  if (every > 1 && (static_cast<unsigned>(Time::frameCount()) + stagger_) % every != 0) return unseen;
  return Posing::All;
}

void Animator::OnEnable() {
  cameUpFrame_ = Time::frameCount();
  firstUpdate_ = true;
}

// State and playhead are given up, since the next Update binds anew; the parameters keep their
// values.
void Animator::OnDisable() { bindingDirty_ = true; }

// ---------------------------------------------------------------- binding

void Animator::Unbind() {
  for (const Binding& b : bindings_) {
    if (!b.bone || (b.body && !b.body->isKinematic())) continue;
    b.bone->SetLocalPosition(b.rest.position);
    b.bone->SetLocalRotation(b.rest.rotation);
    b.bone->SetLocalScale(b.rest.scale);
  }
  bindings_.clear();
  bound_ = nullptr;
  anyPhysical_ = false;
}

void Animator::Bind() {
  // The old body goes back to its rest pose first, so the new rest is read unposed.
  Unbind();
  bindingDirty_ = false;
  state_ = fromState_ = -1;
  fadeDuration_ = fadeElapsed_ = 0;
  state.clear();
  stateTime = 0;
  const AnimatorController* c = AnimationLibrary::FindController(controller);
  if (!c) return;
  bound_ = c;
  for (const AnimatorParameter& p : c->parameters)
    if (!Find(p.name)) parameters.push_back(p);
  const Transform* root = &transform();
  if (const AnimatorAvatar* a = avatar.empty() ? nullptr : AnimationLibrary::FindAvatar(avatar))
    root = a->root.empty() ? root : root->Find(a->root);
  for (const AnimatorController::Bone& bone : c->bones) {
    Binding b;
    b.bone = root ? root->Find(bone.path) : nullptr;
    if (b.bone) {
      b.body = b.bone->gameObject().GetComponent<Rigidbody>();
      b.rest = {b.bone->localPosition(), b.bone->localRotation(), b.bone->localScale()};
      b.physical = Physical(*b.bone);
    }
    anyPhysical_ = anyPhysical_ || b.physical;
    bindings_.push_back(b);
  }
  EnterState(c->entry);
}

// ---------------------------------------------------------------- playing

void Animator::Update() {
  if (bindingDirty_ || (bound_ && bindings_.size() != bound_->bones.size())) Bind();
  if (!bound_) return;
  const AnimatorController& c = *bound_;

  if (const int t = TransitionToTake(); t >= 0) {
    const AnimatorTransition& tr = c.transitions[static_cast<std::size_t>(t)];
    fromState_ = state_;
    fromTime_ = stateTime;
    EnterState(tr.to);
    fadeDuration_ = tr.duration;
    fadeElapsed_ = 0;
  }

  const bool cameUpThisFrame = firstUpdate_ && cameUpFrame_ == Time::frameCount();
  firstUpdate_ = false;
  const float dt = cameUpThisFrame ? 0.0f : std::max(0.0f, Time::deltaTime() * speed);
  const float before = stateTime;
  const bool fromIncluded = justEntered_;
  justEntered_ = false;
  stateTime += dt * c.states[static_cast<std::size_t>(state_)].speed;
  float weight = 1;
  if (fadeDuration_ > 0) {
    fromTime_ += dt * c.states[static_cast<std::size_t>(fromState_)].speed;
    fadeElapsed_ += dt;
    weight = fadeElapsed_ / fadeDuration_;
    if (weight >= 1) {
      weight = 1;
      fadeDuration_ = 0;
      fromState_ = -1;
    }
  }

  if (const Posing posing = PosingNow(); posing != Posing::Nothing) PoseBones(weight, posing == Posing::Physical);
  FireEvents(before, stateTime, fromIncluded);
}

// One pass over the bindings, in their order: the fading-out state's pose and the current
// one sampled, blended and set. Physical bones keep the exact arc; the rest blend near keys
// linearly and take their rotation as the unit it is.
void Animator::PoseBones(float weight, bool physicalOnly) {
  const AnimatorController& c = *bound_;
  for (Binding& b : bindings_)
    if (!physicalOnly || b.physical) b.from = b.to = b.rest;
  if (weight < 1) Sample(fromState_, fromTime_, false, physicalOnly);
  Sample(state_, stateTime, true, physicalOnly);
  for (std::size_t i = 0; i < bindings_.size(); ++i) {
    Binding& b = bindings_[i];
    if (physicalOnly && !b.physical) continue;
    // A ragdoll in flight belongs to physics.
    if (!b.bone || (b.body && !b.body->isKinematic())) continue;
    const AnimatorController::Bone& channels = c.bones[i];
    if (weight < 1) {
      b.to.position = b.from.position + (b.to.position - b.from.position) * weight;
      b.to.rotation = b.physical ? glm::slerp(b.from.rotation, b.to.rotation, weight)
                                 : BlendNear(b.from.rotation, b.to.rotation, weight);
      b.to.scale = b.from.scale + (b.to.scale - b.from.scale) * weight;
    }
    if (channels.position) b.bone->SetLocalPosition(b.to.position);
    if (channels.rotation) {
      if (b.physical) {
        b.bone->SetLocalRotation(b.to.rotation);
      } else {
        b.bone->SetLocalRotationUnit(b.to.rotation);
      }
    }
    if (channels.scale) b.bone->SetLocalScale(b.to.scale);
  }
}

void Animator::EnterState(int index) {
  state_ = index;
  stateTime = 0;
  justEntered_ = true;
  state.assign(bound_->states[static_cast<std::size_t>(index)].name);
}

float Animator::StateLength(int stateIndex) const {
  const AnimatorState& s = bound_->states[static_cast<std::size_t>(stateIndex)];
  return bound_->clips[static_cast<std::size_t>(s.clip)].length;
}

bool Animator::Holds(const AnimatorCondition& condition) const {
  const AnimatorParameter* p = Find(condition.parameter);
  // A missing parameter counts as 0, so IfNot holds for it, as does Less with a threshold above 0.
  // The type is not looked at here.
  const float v = p ? p->value : 0.0f;
  switch (condition.mode) {
    case ConditionMode::Greater: return v > condition.threshold;
    case ConditionMode::Less: return v < condition.threshold;
    case ConditionMode::Equals: return v == condition.threshold;
    case ConditionMode::NotEqual: return v != condition.threshold;
    case ConditionMode::If: return v != 0;
    case ConditionMode::IfNot: return v == 0;
  }
  return false;
}

// Any-state transitions first (never into the state already playing), then the current
// state's own, in the order they are listed: the first whose conditions and exit time hold.
int Animator::TransitionToTake() const {
  const std::vector<AnimatorTransition>& all = bound_->transitions;
  for (int pass = 0; pass < 2; ++pass)
    for (std::size_t i = 0; i < all.size(); ++i) {
      const AnimatorTransition& t = all[i];
      if (pass == 0 ? (t.from != AnimatorTransition::kAnyState || t.to == state_) : t.from != state_) continue;
      // The exit time is a fraction of the clip's length, and stateTime is not wrapped in a loop:
      // 1.5 on a 2-second clip opens at 3 seconds and stays open.
      if (t.hasExitTime && stateTime < t.exitTime * StateLength(state_)) continue;
      bool holds = true;
      // With no conditions this stays true, and the exit time alone decides.
      for (const AnimatorCondition& condition : t.conditions) holds = holds && Holds(condition);
      if (holds) return static_cast<int>(i);
    }
  return -1;
}

void Animator::Sample(int stateIndex, float time, bool into, bool physicalOnly) {
  const AnimationClip& clip = bound_->clips[static_cast<std::size_t>(bound_->states[static_cast<std::size_t>(stateIndex)].clip)];
  const float t = clip.loop ? std::fmod(time, clip.length) : std::min(time, clip.length);
  for (const BoneCurve& curve : clip.curves) {
    Binding& b = bindings_[static_cast<std::size_t>(curve.binding)];
    if (physicalOnly && !b.physical) continue;
    Pose& pose = into ? b.to : b.from;
    pose.position = SampleVec3(curve.position, t, curve.interpolation, pose.position);
    pose.rotation = b.physical ? SampleQuat(curve.rotation, t, curve.interpolation, pose.rotation)
                               : SampleQuatNear(curve.rotation, t, curve.interpolation, pose.rotation);
    pose.scale = SampleVec3(curve.scale, t, curve.interpolation, pose.scale);
  }
}

// Fires the events the playhead passed from `from` to `to` (seconds of clip, counted over
// every pass of a loop): each once per pass, however far the frame stepped.
void Animator::FireEvents(float from, float to, bool fromIncluded) {
  const int playing = state_;
  const AnimatorController* controllerPlaying = bound_;
  const AnimationClip& clip = bound_->clips[static_cast<std::size_t>(bound_->states[static_cast<std::size_t>(state_)].clip)];
  if (clip.events.empty()) return;
  const float len = clip.length;
  // With a length of 1, a step from 0.9 to 2.1 covers passes 0 to 2. An event at 0.5 then falls at
  // 0.5, 1.5 and 2.5, and only 1.5 lies within the step.
  const float firstPass = clip.loop ? std::floor(from / len) : 0;
  const float lastPass = clip.loop ? std::min(std::floor(to / len), firstPass + kMaxPassesPerFrame) : 0;
  for (float pass = firstPass; pass <= lastPass; ++pass)
    for (const AnimationEvent& e : clip.events) {
      const float at = pass * len + e.time;
      // The start is left out and the end included, so an event exactly between two frames fires
      // in the first of them only.
      if (at > to || at < from || (at == from && !fromIncluded)) continue;
      GameObject& owner = gameObject();
      // A receiver may switch the object off or change the controller: then the rest wait.
      for (std::size_t i = 0; i < owner.components().size(); ++i) {
        // Reached by index, with the size read again each round, as an operation may add
        // components.
        Component* receiver = owner.components()[i].get();
        if (!receiver->destroyRequested()) receiver->CallOperation(e.operation);
      }
      if (!isActiveAndEnabled() || bound_ != controllerPlaying || state_ != playing || bindingDirty_) return;
    }
}

void Animator::Fields(FieldVisitor& v) {
  Field(v, "speed", speed);
  Field(v, "controller", controller);
  Field(v, "avatar", avatar);
  Field(v, "parameters", parameters);
  Field(v, "state", state);
  Field(v, "stateTime", stateTime);
}

}  // namespace gl
