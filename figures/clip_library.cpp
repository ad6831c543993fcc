/*
 * Builds the game's animation clips and state machines in code and hands them to AnimationLibrary,
 * with RegisterAll as the single way in. A ClipMaker gathers keyed bone curves and timed events
 * into one AnimationClip. That clip is moved into a ControllerMaker, which numbers its states as
 * they are added and moves the finished controller into the library. Transitions name states by
 * those numbers, so the states must be added before the transitions that use them. Five hero
 * controllers share most of their clips' shapes and differ by type in the attack, skill and intro;
 * the remaining controllers are built once each.
 */
#include "figures/clip_library.h"

#include <initializer_list>
#include <utility>

#include "figures/figure_bones.h"
#include "platform/animator_controller.h"

namespace gl::figures {

namespace {

using FB = FigureBones;
using Mode = ConditionMode;
// Position keys are absolute local points, so clips that bob the hips write them around this
// height: the run goes from 0.92 to 1.00. Literals such as the 0.72 crouch in HeroSlam live in the
// same space but do not follow this constant, so check them when it changes.
constexpr float kHipsY = 0.95f;  // a hero figure's hips at rest

// Time is in seconds from the start of the clip. The meaning of the value depends on the method it
// is passed to: Euler degrees for Rot, a local point for Pos, a factor per axis for Scale.
struct Key {
  float time;
  Vec3 value;
};

// Builds a clip bone by bone: rotations as Euler degrees, positions as local points.
class ClipMaker {
 public:
  // The braces fill AnimationClip by position, so this line depends on the order of that struct's
  // fields. Both trailing lists start empty and are filled by the calls that follow.
  ClipMaker(std::string name, float length, bool loop) { clip_ = {std::move(name), length, loop, {}, {}}; }
  // Keys are appended as given, neither sorted nor checked against the clip's length, so list them
  // in rising time. A second Rot or Hold on the same bone adds to the first one's keys instead of
  // replacing them. Each key becomes a quaternion, which holds an orientation and not a number of
  // turns: 0 and 360 degrees are the same pose, so a full turn needs keys in between.
  ClipMaker& Rot(const std::string& path, std::initializer_list<Key> keys, Interpolation i = Interpolation::Smooth) {
    BoneCurve& c = Curve(path, i);
    for (const Key& k : keys) c.rotation.push_back({k.time, EulerToQuat(k.value)});
    return *this;
  }
  ClipMaker& Pos(const std::string& path, std::initializer_list<Key> keys, Interpolation i = Interpolation::Smooth) {
    BoneCurve& c = Curve(path, i);
    for (const Key& k : keys) c.position.push_back({k.time, k.value});
    return *this;
  }
  ClipMaker& Scale(const std::string& path, std::initializer_list<Key> keys, Interpolation i = Interpolation::Smooth) {
    BoneCurve& c = Curve(path, i);
    for (const Key& k : keys) c.scale.push_back({k.time, k.value});
    return *this;
  }
  // A bone held still in one pose for the whole clip.
  ClipMaker& Hold(const std::string& path, Vec3 degrees) { return Rot(path, {{0, degrees}}); }
  // An event `time` seconds in, calling `operation` on the animated object's components.
  ClipMaker& Event(float time, std::string operation) {
    // The operation is kept as a name, so a misspelt one still compiles.
    clip_.events.push_back({time, std::move(operation)});
    return *this;
  }
  // Moves the clip out, so this must be the last call on a maker. It returns by value, which lets
  // the result outlive the temporary maker that the chained calls run on.
  AnimationClip Done() { return std::move(clip_); }

 private:
  // Finds the bone's curve by its path or creates it, so that rotation, position and scale keys of
  // one bone share a single curve. The interpolation is taken at creation and ignored afterwards:
  // the first call for a bone decides it for all its channels. Adding a curve may move the
  // vector's storage, so the reference is good only until the next call that adds one.
  BoneCurve& Curve(const std::string& path, Interpolation i) {
    for (BoneCurve& c : clip_.curves)
      if (c.path == path) return c;
    clip_.curves.push_back({path, i, {}, {}, {}, -1});
    return clip_.curves.back();
  }
  AnimationClip clip_;
};

// Builds a controller: clips, states, transitions.
class ControllerMaker {
 public:
  explicit ControllerMaker(std::string name) { c_.name = std::move(name); }
  ControllerMaker& Params(std::initializer_list<std::pair<const char*, AnimatorParameterType>> params) {
    for (const auto& [name, type] : params) c_.parameters.push_back({name, type, 0, 0});
    return *this;
  }
  // Returns the number of the new state, which is what Go, Any, Entry and Reuse expect. State and
  // clip numbers part ways after a Reuse: in the hero controller Run is state 1 on clip 1, Run
  // Level2 is state 2 also on clip 1, and Fever Run is state 3 on clip 2.
  int State(const std::string& name, AnimationClip clip, float speed = 1) {
    c_.clips.push_back(std::move(clip));
    c_.states.push_back({name, static_cast<int>(c_.clips.size()) - 1, speed});
    return static_cast<int>(c_.states.size()) - 1;
  }
  // Another state on a clip already added.
  int Reuse(const std::string& name, int state, float speed) {
    // Copies the clip number from an existing state, so `state` must be a number returned earlier
    // by this same maker; it is not checked.
    c_.states.push_back({name, c_.states[static_cast<std::size_t>(state)].clip, speed});
    return static_cast<int>(c_.states.size()) - 1;
  }
  // A negative exitTime, the default, stores false with a filler value of 1, leaving the
  // conditions alone to decide. Zero or more stores true and the value itself. An empty condition
  // list is therefore meant to go with an exit time, as in the returns from a strike.
  void Go(int from, int to, std::initializer_list<AnimatorCondition> when, float fade, float exitTime = -1) {
    c_.transitions.push_back({from, to, when, exitTime >= 0, exitTime < 0 ? 1 : exitTime, fade});
  }
  void Any(int to, std::initializer_list<AnimatorCondition> when, float fade) { Go(AnimatorTransition::kAnyState, to, when, fade); }
  // Only the hero controllers call this; the others keep the entry that a new AnimatorController
  // has by default.
  void Entry(int state) { c_.entry = state; }
  // Moves the controller into the library and leaves the maker spent, so it comes after the last
  // state and transition.
  void Add() { AnimationLibrary::AddController(std::move(c_)); }

 private:
  AnimatorController c_;
};

// The shared default of 0.5 lets Float parameters serve as switches: a parameter at 1 passes Above
// and fails Below, and one at 0 does the reverse.
AnimatorCondition Above(const char* p, float v = 0.5f) { return {p, Mode::Greater, v}; }
AnimatorCondition Below(const char* p, float v = 0.5f) { return {p, Mode::Less, v}; }
AnimatorCondition Is(const char* p) { return {p, Mode::If, 0}; }
AnimatorCondition IsNot(const char* p) { return {p, Mode::IfNot, 0}; }
AnimatorCondition Equal(const char* p, float v) { return {p, Mode::Equals, v}; }

// ---------------------------------------------------------------- the heroes
// A hero figure faces -z: +x turns a hanging limb forward, -x leans the spine forward.

AnimationClip HeroIdle() {
  // The last key sits at the clip's length and repeats the first, so the loop wraps without a
  // jump. Other looping clips here follow the same rule, and a change to a first key needs the
  // same change to the last.
  return ClipMaker("Idle", 2, true)
      .Rot(FB::kChest, {{0, {0, 0, 0}}, {1, {-3, 0, 0}}, {2, {0, 0, 0}}})
      .Rot(FB::kArmL, {{0, {0, 0, -6}}, {1, {3, 0, -9}}, {2, {0, 0, -6}}})
      .Rot(FB::kArmR, {{0, {0, 0, 6}}, {1, {3, 0, 9}}, {2, {0, 0, 6}}})
      .Hold(FB::kForearmL, {15, 0, 0})
      .Hold(FB::kForearmR, {15, 0, 0})
      .Done();
}

// A running stride; `lean` tilts the body into the run, `armsBack` trails the arms behind
// (the fever dash) instead of swinging them.
AnimationClip HeroRun(const std::string& name, float lean, bool armsBack) {
  // Stride, half and quarter: 0.5, 0.25 and 0.125 s. All the keys are written in these, so the
  // pace can change through T alone.
  const float T = 0.5f, h = T / 2, q = T / 4;
  ClipMaker m(name, T, true);
  // The right leg plays the left one's keys half a stride later: at 0 the thighs are at 38 and
  // -32, at h they have swapped, and the shins follow suit. The hips bob twice per stride, low at
  // 0 and h and high at q and h + q, once for each step. The head turns back 0.6 of the lean to
  // keep looking ahead: a lean of -12 gives the head +7.2, and -24 gives +14.4.
  m.Rot(FB::kLegL, {{0, {38, 0, 0}}, {h, {-32, 0, 0}}, {T, {38, 0, 0}}})
      .Rot(FB::kLegR, {{0, {-32, 0, 0}}, {h, {38, 0, 0}}, {T, {-32, 0, 0}}})
      .Rot(FB::kShinL, {{0, {-12, 0, 0}}, {q, {-25, 0, 0}}, {h, {-85, 0, 0}}, {h + q, {-45, 0, 0}}, {T, {-12, 0, 0}}})
      .Rot(FB::kShinR, {{0, {-85, 0, 0}}, {q, {-45, 0, 0}}, {h, {-12, 0, 0}}, {h + q, {-25, 0, 0}}, {T, {-85, 0, 0}}})
      .Pos(FB::kHips, {{0, {0, kHipsY - 0.03f, 0}}, {q, {0, kHipsY + 0.05f, 0}}, {h, {0, kHipsY - 0.03f, 0}},
                       {h + q, {0, kHipsY + 0.05f, 0}}, {T, {0, kHipsY - 0.03f, 0}}})
      .Rot(FB::kSpine, {{0, {lean, 4, 0}}, {h, {lean, -4, 0}}, {T, {lean, 4, 0}}})
      .Rot(FB::kHead, {{0, {-lean * 0.6f, 0, 0}}, {h, {-lean * 0.6f, 0, 0}}, {T, {-lean * 0.6f, 0, 0}}})
      .Rot(FB::kCloak, {{0, {-40, 0, 0}}, {q, {-55, 0, 4}}, {h, {-40, 0, 0}}, {h + q, {-55, 0, -4}}, {T, {-40, 0, 0}}});
  if (armsBack) {
    m.Hold(FB::kArmL, {-55, 0, -15}).Hold(FB::kArmR, {-55, 0, 15}).Hold(FB::kForearmL, {10, 0, 0}).Hold(FB::kForearmR, {10, 0, 0});
  } else {
    // Each arm swings against the leg on its own side: at 0 the left arm is back at -40 while the
    // left leg is forward at 38.
    m.Rot(FB::kArmL, {{0, {-40, 0, -8}}, {h, {45, 0, -8}}, {T, {-40, 0, -8}}})
        .Rot(FB::kArmR, {{0, {45, 0, 8}}, {h, {-40, 0, 8}}, {T, {45, 0, 8}}})
        .Hold(FB::kForearmL, {75, 0, 0})
        .Hold(FB::kForearmR, {75, 0, 0});
  }
  return m.Done();
}

// The lower body keeps a wide running stance while the arms strike.
ClipMaker& Stance(ClipMaker& m) {
  // One key per bone at time 0 is enough to hold it. The strike clips must not key the legs
  // themselves, since their keys would join these in the same curves.
  return m.Hold(FB::kLegL, {25, 0, -4}).Hold(FB::kLegR, {-20, 0, 4}).Hold(FB::kShinL, {-30, 0, 0}).Hold(FB::kShinR, {-40, 0, 0});
}

// Melee: the weapon raised over the head and brought down in front (Thor's hammer, the
// great sword); the Musle punches instead.
AnimationClip HeroAttack(int type) {
  // Types 1, 3 and 4 have their own branch, while 0 and 2 share the overhead blow in the default
  // one. The legs are set first by Stance, so the branches only deal with arms and spine.
  ClipMaker m("Attack", 0.4f, false);
  Stance(m);
  switch (type) {
    case 4:
      // The fist is drawn back by 0.08 s with the elbow bent to 110, then shoots out to 95 with
      // the elbow straight at 0.18 s. The spine twists from 25 to -30 over the same keys to put
      // the body behind the punch.
      m.Rot(FB::kArmR, {{0, {30, 0, 8}}, {0.08f, {-25, 0, 20}}, {0.18f, {95, 0, 0}}, {0.4f, {60, 0, 8}}})
          .Rot(FB::kForearmR, {{0, {70, 0, 0}}, {0.08f, {110, 0, 0}}, {0.18f, {0, 0, 0}}, {0.4f, {40, 0, 0}}})
          .Rot(FB::kSpine, {{0, {-10, 0, 0}}, {0.08f, {-5, 25, 0}}, {0.18f, {-20, -30, 0}}, {0.4f, {-12, 0, 0}}})
          .Hold(FB::kArmL, {60, 0, -10})
          .Hold(FB::kForearmL, {100, 0, 0});
      break;
    case 1:
    case 3: {
      // A shot: the arm (both, for the two revolvers) thrust ahead, kicked up by the recoil.
      const bool both = type == 3;
      // The arm levels at 92 by 0.06 s and the recoil lifts it to 110 by 0.12 s, while the spine
      // rocks from -10 back to 2 and settles.
      m.Rot(FB::kArmR, {{0, {40, 0, 8}}, {0.06f, {92, 0, 0}}, {0.12f, {110, 0, 0}}, {0.4f, {88, 0, 0}}})
          .Rot(FB::kForearmR, {{0, {60, 0, 0}}, {0.06f, {0, 0, 0}}, {0.4f, {0, 0, 0}}})
          .Rot(FB::kSpine, {{0, {-10, 0, 0}}, {0.12f, {2, 0, 0}}, {0.4f, {-8, 0, 0}}});
      // The second revolver runs 0.02 s behind the first, levelling at 0.08 s and kicking at 0.14
      // s, so the two shots do not look like one. With a single weapon the left arm is just held
      // back out of the way.
      if (both)
        m.Rot(FB::kArmL, {{0, {40, 0, -8}}, {0.08f, {92, 0, 0}}, {0.14f, {110, 0, 0}}, {0.4f, {88, 0, 0}}})
            .Rot(FB::kForearmL, {{0, {60, 0, 0}}, {0.08f, {0, 0, 0}}, {0.4f, {0, 0, 0}}});
      else
        m.Hold(FB::kArmL, {-20, 0, -20}).Hold(FB::kForearmL, {40, 0, 0});
      break;
    }
    default:
      // Both arms go up to 175 and 150 by 0.12 s as the spine leans back to 12, then come down by
      // 0.24 s as it folds forward to -30. The remaining time eases towards the running pose.
      m.Rot(FB::kArmR, {{0, {30, 0, 8}}, {0.12f, {175, 0, 10}}, {0.24f, {55, 0, 0}}, {0.4f, {40, 0, 8}}})
          .Rot(FB::kForearmR, {{0, {60, 0, 0}}, {0.12f, {40, 0, 0}}, {0.24f, {0, 0, 0}}, {0.4f, {30, 0, 0}}})
          .Rot(FB::kArmL, {{0, {-30, 0, -8}}, {0.12f, {150, 0, -10}}, {0.24f, {50, 0, 0}}, {0.4f, {-20, 0, -8}}})
          .Rot(FB::kSpine, {{0, {-10, 0, 0}}, {0.12f, {12, 0, 0}}, {0.24f, {-30, 0, 0}}, {0.4f, {-15, 0, 0}}});
      break;
  }
  return m.Done();
}

// The level-2 skill: the Berserker's whirl, the Cowboy's fan of shots, the Musle's
// one-two; the others swing harder.
AnimationClip HeroSkill(int type) {
  ClipMaker m("Skill", 0.5f, false);
  Stance(m);
  switch (type) {
    case 2:
      // A full turn in steps of 120 degrees: keys at 0 and 360 alone would be the same
      // orientation, and steps under 180 leave no doubt about the direction. Linear keeps the spin
      // from easing at each key, and it takes effect because nothing before this call has created
      // the hips' curve.
      m.Rot(FB::kHips, {{0, {0, 0, 0}}, {0.17f, {0, 120, 0}}, {0.34f, {0, 240, 0}}, {0.5f, {0, 360, 0}}}, Interpolation::Linear)
          .Hold(FB::kArmR, {90, 0, 70})
          .Hold(FB::kForearmR, {0, 0, 0})
          .Hold(FB::kArmL, {40, 0, -60});
      break;
    case 3:
      // The kicks to 115 alternate between the hands: right at 0.1 s, left at 0.15 s, right at 0.3
      // s, left at 0.35 s. Between its two shots each arm swings 30 degrees sideways, which
      // spreads the fan.
      m.Rot(FB::kArmR, {{0, {90, 0, 0}}, {0.1f, {115, 0, 0}}, {0.2f, {90, -30, 0}}, {0.3f, {115, 0, 0}}, {0.5f, {90, 0, 0}}})
          .Rot(FB::kArmL, {{0, {90, 0, 0}}, {0.15f, {115, 0, 0}}, {0.25f, {90, 30, 0}}, {0.35f, {115, 0, 0}}, {0.5f, {90, 0, 0}}})
          .Hold(FB::kForearmR, {0, 0, 0})
          .Hold(FB::kForearmL, {0, 0, 0});
      break;
    case 4:
      // The right fist lands at 0.12 s and the left at 0.37 s, each with its elbow straight at
      // that moment. At 0.25 s both arms are drawn in, and the spine turns from -25 to 25 to
      // follow the change of hands.
      m.Rot(FB::kArmR, {{0, {30, 0, 8}}, {0.12f, {95, 0, 0}}, {0.25f, {20, 0, 10}}, {0.5f, {40, 0, 8}}})
          .Rot(FB::kArmL, {{0, {30, 0, -8}}, {0.25f, {20, 0, -10}}, {0.37f, {95, 0, 0}}, {0.5f, {40, 0, -8}}})
          .Rot(FB::kForearmR, {{0, {90, 0, 0}}, {0.12f, {0, 0, 0}}, {0.25f, {100, 0, 0}}, {0.5f, {60, 0, 0}}})
          .Rot(FB::kForearmL, {{0, {90, 0, 0}}, {0.25f, {100, 0, 0}}, {0.37f, {0, 0, 0}}, {0.5f, {60, 0, 0}}})
          .Rot(FB::kSpine, {{0, {-10, 0, 0}}, {0.12f, {-15, -25, 0}}, {0.37f, {-15, 25, 0}}, {0.5f, {-10, 0, 0}}});
      break;
    default:
      // Types 0 and 1 come here. The maker and its stance are dropped, and the clip returned is
      // the attack one, with its name "Attack" and its 0.4 s length, though the controller still
      // files it under its own "Skill" state.
      return HeroAttack(type);
  }
  return m.Done();
}

// The tuck is complete at 0.25 s and loosens slightly by 0.6 s. The controller sets no exit time
// on this state: it goes back to running when the "jump" parameter falls.
AnimationClip HeroJump() {
  return ClipMaker("Jump", 0.6f, false)
      .Rot(FB::kLegL, {{0, {20, 0, 0}}, {0.25f, {75, 0, -5}}, {0.6f, {60, 0, -5}}})
      .Rot(FB::kLegR, {{0, {-10, 0, 0}}, {0.25f, {40, 0, 5}}, {0.6f, {30, 0, 5}}})
      .Rot(FB::kShinL, {{0, {-20, 0, 0}}, {0.25f, {-110, 0, 0}}, {0.6f, {-90, 0, 0}}})
      .Rot(FB::kShinR, {{0, {-20, 0, 0}}, {0.25f, {-90, 0, 0}}, {0.6f, {-70, 0, 0}}})
      .Rot(FB::kArmL, {{0, {0, 0, -10}}, {0.25f, {150, 0, -30}}, {0.6f, {140, 0, -30}}})
      .Rot(FB::kArmR, {{0, {0, 0, 10}}, {0.25f, {150, 0, 30}}, {0.6f, {140, 0, 30}}})
      .Rot(FB::kSpine, {{0, {-10, 0, 0}}, {0.25f, {5, 0, 0}}, {0.6f, {-5, 0, 0}}})
      .Rot(FB::kCloak, {{0, {-30, 0, 0}}, {0.25f, {-80, 0, 0}}, {0.6f, {-60, 0, 0}}})
      .Done();
}

// Knocked over backwards: it lands sitting, arms thrown up.
AnimationClip HeroFail() {
  // The hero faces -z, so the hips' final z of 0.2 carries it backwards as it drops from 0.95 to
  // 0.4. The position and rotation keys of the hips end up in one curve. No ordinary transition
  // leaves the state that plays this.
  return ClipMaker("Fail", 0.7f, false)
      .Pos(FB::kHips, {{0, {0, kHipsY, 0}}, {0.3f, {0, kHipsY + 0.1f, 0}}, {0.7f, {0, 0.4f, 0.2f}}})
      .Rot(FB::kHips, {{0, {0, 0, 0}}, {0.7f, {35, 0, 0}}})
      .Rot(FB::kSpine, {{0, {0, 0, 0}}, {0.3f, {25, 0, 0}}, {0.7f, {20, 0, 0}}})
      .Rot(FB::kHead, {{0, {0, 0, 0}}, {0.3f, {30, 0, 0}}, {0.7f, {-10, 0, 0}}})
      .Rot(FB::kArmL, {{0, {0, 0, -10}}, {0.3f, {140, 0, -50}}, {0.7f, {60, 0, -60}}})
      .Rot(FB::kArmR, {{0, {0, 0, 10}}, {0.3f, {140, 0, 50}}, {0.7f, {60, 0, 60}}})
      .Rot(FB::kLegL, {{0, {0, 0, 0}}, {0.7f, {85, 0, -10}}})
      .Rot(FB::kLegR, {{0, {0, 0, 0}}, {0.7f, {70, 0, 10}}})
      .Rot(FB::kShinL, {{0, {0, 0, 0}}, {0.7f, {-20, 0, 0}}})
      .Rot(FB::kShinR, {{0, {0, 0, 0}}, {0.7f, {-40, 0, 0}}})
      .Done();
}

// The middle boss's slam: a crouch, a leap with the arms overhead, the blow. Held until the
// skills are switched off.
AnimationClip HeroSlam() {
  // The hips sink to 0.72 at 0.5 s, peak at 1.7 at 0.9 s and are down at 0.8 at 1.15 s, which is
  // the moment of the blow: the arms drop from 170 to 70 and the spine folds to -40 on that same
  // key. After it only the hips and the cloak still have keys, so keep the 1.15 s keys together
  // when retiming.
  return ClipMaker("Slam", 1.3f, false)
      .Pos(FB::kHips, {{0, {0, kHipsY, 0}}, {0.5f, {0, 0.72f, 0}}, {0.9f, {0, 1.7f, 0}}, {1.15f, {0, 0.8f, 0}}, {1.3f, {0, 0.85f, 0}}})
      .Rot(FB::kLegL, {{0, {0, 0, 0}}, {0.5f, {60, 0, -8}}, {0.9f, {20, 0, -8}}, {1.15f, {70, 0, -10}}})
      .Rot(FB::kLegR, {{0, {0, 0, 0}}, {0.5f, {60, 0, 8}}, {0.9f, {-10, 0, 8}}, {1.15f, {-20, 0, 10}}})
      .Rot(FB::kShinL, {{0, {0, 0, 0}}, {0.5f, {-100, 0, 0}}, {0.9f, {-40, 0, 0}}, {1.15f, {-90, 0, 0}}})
      .Rot(FB::kShinR, {{0, {0, 0, 0}}, {0.5f, {-100, 0, 0}}, {0.9f, {-30, 0, 0}}, {1.15f, {-70, 0, 0}}})
      .Rot(FB::kArmL, {{0, {0, 0, -8}}, {0.5f, {-45, 0, -10}}, {0.9f, {170, 0, -10}}, {1.15f, {70, 0, -5}}})
      .Rot(FB::kArmR, {{0, {0, 0, 8}}, {0.5f, {-45, 0, 10}}, {0.9f, {170, 0, 10}}, {1.15f, {70, 0, 5}}})
      .Rot(FB::kSpine, {{0, {0, 0, 0}}, {0.5f, {-25, 0, 0}}, {0.9f, {10, 0, 0}}, {1.15f, {-40, 0, 0}}})
      .Rot(FB::kCloak, {{0, {-20, 0, 0}}, {0.9f, {-90, 0, 0}}, {1.3f, {-30, 0, 0}}})
      .Done();
}

// Facing the boss: the hero gathers its power with the arms drawn back, trembling, then
// throws everything forward as the boss is launched (about 3.1 s after the arena entry).
AnimationClip HeroCharge() {
  // Three phases: gather until about 0.5 s, hold until 2.9 s, release by 3.15 s. Pairs of equal
  // keys at 0.5 and 2.9 s keep the legs planted during the hold. The 2.9 and 3.15 s keys recur
  // across the limbs and the spine and must move together, or the throw falls apart and misses the
  // boss's launch. The trembling is in the spine, whose sideways turn flips between 3 and -3 every
  // 0.4 s from 1.0 to 2.6 s.
  ClipMaker m("Charge", 3.5f, false);
  m.Pos(FB::kHips, {{0, {0, kHipsY, 0}}, {0.5f, {0, 0.82f, 0}}, {2.9f, {0, 0.8f, 0}}, {3.15f, {0, 0.92f, 0}}})
      .Rot(FB::kLegL, {{0, {0, 0, 0}}, {0.5f, {40, 0, -18}}, {2.9f, {40, 0, -18}}, {3.15f, {-10, 0, -15}}})
      .Rot(FB::kLegR, {{0, {0, 0, 0}}, {0.5f, {-20, 0, 18}}, {2.9f, {-20, 0, 18}}, {3.15f, {45, 0, 15}}})
      .Rot(FB::kShinL, {{0, {0, 0, 0}}, {0.5f, {-60, 0, 0}}, {2.9f, {-60, 0, 0}}, {3.15f, {-10, 0, 0}}})
      .Rot(FB::kShinR, {{0, {0, 0, 0}}, {0.5f, {-30, 0, 0}}, {2.9f, {-30, 0, 0}}, {3.15f, {-60, 0, 0}}})
      .Rot(FB::kArmL, {{0, {0, 0, -8}}, {0.6f, {-60, 0, -45}}, {2.9f, {-70, 0, -50}}, {3.15f, {100, 0, -10}}, {3.5f, {95, 0, -10}}})
      .Rot(FB::kArmR, {{0, {0, 0, 8}}, {0.6f, {-60, 0, 45}}, {2.9f, {-70, 0, 50}}, {3.15f, {100, 0, 10}}, {3.5f, {95, 0, 10}}})
      .Rot(FB::kForearmL, {{0, {20, 0, 0}}, {0.6f, {90, 0, 0}}, {2.9f, {90, 0, 0}}, {3.15f, {0, 0, 0}}})
      .Rot(FB::kForearmR, {{0, {20, 0, 0}}, {0.6f, {90, 0, 0}}, {2.9f, {90, 0, 0}}, {3.15f, {0, 0, 0}}})
      .Rot(FB::kCloak, {{0, {-20, 0, 0}}, {3.15f, {-70, 0, 0}}, {3.5f, {-60, 0, 0}}});
  // The spine shivers with the gathered power, then lunges.
  m.Rot(FB::kSpine, {{0, {0, 0, 0}}, {0.6f, {14, 0, 0}}, {1.0f, {10, 3, 0}}, {1.4f, {15, -3, 0}}, {1.8f, {10, 3, 0}},
                     {2.2f, {16, -3, 0}}, {2.6f, {11, 3, 0}}, {2.9f, {16, 0, 0}}, {3.15f, {-35, 0, 0}}, {3.5f, {-30, 0, 0}}});
  return m.Done();
}

// The clear pose: both arms up, bouncing, with the confetti unfolded around the body.
AnimationClip HeroVictory() {
  // The confetti's single scale key keeps it at full size for as long as this clip plays.
  return ClipMaker("Victory", 0.8f, true)
      .Scale(HeroBodies::kConfetti, {{0, {1, 1, 1}}})
      .Pos(FB::kHips, {{0, {0, kHipsY, 0}}, {0.4f, {0, kHipsY + 0.12f, 0}}, {0.8f, {0, kHipsY, 0}}})
      .Rot(FB::kArmL, {{0, {0, 0, -150}}, {0.4f, {0, 0, -170}}, {0.8f, {0, 0, -150}}})
      .Rot(FB::kArmR, {{0, {0, 0, 150}}, {0.4f, {0, 0, 170}}, {0.8f, {0, 0, 150}}})
      .Hold(FB::kForearmL, {0, 0, -15})
      .Hold(FB::kForearmR, {0, 0, 15})
      .Rot(FB::kSpine, {{0, {5, 0, 0}}, {0.4f, {8, 0, 0}}, {0.8f, {5, 0, 0}}})
      .Rot(FB::kHead, {{0, {10, 0, 0}}, {0.4f, {15, 0, 0}}, {0.8f, {10, 0, 0}}})
      .Done();
}

// Thor reaches up for the hammer flying in.
AnimationClip HeroCatch() {
  // The clip ends with the arm up at 170; the controller leaves it when "Weapon" falls, not after
  // a set time.
  return ClipMaker("Catch", 0.3f, false)
      .Rot(FB::kArmR, {{0, {20, 0, 8}}, {0.3f, {170, 0, 15}}})
      .Rot(FB::kForearmR, {{0, {40, 0, 0}}, {0.3f, {5, 0, 0}}})
      .Rot(FB::kHead, {{0, {0, 0, 0}}, {0.3f, {25, 0, 0}}})
      .Rot(FB::kSpine, {{0, {-10, 0, 0}}, {0.3f, {8, 0, 0}}})
      .Done();
}

// The moment the new body shows: each type strikes its pose.
AnimationClip HeroIntro(int type) {
  // The controller leaves the intro by exit time, so each type's pose has to be reached within
  // this length. Types without a case of their own get the raised hammer.
  ClipMaker m("Intro", 1.0f, false);
  switch (type) {
    case 1:  // a twirl with the wand raised
      // The same 120-degree steps as the whirl in HeroSkill, here 0.25 s each, so the turn is over
      // at 0.75 s and the pose stands for the last quarter second.
      m.Rot(FB::kHips, {{0, {0, 0, 0}}, {0.25f, {0, 120, 0}}, {0.5f, {0, 240, 0}}, {0.75f, {0, 360, 0}}}, Interpolation::Linear)
          .Rot(FB::kArmR, {{0, {0, 0, 10}}, {0.3f, {170, 0, 10}}, {1.0f, {160, 0, 20}}})
          .Rot(FB::kArmL, {{0, {0, 0, -10}}, {0.5f, {0, 0, -60}}, {1.0f, {0, 0, -40}}});
      break;
    case 2:  // the great sword raised in both hands
      m.Rot(FB::kArmR, {{0, {0, 0, 10}}, {0.4f, {175, 0, -5}}, {0.7f, {175, 0, -5}}, {0.85f, {60, 0, 0}}, {1.0f, {60, 0, 0}}})
          .Rot(FB::kArmL, {{0, {0, 0, -10}}, {0.4f, {170, 0, 15}}, {0.7f, {170, 0, 15}}, {0.85f, {60, 0, 10}}, {1.0f, {60, 0, 10}}})
          .Rot(FB::kSpine, {{0, {0, 0, 0}}, {0.4f, {10, 0, 0}}, {0.85f, {-30, 0, 0}}});
      break;
    case 3:  // both revolvers drawn and levelled
      m.Rot(FB::kArmR, {{0, {0, 0, 10}}, {0.3f, {-20, 0, 20}}, {0.6f, {90, 0, -5}}, {1.0f, {90, 0, -5}}})
          .Rot(FB::kArmL, {{0, {0, 0, -10}}, {0.3f, {-20, 0, -20}}, {0.6f, {90, 0, 5}}, {1.0f, {90, 0, 5}}})
          .Rot(FB::kForearmR, {{0, {0, 0, 0}}, {0.3f, {60, 0, 0}}, {0.6f, {0, 0, 0}}})
          .Rot(FB::kForearmL, {{0, {0, 0, 0}}, {0.3f, {60, 0, 0}}, {0.6f, {0, 0, 0}}})
          .Rot(FB::kHead, {{0, {0, 0, 0}}, {0.6f, {-10, 0, 0}}});
      break;
    case 4:  // a double-biceps flex
      m.Rot(FB::kArmL, {{0, {0, 0, -10}}, {0.35f, {0, 0, -90}}, {1.0f, {0, 0, -90}}})
          .Rot(FB::kArmR, {{0, {0, 0, 10}}, {0.35f, {0, 0, 90}}, {1.0f, {0, 0, 90}}})
          .Rot(FB::kForearmL, {{0, {0, 0, 0}}, {0.35f, {0, 0, -110}}, {0.7f, {0, 0, -120}}, {1.0f, {0, 0, -110}}})
          .Rot(FB::kForearmR, {{0, {0, 0, 0}}, {0.35f, {0, 0, 110}}, {0.7f, {0, 0, 120}}, {1.0f, {0, 0, 110}}})
          .Rot(FB::kSpine, {{0, {0, 0, 0}}, {0.35f, {12, 0, 0}}, {1.0f, {10, 0, 0}}});
      break;
    default:  // Thor: the hammer held high
      m.Rot(FB::kArmR, {{0, {0, 0, 10}}, {0.4f, {170, 0, 10}}, {1.0f, {170, 0, 10}}});
      break;
  }
  // Spreads the legs for all types. This relies on no branch above keying a leg, because a key at
  // time 0 would then land behind that branch's later keys.
  m.Hold(FB::kLegL, {0, 0, -8}).Hold(FB::kLegR, {0, 0, 8});
  return m.Done();
}

// Called once per type. The states, parameters and transitions are the same for all of them; only
// the attack, skill and intro clips and the entry state depend on the type.
void AddHeroController(int type) {
  ControllerMaker c(ClipLibrary::HeroController(type));
  using P = AnimatorParameterType;
  // Conditions refer to these by name, so the spelling must match exactly, including the
  // lower-case "jump". They are Floats used as switches around 0.5.
  c.Params({{"Running", P::Float}, {"Level2", P::Float}, {"Level3", P::Float}, {"Level2Skill", P::Float},
            {"Level3Skill", P::Float}, {"Slash", P::Float}, {"Slam", P::Float}, {"Fail", P::Float},
            {"Weapon", P::Float}, {"jump", P::Float}, {"Victory", P::Float}});
  const int idle = c.State("Idle", HeroIdle());
  const int run = c.State("Run", HeroRun("Run", -12, false));
  const int run2 = c.Reuse("Run Level2", run, 1.15f);
  const int fever = c.State("Fever Run", HeroRun("Fever Run", -24, true), 1.2f);
  const int attack = c.State("Attack", HeroAttack(type));
  const int skill = c.State("Skill", HeroSkill(type));
  const int jump = c.State("Jump", HeroJump());
  const int fail = c.State("Fail", HeroFail());
  const int slam = c.State("Slam", HeroSlam());
  const int charge = c.State("Charge", HeroCharge());
  const int victory = c.State("Victory", HeroVictory());
  const int intro = c.State("Intro", HeroIntro(type));
  const int catchHammer = c.State("Catch", HeroCatch());
  // Thor is the body the stage starts with; the others show up with their intro.
  c.Entry(type == 0 ? idle : intro);

  // From any state, the strongest first: a lost run, the clear, the boss fight, the slam...
  c.Any(fail, {Above("Fail")}, 0.1f);
  // The Below guards make the ranking hold when several parameters are up at once: with Fail and
  // Victory both at 1, this transition is blocked and only the one to Fail passes. A new state
  // that should outrank others needs its parameter added as a guard on theirs.
  c.Any(victory, {Above("Victory"), Below("Fail")}, 0.25f);
  c.Any(charge, {Above("Level3Skill"), Below("Victory"), Below("Fail")}, 0.2f);
  c.Any(slam, {Above("Slam"), Below("Level3Skill"), Below("Fail")}, 0.1f);
  c.Any(jump, {Above("jump"), Below("Slam"), Below("Fail")}, 0.1f);
  c.Any(catchHammer, {Above("Weapon"), Below("Fail")}, 0.1f);
  // Strikes get the shortest fade in this controller because their key poses come early, in the
  // shot as soon as 0.06 s in, and a long blend would swallow them.
  c.Any(skill, {Above("Level2Skill"), Below("Slam"), Below("Level3Skill"), Below("Fail"), Below("Victory")}, 0.05f);
  c.Any(attack, {Above("Slash"), Below("Slam"), Below("Level3Skill"), Below("Fail"), Below("Victory")}, 0.05f);

  c.Go(idle, run, {Above("Running")}, 0.2f);
  // Once Running is on, this and the next transition both pass at the exit time, so the one with
  // the condition stands first and the bare one is the fallback to Idle.
  c.Go(intro, run, {Above("Running")}, 0.2f, 1.0f);
  c.Go(intro, idle, {}, 0.2f, 1.0f);
  // With Level2 and Level3 both up, this and the next transition both pass; fever is listed ahead
  // so that the higher level comes first.
  c.Go(run, fever, {Above("Level3")}, 0.2f);
  c.Go(run, run2, {Above("Level2")}, 0.2f);
  c.Go(run2, fever, {Above("Level3")}, 0.2f);
  c.Go(run2, run, {Below("Level2")}, 0.2f);
  // The same order of preference on the way down: when Level3 falls, Run Level2 is listed before
  // plain Run, whose condition would also pass.
  c.Go(fever, run2, {Below("Level3"), Above("Level2")}, 0.2f);
  c.Go(fever, run, {Below("Level3")}, 0.2f);
  // A finished strike goes back to the run that fits the level. With Level3 at 0 and Level2 at 1
  // the first exit fails and the second passes; with both at 0 only the unconditional last one is
  // left, so it must stay last.
  for (int strike : {attack, skill}) {
    c.Go(strike, fever, {Above("Level3")}, 0.12f, 1.0f);
    c.Go(strike, run2, {Above("Level2")}, 0.12f, 1.0f);
    c.Go(strike, run, {}, 0.12f, 1.0f);
  }
  // These three states last as long as their parameter is up. They return to the plain run
  // whatever the level, and the transitions out of Run then lift the hero to the faster ones.
  // Fail, Victory and Charge have no such way back and are left only through the any-state
  // transitions.
  c.Go(jump, run, {Below("jump")}, 0.15f);
  c.Go(slam, run, {Below("Slam")}, 0.2f);
  c.Go(catchHammer, run, {Below("Weapon")}, 0.15f);
  c.Add();
}

// ---------------------------------------------------------------- the runner enemies and minions
// These figures face +z, toward the hero coming down the track: -x turns a limb forward.

void AddEnemyControllers() {
  {
    // The enemies, crowd and minions are keyed through the kLimb paths, four limbs without elbows
    // or knees. Each of their controllers has one looping state, no parameters and no transitions.
    // Here the right arm beckons twice per loop, at 0.4 and 1.2 s, while the left sways once.
    ControllerMaker c("EnemyIdle");
    // A taunt: the fists sway, one arm beckons.
    c.State("Idle", ClipMaker("Taunt", 1.6f, true)
                        .Rot(FB::kLimbArmL, {{0, {0, 0, -8}}, {0.8f, {-25, 0, -18}}, {1.6f, {0, 0, -8}}})
                        .Rot(FB::kLimbArmR, {{0, {-70, 0, 10}}, {0.4f, {-95, 0, 14}}, {0.8f, {-70, 0, 10}}, {1.2f, {-95, 0, 14}},
                                             {1.6f, {-70, 0, 10}}})
                        .Rot(FB::kLimbLegL, {{0, {0, 0, -4}}, {0.8f, {-6, 0, -6}}, {1.6f, {0, 0, -4}}})
                        .Hold(FB::kLimbLegR, {0, 0, 4})
                        .Done());
    c.Add();
  }
  {
    // The two sides are half a loop apart: when the left arm is at its highest the right one is
    // lower, and the knees alternate the same way, so the bounce never looks symmetrical.
    ControllerMaker c("CrowdCheer");
    // The fever crowd: arms pumped overhead, knees bouncing.
    c.State("Cheer", ClipMaker("Cheer", 0.6f, true)
                         .Rot(FB::kLimbArmL, {{0, {0, 0, -150}}, {0.3f, {-20, 0, -120}}, {0.6f, {0, 0, -150}}})
                         .Rot(FB::kLimbArmR, {{0, {-20, 0, 120}}, {0.3f, {0, 0, 150}}, {0.6f, {-20, 0, 120}}})
                         .Rot(FB::kLimbLegL, {{0, {-10, 0, -6}}, {0.3f, {5, 0, -6}}, {0.6f, {-10, 0, -6}}})
                         .Rot(FB::kLimbLegR, {{0, {5, 0, 6}}, {0.3f, {-10, 0, 6}}, {0.6f, {5, 0, 6}}})
                         .Done());
    c.Add();
  }
  {
    // The half stride is 0.225 s, written out in each track, so a new length means changing every
    // middle and last key. As in the hero's run, arm and leg on one side swing in opposite
    // directions.
    ControllerMaker c("MinionRun");
    // Minions run on the spot in their block, waiting for the hero.
    c.State("Run", ClipMaker("Run", 0.45f, true)
                       .Rot(FB::kLimbLegL, {{0, {-35, 0, 0}}, {0.225f, {30, 0, 0}}, {0.45f, {-35, 0, 0}}})
                       .Rot(FB::kLimbLegR, {{0, {30, 0, 0}}, {0.225f, {-35, 0, 0}}, {0.45f, {30, 0, 0}}})
                       .Rot(FB::kLimbArmL, {{0, {40, 0, -10}}, {0.225f, {-45, 0, -10}}, {0.45f, {40, 0, -10}}})
                       .Rot(FB::kLimbArmR, {{0, {-45, 0, 10}}, {0.225f, {40, 0, 10}}, {0.45f, {-45, 0, 10}}})
                       .Done());
    c.Add();
  }
}

// ---------------------------------------------------------------- the giants and the boss

void AddGateFigureControllers() {
  // The figures beside the gate cheer the hero on (they face +z), then leap onto the track
  // when it passes and land in a crouch.
  ControllerMaker idle("FigureIdle");
  // Cheering and leaping are two separate controllers with no parameter between them, so going
  // from one to the other means changing the figure's controller rather than setting a value.
  idle.State("Cheer", ClipMaker("Cheer", 0.7f, true)
                          .Rot(FB::kArmL, {{0, {0, 0, -150}}, {0.35f, {-20, 0, -125}}, {0.7f, {0, 0, -150}}})
                          .Rot(FB::kArmR, {{0, {-20, 0, 125}}, {0.35f, {0, 0, 150}}, {0.7f, {-20, 0, 125}}})
                          .Rot(FB::kSpine, {{0, {0, 0, 0}}, {0.35f, {6, 0, 0}}, {0.7f, {0, 0, 0}}})
                          .Done());
  idle.Add();
  ControllerMaker jump("FigureJump");
  // Facing +z reverses the signs used for the heroes: thighs come forward at -70, knees bend at
  // +100 and the spine leans forward at +25. Poses copied from a hero clip need their x angles
  // negated.
  jump.State("Leap", ClipMaker("Leap", 0.5f, false)
                         .Rot(FB::kArmL, {{0, {0, 0, -150}}, {0.25f, {-170, 0, -20}}, {0.5f, {-60, 0, -30}}})
                         .Rot(FB::kArmR, {{0, {0, 0, 150}}, {0.25f, {-170, 0, 20}}, {0.5f, {-60, 0, 30}}})
                         .Rot(FB::kLegL, {{0, {0, 0, 0}}, {0.25f, {-70, 0, -10}}, {0.5f, {-60, 0, -15}}})
                         .Rot(FB::kLegR, {{0, {0, 0, 0}}, {0.25f, {-70, 0, 10}}, {0.5f, {-60, 0, 15}}})
                         .Rot(FB::kShinL, {{0, {0, 0, 0}}, {0.25f, {100, 0, 0}}, {0.5f, {100, 0, 0}}})
                         .Rot(FB::kShinR, {{0, {0, 0, 0}}, {0.25f, {100, 0, 0}}, {0.5f, {100, 0, 0}}})
                         .Rot(FB::kSpine, {{0, {0, 0, 0}}, {0.5f, {25, 0, 0}}})
                         .Done());
  jump.Add();
}

void AddGiantControllers() {
  {
    // The middle boss towers over its minions, beating its chest.
    ControllerMaker c("MidBossTaunt");
    // The fists beat in turn, left at 0.3 s and right at 0.9 s. Equal neighbouring keys keep the
    // resting arm still during the other's half, and the spine turns 8 degrees to each side with
    // the beats.
    c.State("Taunt", ClipMaker("Taunt", 1.2f, true)
                         .Rot(FB::kArmL, {{0, {-60, 0, -20}}, {0.3f, {-95, 0, -10}}, {0.6f, {-60, 0, -20}}, {1.2f, {-60, 0, -20}}})
                         .Rot(FB::kArmR, {{0, {-60, 0, 20}}, {0.6f, {-60, 0, 20}}, {0.9f, {-95, 0, 10}}, {1.2f, {-60, 0, 20}}})
                         .Hold(FB::kForearmL, {-110, 0, 0})
                         .Hold(FB::kForearmR, {-110, 0, 0})
                         .Rot(FB::kSpine, {{0, {-8, 0, 0}}, {0.3f, {-12, 8, 0}}, {0.9f, {-12, -8, 0}}, {1.2f, {-8, 0, 0}}})
                         .Rot(FB::kHead, {{0, {-15, 0, 0}}, {0.6f, {-5, 0, 0}}, {1.2f, {-15, 0, 0}}})
                         .Hold(FB::kLegL, {0, 0, -10})
                         .Hold(FB::kLegR, {0, 0, 10})
                         .Done());
    c.Add();
  }
  {
    // The stomping giant (it faces the track; +x turns its limbs forward): one hand, or both,
    // raised and brought down on the track as the stomp effects burst (1.2 s and 1 s in).
    ControllerMaker c("OgreController");
    c.Params({{"Attack", AnimatorParameterType::Bool}, {"Slash", AnimatorParameterType::Bool}});
    const int idle = c.State("Idle", ClipMaker("Idle", 2.4f, true)
                                         .Rot(FB::kSpine, {{0, {-5, 0, 0}}, {1.2f, {-9, 0, 0}}, {2.4f, {-5, 0, 0}}})
                                         .Rot(FB::kArmL, {{0, {10, 0, -10}}, {1.2f, {20, 0, -14}}, {2.4f, {10, 0, -10}}})
                                         .Rot(FB::kArmR, {{0, {20, 0, 10}}, {1.2f, {10, 0, 14}}, {2.4f, {20, 0, 10}}})
                                         .Rot(FB::kHead, {{0, {0, -10, 0}}, {1.2f, {0, 10, 0}}, {2.4f, {0, -10, 0}}})
                                         .Done());
    // The raised arm peaks at 0.7 s and comes down at 1.2 s, together with the spine's fold to
    // -50. That 1.2 s key is the one the stomp effect is timed to.
    const int slash = c.State("Slash", ClipMaker("One Hand", 1.8f, false)
                                           .Rot(FB::kArmL, {{0, {10, 0, -10}}, {0.7f, {175, 0, -5}}, {1.2f, {80, 0, 0}}, {1.8f, {70, 0, 0}}})
                                           .Rot(FB::kForearmL, {{0, {10, 0, 0}}, {0.7f, {20, 0, 0}}, {1.2f, {0, 0, 0}}})
                                           .Rot(FB::kSpine, {{0, {-5, 0, 0}}, {0.7f, {12, 0, 0}}, {1.2f, {-50, 0, 0}}, {1.8f, {-40, 0, 0}}})
                                           .Hold(FB::kArmR, {-20, 0, 20})
                                           .Done());
    // Here the blow is the 1.0 s key, shared by both arms and the spine; retime all three along
    // with the effect.
    const int attack = c.State("Attack", ClipMaker("Two Hands", 1.6f, false)
                                             .Rot(FB::kArmL, {{0, {10, 0, -10}}, {0.6f, {175, 0, 10}}, {1.0f, {85, 0, 0}}, {1.6f, {75, 0, 0}}})
                                             .Rot(FB::kArmR, {{0, {20, 0, 10}}, {0.6f, {175, 0, -10}}, {1.0f, {85, 0, 0}}, {1.6f, {75, 0, 0}}})
                                             .Rot(FB::kSpine, {{0, {-5, 0, 0}}, {0.6f, {15, 0, 0}}, {1.0f, {-50, 0, 0}}, {1.6f, {-40, 0, 0}}})
                                             .Done());
    (void)idle;
    // With both switches on, only this transition passes, since the next one asks for Slash to be
    // off. Nothing leads back to Idle: neither strike has an outgoing transition of its own, which
    // is why the idle state's number goes unused.
    c.Any(slash, {Is("Slash")}, 0.15f);
    c.Any(attack, {Is("Attack"), IsNot("Slash")}, 0.15f);
    c.Add();
  }
  {
    // The boss swings its fists while it waits, stomps and flinches as the finisher's hits
    // land ("Damage" 2 and 1). It faces +z; its bodies are left to the fight's physics.
    ControllerMaker c("BossController");
    c.Params({{"Damage", AnimatorParameterType::Int}});
    // The boss's limbs hang under different paths from the other figures, arms from the chest and
    // legs from the hips, so they are spelled out here. The tracks stop at the limbs: a key on
    // "Chest" or "Hips" itself would compete with the physics.
    const std::string armL = "Chest/Arm L", armR = "Chest/Arm R";
    const std::string foreL = armL + "/Forearm L", foreR = armR + "/Forearm R";
    const std::string legL = "Hips/Leg L", legR = "Hips/Leg R";
    const int swing = c.State("Swing", ClipMaker("Swing", 1.6f, true)
                                           .Rot(armL, {{0, {-40, 0, -15}}, {0.8f, {30, 0, -25}}, {1.6f, {-40, 0, -15}}})
                                           .Rot(armR, {{0, {30, 0, 25}}, {0.8f, {-40, 0, 15}}, {1.6f, {30, 0, 25}}})
                                           .Rot(foreL, {{0, {-40, 0, 0}}, {0.8f, {-70, 0, 0}}, {1.6f, {-40, 0, 0}}})
                                           .Rot(foreR, {{0, {-70, 0, 0}}, {0.8f, {-40, 0, 0}}, {1.6f, {-70, 0, 0}}})
                                           .Done());
    // The arms start from the first keys of Swing, left at -40 and right at 30, and are flung up
    // to -150 within 0.1 s. Stomp starts its arms from the same pose, so a change to Swing's first
    // keys belongs in both.
    const int hit = c.State("Hit", ClipMaker("Flinch", 0.35f, false)
                                       .Rot(armL, {{0, {-40, 0, -15}}, {0.1f, {-150, 0, -40}}, {0.35f, {-90, 0, -30}}})
                                       .Rot(armR, {{0, {30, 0, 25}}, {0.1f, {-150, 0, 40}}, {0.35f, {-90, 0, 30}}})
                                       .Rot(foreL, {{0, {-40, 0, 0}}, {0.1f, {-20, 0, 0}}})
                                       .Rot(foreR, {{0, {-70, 0, 0}}, {0.1f, {-20, 0, 0}}})
                                       .Done());
    const int stomp = c.State("Stomp", ClipMaker("Stomp", 0.5f, false)
                                           .Rot(legR, {{0, {0, 0, 0}}, {0.25f, {-60, 0, 10}}, {0.4f, {0, 0, 0}}})
                                           .Rot(armL, {{0, {-40, 0, -15}}, {0.25f, {0, 0, -70}}, {0.5f, {-20, 0, -30}}})
                                           .Rot(armR, {{0, {30, 0, 25}}, {0.25f, {0, 0, 70}}, {0.5f, {-20, 0, 30}}})
                                           .Hold(legL, {0, 0, -5})
                                           .Done());
    // Any other value of "Damage", such as 0, triggers neither reaction.
    c.Any(hit, {Equal("Damage", 1)}, 0.05f);
    c.Any(stomp, {Equal("Damage", 2)}, 0.05f);
    // Both reactions return to the swing by exit time without looking at "Damage". The parameter
    // is not reset here, so whoever sets it also has to clear it.
    c.Go(hit, swing, {}, 0.1f, 1.0f);
    c.Go(stomp, swing, {}, 0.1f, 1.0f);
    c.Add();
  }
}

// ---------------------------------------------------------------- the screens

void AddScreenControllers() {
  // The clear screen starts its tally a moment after it comes up.
  ControllerMaker clear("ClearScreen");
  // This clip moves no bones and exists for its event. The event sits exactly at the clip's end,
  // so the 0.3 s length and the event time are the delay and should change together; a shorter
  // clip would end before the event.
  clear.State("Tally", ClipMaker("Tally", 0.3f, false).Event(0.3f, "FinScore").Done());
  clear.Add();
  // The timing bar's pointer starts sweeping as soon as the bar is shown.
  ControllerMaker bar("TimingBar");
  // Again a clip without bones; its event is at time 0, so the length adds no delay.
  bar.State("Sweep", ClipMaker("Sweep", 0.1f, false).Event(0, "StartPointer").Done());
  bar.Add();
}

}  // namespace

// Both the registration and any lookup should get the name from here so that they agree. The type
// indexes kTypes unchecked and must be a valid position in it; a negative one turns into a huge
// index through the cast.
std::string ClipLibrary::HeroController(int type) { return std::string(HeroBodies::kTypes[static_cast<std::size_t>(type)]) + "Controller"; }

std::string ClipLibrary::HeroAvatar(int type) { return std::string(HeroBodies::kTypes[static_cast<std::size_t>(type)]) + "Avatar"; }

// Nothing guards against a second call, which would build and add everything again, so call it
// once, before anything asks the library for these names.
void ClipLibrary::RegisterAll() {
  // The count is written out and not taken from kTypes. A new type needs an entry there and a
  // higher count here; until it gets its own cases, the switches give it the default attack, skill
  // and intro.
  for (int type = 0; type < 5; ++type) {
    AddHeroController(type);
    AnimationLibrary::AddAvatar({HeroAvatar(type), std::string("Bodies/") + HeroBodies::kTypes[static_cast<std::size_t>(type)] + " Model"});
  }
  AddEnemyControllers();
  AddGateFigureControllers();
  AddGiantControllers();
  AddScreenControllers();
  // One avatar entry under a fixed name, unlike the heroes, whose entries are made per type from
  // the body's name.
  AnimationLibrary::AddAvatar({"GiantAvatar", "Figure"});
}

}  // namespace gl::figures
