// Coroutine frames come from per-size free lists: a routine started in play reuses the frame
// of one that ended, so steady-state frames do not touch the heap. A frame of a size not
// freed before is carved from one block taken with the first routine, so that the first
// routine of its kind started mid-stage does not reach the heap either.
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
// Room for about a thousand routines alive at once; past it frames come from the heap.
constexpr std::size_t kBlockBytes = 256 * 1024;
std::byte* g_block = nullptr;
std::size_t g_blockUsed = 0;

void* Carve(std::size_t bytes) {
  if (!g_block) g_block = static_cast<std::byte*>(::operator new(kBlockBytes));
  if (g_blockUsed + bytes > kBlockBytes) return nullptr;
  void* p = g_block + g_blockUsed;
  g_blockUsed += bytes;
  return p;
}

std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule; }
}  // namespace

void* AllocateRoutineFrame(std::size_t size) {
  const std::size_t c = ClassOf(size);
  if (c < kClasses && g_free[c]) {
    FreeFrame* f = g_free[c];
    g_free[c] = f->next;
    return f;
  }
  if (c < kClasses)
    if (void* p = Carve(c * kGranule)) return p;
  return ::operator new(c < kClasses ? c * kGranule : size);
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
