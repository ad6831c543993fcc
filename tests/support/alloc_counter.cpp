/*
 * Replaces the global new and delete with versions built on malloc and free, and counts
 * allocations while an AllocationCounter is alive. Each allocating operator adds to a per-thread
 * total; a counter remembers the total at its start and reports the difference. Frees are not
 * counted.
 */
#include "support/alloc_counter.h"

#include <cstdlib>
#include <new>

namespace {
// Both values are per thread, so a counter sees only allocations made on its own thread.
thread_local std::size_t g_allocations = 0;
thread_local int g_counting = 0;

void* Allocate(std::size_t size) {
  if (g_counting > 0) ++g_allocations;
  // malloc may return null for size 0, which would look like a failure, while new must give a real
  // pointer.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* AllocateAligned(std::size_t size, std::align_val_t align) {
  if (g_counting > 0) ++g_allocations;
  const auto a = static_cast<std::size_t>(align);
  // aligned_alloc wants a size that is a multiple of the alignment, so 40 bytes at 32 become (40 +
  // 31) / 32 * 32 = 64.
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}
}  // namespace

// Every form of new and delete is replaced, the nothrow ones included (the standard library's
// temporary buffers use them), so that no block is made by one allocator and freed by another.
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t a) { return AllocateAligned(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return AllocateAligned(size, a); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (g_counting > 0) ++g_allocations;
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  // A bad_alloc leaving a noexcept function would end the program, so it becomes the null that
  // nothrow callers expect.
  try {
    return AllocateAligned(size, a);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t& tag) noexcept {
  return operator new(size, a, tag);
}
// Plain free suits all the forms, since it releases blocks from malloc and aligned_alloc alike and
// ignores null.
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace gl::testing {

// g_counting is a depth, not a flag, so counters may be nested: the inner one ending does not stop
// the outer.
AllocationCounter::AllocationCounter() : start_(g_allocations) { ++g_counting; }
AllocationCounter::~AllocationCounter() { --g_counting; }
std::size_t AllocationCounter::count() const { return g_allocations - start_; }

}  // namespace gl::testing
