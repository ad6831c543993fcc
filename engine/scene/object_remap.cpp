/*
 * Sorts pairs of original and copy by address and finds copies by binary search, so Map can be
 * relied on only after Seal, with no Add in between.
 */
#include "engine/scene/object_remap.h"

#include <algorithm>

namespace gl {

void ObjectRemap::Seal() {
  std::sort(pairs_.begin(), pairs_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

Object* ObjectRemap::Map(Object* target) const {
  if (!target) return nullptr;
  auto it = std::lower_bound(pairs_.begin(), pairs_.end(), target,
                             [](const auto& pair, const Object* key) { return pair.first < key; });
  return it != pairs_.end() && it->first == target ? it->second : target;
}

}  // namespace gl
