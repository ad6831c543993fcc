#include "publisher/crosspromo/cp_video_list.h"

#include "platform/resources.h"

namespace gl {

namespace {
// The settings loader reads plain records; the list is an object, so it lends its fields.
struct ListRecord {
  CPVideoList& videos;
  void Fields(FieldVisitor& v) { videos.Fields(v); }
};
}  // namespace

std::unique_ptr<CPVideoList> CPVideoList::LoadStored(std::string_view name) {
  auto videos = std::make_unique<CPVideoList>();
  ListRecord record{*videos};
  if (!Resources::LoadSettings(name, record)) return nullptr;
  return videos;
}

}  // namespace gl
