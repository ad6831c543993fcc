#include "platform/object.h"

#include <vector>

namespace gl {

namespace {
// The process-wide object table: a slot per live object, with a generation that moves on
// when the slot is freed, so stale refs read as empty even after the slot is reused.
struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
  uint32_t nextFree = 0;
};
struct Table {
  std::vector<Slot> slots{Slot{}};  // slot 0 means "none"
  uint32_t firstFree = 0;
};
Table& table() {
  static Table t;
  return t;
}
}  // namespace

Object::Object() {
  Table& t = table();
  if (t.firstFree != 0) {
    slot_ = t.firstFree;
    t.firstFree = t.slots[slot_].nextFree;
  } else {
    slot_ = static_cast<uint32_t>(t.slots.size());
    t.slots.emplace_back();
  }
  Slot& s = t.slots[slot_];
  s.object = this;
  generation_ = s.generation;
}

Object::~Object() {
  Table& t = table();
  Slot& s = t.slots[slot_];
  s.object = nullptr;
  ++s.generation;
  s.nextFree = t.firstFree;
  t.firstFree = slot_;
}

Object* Object::Resolve(uint32_t slot, uint32_t generation) {
  const Table& t = table();
  if (slot >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[slot];
  return s.generation == generation ? s.object : nullptr;
}

}  // namespace gl
