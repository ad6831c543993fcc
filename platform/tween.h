#pragma once
// Tweens: animated changes of a value over a duration in scaled game time, advanced once per
// frame after the routines. A tween reads its start value at its first update, eases
// out-quadratic unless told otherwise, and kills itself when complete. Tweens and sequences
// come from pools sized up front (SetCapacity); within them, starting one does not allocate.
//
// A tween started before the frame's tween phase (in an update, a routine, a delayed call, a
// trigger) has its first update in that same phase: it reads its start value there and moves
// by the whole frame, so a 0.01 s tween started by a routine at 60 fps ends in that frame.
// One started during the tween phase (in a completion handler) first updates next frame.
// A target destroyed mid-tween ends the tween quietly, without its completion handler.
//
//   Tweens::MoveZ(player.transform(), z - 0.15f * scrollSpeed, 0.01f);
//   Tweens::FillAmount(gauge, 1, 0.2f).OnComplete([this] { CloseEXP(); });
#include <cstdint>

#include "platform/callback.h"
#include "platform/math.h"

namespace gl {

class Camera;
class CanvasGroup;
class Image;
class Light;
class Object;
class Transform;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InSine, OutSine, InOutSine, OutBack };

float Evaluate(Ease ease, float t);

// A handle to a running tween; reads as inactive once the tween is complete or killed.
class TweenHandle {
 public:
  TweenHandle() = default;
  TweenHandle(uint32_t index, uint32_t generation) : index_(index), generation_(generation) {}
  TweenHandle& SetEase(Ease ease);
  // Waits `seconds` before the first update (which reads the start); set it before Append.
  TweenHandle& SetDelay(float seconds);
  TweenHandle& OnComplete(Callback handler);
  // Ends the tween quietly once `owner` is destroyed (for handlers that reach other objects).
  TweenHandle& SetLink(const Object& owner);
  bool IsActive() const;
  // Ends the tween where it is; with `complete` it jumps to its end and runs its handler.
  void Kill(bool complete = false);
  uint32_t index() const { return index_; }
  uint32_t generation() const { return generation_; }

 private:
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

// Tweens played one after another with pauses between them, on a linear clock. An appended
// tween stops playing on its own; it reads its start value when the sequence reaches it.
class SequenceHandle {
 public:
  SequenceHandle() = default;
  SequenceHandle(uint32_t index, uint32_t generation) : index_(index), generation_(generation) {}
  SequenceHandle& Append(TweenHandle tween);
  SequenceHandle& AppendInterval(float seconds);
  SequenceHandle& AppendCallback(Callback handler);
  SequenceHandle& OnComplete(Callback handler);
  // Ends the sequence quietly once `owner` is destroyed (its callbacks reach that object).
  SequenceHandle& SetLink(const Object& owner);
  bool IsActive() const;
  // Ends the sequence and the tweens in it where they are; no handler runs.
  void Kill();
  uint32_t index() const { return index_; }
  uint32_t generation() const { return generation_; }

 private:
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

struct Tweens {
  // Pool sizes; exceeding them grows the pools with a warning.
  static void SetCapacity(int tweens, int sequences);
  static int ActiveTweens();
  static int ActiveSequences();
  // Kills every tween and sequence; no completion handler runs.
  static int KillAll();
  // Pauses every tween whose target is `target`; they stay where they are until killed.
  static int Pause(const Object& target);
  // Kills every tween whose target is `target`; no completion handler runs.
  static int Kill(const Object& target);

  // --- transform position (world, or local), all axes or one ---
  static TweenHandle Move(Transform& t, Vec3 to, float duration);
  static TweenHandle MoveX(Transform& t, float to, float duration);
  static TweenHandle MoveY(Transform& t, float to, float duration);
  static TweenHandle MoveZ(Transform& t, float to, float duration);
  static TweenHandle LocalMove(Transform& t, Vec3 to, float duration);
  static TweenHandle LocalMoveX(Transform& t, float to, float duration);
  static TweenHandle LocalMoveY(Transform& t, float to, float duration);
  static TweenHandle LocalMoveZ(Transform& t, float to, float duration);
  // --- rotation: to Euler angles the shortest way, or to a quaternion ---
  static TweenHandle Rotate(Transform& t, Vec3 eulerDegrees, float duration);
  static TweenHandle LocalRotate(Transform& t, Vec3 eulerDegrees, float duration);
  static TweenHandle RotateQuaternion(Transform& t, Quat to, float duration);
  // --- local scale, uniform or per axis ---
  static TweenHandle Scale(Transform& t, float to, float duration);
  static TweenHandle Scale(Transform& t, Vec3 to, float duration);
  // x and z move linearly under the ease while y rises by `power` and falls back `jumps`
  // times, ending at `to`.
  static TweenHandle Jump(Transform& t, Vec3 to, float power, int jumps, float duration);
  // Shakes the local position about its start: max(2, vibrato * duration) segments, each
  // turned by 180 degrees plus or minus up to `randomness`, shrinking when `fadeOut`, ending
  // at the start.
  static TweenHandle ShakePosition(Transform& t, float duration, float strength, int vibrato,
                                   float randomness, bool fadeOut);
  // --- presentation ---
  static TweenHandle FieldOfView(Camera& camera, float to, float duration);
  static TweenHandle FillAmount(Image& image, float to, float duration);
  static TweenHandle ColorTo(Image& image, Color to, float duration);
  static TweenHandle Fade(Image& image, float alpha, float duration);
  static TweenHandle Fade(CanvasGroup& group, float alpha, float duration);
  static TweenHandle ColorTo(Light& light, Color to, float duration);
  // A float from `from` to `to`, handed to `apply` every frame (for values with no tween of
  // their own, such as a rigid body's jump); `target` decides Pause and Kill by target.
  static TweenHandle Value(Object& target, float from, float to, float duration,
                           void (*apply)(Object& target, float value, const Vec4& extra),
                           Vec4 extra = {});

  static SequenceHandle Sequence();
};

}  // namespace gl
