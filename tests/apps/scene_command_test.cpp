// gauntlane scene dump --stage N --at SECONDS: the live stage of an autoplayed run, the same
// for the same seed, its figures posed and their animators' states shown.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/run_gauntlane.h"

namespace gl {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

struct LiveDump {
  int code = -1;
  Json scene;
};

LiveDump Dump(const std::string& at) {
  const fs::path dir = fs::temp_directory_path() / ("gl-scene-dump-" + at);
  fs::remove_all(dir);
  const testing::Outcome o =
      testing::RunGauntlane({"scene", "dump", "--stage", "1", "--at", at, "--seed", "1", "--data-dir", dir.string()});
  fs::remove_all(dir);
  LiveDump d{o.code, Json::parse(o.out, nullptr, false)};
  return d;
}

// The object at a path of names from the scene's roots.
const Json* Find(const Json& scene, const std::vector<std::string>& path) {
  const Json* list = &scene["objects"];
  const Json* found = nullptr;
  for (const std::string& name : path) {
    found = nullptr;
    for (const Json& o : *list)
      if (o["name"] == name) found = &o;
    if (!found) return nullptr;
    list = &(*found)["children"];
  }
  return found;
}

const Json* Component(const Json& object, const std::string& type) {
  for (const Json& c : object["components"])
    if (c["type"] == type) return &c;
  return nullptr;
}

TEST(SceneDumpCommand, ShowsTheLiveStageWithItsFiguresPosedTheSameForTheSameSeed) {
  const LiveDump a = Dump("12");
  const LiveDump again = Dump("12");
  const LiveDump later = Dump("12.1");
  ASSERT_EQ(a.code, 0);
  ASSERT_FALSE(a.scene.is_discarded());
  EXPECT_EQ(a.scene, again.scene);

  const Json* runner = Find(a.scene, {"Hero", "Runner"});
  ASSERT_NE(runner, nullptr);
  const Json* anim = Component(*runner, "Animator");
  ASSERT_NE(anim, nullptr);
  EXPECT_FALSE((*anim)["fields"]["state"].get<std::string>().empty());
  EXPECT_GT((*anim)["fields"]["stateTime"].get<float>(), 0);

  // A tenth of a second on, the running legs have moved.
  const std::vector<std::string> leg = {"Hero", "Runner", "Bodies", "Thor Model", "Hips", "Leg L"};
  ASSERT_NE(Find(a.scene, leg), nullptr);
  ASSERT_NE(Find(later.scene, leg), nullptr);
  EXPECT_NE((*Find(a.scene, leg))["transform"]["rotation"], (*Find(later.scene, leg))["transform"]["rotation"]);
}

TEST(SceneDumpCommand, RefusesALiveDumpWithoutAStageOrATime) {
  EXPECT_EQ(testing::RunGauntlane({"scene", "dump", "--stage", "1"}).code, 2);
  EXPECT_EQ(testing::RunGauntlane({"scene", "dump", "--at", "3"}).code, 2);
  EXPECT_EQ(testing::RunGauntlane({"scene", "dump", "--stage", "x", "--at", "3"}).code, 2);
}

}  // namespace
}  // namespace gl
