/*
 * Plays one cross-promotion video at a time and opens its store page on a click. Awake cleans and
 * sorts the list and destroys the object if nothing is left; enabling it or regaining focus draws
 * a video by weight, and disabling it or losing focus stops playback. _mediaIndex links the two
 * halves: shuffleVideo sets it and linkToStore opens the entry it points at.
 */
#include "publisher/crosspromo/cp_button.h"

#include <cmath>
#include <utility>

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace gl {

namespace {
constexpr const char* kStoredList = "VideoList";

// Negative: a goes first; positive: b goes first; 0: equal.
int CompareWeights(const VideoAndUrl& a, const VideoAndUrl& b) {
  // Rounding up keeps even a small lead of b positive: weights 1 and 1.5 give ceil(0.5) = 1, so b
  // moves ahead.
  return static_cast<int>(std::ceil(b.weight - a.weight));
}
}  // namespace

void CPButton::Fields(FieldVisitor& v) {
  Field(v, "_vp", _vp);
  Field(v, "_videoList", _videoList);
}

void CPButton::Operations(OperationVisitor& v) {
  v.Operation("shuffleVideo", [this] { shuffleVideo(); });
  v.Operation("stopPlayback", [this] { stopPlayback(); });
  v.Operation("linkToStore", [this] { linkToStore(); });
}

void CPButton::Awake() {
  if (!_videoList) {
    storedList_ = CPVideoList::LoadStored(kStoredList);
    _videoList = storedList_.get();
  }
  if (!_vp) _vp = gameObject().GetComponent<VideoPlayer>();

  if (CPVideoList* videos = _videoList.get()) {
    auto& list = videos->list;
    // Runs backwards because erase shifts the later entries down, and those have been checked
    // already.
    for (int i = videos->count() - 1; i >= 0; --i) {
      const VideoAndUrl& entry = list[static_cast<std::size_t>(i)];
      if (entry.androidUrl.empty() || entry.videoClip.empty()) {
        Log::Warning("Removing " + entry.name + " because it does not contain store url or video");
        list.erase(list.begin() + i);
      }
    }
    SortByWeight(list);
  }
  if (!_videoList || _videoList->count() == 0) {
    Log::Error("No CP video and url found!");
    GameObject::Destroy(&gameObject());
    return;
  }
  if (Button* button = gameObject().GetComponentInChildren<Button>(true)) button->AddListener([this] { linkToStore(); });
}

void CPButton::SortByWeight(std::vector<VideoAndUrl>& list) {
  // An insertion sort stays within the list whatever the comparison says.
  for (std::size_t i = 1; i < list.size(); ++i)
    for (std::size_t j = i; j > 0 && CompareWeights(list[j - 1], list[j]) > 0; --j) std::swap(list[j - 1], list[j]);
}

void CPButton::OnEnable() { shuffleVideo(); }

void CPButton::OnDisable() { stopPlayback(); }

void CPButton::OnApplicationFocus(bool focused) {
  if (focused) shuffleVideo();
  else stopPlayback();
}

bool CPButton::HasEntry(int index) const { return _videoList && index >= 0 && index < _videoList->count(); }

void CPButton::shuffleVideo() {
  if (!_videoList) return;
  const CPVideoList& videos = *_videoList;
  float sum = 0;
  for (int i = 0; i < videos.count(); ++i) sum += videos[i].weight;
  // A weighted draw: with weights 3 and 1 the sum is 4. An r of 3.5 is not below 3, drops to 0.5
  // and is then below 1, so index 1 is chosen; an r under 3 picks index 0.
  float r = Random::Range(0.0f, sum);
  for (int i = 0; i < videos.count(); ++i) {
    if (r < videos[i].weight) {
      _mediaIndex = i;
      break;
    }
    r -= videos[i].weight;
  }
  // If r got past every weight, _mediaIndex still has its earlier value, so it is checked against
  // the list before use.
  if (!HasEntry(_mediaIndex) || !_vp) return;
  _vp->SetClip(videos[_mediaIndex].videoClip);
  _vp->Play();
}

void CPButton::stopPlayback() {
  if (_vp) _vp->Stop();
}

void CPButton::linkToStore() {
  if (HasEntry(_mediaIndex)) Application::OpenURL(_videoList->operator[](_mediaIndex).url());
}

}  // namespace gl
