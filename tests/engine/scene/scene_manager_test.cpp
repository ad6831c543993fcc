/*
 * Drives scene loading through the static SceneManager calls and checks which scene is active,
 * which objects are alive and what was logged. A load is just a request: the switch comes when a
 * frame is run, so the tests call a load, run frames on a World, then look. The evidence comes
 * from fixture components: Probe holds loaded field values and references, Keeper a static
 * instance pointer, and the shared Journal the order of lifecycle calls. Journal and log outlive a
 * single test, so the fixture empties both before a test starts.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/world.h"
#include "engine/scene/background_load.h"
#include "engine/scene/probe_fixture.h"
#include "engine/scene/scene_switcher.h"
#include "platform/log.h"
#include "platform/scene.h"

namespace gl {
namespace {

using ::testing::HasSubstr;
using testing::Journal;
using testing::Keeper;
using testing::Probe;

// Adds up the comparison results, true counting as 1. The count reaches back to the last
// Log::ClearEntries, so a test that wants an exact number has to clear the log first.
int Errors() {
  int n = 0;
  for (const LogEntry& e : Log::Entries()) n += e.level == LogLevel::Error;
  return n;
}

// Worlds over the scene fixtures: Splash, Stage_1, Stage_2 and the broken Stage_3.
struct SceneManagerTest : ::testing::Test {
  // The world member is built before this body runs, so whatever its start-up wrote to the log is
  // wiped here too. The probe types have to be registered before a scene file that names them is
  // loaded.
  SceneManagerTest() {
    testing::RegisterProbes();
    Journal().clear();
    Log::ClearEntries();
  }
  static WorldOptions Options(std::filesystem::path assets = GAUNTLANE_SOURCE_DIR "/tests/fixtures") {
    WorldOptions o;
    o.assetDir = std::move(assets);
    o.quietLog = true;
    return o;
  }
  // Loads `name` the way the game does and runs the frame that switches to it.
  void Switch(std::string_view name) {
    // LoadScene alone leaves the old scene active; the one frame after it makes the switch.
    // Pointers taken from the old scene must not be used after this returns, except for objects
    // marked as kept.
    SceneManager::LoadScene(name);
    world.RunFrames(1);
  }
  // Gives null both when no object has the name and when the object has no Probe, so a null result
  // doesn't tell the two apart.
  Probe* ProbeOn(std::string_view name) {
    GameObject* o = GameObject::Find(name);
    return o ? o->GetComponent<Probe>() : nullptr;
  }

  World world{Options()};
};

TEST_F(SceneManagerTest, BuildListIsSplashThenTheStages) {
  const auto& list = SceneManager::BuildList();
  // Splash sits at 0 and stages 1 to 55 follow, which makes 56 entries and gives stage n the index
  // n. Index 56 is therefore the first one past the list.
  ASSERT_EQ(list.size(), 56u);
  EXPECT_EQ(list[0], "Splash");
  EXPECT_EQ(list[1], "Stage_1");
  EXPECT_EQ(list[55], "Stage_55");
  EXPECT_EQ(SceneManager::BuildIndexOf("Stage_11"), 11);
  EXPECT_EQ(SceneManager::BuildIndexOf("Stage_56"), -1);
}

TEST_F(SceneManagerTest, LoadsByNameAtTheEndOfTheFrame) {
  SceneManager::LoadScene("Stage_1");
  EXPECT_EQ(SceneManager::ActiveScene().name(), "Untitled");  // not before the frame ends
  world.RunFrames(1);
  EXPECT_EQ(SceneManager::ActiveScene().name(), "Stage_1");
  EXPECT_EQ(SceneManager::ActiveScene().buildIndex(), 1);
  EXPECT_EQ(ProbeOn("Director")->label, "stage 1");
  // The target is a reference to another object of the scene file, so this shows that references
  // are resolved by the time of the switch.
  EXPECT_EQ(ProbeOn("Director")->target->name(), "Block 2");
  // Woken at the switch; started in the next frame.
  EXPECT_THAT(Journal(), ::testing::ElementsAre("Awake Director", "OnEnable Director"));
  world.RunFrames(1);
  EXPECT_EQ(Journal().back(), "Start Director");
}

TEST_F(SceneManagerTest, AnUnknownSceneIsAnErrorAndTheCurrentSceneStays) {
  Switch("Stage_1");
  // The address is compared later, not the name: a reload of Stage_1 would have the right name but
  // wouldn't prove that the scene was left alone. The Ref to the director turns empty if its
  // object is destroyed.
  Scene* current = &SceneManager::ActiveScene();
  Ref<GameObject> director = GameObject::Find("Director");
  struct Case {
    const char* what;
    void (*load)();
    const char* message;
  };
  const Case cases[] = {
      {"unknown name", [] { SceneManager::LoadScene("Stage_99"); }, "scene \"Stage_99\": it is not in the build list"},
      {"index past the list", [] { SceneManager::LoadScene(56); }, "build index 56"},
      {"negative index", [] { SceneManager::LoadScene(-1); }, "build index -1"},
      {"missing file", [] { SceneManager::LoadScene("Stage_40"); }, "Stage_40.json: cannot read the scene file"},
      {"file with an error", [] { SceneManager::LoadScene("Stage_3"); },
       "Stage_3.json: object \"Stage/Enemy 2\", component Probe, field \"speed\": expected a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Log::ClearEntries();
    c.load();
    // The second frame catches a failed request that stays queued: it would log again and bring
    // the count to 2.
    world.RunFrames(2);
    ASSERT_EQ(Errors(), 1);
    EXPECT_THAT(Log::Entries().back().message, HasSubstr(c.message));
    EXPECT_EQ(&SceneManager::ActiveScene(), current);
    EXPECT_TRUE(director);
  }
}

TEST_F(SceneManagerTest, ReloadingByIndexStartsTheSceneAfresh) {
  Switch("Stage_1");
  // Held as a Ref because the reload destroys this probe. A raw pointer would dangle and couldn't
  // be tested afterwards.
  Ref<Probe> before = ProbeOn("Director");
  before->label = "changed in play";
  SceneManager::LoadScene(SceneManager::ActiveScene().buildIndex());
  world.RunFrames(1);
  EXPECT_FALSE(before);
  EXPECT_EQ(SceneManager::ActiveScene().name(), "Stage_1");
  EXPECT_EQ(ProbeOn("Director")->label, "stage 1");
}

TEST_F(SceneManagerTest, KeptObjectsSurviveAndRefsIntoTheOldSceneGoEmpty) {
  Switch("Splash");
  GameObject* services = GameObject::Find("Services");
  // Has to come before the switch to Stage_1, which destroys what isn't marked.
  GameObject::DontDestroyOnLoad(*services);
  Ref<GameObject> kept = services;
  Ref<Probe> loader = ProbeOn("Loader");
  Switch("Stage_1");
  ASSERT_TRUE(kept);
  EXPECT_TRUE(kept->keptAcrossLoads());
  EXPECT_FALSE(loader);
  EXPECT_FALSE(kept->GetComponent<Probe>()->target);  // pointed into the splash
  EXPECT_EQ(GameObject::Find("Services"), kept.get());
  Switch("Stage_2");
  EXPECT_TRUE(kept);
}

TEST_F(SceneManagerTest, SingleInstancesOfAnUnloadedSceneAreCleared) {
  Switch("Stage_1");
  // After the next switch this pointer is stale, and its address may be reused by the new Keeper.
  // That is why the later checks compare with the new Director's component and not with this
  // value.
  Keeper* first = Keeper::inst;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, GameObject::Find("Director")->GetComponent<Keeper>());
  Switch("Stage_2");
  ASSERT_NE(Keeper::inst, nullptr);  // the old one went with its scene, the new one took its place
  EXPECT_EQ(Keeper::inst, GameObject::Find("Director")->GetComponent<Keeper>());
  // Splash brings no Keeper to overwrite the pointer, so null here means that unloading itself
  // cleared it.
  Switch("Splash");
  EXPECT_EQ(Keeper::inst, nullptr);
  EXPECT_THAT(Journal(), ::testing::Contains("OnDestroy Director"));
}

TEST_F(SceneManagerTest, AHeldBackgroundLoadWaitsAtNinetyPercentUntilLetIn) {
  Switch("Splash");
  std::shared_ptr<SceneLoad> load = SceneManager::LoadSceneAsync("Stage_1");
  ASSERT_TRUE(load);
  load->SetAllowSceneActivation(false);
  // Far more frames than this small scene needs, so the load stands still because it is held and
  // not because it is unfinished.
  world.RunFrames(30);
  EXPECT_FLOAT_EQ(load->progress(), 0.9f);
  EXPECT_FALSE(load->isDone());
  EXPECT_EQ(SceneManager::ActiveScene().name(), "Splash");
  EXPECT_EQ(GameObject::Find("Block 2"), nullptr);  // built, but not in the world
  EXPECT_THAT(Journal(), ::testing::Not(::testing::Contains("Awake Director")));

  load->SetAllowSceneActivation(true);
  EXPECT_EQ(SceneManager::ActiveScene().name(), "Splash");  // let in at the end of a later frame
  world.RunFrames(1);
  EXPECT_TRUE(load->isDone());
  EXPECT_FLOAT_EQ(load->progress(), 1.0f);
  EXPECT_EQ(SceneManager::ActiveScene().name(), "Stage_1");
  EXPECT_EQ(ProbeOn("Director")->target->name(), "Block 2");
  EXPECT_EQ(ProbeOn("Loader"), nullptr);
}

TEST_F(SceneManagerTest, ABackgroundLoadIsSpreadOverFrames) {
  // A stage of a few thousand objects, in a scene folder of its own.
  const std::filesystem::path assets = world.options().dataDir / "assets";
  std::filesystem::create_directories(assets / "scenes");
  std::string text = R"({"objects": [{"name": "Track", "children": [)";
  constexpr int kBlocks = 3000;
  // The comma goes before each block but the first, to keep the JSON valid. Every block also
  // refers to Track by name, which adds a reference to resolve for each object.
  for (int i = 0; i < kBlocks; ++i)
    text += std::string(i ? "," : "") + R"({"name": "Block )" + std::to_string(i) +
            R"(", "components": [{"type": "Probe", "fields": {"target": "Track"}}]})";
  text += "]}]}";
  // The temporary stream closes at the end of this statement, so the whole file is on disk before
  // the world that reads it is created.
  std::ofstream(assets / "scenes" / "Stage_9.json") << text;
  World big(Options(assets));

  std::shared_ptr<SceneLoad> load = SceneManager::LoadSceneAsync("Stage_9");
  ASSERT_TRUE(load);
  int frames = 0;
  float last = 0;
  // The limit of 1000 frames turns a load that never finishes into a failed test instead of a
  // hang.
  while (!load->isDone() && frames < 1000) {
    big.RunFrames(1);
    ++frames;
    if (!load->isDone()) {
      EXPECT_GE(load->progress(), last);
      EXPECT_LE(load->progress(), 0.9f);
      EXPECT_EQ(big.activeScene().name(), "Untitled");
    }
    last = load->progress();
  }
  // A lower bound from rounding up: three units of work per block give 3 * 3000 + 1 = 9001,
  // divided by the budget of one frame, plus one. With a budget of 1000 that would be 9 + 1 = 10
  // frames. It follows kWorkPerFrame if that is tuned.
  const int minimumFrames = 1 + (3 * kBlocks + 1) / static_cast<int>(BackgroundLoad::kWorkPerFrame);
  EXPECT_GE(frames, minimumFrames);
  ASSERT_EQ(big.activeScene().name(), "Stage_9");
  EXPECT_EQ(big.activeScene().roots()[0]->transform().childCount(), kBlocks);
}

TEST_F(SceneManagerTest, BackgroundLoadsOfBadScenesEndInAnErrorAndKeepTheScene) {
  Switch("Splash");
  // A name outside the build list is refused at once, with a null handle and no frame run. The two
  // names below are in the list, so they get a handle and fail later, while the file is read or
  // built.
  EXPECT_EQ(SceneManager::LoadSceneAsync("Level_1"), nullptr);
  EXPECT_EQ(Errors(), 1);
  Log::ClearEntries();
  for (const char* name : {"Stage_3", "Stage_40"}) {
    SCOPED_TRACE(name);
    Log::ClearEntries();
    std::shared_ptr<SceneLoad> load = SceneManager::LoadSceneAsync(name);
    ASSERT_TRUE(load);
    world.RunFrames(5);
    // A failed load counts as done too, so isDone alone doesn't mean that the scene came in.
    EXPECT_TRUE(load->isDone());
    EXPECT_LT(load->progress(), 0.9f);  // never reported as a finished load
    EXPECT_EQ(Errors(), 1);
    EXPECT_THAT(Log::Entries().back().message, HasSubstr(std::string(name) + ".json"));
    EXPECT_EQ(SceneManager::ActiveScene().name(), "Splash");
  }
}

}  // namespace
}  // namespace gl
