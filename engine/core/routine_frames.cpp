// Coroutine frames come from per-size free lists: a routine started in play reuses the frame
// of one that ended, so steady-state frames do not touch the heap.
#include <cstddef>
#include <cstdlib>
#include <new>

#include "platform/routine.h"

namespace gl {

namespace {
constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 64;  // frames up to 4 KiB are recycled
struct FreeFrame {
  FreeFrame* next;
};
FreeFrame* g_free[kClasses] = {};

std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule; }
}  // namespace

void* AllocateRoutineFrame(std::size_t size) {
  const std::size_t c = ClassOf(size);
  if (c < kClasses && g_free[c]) {
    FreeFrame* f = g_free[c];
    g_free[c] = f->next;
    return f;
  }
  const std::size_t bytes = c < kClasses ? c * kGranule : size;
  void* p = ::operator new(bytes);
  return p;
}

void FreeRoutineFrame(void* frame, std::size_t size) {
  const std::size_t c = ClassOf(size);
  if (c < kClasses) {
    auto* f = static_cast<FreeFrame*>(frame);
    f->next = g_free[c];
    g_free[c] = f;
    return;
  }
  ::operator delete(frame);
}

}  // namespace gl
