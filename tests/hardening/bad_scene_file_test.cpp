// Scene files that are malformed, cut short or written to hurt: the scene dump command
// refuses each with one line naming the file and the place and exits 1, and the game, asked
// to load one, logs that one error and keeps the scene it has.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/engine.h"
#include "hardening/bad_file_folder.h"
#include "hardening/gauntlane_run_fixture.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/scene.h"

namespace gl {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using testing::GauntlaneRun;

// The line breaks matter: cut at half its length, this text ends inside its second line, which is
// the line the expected error names. The tests also hold on to its \"Sun\" to see whether the
// scene survives.
constexpr const char* kGoodStage = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera", "fields": {"fieldOfView": 50}}]},
  {"name": "Stage", "children": [{"name": "Sun", "components": [{"type": "Light"}]}]}]})";

// Opens depth objects inside one another, puts an empty one in the middle and closes them in turn.
// At about 32 bytes a level, 100000 levels make a 3.2 MB file that is valid JSON, so the refusal
// has to come from the nesting limit.
std::string Nested(int depth) {
  std::string text = R"({"objects": [)";
  for (int i = 0; i < depth; ++i) text += R"({"name": "Hall", "children": [)";
  text += "{}";
  for (int i = 0; i < depth; ++i) text += "]}";
  return text + "]}";
}

// A chain of long names with a few objects at its end: small on disk, but every object
// would keep the whole path above it.
std::string LongPaths() {
  // Ninety levels stay under the limit of 100, so the limit on paths is the one reached. The names
  // take 1.35 MB in the file, but the paths of the chain add up to 15000 * (1 + 2 + ... + 90),
  // about 61.4 million bytes, just below 64 MiB (67.1 million). Ten objects at the end, each with
  // 1.35 million bytes of path above it, carry the sum past it.
  const std::string name(15000, 'n');
  std::string text = R"({"objects": [)";
  for (int i = 0; i < 90; ++i) text += R"({"name": ")" + name + R"(", "children": [)";
  for (int i = 0; i < 10; ++i) text += (i ? ",{}" : "{}");
  for (int i = 0; i < 90; ++i) text += "]}";
  return text + "]}";
}

// The text is a std::string because one case contains zero bytes, at which a C string would end.
struct Case {
  const char* what;
  std::string text;
  std::string place;  // what the one message must say about where the file went wrong
};

std::vector<Case> BadScenes() {
  const std::string good = kGoodStage;
  std::string garbage;
  // Since 37 is odd, 512 steps go through each of the 256 byte values twice. The first is zero, so
  // reading fails at the very first column.
  for (int i = 0; i < 512; ++i) garbage += static_cast<char>((i * 37) & 0xff);
  // Numbers fail at two stages: 1e401 is too large even for a double and stops the parser, while
  // 1e39 parses as a double but does not fit a float field. In the malformed case, column 30 is
  // the brace after the trailing comma. The line break and escape character in a name must come
  // out as question marks, or the message would not stay on one line.
  return {
      {"malformed", R"({"objects": [{"name": "Hero",}]})", "bad JSON at line 1, column 30"},
      {"cut short", good.substr(0, good.size() / 2), "bad JSON at line 2"},
      {"empty", "", "bad JSON at line 1, column 1"},
      {"binary garbage", garbage, "bad JSON at line 1, column 1"},
      {"broken UTF-8 in a name", "{\"objects\": [{\"name\": \"H\xff\xfe\"}]}", "bad JSON at line 1"},
      {"a number no number type holds", R"({"objects": [{"transform": {"position": [1e401, 0, 0]}}]})",
       "bad JSON: number overflow parsing '1e401'"},
      {"a number beyond a float", R"({"objects": [{"name": "Eye", "components": [{"type": "Camera", "fields": {"fieldOfView": 1e39}}]}]})",
       "object \"Eye\", component Camera, field \"fieldOfView\": a number beyond a float's range"},
      {"not an object", "[1, 2, 3]", "a scene file is a JSON object"},
      {"an unknown component deep down", R"({"objects": [{"name": "Stage", "children": [{"name": "Gate",
          "components": [{"type": "Teleporter"}]}]}]})",
       "object \"Stage/Gate\", component Teleporter: unknown component type"},
      {"control characters in a name", R"({"objects": [{"name": "Evil\n\u001b[2J", "components": [{"type": "Nope"}]}]})",
       "object \"Evil??[2J\", component Nope: unknown component type"},
      {"a hundred thousand levels of children", Nested(100000), "object \"Hall\": children nested more than 100 levels deep"},
      {"names that multiply into huge paths", LongPaths(), "object paths add up to more than 64 MiB"},
  };
}

struct BadSceneFileTest : testing::BadFileFolder {
  BadSceneFileTest() : BadFileFolder("scenes") {}

  // The base must run first, since it makes the folder that Write puts the good scene into. The
  // log is cleared so that errors from earlier tests are not counted.
  void SetUp() override {
    BadFileFolder::SetUp();
    Write("Stage_1", kGoodStage);
    Log::ClearEntries();
  }
  // The scene is in place only after frames have run, hence the two here. The caller must keep the
  // returned World for as long as it uses the scene.
  std::unique_ptr<World> StageOne() const {
    auto world = CreateWorld(WorldOptions{.dataDir = assets / "data", .assetDir = assets, .quietLog = true});
    SceneManager::LoadScene("Stage_1");
    world->RunFrames(2);
    return world;
  }
};

TEST_F(BadSceneFileTest, TheDumpCommandRefusesEachWithOneLineAndExitsOne) {
  for (const Case& c : BadScenes()) {
    SCOPED_TRACE(c.what);
    // Each case overwrites the same file, so nothing of the one before is left.
    const fs::path file = Write("Stage_2", c.text);
    const GauntlaneRun run = GauntlaneRun::Of({"scene", "dump", file.string()});
    // The deep and the huge files must end in an ordinary exit: a crash would show as a signal
    // instead of exit code 1.
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.empty());
    ASSERT_EQ(run.errLines().size(), 1u) << run.err;
    EXPECT_THAT(run.err, StartsWith(file.string() + ": "));
    EXPECT_THAT(run.err, HasSubstr(c.place));
  }
}

TEST_F(BadSceneFileTest, TheGameKeepsItsSceneWhenAskedToLoadOne) {
  auto world = StageOne();
  ASSERT_EQ(SceneManager::ActiveScene().name(), "Stage_1");
  // The scene's name alone would not reveal a reload of Stage_1. This reference to one of its
  // objects must stay valid through each refused load.
  const Ref<GameObject> sun = GameObject::Find("Sun");
  ASSERT_TRUE(sun);
  for (const Case& c : BadScenes()) {
    SCOPED_TRACE(c.what);
    const fs::path file = Write("Stage_2", c.text);
    // Clearing just before the load ties the single error counted below to this case.
    Log::ClearEntries();
    SceneManager::LoadScene("Stage_2");
    world->RunFrames(2);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_THAT(Errors()[0], StartsWith(file.string() + ": "));
    EXPECT_THAT(Errors()[0], HasSubstr(c.place));
    EXPECT_EQ(SceneManager::ActiveScene().name(), "Stage_1");
    EXPECT_TRUE(sun);
  }
}

// A failed background load must still report that it is done, or code waiting for it would never
// go on. Its progress stays below 0.9, and the error is logged once, as with a direct load.
TEST_F(BadSceneFileTest, ABackgroundLoadOfOneFailsAndTheSceneStays) {
  auto world = StageOne();
  const Ref<GameObject> sun = GameObject::Find("Sun");
  for (const Case& c : BadScenes()) {
    SCOPED_TRACE(c.what);
    const fs::path file = Write("Stage_2", c.text);
    Log::ClearEntries();
    const std::shared_ptr<SceneLoad> load = SceneManager::LoadSceneAsync("Stage_2");
    ASSERT_TRUE(load);
    world->RunFrames(5);
    EXPECT_TRUE(load->isDone());
    EXPECT_LT(load->progress(), 0.9f);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_THAT(Errors()[0], StartsWith(file.string() + ": "));
    EXPECT_THAT(Errors()[0], HasSubstr(c.place));
    EXPECT_EQ(SceneManager::ActiveScene().name(), "Stage_1");
    EXPECT_TRUE(sun);
  }
}

}  // namespace
}  // namespace gl
