/*
 * Turns SDL mouse, touch and focus events into pointer actions in drawable pixels. SetGeometry
 * supplies the sizes that every conversion uses, so it has to follow each resize. The mouse
 * reports as pointer 0, and a finger keeps the index of its slot from touch to lift.
 */
#include "viewer/pointer_translator.h"

namespace gl {

void PointerTranslator::SetGeometry(Vec2 windowSize, Vec2 drawableSize) {
  // A size below 1 is ignored and the last good one kept, which also keeps WindowToScreen from
  // dividing by zero.
  if (windowSize.x >= 1 && windowSize.y >= 1) window_ = windowSize;
  if (drawableSize.x >= 1 && drawableSize.y >= 1) drawable_ = drawableSize;
}

Vec2 PointerTranslator::WindowToScreen(float x, float y) const {
  // The centre of the window unit under the mouse, flipped so that y goes up.
  const Vec2 scale = drawable_ / window_;
  // With a 800 by 600 window and a 1600 by 1200 drawable, the top left unit (0, 0) becomes (1,
  // 1199).
  return {(x + 0.5f) * scale.x, drawable_.y - (y + 0.5f) * scale.y};
}

int PointerTranslator::SlotOf(SDL_FingerID finger) const {
  // A lifted finger's id stays in its slot, so the down flag has to be checked as well.
  for (std::size_t i = 0; i < fingers_.size(); ++i)
    if (fingerDown_[i] && fingers_[i] == finger) return static_cast<int>(i);
  return -1;
}

int PointerTranslator::FreeSlot() const {
  for (std::size_t i = 0; i < fingers_.size(); ++i)
    if (!fingerDown_[i]) return static_cast<int>(i);
  return -1;
}

bool PointerTranslator::Translate(const SDL_Event& e, PointerAction& out) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      // Touch screens also send made-up mouse events; their fingers are handled below.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
      mouseHeld_ = true;
      lastMouse_ = WindowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      out = {PointerAction::Kind::Press, 0, lastMouse_};
      return true;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
      lastMouse_ = WindowToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      out = {PointerAction::Kind::Move, 0, lastMouse_};
      return true;
    case SDL_MOUSEBUTTONUP:
      // A release with no hold is dropped, so one that arrives after focus was lost is not
      // reported twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseHeld_) return false;
      mouseHeld_ = false;
      lastMouse_ = WindowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      out = {PointerAction::Kind::Release, 0, lastMouse_};
      return true;
    case SDL_WINDOWEVENT:
      // A window that loses focus mid-drag never hears the release; end the hold here.
      if (e.window.event != SDL_WINDOWEVENT_FOCUS_LOST || !mouseHeld_) return false;
      mouseHeld_ = false;
      // The focus event carries no position, so the last one seen is used.
      out = {PointerAction::Kind::Release, 0, lastMouse_};
      return true;
    case SDL_FINGERDOWN: {
      const int slot = FreeSlot();
      // With all slots taken the finger is ignored; its later motion and lift find no slot and are
      // dropped too.
      if (slot < 0) return false;
      fingers_[static_cast<std::size_t>(slot)] = e.tfinger.fingerId;
      fingerDown_[static_cast<std::size_t>(slot)] = true;
      // SDL gives finger positions as fractions of the window from the top left, so they scale
      // straight to the drawable.
      out = {PointerAction::Kind::Press, slot, {e.tfinger.x * drawable_.x, (1 - e.tfinger.y) * drawable_.y}};
      return true;
    }
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const int slot = SlotOf(e.tfinger.fingerId);
      if (slot < 0) return false;
      const bool up = e.type == SDL_FINGERUP;
      if (up) fingerDown_[static_cast<std::size_t>(slot)] = false;
      out = {up ? PointerAction::Kind::Release : PointerAction::Kind::Move, slot,
             {e.tfinger.x * drawable_.x, (1 - e.tfinger.y) * drawable_.y}};
      return true;
    }
    default:
      return false;
  }
}

}  // namespace gl
