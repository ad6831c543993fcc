#pragma once
// Timed routines: C++20 coroutines that wait in game time and go on in a later frame.
//
//   Routine MainSystem::GameController() {
//     for (;;) { co_await Wait(0.01f); Step(); }
//   }
//   StartRoutine("GameController", GameController());
//
// A wait started in a frame counts from that frame's game time and ends at the first later
// frame at which that much game time has passed. Routines end when their object is
// deactivated or their component destroyed; disabling the component does not stop them.
#include <cstddef>
#include <exception>
#include <utility>

#include "platform/coroutine.h"

namespace gl {

void* AllocateRoutineFrame(std::size_t size);
void FreeRoutineFrame(void* frame, std::size_t size);

enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds };

class Routine {
 public:
  struct promise_type {
    WaitKind waitKind = WaitKind::None;
    double waitSeconds = 0;
    std::exception_ptr failure;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { failure = std::current_exception(); }
    // Frames come from a recycling pool so that starting routines in play does not hit the heap.
    static void* operator new(std::size_t size) { return AllocateRoutineFrame(size); }
    static void operator delete(void* frame, std::size_t size) { FreeRoutineFrame(frame, size); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  // Hands the coroutine to the scheduler, which owns it from then on.
  Handle Release() { return std::exchange(handle_, {}); }
  explicit operator bool() const { return static_cast<bool>(handle_); }

 private:
  Handle handle_;
};

struct WaitAwaiter {
  WaitKind kind;
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().waitKind = kind;
    h.promise().waitSeconds = seconds;
  }
  void await_resume() const noexcept {}
};

// Waits `seconds` of scaled game time (at least until the next frame).
inline WaitAwaiter Wait(double seconds) { return {WaitKind::GameSeconds, seconds}; }
// Waits `seconds` of unscaled real time (at least until the next frame).
inline WaitAwaiter WaitRealtime(double seconds) { return {WaitKind::RealSeconds, seconds}; }
// Waits until the next frame.
inline WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0}; }

}  // namespace gl
