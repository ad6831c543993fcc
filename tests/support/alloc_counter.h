#pragma once
// Counts heap allocations made by this thread while a scope is open, to prove that
// steady-state frames do not allocate.
#include <cstddef>

namespace gl::testing {

class AllocationCounter {
 public:
  AllocationCounter();
  ~AllocationCounter();
  std::size_t count() const;

 private:
  std::size_t start_;
};

}  // namespace gl::testing
