#pragma once
// A first-in, first-out queue of pooled copies on a ring buffer: taking and returning are
// constant time and allocate nothing while the queue stays within its capacity.
#include <cstddef>
#include <vector>

#include "platform/game_object.h"

namespace gl {

class ObjectQueue {
 public:
  explicit ObjectQueue(std::size_t capacity = 32);

  // Puts a copy at the back; the ring doubles when full.
  void Enqueue(GameObject& object);
  // The copy that has waited longest, or null when none is left. Copies destroyed while
  // queued are dropped on the way.
  GameObject* Dequeue();
  void Reserve(std::size_t capacity);
  int Count() const { return static_cast<int>(size_); }
  std::size_t capacity() const { return ring_.size(); }
  // The copy at `index` from the front (0 is next out), or null.
  GameObject* Peek(std::size_t index) const;

 private:
  std::vector<Ref<GameObject>> ring_;
  std::size_t head_ = 0;
  std::size_t size_ = 0;
};

}  // namespace gl
