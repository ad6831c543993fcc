#pragma once
// A keyframed animation: per bone (a path of child names below the skeleton root) curves of
// local position, rotation and scale, looping or played once, and events that call an
// operation by name on the animated object's components when the playhead passes them.
#include <string>
#include <vector>

#include "platform/math.h"

namespace gl {

// Linear moves at a constant rate between keys; smooth eases out of one key and into the
// next (a smoothstep on the segment), the way a hand-keyed pose settles.
enum class Interpolation { Linear, Smooth };

struct Vec3Key {
  float time = 0;
  Vec3 value{0, 0, 0};
};

struct QuatKey {
  float time = 0;
  Quat value{1, 0, 0, 0};
};

// The keys of one bone, in time order. An empty channel leaves that part of the pose alone.
struct BoneCurve {
  std::string path;
  Interpolation interpolation = Interpolation::Smooth;
  std::vector<Vec3Key> position;
  std::vector<QuatKey> rotation;
  std::vector<Vec3Key> scale;
  int binding = -1;  // the controller's index of `path`, filled when the controller is added
};

struct AnimationEvent {
  float time = 0;  // seconds into the clip
  std::string operation;
};

struct AnimationClip {
  std::string name;
  float length = 1;  // seconds
  bool loop = true;
  std::vector<BoneCurve> curves;
  std::vector<AnimationEvent> events;  // in time order
};

// The channel's value at `time` (clamped to its first and last key); `fallback` when empty.
Vec3 SampleVec3(const std::vector<Vec3Key>& keys, float time, Interpolation interpolation, Vec3 fallback);
Quat SampleQuat(const std::vector<QuatKey>& keys, float time, Interpolation interpolation, Quat fallback);

// The blend of two rotations for what only the eye sees: rotations close together (within
// about 40 degrees) by a normalised lerp, which a figure's limb cannot tell from the arc at a
// fraction of its cost; farther apart, the arc itself. Sample as SampleQuat does, blending so.
Quat BlendNear(const Quat& a, const Quat& b, float t);
Quat SampleQuatNear(const std::vector<QuatKey>& keys, float time, Interpolation interpolation, const Quat& fallback);

}  // namespace gl
