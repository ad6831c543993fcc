// Every scene of the build list loads, after another one, and runs; a stage carries the
// layout rows the generator laid out and the parts the game expects.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "boss/boss_stage_manager.h"
#include "game/game_components.h"
#include "director/main_system.h"
#include "engine/engine.h"
#include "engine/scene/scene_switcher.h"
#include "hero/player_controller.h"
#include "platform/box_collider.h"
#include "platform/game_object.h"
#include "platform/rigidbody.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "platform/ui.h"
#include "pools/pool_manager.h"
#include "publisher/analytics/events_manager.h"

namespace gl {
namespace {

WorldOptions AssetsOptions() {
  WorldOptions o;
  o.assetDir = GAUNTLANE_SOURCE_DIR "/assets";
  o.quietLog = true;
  return o;
}

TEST(StageScenes, EverySceneLoadsAfterAnotherAndRuns) {
  auto world = CreateWorld(AssetsOptions());
  RegisterGameComponents();
  // The splash goes last: its loader lets the first stage in over whatever stands then.
  std::vector<std::string> names(SceneManager::BuildList().begin() + 1, SceneManager::BuildList().end());
  names.push_back(SceneManager::BuildList().front());
  for (const std::string& name : names) {
    Log::ClearEntries();
    ASSERT_TRUE(SceneSwitcher::Of(*world).LoadFile(name)) << name;
    world->RunSeconds(0.5);
    for (const LogEntry& e : Log::Entries()) EXPECT_NE(e.level, LogLevel::Error) << name << ": " << e.message;
    if (name == "Splash") continue;
    ASSERT_NE(MainSystem::inst, nullptr) << name;
    EXPECT_EQ("Stage_" + std::to_string(Stage::context()->stageLevel), name);
    EXPECT_NE(PlayerController::inst, nullptr) << name;
    EXPECT_NE(PoolManager::inst, nullptr) << name;
    EXPECT_NE(BossStageManager::inst, nullptr) << name;
    EXPECT_FALSE(Stage::context()->enemysData.empty()) << name;
    // The first placement has happened: enemies stand on the track.
    EXPECT_GT(MainSystem::inst->enemyCnt, 0) << name;
  }
}

// The developer's test panel sends the analytics reports of the current stage, as the game's
// own reports name it: the stored progress.
TEST(StageScenes, TheTestPanelReportsTheCurrentStageTriedAndCleared) {
  auto world = CreateWorld(AssetsOptions());
  RegisterGameComponents();
  Store::SetFloat("User", 1);
  Store::SetInt("Stage", 7);
  ASSERT_TRUE(SceneSwitcher::Of(*world).LoadFile("Splash"));
  world->RunFrames(1);
  ASSERT_NE(EventsManager::instance, nullptr);
  EventsManager::instance->isAnalyticsReady = true;  // as if the SDK's check had answered
  // Shown as the developer's key shows it.
  GameObject* panel = nullptr;
  ForEachLoadedObject([&](GameObject& o) {
    if (o.name() == "Test Panel") panel = &o;
    return panel != nullptr;
  });
  ASSERT_NE(panel, nullptr);
  panel->SetActive(true);
  const auto press = [&](std::string_view caption) {
    Button* pressed = nullptr;
    for (const Transform* child : panel->transform().children())
      if (child->gameObject().name() == caption) pressed = child->gameObject().GetComponent<Button>();
    ASSERT_NE(pressed, nullptr) << caption;
    pressed->Click();
  };
  // The stage reports sent so far: "Try Stage 7", "Clear Stage 12".
  const auto reports = [&] {
    std::vector<std::string> sent;
    std::ifstream in(std::filesystem::path(world->dataPath()) / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
      const nlohmann::json event = nlohmann::json::parse(line);
      if (event["name"] != "Try" && event["name"] != "Clear") continue;
      for (const nlohmann::json& p : event["parameters"])
        if (p["name"] == "Stage") sent.push_back(event["name"].get<std::string>() + " " + p["value"].get<std::string>());
    }
    return sent;
  };
  press("Try Stage");
  EXPECT_EQ(reports(), (std::vector<std::string>{"Try Stage 7"}));
  Store::SetInt("Stage", 8);
  press("Clear Stage");
  EXPECT_EQ(reports(), (std::vector<std::string>{"Try Stage 7", "Clear Stage 8"}));
}

// Children of switched-off objects (template bursts, the fever section's end) must not come
// alive as the scene is taken apart and stay behind in the frame and physics loops: the
// sanitizer build reads freed memory here otherwise.
TEST(StageScenes, AStageReloadsAgainAndAgain) {
  auto world = CreateWorld(AssetsOptions());
  RegisterGameComponents();
  for (int i = 0; i < 3; ++i) {
    Log::ClearEntries();
    ASSERT_TRUE(SceneSwitcher::Of(*world).LoadFile("Stage_13"));
    world->RunSeconds(0.5);
    EXPECT_FALSE(Log::Contains("rror"));
    ASSERT_NE(MainSystem::inst, nullptr);
    EXPECT_GT(MainSystem::inst->enemyCnt, 0);
  }
}

// The launch pushes each body of the boss from a centre six metres behind it (toward the
// hero), with a radius of five: every body must be within reach through its surface.
TEST(StageScenes, EveryBodyOfTheBossIsWithinTheLaunchRadius) {
  auto world = CreateWorld(AssetsOptions());
  RegisterGameComponents();
  ASSERT_TRUE(SceneSwitcher::Of(*world).LoadFile("Stage_1"));  // a stage without corners: the arena faces -z
  world->RunFrames(2);
  const BossStageManager* arena = BossStageManager::inst;
  ASSERT_NE(arena, nullptr);
  ASSERT_GE(arena->rigs.size(), 1u);
  for (const Ref<Rigidbody>& rig : arena->rigs) {
    ASSERT_TRUE(rig);
    const Collider* box = rig->gameObject().GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    const Vec3 at = rig->transform().position();
    const Vec3 centre{0, at.y, at.z + 6};
    const float reach = glm::length(box->ClosestPoint(centre) - centre);
    EXPECT_LT(reach, 5.0f) << rig->gameObject().name();
    // Far enough in that the push is more than a nudge.
    EXPECT_LT(reach, 4.5f) << rig->gameObject().name();
  }
}

}  // namespace
}  // namespace gl
