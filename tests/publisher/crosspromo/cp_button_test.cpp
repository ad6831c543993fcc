/*
 * Tests the cross-promotion button, which filters and sorts a list of weighted video entries when
 * it wakes, plays one drawn by weight and opens that entry's link on a click. Build makes the
 * scene object with a given list and activates it, so the filtering, the sorting and the first
 * draw are done when it returns. The tests then look at the changed list, the player's clip and
 * the log. The last test leaves out the scene list, and the button reads its entries from a
 * settings file.
 */
#include "publisher/crosspromo/cp_button.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/ui.h"
#include "platform/video_player.h"

namespace gl {
namespace {

// Clip and link take the entry's name as a suffix, so a test can tell which entry is shown: "a"
// plays "clip_a". An empty clip or link stays empty, which is how the incomplete entries are made.
VideoAndUrl Entry(std::string name, float weight, std::string clip = "clip", std::string url = "https://store.example/app") {
  VideoAndUrl e;
  e.name = std::move(name);
  e.weight = weight;
  e.videoClip = clip.empty() ? clip : clip + "_" + e.name;
  e.androidUrl = url.empty() ? url : url + "/" + e.name;
  return e;
}

// A button object as the scene authors it: player and promoter on one object, the clickable
// control below it. Built inactive so the list is in place before the button wakes.
struct CPButtonTest : ::testing::Test {
  // The fixed seed makes the draws repeat from run to run.
  World world{WorldOptions{.seed = 7, .quietLog = true}};
  CPVideoList videos;
  GameObject& root = GameObject::Create("CP");
  VideoPlayer* player = nullptr;
  CPButton* button = nullptr;
  Button* control = nullptr;

  // Store links are logged, never handed to a browser, in tests.
  CPButtonTest() { setenv("GAUNTLANE_NO_BROWSER", "1", 1); }

  void Build(std::vector<VideoAndUrl> entries) {
    videos.list = std::move(entries);
    root.SetActive(false);
    player = &root.AddComponent<VideoPlayer>();
    // With this off, a playing video is the button's doing and not the player's own start.
    player->playOnAwake = false;
    GameObject& child = GameObject::Create("Press");
    child.transform().SetParent(&root.transform(), false);
    control = &child.AddComponent<Button>();
    button = &root.AddComponent<CPButton>();
    // Needs to be set before activation, as a button that wakes without a list turns to the stored
    // one.
    button->_videoList = &videos;
    root.SetActive(true);
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : videos.list) names.push_back(e.name);
    return names;
  }
};

TEST_F(CPButtonTest, WeightsOneOneTwoPlayTheThirdAboutHalfTheTime) {
  Build({Entry("a", 1), Entry("b", 1), Entry("c", 2)});
  constexpr int kDraws = 4000;
  int third = 0;
  for (int i = 0; i < kDraws; ++i) {
    button->shuffleVideo();
    if (player->clip == "clip_c") ++third;
  }
  EXPECT_TRUE(player->isPlaying());
  // The third entry has 2 of the total weight 4, hence 0.5. Over 4000 draws the standard deviation
  // is about 0.008, so the 0.05 margin leaves ample room.
  EXPECT_NEAR(static_cast<double>(third) / kDraws, 0.5, 0.05);
}

TEST_F(CPButtonTest, SortsByDescendingWeightOnce) {
  Build({Entry("low", 1), Entry("high", 10), Entry("mid", 5)});
  EXPECT_EQ(Names(), (std::vector<std::string>{"high", "mid", "low"}));
}

TEST_F(CPButtonTest, WeightsLessThanOneApartKeepEveryEntry) {
  // The weights lie within 0.8 of each other, so a comparison cut to whole numbers would find them
  // equal. The names are sorted below because the order is not at issue here, just that no entry
  // is lost or doubled.
  Build({Entry("a", 0.5f), Entry("b", 0.3f), Entry("c", 0.4f), Entry("d", 0.9f), Entry("e", 0.1f)});
  auto names = Names();
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
}

TEST_F(CPButtonTest, EntriesWithoutLinkOrVideoAreRemoved) {
  Build({Entry("keep", 1), Entry("noUrl", 1, "clip", ""), Entry("noVideo", 1, "", "https://store.example/app")});
  EXPECT_EQ(Names(), std::vector<std::string>{"keep"});
  // The same message covers both causes, a missing link and a missing video.
  EXPECT_TRUE(Log::Contains("Removing noUrl because it does not contain store url or video"));
  EXPECT_TRUE(Log::Contains("Removing noVideo because it does not contain store url or video"));
  EXPECT_EQ(player->clip, "clip_keep");
}

TEST_F(CPButtonTest, NothingLeftRemovesTheButtonAndPlaysNothing) {
  Build({Entry("noUrl", 1, "clip", "")});
  EXPECT_TRUE(Log::Contains("No CP video and url found!"));
  world.RunFrames(1);
  // The whole object goes, and its child with the clickable control goes along with it.
  EXPECT_EQ(GameObject::Find("CP"), nullptr);
  EXPECT_EQ(GameObject::Find("Press"), nullptr);
}

TEST_F(CPButtonTest, FocusStopsAndRedrawsAndTheLinkFollowsTheShownEntry) {
  Build({Entry("a", 1), Entry("b", 1), Entry("c", 1)});
  button->OnApplicationFocus(false);
  EXPECT_FALSE(player->isPlaying());
  button->OnApplicationFocus(true);
  EXPECT_TRUE(player->isPlaying());
  // Read after the focus returns, because that draws again and may change the entry.
  const std::string shown = player->clip;
  Log::ClearEntries();
  control->Click();
  // substr(5) cuts off "clip_", so "clip_b" leaves "b", the end of that entry's link.
  EXPECT_TRUE(Log::Contains("https://store.example/app/" + shown.substr(5)));
  root.SetActive(false);
  EXPECT_FALSE(player->isPlaying());
}

TEST(CPButtonStoredList, WithoutASceneListTheStoredVideoListIsUsed) {
  // This test does not use the fixture, so it has to set the variable itself.
  setenv("GAUNTLANE_NO_BROWSER", "1", 1);
  const auto dir = std::filesystem::temp_directory_path() / "gauntlane-cp-stored-list";
  std::filesystem::create_directories(dir / "settings");
  std::ofstream(dir / "settings" / "VideoList.json")
      << R"({"list": [{"name": "small", "videoClip": "s", "weight": 1, "androidUrl": "https://store.example/s"},)"
      << R"( {"name": "big", "videoClip": "b", "weight": 3, "androidUrl": "https://store.example/b"},)"
      << R"( {"name": "broken", "weight": 9, "androidUrl": "https://store.example/x"}]})";
  {
    World world{WorldOptions{.assetDir = dir, .quietLog = true}};
    GameObject& root = GameObject::Create("CP");
    root.SetActive(false);
    auto& player = root.AddComponent<VideoPlayer>();
    auto& button = root.AddComponent<CPButton>();
    root.SetActive(true);
    ASSERT_TRUE(button._videoList);
    // "broken" has no video and is removed. Its weight of 9 would otherwise put it ahead of "big".
    ASSERT_EQ(button._videoList->count(), 2);
    EXPECT_EQ((*button._videoList)[0].name, "big");
    // The draw is random with weights 3 to 1, so either of the two clips may come up.
    EXPECT_TRUE(player.clip == "s" || player.clip == "b");
  }
  {
    // A stored list that cannot be read leaves the button nothing to show.
    std::ofstream(dir / "settings" / "VideoList.json") << R"({"list": 3})";
    World world{WorldOptions{.assetDir = dir, .quietLog = true}};
    GameObject& root = GameObject::Create("CP");
    // The object is active here, so the button wakes inside AddComponent and the message is in the
    // log straight away.
    root.AddComponent<CPButton>();
    EXPECT_TRUE(Log::Contains("No CP video and url found!"));
    // As with an emptied scene list, the object is removed by the next frame.
    world.RunFrames(1);
    EXPECT_EQ(GameObject::Find("CP"), nullptr);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace gl
