#pragma once
// A cross-promotion button: plays a promotional video picked at random by weight each time
// it shows (and each time the app regains focus) and opens that app's store page when
// pressed. The entries are filtered and sorted once, when the button is created.
#include <memory>

#include "platform/component.h"
#include "platform/video_player.h"
#include "publisher/crosspromo/cp_video_list.h"

namespace gl {

class CPButton final : public Component {
 public:
  Ref<VideoPlayer> _vp;
  Ref<CPVideoList> _videoList;
  int _mediaIndex = 0;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnApplicationFocus(bool focused) override;
  void Fields(FieldVisitor& v) override;
  void Operations(OperationVisitor& v) override;

  void shuffleVideo();
  void stopPlayback();
  void linkToStore();

 private:
  // Entries are taken in descending weight; a comparison that is not a strict order (weights
  // less than 1 apart) must still leave every entry in the list.
  static void SortByWeight(std::vector<VideoAndUrl>& list);
  bool HasEntry(int index) const;

  // The stored "VideoList" when the scene names no list.
  std::unique_ptr<CPVideoList> storedList_;
};

}  // namespace gl
