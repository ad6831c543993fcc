/*
 * Keeps the queued copies in size_ slots that start at head_ and wrap round the ring. The ring has
 * at least one slot, so the modulo never divides by zero and doubling makes room.
 */
#include "pools/object_queue.h"

#include <algorithm>

namespace gl {

ObjectQueue::ObjectQueue(std::size_t capacity) : ring_(std::max<std::size_t>(capacity, 1)) {}

void ObjectQueue::Reserve(std::size_t capacity) {
  if (capacity <= ring_.size()) return;
  std::vector<Ref<GameObject>> grown(capacity);
  // Unrolls the ring: with 4 slots and head_ at 3, slots 3, 0, 1, 2 move to 0 to 3.
  for (std::size_t i = 0; i < size_; ++i) grown[i] = ring_[(head_ + i) % ring_.size()];
  ring_ = std::move(grown);
  head_ = 0;
}

void ObjectQueue::Enqueue(GameObject& object) {
  if (size_ == ring_.size()) Reserve(ring_.size() * 2);
  ring_[(head_ + size_) % ring_.size()] = Ref<GameObject>(&object);
  ++size_;
}

GameObject* ObjectQueue::Dequeue() {
  while (size_ > 0) {
    Ref<GameObject>& slot = ring_[head_];
    GameObject* object = slot.get();
    slot.reset();
    head_ = (head_ + 1) % ring_.size();
    --size_;
    if (object && !object->destroyRequested()) return object;
  }
  return nullptr;
}

GameObject* ObjectQueue::Peek(std::size_t index) const {
  // Unlike Dequeue, Peek does not check destroyRequested.
  if (index >= size_) return nullptr;
  return ring_[(head_ + index) % ring_.size()].get();
}

}  // namespace gl
