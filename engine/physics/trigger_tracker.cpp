/*
 * Turns the overlaps collected during a step into enter and exit events. BeginStep empties the
 * collecting lists, CarryOver, Overlap and Crossed fill them, and EndStep compares the result with
 * the previous step's sorted keys.
 */
#include "engine/physics/trigger_tracker.h"

#include <iterator>

namespace gl {

TriggerTracker::TriggerTracker(std::size_t capacity) {
  previous_.reserve(capacity);
  carried_.reserve(capacity);
  measured_.reserve(capacity);
  current_.reserve(capacity);
  crossed_.reserve(capacity);
  events_.reserve(capacity);
}

// The smaller slot goes in the upper half, so (7, 3) and (3, 7) give one key, and keys sort by
// smaller slot first.
uint64_t TriggerTracker::Key(uint32_t a, uint32_t b) {
  if (a > b) std::swap(a, b);
  return (static_cast<uint64_t>(a) << 32) | b;
}

void TriggerTracker::SortUnique(std::vector<uint64_t>& keys) {
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
}

void TriggerTracker::BeginStep() {
  carried_.clear();
  measured_.clear();
  crossed_.clear();
}

void TriggerTracker::Overlap(uint32_t a, uint32_t b) {
  if (a != b) measured_.push_back(Key(a, b));
}

void TriggerTracker::Crossed(uint32_t a, uint32_t b) {
  if (a != b) crossed_.push_back(Key(a, b));
}

void TriggerTracker::Push(uint64_t key, Change change) {
  events_.push_back(Event{static_cast<uint32_t>(key >> 32), static_cast<uint32_t>(key & 0xffffffffu), change});
}

const std::vector<TriggerTracker::Event>& TriggerTracker::EndStep() {
  events_.clear();
  // Only the few measured pairs need sorting; the carried ones are in order already.
  SortUnique(measured_);
  SortUnique(crossed_);
  current_.clear();
  // The union needs both inputs sorted; carried_ is so only if CarryOver runs once per step. A
  // pair both carried and measured comes out once.
  std::set_union(carried_.begin(), carried_.end(), measured_.begin(), measured_.end(), std::back_inserter(current_));

  // One walk over both sorted lists finds what ended and what began.
  std::size_t i = 0, j = 0;
  while (i < previous_.size() && j < current_.size()) {
    if (previous_[i] < current_[j]) {
      Push(previous_[i++], Change::Exit);
    } else if (current_[j] < previous_[i]) {
      ++j;
    } else {
      ++i;
      ++j;
    }
  }
  while (i < previous_.size()) Push(previous_[i++], Change::Exit);
  // A second walk puts every exit ahead of the enters: from {1, 2} to {2, 3}, the exit of 1
  // precedes the enter of 3.
  i = j = 0;
  while (j < current_.size()) {
    if (i < previous_.size() && previous_[i] < current_[j]) {
      ++i;
    } else if (i < previous_.size() && previous_[i] == current_[j]) {
      ++i;
      ++j;
    } else {
      Push(current_[j++], Change::Enter);
    }
  }
  // A pair met and parted within the step: it was in neither list.
  for (uint64_t key : crossed_) {
    if (std::binary_search(previous_.begin(), previous_.end(), key)) continue;
    if (std::binary_search(current_.begin(), current_.end(), key)) continue;
    Push(key, Change::Enter);
    Push(key, Change::Exit);
  }
  // current_ now holds the old keys, but the next EndStep clears it. The returned events last only
  // until then.
  std::swap(previous_, current_);
  return events_;
}

void TriggerTracker::Forget(uint32_t slot) {
  // Erasing keeps the remaining keys in order, which the binary searches and EndStep's walks rely
  // on.
  std::erase_if(previous_, [slot](uint64_t key) {
    return static_cast<uint32_t>(key >> 32) == slot || static_cast<uint32_t>(key & 0xffffffffu) == slot;
  });
}

bool TriggerTracker::Overlapping(uint32_t a, uint32_t b) const {
  return std::binary_search(previous_.begin(), previous_.end(), Key(a, b));
}

}  // namespace gl
