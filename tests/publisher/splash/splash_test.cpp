/*
 * Plays the first scene of the game and follows it into a stage. Launch builds the services object
 * with its scene loader and the splash canvas, and the tests then advance the world and read the
 * active scene, the image and the canvas. The loader picks the stage from the stored User and
 * Stage values and loads it in the background, while the splash fades its image and decides when
 * the loaded scene may take over. The times checked are world time, so they depend on how far the
 * world is stepped and not on the speed of the machine.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>

#include "engine/engine.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "platform/ui.h"
#include "publisher/analytics/events_manager.h"
#include "publisher/splash/async_scene_transfer.h"
#include "publisher/splash/brindle_splash.h"
#include "publisher/splash/don_destroy_obj.h"

namespace gl {
namespace {

// Stage scenes holding one marker object each; "Stage_9" is large enough to take longer to
// load than the splash runs.
struct StageFiles {
  // The running test's name keeps the tests' directories apart.
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("gauntlane-splash-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
  StageFiles() {
    std::filesystem::create_directories(dir / "scenes");
    for (int n = 1; n <= 55; ++n) {
      std::ofstream out(dir / "scenes" / ("Stage_" + std::to_string(n) + ".json"));
      // The text is built from raw pieces: for n = 3 they join to an object named Stage 3 marker,
      // which a test can look up to prove that this very scene was loaded.
      out << R"({"objects": [{"name": "Stage )" << n << R"( marker"})";
      if (n == 9)
        for (int i = 0; i < 8000; ++i) out << R"(, {"name": "filler"})";
      out << "]}";
    }
  }
  ~StageFiles() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

// The first scene: the services object, the loader and the splash canvas with its image.
struct SplashTest : ::testing::Test {
  StageFiles files;
  // Declared after files on purpose: members are built in order and destroyed in reverse, so the
  // stage files exist for the world's whole life.
  std::unique_ptr<World> world = CreateWorld(WorldOptions{.assetDir = files.dir, .quietLog = true});
  AsyncSceneTransfer* loader = nullptr;
  BrindleSplash* splash = nullptr;
  Image* image = nullptr;
  CanvasGroup* group = nullptr;

  // A zero for user or stage leaves that key unset, which is how a first launch looks.
  void Launch(float user, int stage, std::string firstScene = "Stage_3") {
    if (user != 0) Store::SetFloat("User", user);
    if (stage != 0) Store::SetInt("Stage", stage);
    GameObject& services = GameObject::Create("Services");
    services.AddComponent<DonDestroyObj>();
    loader = &services.AddComponent<AsyncSceneTransfer>();
    loader->sceneName = std::move(firstScene);
    GameObject& canvas = GameObject::Create("SplashCanvas");
    // The canvas stays inactive while its parts are attached, and the picture is parented before
    // it gets components. The whole tree then goes live in one step, with the loader already in
    // place.
    canvas.SetActive(false);
    canvas.AddComponent<Canvas>();
    group = &canvas.AddComponent<CanvasGroup>();
    GameObject& picture = GameObject::Create("SplashImage");
    picture.transform().SetParent(&canvas.transform(), false);
    image = &picture.AddComponent<Image>();
    splash = &picture.AddComponent<BrindleSplash>();
    canvas.SetActive(true);
  }
  std::string ActiveScene() const { return SceneManager::ActiveScene().name(); }
};

// A file that cannot be opened reads as an empty string, so a search for absent text passes
// without a file too.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(SplashTest, FirstLaunchRecordsTheInstallAndLoadsTheSceneValue) {
  auto& events = GameObject::Create("Analytics").AddComponent<EventsManager>();
  events.isAnalyticsReady = true;  // as if the analytics check had already answered
  Launch(0, 0);
  world->RunFrames(1);
  const std::string reports = ReadFile(std::filesystem::path(world->dataPath()) / "analytics.jsonl");
  EXPECT_NE(reports.find("\"Clear\""), std::string::npos) << reports;
  EXPECT_NE(reports.find("Stage 0"), std::string::npos) << reports;
  EXPECT_EQ(Store::GetFloat("User"), 1.0f);
  EXPECT_EQ(Store::GetInt("Stage"), 1);
  // On a first launch the scene name set on the loader stands, although the stored stage has just
  // become 1.
  EXPECT_EQ(loader->sceneName, "Stage_3");
  // One frame plus 2.55 s stays just short of the handover at 2.57 s; a further 0.1 s passes it.
  world->RunSeconds(2.55);
  EXPECT_NE(ActiveScene(), "Stage_3");
  world->RunSeconds(0.1);
  EXPECT_EQ(ActiveScene(), "Stage_3");
  EXPECT_NE(GameObject::Find("Stage 3 marker"), nullptr);
}

TEST_F(SplashTest, LaterLaunchLoadsTheStoredStage) {
  auto& events = GameObject::Create("Analytics").AddComponent<EventsManager>();
  events.isAnalyticsReady = true;
  Launch(1, 7);
  world->RunFrames(1);
  EXPECT_EQ(ReadFile(std::filesystem::path(world->dataPath()) / "analytics.jsonl").find("Stage 0"), std::string::npos);
  EXPECT_EQ(loader->sceneName, "Stage_7");
  EXPECT_EQ(Store::GetInt("Stage"), 7);
  world->RunSeconds(2.7);
  EXPECT_EQ(ActiveScene(), "Stage_7");
}

TEST_F(SplashTest, PastTheLastStageAnyStageFromElevenToFiftyFiveIsPicked) {
  Launch(1, 56);
  world->RunFrames(1);
  // Skips the six characters of Stage_, so Stage_23 gives 23.
  const int picked = std::stoi(loader->sceneName.substr(6));
  EXPECT_GE(picked, 11);
  EXPECT_LE(picked, 55);
  for (const int stored : {56, 57, 300}) {
    Store::SetInt("Stage", stored);
    std::set<int> seen;
    // The range 11 to 55 has 45 values, so 3000 draws give each about 67 hits; missing one by
    // chance is practically impossible.
    for (int i = 0; i < 3000; ++i) seen.insert(std::stoi(loader->StageReturner()));
    EXPECT_EQ(seen.size(), 45u) << "stored " << stored;
    EXPECT_EQ(*seen.begin(), 11);
    EXPECT_EQ(*seen.rbegin(), 55);
  }
  // 55 is the last stage returned as stored; random picking starts at 56.
  Store::SetInt("Stage", 55);
  EXPECT_EQ(loader->StageReturner(), "55");
}

TEST_F(SplashTest, SplashFadesAndLetsTheStageInAtTwoPointFiveSevenSeconds) {
  Launch(1, 7);
  world->RunFrames(1);
  EXPECT_EQ(image->color.a, 0.0f);
  world->RunSeconds(0.9);  // faded in by 0.91 s
  EXPECT_NEAR(image->color.a, 1.0f, 0.01f);
  // At about 2.42 s the fade-out has begun and the file is loaded, but progress rests at 0.9
  // because the scene may not activate yet.
  world->RunSeconds(1.5);
  EXPECT_LT(image->color.a, 1.0f);
  ASSERT_TRUE(loader->asyncOp);
  EXPECT_FALSE(loader->asyncOp->allowSceneActivation());
  EXPECT_NEAR(loader->asyncOp->progress(), 0.9f, 1e-6f);
  world->RunSeconds(0.2);
  EXPECT_EQ(ActiveScene(), "Stage_7");
  // The canvas outlives the splash scene for its fade, then goes.
  ASSERT_NE(GameObject::Find("SplashCanvas"), nullptr);
  // The services object survives the scene change through DonDestroyObj, while the canvas
  // disappears once its own fade is over.
  EXPECT_EQ(GameObject::Find("Services") != nullptr, true);
  EXPECT_LT(group->alpha, 1.0f);
  world->RunSeconds(0.7);
  EXPECT_EQ(GameObject::Find("SplashCanvas"), nullptr);
  EXPECT_NE(GameObject::Find("Services"), nullptr);
}

TEST_F(SplashTest, SlowLoadShowsTheStageWhenLoadedAndTheCanvasStillFades) {
  Launch(1, 9);
  world->Frame(0.5);
  // The image may be destroyed during the loop. The Ref then tests false, where the plain pointer
  // would dangle.
  const Ref<Image> picture(image);
  bool fadedOut = false;
  bool canvasGoneFirst = false;
  int frames = 0;
  // The cap of 200 frames of 0.5 s ends the loop if the stage never appears. Both flags stay set
  // once seen, since the picture may vanish in any frame.
  while (ActiveScene() != "Stage_9" && frames++ < 200) {
    world->Frame(0.5);
    if (world->time() >= 3.0 && picture) fadedOut = fadedOut || picture->color.a == 0.0f;
    if (!picture) canvasGoneFirst = true;
  }
  EXPECT_EQ(ActiveScene(), "Stage_9");
  // Being past 4 s proves that the load outlasted the splash, which is the situation under test.
  EXPECT_GT(world->time(), 4.0);
  EXPECT_TRUE(fadedOut);
  EXPECT_TRUE(canvasGoneFirst);
}

}  // namespace
}  // namespace gl
