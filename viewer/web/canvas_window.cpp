/*
 * Runs the game's window on a page canvas: it creates the WebGL 2 context, keeps the drawing
 * buffer matched to the canvas's CSS size, and turns touch and mouse events into pointer actions.
 * The static handlers get the window back through their user-data pointer, convert positions to
 * drawing-buffer pixels and append to a fixed queue, which Poll drains once it has refitted the
 * buffer. Mouse and touches share one pointer numbering, so game code sees a single kind of input.
 * Hiding the page ends every hold before the focus handler is told.
 */
#include "viewer/window.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "viewer/gl_headers.h"
#include "viewer/shader_program.h"

namespace gl {

namespace {
constexpr const char* kCanvas = "#canvas";
// The drawing buffer has at most this many pixels to a CSS pixel: a phone at 3 fills over
// twice the pixels of one at 2 for a sharpness its player cannot see at arm's length.
constexpr double kMaxPixelRatio = 2.0;
}  // namespace

// Open registered these handlers with a raw `this`, so they are cleared here; one left in place
// would run on a destroyed window. Registering a null callback removes the handler.
Window::~Window() {
  emscripten_set_touchstart_callback(kCanvas, nullptr, true, nullptr);
  emscripten_set_touchmove_callback(kCanvas, nullptr, true, nullptr);
  emscripten_set_touchend_callback(kCanvas, nullptr, true, nullptr);
  emscripten_set_touchcancel_callback(kCanvas, nullptr, true, nullptr);
  emscripten_set_mousedown_callback(kCanvas, nullptr, true, nullptr);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
  emscripten_set_visibilitychange_callback(nullptr, true, nullptr);
  if (context_) emscripten_webgl_destroy_context(context_);
}

bool Window::Open(const WindowOptions&, std::string& error) {
  // WebGL 2 is OpenGL ES 3.0.
  es_ = true;
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.depth = true;
  attributes.antialias = false;
  attributes.alpha = false;
  attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
  context_ = emscripten_webgl_create_context(kCanvas, &attributes);
  // Emscripten reports failure as zero or a negative code. Storing 0 keeps the destructor from
  // destroying a context that was never made.
  if (context_ <= 0) {
    context_ = 0;
    error = "this browser has no WebGL 2 for the canvas";
    return false;
  }
  emscripten_webgl_make_context_current(context_);
  ShaderProgram::SetDialect(GlslDialect::Es300);
  // Touch events are taken whole (true: no scrolling or zooming, no made-up mouse events).
  emscripten_set_touchstart_callback(kCanvas, this, true, OnTouch);
  emscripten_set_touchmove_callback(kCanvas, this, true, OnTouch);
  emscripten_set_touchend_callback(kCanvas, this, true, OnTouch);
  emscripten_set_touchcancel_callback(kCanvas, this, true, OnTouch);
  // A press on the canvas; its drag and release wherever the mouse goes.
  emscripten_set_mousedown_callback(kCanvas, this, true, OnMouse);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, OnMouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, OnMouse);
  emscripten_set_visibilitychange_callback(this, true, OnVisibility);
  // Sizes are right as soon as Open returns, without waiting for the first Poll.
  FitDrawingBuffer();
  return true;
}

void Window::SwapBuffers() {}

Vec2 Window::size() const { return css_; }
Vec2 Window::drawableSize() const { return drawable_; }

// Inverse of the capped ratio, the point where FitDrawingBuffer reaches its floor of one pixel to
// a CSS pixel. A ratio of 3 is capped to 2 and gives 0.5; a ratio of 1.25 gives 0.8.
float Window::LeastPixelShare() const {
  const double ratio = std::min(emscripten_get_device_pixel_ratio(), kMaxPixelRatio);
  return ratio > 1 ? static_cast<float>(1 / ratio) : 1.0f;
}

void Window::FitDrawingBuffer() {
  double w = 0, h = 0;
  emscripten_get_element_css_size(kCanvas, &w, &h);
  // A canvas without a layout size keeps the last good sizes, so ToScreen never divides by a zero
  // css_.
  if (w < 1 || h < 1) return;
  const double capped = std::min(emscripten_get_device_pixel_ratio(), kMaxPixelRatio);
  // The share scales the capped ratio, but not below 1, or below the ratio itself on a screen
  // under 1. With a device ratio of 3 (capped to 2), a share of 0.6 gives 1.2, while 0.3 would
  // give 0.6 and is raised to 1.
  const double ratio = std::max(std::min(capped, 1.0), capped * std::clamp(static_cast<double>(pixelShare_), 0.0, 1.0));
  const int pixelsX = static_cast<int>(std::lround(w * ratio));
  const int pixelsY = static_cast<int>(std::lround(h * ratio));
  css_ = {static_cast<float>(w), static_cast<float>(h)};
  // Setting a canvas's size clears its drawing buffer even when the numbers are the same, so it is
  // done only on a real change.
  if (pixelsX != static_cast<int>(drawable_.x) || pixelsY != static_cast<int>(drawable_.y)) {
    emscripten_set_canvas_element_size(kCanvas, pixelsX, pixelsY);
    drawable_ = {static_cast<float>(pixelsX), static_cast<float>(pixelsY)};
  }
}

// For a 400 by 800 canvas with an 800 by 1600 buffer, CSS point (100, 200) becomes (200, 1200).
Vec2 Window::ToScreen(double cssX, double cssY) const {
  // Flipped so that y goes up, in drawing-buffer pixels.
  const Vec2 scale = drawable_ / css_;
  return {static_cast<float>(cssX) * scale.x, drawable_.y - static_cast<float>(cssY) * scale.y};
}

void Window::Queue(PointerAction::Kind kind, int pointer, Vec2 at) {
  // A full queue gives up its oldest Move, and the later entries shift down one so their order
  // holds. With no Move to give up, the new action is the one dropped.
  if (queued_ == kQueueSize) {
    int drop = 0;
    while (drop < queued_ && queue_[static_cast<std::size_t>(drop)].kind != PointerAction::Kind::Move) ++drop;
    if (drop == queued_) return;
    for (int i = drop + 1; i < queued_; ++i) queue_[static_cast<std::size_t>(i - 1)] = queue_[static_cast<std::size_t>(i)];
    --queued_;
  }
  queue_[static_cast<std::size_t>(queued_++)] = {kind, pointer, at};
}

// Identifiers stay in touches_ after a finger lifts, so a slot matches only while its touchDown_
// flag is set.
int Window::SlotOf(long touch) const {
  for (std::size_t i = 0; i < touches_.size(); ++i)
    if (touchDown_[i] && touches_[i] == touch) return static_cast<int>(i);
  return -1;
}

int Window::FreeSlot() const {
  for (std::size_t i = 0; i < touches_.size(); ++i)
    if (!touchDown_[i]) return static_cast<int>(i);
  return -1;
}

EM_BOOL Window::OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
  auto& w = *static_cast<Window*>(self);
  for (int i = 0; i < event->numTouches; ++i) {
    const EmscriptenTouchPoint& t = event->touches[i];
    // The event also lists fingers that did nothing this time; only the changed ones become
    // actions.
    if (!t.isChanged) continue;
    const Vec2 at = w.ToScreen(static_cast<double>(t.targetX), static_cast<double>(t.targetY));
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
      // Each finger keeps the lowest free pointer; the first is pointer 0, the one a game
      // without multi-touch hears.
      const int slot = w.FreeSlot();
      // A finger beyond the last slot is ignored, and its later moves and release find no slot
      // either.
      if (slot < 0) continue;
      w.touches_[static_cast<std::size_t>(slot)] = t.identifier;
      w.touchDown_[static_cast<std::size_t>(slot)] = true;
      w.lastTouch_[static_cast<std::size_t>(slot)] = at;
      w.Queue(PointerAction::Kind::Press, slot, at);
      continue;
    }
    const int slot = w.SlotOf(t.identifier);
    if (slot < 0) continue;
    const bool up = type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL;
    if (up) w.touchDown_[static_cast<std::size_t>(slot)] = false;
    w.lastTouch_[static_cast<std::size_t>(slot)] = at;
    w.Queue(up ? PointerAction::Kind::Release : PointerAction::Kind::Move, slot, at);
  }
  return EM_TRUE;
}

EM_BOOL Window::OnMouse(int type, const EmscriptenMouseEvent* event, void* self) {
  auto& w = *static_cast<Window*>(self);
  // targetX/Y of a window-wide event are the page's; the canvas's own are what is wanted.
  double left = 0, top = 0;
  EM_ASM({
    const r = Module.canvas.getBoundingClientRect();
    setValue($0, r.left, "double");
    setValue($1, r.top, "double");
  }, &left, &top);
  // clientX/Y and the rectangle are both relative to the viewport, so the difference is the
  // position within the canvas, whether the event came from the canvas or the window.
  const Vec2 at = w.ToScreen(static_cast<double>(event->clientX) - left, static_cast<double>(event->clientY) - top);
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
    if (event->button != 0) return EM_FALSE;
    w.mouseHeld_ = true;
    w.lastMouse_ = at;
    w.Queue(PointerAction::Kind::Press, 0, at);
    return EM_TRUE;
  }
  // Moves and releases arrive from the whole window; without a press that began on the canvas they
  // mean nothing here.
  if (!w.mouseHeld_) return EM_FALSE;
  w.lastMouse_ = at;
  if (type == EMSCRIPTEN_EVENT_MOUSEUP) {
    if (event->button != 0) return EM_FALSE;
    w.mouseHeld_ = false;
    w.Queue(PointerAction::Kind::Release, 0, at);
  } else {
    w.Queue(PointerAction::Kind::Move, 0, at);
  }
  return EM_FALSE;
}

EM_BOOL Window::OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
  auto& w = *static_cast<Window*>(self);
  const bool hidden = event->hidden;
  // A repeated report of the same state must not call the focus handler twice.
  if (w.hidden_ == hidden) return EM_FALSE;
  w.hidden_ = hidden;
  // A page that is hidden mid-drag never hears the release; end the holds here.
  if (hidden) w.ReleaseAll();
  Log::Info(hidden ? "viewer: the page is hidden; the game loses focus" : "viewer: the page is shown; the game has focus");
  // The handler runs now, while the releases queued by ReleaseAll wait for the next Poll.
  if (w.onFocus_) w.onFocus_(!hidden);
  return EM_FALSE;
}

// No event supplies a position here, so each release uses the last one seen. Clearing the flags
// also means a late touch end or mouse up is ignored rather than queued as a second release.
void Window::ReleaseAll() {
  if (mouseHeld_) {
    mouseHeld_ = false;
    Queue(PointerAction::Kind::Release, 0, lastMouse_);
  }
  for (std::size_t i = 0; i < touchDown_.size(); ++i)
    if (touchDown_[i]) {
      touchDown_[i] = false;
      Queue(PointerAction::Kind::Release, static_cast<int>(i), lastTouch_[i]);
    }
}

void Window::Poll(FunctionRef<void(const PointerAction&)> pointer) {
  FitDrawingBuffer();
  for (int i = 0; i < queued_; ++i) pointer(queue_[static_cast<std::size_t>(i)]);
  queued_ = 0;
}

}  // namespace gl
