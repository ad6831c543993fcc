#pragma once
// Which pairs of colliders overlap, step by step, and what changed since the last step: the
// enters and exits that the trigger callbacks report. Colliders are known by their slot in
// the physics world. A step measures only the pairs in which something moved; the pairs of
// two still colliders are carried over as they were. Every table is sized up front; a step
// within the capacity does not touch the heap, and costs one pass over the pairs.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace gl {

class TriggerTracker {
 public:
  enum class Change : uint8_t { Enter, Exit };
  struct Event {
    uint32_t a = 0;
    uint32_t b = 0;
    Change change = Change::Enter;
  };

  explicit TriggerTracker(std::size_t capacity);

  // Starts collecting the overlaps of a new step.
  void BeginStep();
  // A pair measured overlapping in this step (either order, repeats allowed).
  void Overlap(uint32_t a, uint32_t b);
  // A pair that met while one of them moved during this step, overlapping or not by its end.
  void Crossed(uint32_t a, uint32_t b);
  // Keeps the overlaps of the last step for which `still(a, b)` holds (neither collider moved,
  // so nothing was measured and nothing changed).
  template <class Still>
  void CarryOver(Still&& still) {
    for (uint64_t key : previous_)
      if (still(static_cast<uint32_t>(key >> 32), static_cast<uint32_t>(key & 0xffffffffu))) carried_.push_back(key);
  }
  // Ends the step: exits of the pairs that no longer overlap, enters of the new ones, then an
  // enter and an exit for each pair that met during the step but overlaps neither before nor
  // after it. The overlaps of this step become the ones the next step compares against.
  const std::vector<Event>& EndStep();

  // Drops every pair of `slot` without an event (a collider that left the world).
  void Forget(uint32_t slot);
  bool Overlapping(uint32_t a, uint32_t b) const;
  std::size_t pairCount() const { return previous_.size(); }

 private:
  static uint64_t Key(uint32_t a, uint32_t b);
  static void SortUnique(std::vector<uint64_t>& keys);
  void Push(uint64_t key, Change change);

  std::vector<uint64_t> previous_;
  std::vector<uint64_t> carried_;   // sorted: a subset of previous_
  std::vector<uint64_t> measured_;
  std::vector<uint64_t> current_;
  std::vector<uint64_t> crossed_;
  std::vector<Event> events_;
};

}  // namespace gl
