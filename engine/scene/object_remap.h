#pragma once
// Originals and their copies while a hierarchy is copied: references that point at an
// original are turned to its copy. Filled, sealed once (sorted), then looked up.
#include <utility>
#include <vector>

#include "platform/object.h"

namespace gl {

class ObjectRemap {
 public:
  void Reserve(std::size_t n) { pairs_.reserve(n); }
  void Add(const Object* original, Object* copy) { pairs_.emplace_back(original, copy); }
  void Seal();
  // The copy of `target`, or `target` itself when it lies outside the copied hierarchy.
  Object* Map(Object* target) const;

 private:
  std::vector<std::pair<const Object*, Object*>> pairs_;
};

}  // namespace gl
