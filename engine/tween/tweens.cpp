/*
 * Turns calls on Tweens into TweenRequests and hands them to the current world's tween system. The
 * public methods choose the kind, target and end value, and the helpers fill in the request, find
 * the system and start the tween. Without a system, calls log an error under their own name and
 * give back an empty handle or zero, except the two active counts, which return zero silently.
 * Nothing is kept here between calls.
 */
#include <string>
#include <string_view>

#include "engine/tween/tween_engine.h"
#include "platform/camera.h"
#include "platform/light.h"
#include "platform/log.h"
#include "platform/transform.h"
#include "platform/tween.h"
#include "platform/ui.h"

namespace gl {

namespace {

TweenEngine* Engine(std::string_view call) {
  TweenEngine* engine = TweenEngine::Current();
  if (!engine) Log::Error("Tweens::" + std::string(call) + ": no tween system is installed");
  return engine;
}

// With no system the result is a default handle, whose setters do nothing, so callers can chain on
// it without a check.
TweenHandle Start(std::string_view call, const TweenRequest& request) {
  TweenEngine* engine = Engine(call);
  return engine ? engine->Start(request) : TweenHandle{};
}

// The request holds a bare pointer to the target, so it must be started while the target is alive.
// Kinds whose end is not a vector leave `to` at zero: turns fill toRotation and shakes fill shake.
TweenRequest MakeRequest(TweenKind kind, Object& target, float duration, Vec4 to = {0, 0, 0, 0}) {
  TweenRequest request;
  request.kind = kind;
  request.target = &target;
  request.duration = duration;
  request.to = to;
  return request;
}

TweenHandle Move(std::string_view call, TweenKind kind, Transform& t, Vec3 to, uint8_t axes, float duration) {
  TweenRequest request = MakeRequest(kind, t, duration, Vec4(to, 0));
  // The mask tells filler zeros from a real end at 0: MoveY to 5 sends {0, 5, 0} with mask 2,
  // while Move to the same point sends mask 7.
  request.axes = axes;
  return Start(call, request);
}

TweenHandle Turn(std::string_view call, TweenKind kind, Transform& t, Quat to, float duration) {
  TweenRequest request = MakeRequest(kind, t, duration);
  // RotateQuaternion takes the caller's quaternion as it comes, so it is scaled to length 1 here;
  // one with w = 2 and the rest 0 becomes the identity.
  request.toRotation = glm::normalize(to);
  return Start(call, request);
}

}  // namespace

void Tweens::SetCapacity(int tweens, int sequences) {
  if (TweenEngine* engine = Engine("SetCapacity")) engine->SetCapacity(tweens, sequences);
}

int Tweens::ActiveTweens() {
  // Asks for the system directly rather than through Engine, so polling the count in a world
  // without tweens logs nothing.
  const TweenEngine* engine = TweenEngine::Current();
  return engine ? engine->activeTweens() : 0;
}

int Tweens::ActiveSequences() {
  const TweenEngine* engine = TweenEngine::Current();
  return engine ? engine->activeSequences() : 0;
}

int Tweens::KillAll() {
  TweenEngine* engine = Engine("KillAll");
  return engine ? engine->KillAll() : 0;
}

int Tweens::Pause(const Object& target) {
  TweenEngine* engine = Engine("Pause");
  return engine ? engine->Pause(target) : 0;
}

int Tweens::Kill(const Object& target) {
  TweenEngine* engine = Engine("Kill");
  return engine ? engine->Kill(target) : 0;
}

TweenHandle Tweens::Move(Transform& t, Vec3 to, float duration) {
  // The gl:: is required: inside a member of Tweens, a plain Move would find the class's own Move
  // and never reach the helper.
  return gl::Move("Move", TweenKind::Position, t, to, kAllAxes, duration);
}
TweenHandle Tweens::MoveX(Transform& t, float to, float duration) {
  return gl::Move("MoveX", TweenKind::Position, t, {to, 0, 0}, kAxisX, duration);
}
TweenHandle Tweens::MoveY(Transform& t, float to, float duration) {
  return gl::Move("MoveY", TweenKind::Position, t, {0, to, 0}, kAxisY, duration);
}
TweenHandle Tweens::MoveZ(Transform& t, float to, float duration) {
  return gl::Move("MoveZ", TweenKind::Position, t, {0, 0, to}, kAxisZ, duration);
}
TweenHandle Tweens::LocalMove(Transform& t, Vec3 to, float duration) {
  return gl::Move("LocalMove", TweenKind::LocalPosition, t, to, kAllAxes, duration);
}
TweenHandle Tweens::LocalMoveX(Transform& t, float to, float duration) {
  return gl::Move("LocalMoveX", TweenKind::LocalPosition, t, {to, 0, 0}, kAxisX, duration);
}
TweenHandle Tweens::LocalMoveY(Transform& t, float to, float duration) {
  return gl::Move("LocalMoveY", TweenKind::LocalPosition, t, {0, to, 0}, kAxisY, duration);
}
TweenHandle Tweens::LocalMoveZ(Transform& t, float to, float duration) {
  return gl::Move("LocalMoveZ", TweenKind::LocalPosition, t, {0, 0, to}, kAxisZ, duration);
}

TweenHandle Tweens::Rotate(Transform& t, Vec3 eulerDegrees, float duration) {
  // Only the end orientation survives the conversion, not whole turns: 370 degrees about one axis
  // ends the same as 10.
  return Turn("Rotate", TweenKind::Rotation, t, EulerToQuat(eulerDegrees), duration);
}
TweenHandle Tweens::LocalRotate(Transform& t, Vec3 eulerDegrees, float duration) {
  return Turn("LocalRotate", TweenKind::LocalRotation, t, EulerToQuat(eulerDegrees), duration);
}
TweenHandle Tweens::RotateQuaternion(Transform& t, Quat to, float duration) {
  return Turn("RotateQuaternion", TweenKind::Rotation, t, to, duration);
}

TweenHandle Tweens::Scale(Transform& t, float to, float duration) {
  return Start("Scale", MakeRequest(TweenKind::Scale, t, duration, {to, to, to, 0}));
}
TweenHandle Tweens::Scale(Transform& t, Vec3 to, float duration) {
  return Start("Scale", MakeRequest(TweenKind::Scale, t, duration, Vec4(to, 0)));
}

TweenHandle Tweens::Jump(Transform& t, Vec3 to, float power, int jumps, float duration) {
  TweenRequest request = MakeRequest(TweenKind::Jump, t, duration, Vec4(to, 0));
  request.power = power;
  request.jumps = jumps;
  return Start("Jump", request);
}

TweenHandle Tweens::ShakePosition(Transform& t, float duration, float strength, int vibrato, float randomness,
                                  bool fadeOut) {
  TweenRequest request = MakeRequest(TweenKind::ShakePosition, t, duration);
  // The duration goes to both the tween and the shake; keep the two equal, so that the shake is
  // built for the time the tween runs.
  request.shake = Shake(duration, strength, vibrato, randomness, fadeOut);
  return Start("ShakePosition", request);
}

TweenHandle Tweens::FieldOfView(Camera& camera, float to, float duration) {
  return Start("FieldOfView", MakeRequest(TweenKind::FieldOfView, camera, duration, {to, 0, 0, 0}));
}
TweenHandle Tweens::FillAmount(Image& image, float to, float duration) {
  return Start("FillAmount", MakeRequest(TweenKind::FillAmount, image, duration, {to, 0, 0, 0}));
}
TweenHandle Tweens::ColorTo(Image& image, Color to, float duration) {
  return Start("ColorTo", MakeRequest(TweenKind::ImageColor, image, duration, to.vec()));
}
TweenHandle Tweens::Fade(Image& image, float alpha, float duration) {
  // Alpha has its own kind, so the request needs no colour: fading to 0.5 sends just {0.5, 0, 0,
  // 0}.
  return Start("Fade", MakeRequest(TweenKind::ImageAlpha, image, duration, {alpha, 0, 0, 0}));
}
TweenHandle Tweens::Fade(CanvasGroup& group, float alpha, float duration) {
  return Start("Fade", MakeRequest(TweenKind::GroupAlpha, group, duration, {alpha, 0, 0, 0}));
}
TweenHandle Tweens::ColorTo(Light& light, Color to, float duration) {
  return Start("ColorTo", MakeRequest(TweenKind::LightColor, light, duration, to.vec()));
}

TweenHandle Tweens::Value(Object& target, float from, float to, float duration,
                          void (*apply)(Object& target, float value, const Vec4& extra), Vec4 extra) {
  TweenRequest request = MakeRequest(TweenKind::Value, target, duration, {to, 0, 0, 0});
  // This kind starts from the given value instead of reading one from the target. As apply is a
  // plain function pointer and cannot capture, whatever else it needs travels in extra, up to four
  // floats.
  request.from = from;
  request.apply = apply;
  request.extra = extra;
  return Start("Value", request);
}

SequenceHandle Tweens::Sequence() {
  TweenEngine* engine = Engine("Sequence");
  return engine ? engine->StartSequence() : SequenceHandle{};
}

}  // namespace gl
