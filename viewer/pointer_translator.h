#pragma once
// Turns SDL mouse and touch events into the game's pointer events: a press of the left
// button is a touch of pointer 0, moving while held is a drag, letting go lifts it; touch
// screens give each finger a pointer of its own. Window coordinates (origin top left, in
// window units) become screen pixels (origin bottom left, in drawable pixels).
#include <array>

#include <SDL2/SDL.h>

#include "platform/input.h"
#include "platform/math.h"
#include "viewer/pointer_action.h"

namespace gl {

class PointerTranslator {
 public:
  void SetGeometry(Vec2 windowSize, Vec2 drawableSize);
  // False for events that are not pointer input.
  bool Translate(const SDL_Event& event, PointerAction& out);
  Vec2 WindowToScreen(float x, float y) const;
  bool mouseHeld() const { return mouseHeld_; }

 private:
  int SlotOf(SDL_FingerID finger) const;
  int FreeSlot() const;

  Vec2 window_{1, 1};
  Vec2 drawable_{1, 1};
  bool mouseHeld_ = false;
  Vec2 lastMouse_{0, 0};
  std::array<SDL_FingerID, Input::kMaxPointers> fingers_{};
  std::array<bool, Input::kMaxPointers> fingerDown_{};
};

}  // namespace gl
