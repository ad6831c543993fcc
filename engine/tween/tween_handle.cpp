/*
 * Passes each call on a tween handle to the current world's tween system, looked up afresh every
 * time. The setters return the handle itself, so a new tween can be configured in one chained
 * expression.
 */
#include "engine/tween/tween_engine.h"
#include "platform/tween.h"

namespace gl {

// A handle outlives its world's tween system safely: with none, every call does nothing.

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (TweenEngine* e = TweenEngine::Current()) e->SetEase(*this, ease);
  return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
  if (TweenEngine* e = TweenEngine::Current()) e->SetDelay(*this, seconds);
  return *this;
}

TweenHandle& TweenHandle::OnComplete(Callback handler) {
  if (TweenEngine* e = TweenEngine::Current()) e->OnComplete(*this, std::move(handler));
  return *this;
}

TweenHandle& TweenHandle::SetLink(const Object& owner) {
  if (TweenEngine* e = TweenEngine::Current()) e->SetLink(*this, owner);
  return *this;
}

bool TweenHandle::IsActive() const {
  const TweenEngine* e = TweenEngine::Current();
  // The null test comes first, so a handle reads as inactive when there is no system.
  return e && e->IsActive(*this);
}

void TweenHandle::Kill(bool complete) {
  if (TweenEngine* e = TweenEngine::Current()) e->Kill(*this, complete);
}

}  // namespace gl
