#pragma once
// The cross-promotion entries: a stored list object, referenced by a button in its scene or
// loaded from the stored object "VideoList".
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/fields.h"
#include "platform/object.h"
#include "publisher/crosspromo/video_and_url.h"

namespace gl {

class CPVideoList final : public Object {
 public:
  std::vector<VideoAndUrl> list;

  int count() const { return static_cast<int>(list.size()); }
  VideoAndUrl& operator[](int i) { return list[static_cast<std::size_t>(i)]; }
  const VideoAndUrl& operator[](int i) const { return list[static_cast<std::size_t>(i)]; }

  void Fields(FieldVisitor& v) { Field(v, "list", list); }

  // A new list filled from the stored settings object `name`; null if it cannot be read.
  static std::unique_ptr<CPVideoList> LoadStored(std::string_view name);
};

}  // namespace gl
