/*
 * Forwards calls on a sequence handle to the tween engine of the current world. Without a world or
 * an engine the building calls do nothing and still return the handle, so a chain of calls goes
 * on, and IsActive answers false.
 */
#include "engine/tween/tween_engine.h"
#include "platform/tween.h"

namespace gl {

SequenceHandle& SequenceHandle::Append(TweenHandle tween) {
  if (TweenEngine* e = TweenEngine::Current()) e->Append(*this, tween);
  return *this;
}

SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
  if (TweenEngine* e = TweenEngine::Current()) e->AppendInterval(*this, seconds);
  return *this;
}

SequenceHandle& SequenceHandle::AppendCallback(Callback handler) {
  if (TweenEngine* e = TweenEngine::Current()) e->AppendCallback(*this, std::move(handler));
  return *this;
}

SequenceHandle& SequenceHandle::OnComplete(Callback handler) {
  if (TweenEngine* e = TweenEngine::Current()) e->OnComplete(*this, std::move(handler));
  return *this;
}

SequenceHandle& SequenceHandle::SetLink(const Object& owner) {
  if (TweenEngine* e = TweenEngine::Current()) e->SetLink(*this, owner);
  return *this;
}

bool SequenceHandle::IsActive() const {
  const TweenEngine* e = TweenEngine::Current();
  return e && e->IsActive(*this);
}

void SequenceHandle::Kill() {
  // The engine looks the handle up first, so killing a sequence that has ended does nothing.
  if (TweenEngine* e = TweenEngine::Current()) e->Kill(*this);
}

}  // namespace gl
