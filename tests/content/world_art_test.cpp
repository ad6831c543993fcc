// The generated stages' art: the worlds change across the 55 stages (and every world comes
// round), and the art never moves what the game touches. Each stage file, with everything
// that is only drawn or heard taken out, hashes to the digest it had before the worlds, the
// bosses and the heroes got their looks (tests/fixtures/stage_physics.txt): colliders,
// bodies, triggers, game components, names, tags and the transforms above them all stay.
//
// When a change is meant to move what happens, write the digests again with
//   GAUNTLANE_WRITE_DIGESTS=tests/fixtures/stage_physics.txt
//   build/tests/content_tests --gtest_filter=WorldArt.StagesDifferOnlyInWhatIsDrawn
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/world_theme.h"

namespace gl {
namespace {

using Json = nlohmann::json;

Json ReadScene(int stage) {
  std::ifstream in(GAUNTLANE_SOURCE_DIR "/assets/scenes/Stage_" + std::to_string(stage) + ".json");
  return Json::parse(in, nullptr, false);
}

// What only draws or sounds: meshes, labels, lights, sounds, the sky, the HUD's readings of
// the run (they read the game and write only what they show), and the pins that hold the top
// bar at a taller screen's top edge (they move where it is drawn and pressed on the screen).
bool OnlyDrawn(const std::string& type) {
  static const std::set<std::string> kinds = {"MeshRenderer", "SkinnedMeshRenderer", "TextMesh",   "Light",
                                              "AudioSource",  "AudioListener",       "RenderSettings",
                                              "PowerBadge",   "ContactMark",         "RunHud",     "CardEntrance",
                                              "FailReport",   "StageTitle",          "SwipeHint",  "ScreenEdge"};
  return kinds.count(type) > 0;
}

// Touch events and cues (which only read the game) that only start sounds.
bool OnlySounds(const Json& c) {
  static const std::map<std::string, std::vector<std::string>> lists = {
      {"TouchEvents", {"events"}}, {"EnemyCues", {"brace", "knocked"}}, {"BossCues", {"hit", "fall"}}};
  const auto kind = lists.find(c.value("type", ""));
  if (kind == lists.end()) return false;
  for (const std::string& list : kind->second)
    for (const Json& e : c["fields"].value(list, Json::array()))
      if (e["target"].value("component", "") != "AudioSource") return false;
  return true;
}

// The object with what is drawn taken out; null when nothing of it or below it is left.
Json Stripped(const Json& o) {
  // A particle effect alone on its object (confetti, sparks) is only seen: nothing hears it
  // end. Beside a game component it times that component's work, and counts.
  bool alone = true;
  for (const Json& c : o.value("components", Json::array()))
    if (const std::string t = c.value("type", ""); !OnlyDrawn(t) && t != "ParticleEffect") alone = false;
  Json components = Json::array();
  // UI pictures, texts and fades only draw too, but for a control's: its picture is where
  // it takes a press.
  bool control = false;
  for (const Json& c : o.value("components", Json::array())) control = control || c.value("type", "") == "Button";
  for (Json c : o.value("components", Json::array())) {
    const std::string type = c.value("type", "");
    if (OnlyDrawn(type) || OnlySounds(c) || (alone && type == "ParticleEffect")) continue;
    if (!control && (type == "Image" || type == "Text" || type == "CanvasGroup")) continue;
    // The director's palettes and skies are colours it copies, nothing it plays by.
    if (c.value("type", "") == "MainSystem")
      for (const char* field : {"baseMat", "matSet", "skys"}) c["fields"].erase(field);
    components.push_back(std::move(c));
  }
  Json children = Json::array();
  for (const Json& c : o.value("children", Json::array()))
    if (Json s = Stripped(c); !s.is_null()) children.push_back(std::move(s));
  if (components.empty() && children.empty()) return nullptr;
  Json out = o;
  out["components"] = std::move(components);
  out["children"] = std::move(children);
  return out;
}

uint64_t Fnv1a(const std::string& text) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  return h;
}

std::string PhysicsDigest(const Json& scene) {
  Json objects = Json::array();
  for (const Json& o : scene.value("objects", Json::array()))
    if (Json s = Stripped(o); !s.is_null()) objects.push_back(std::move(s));
  std::ostringstream hex;
  hex << std::hex << Fnv1a(objects.dump());
  return hex.str();
}

TEST(WorldArt, EveryWorldComesRoundAndStagesCarryTheirs) {
  std::map<std::string, int> seen;
  for (int stage = 1; stage <= 55; ++stage) {
    const Json scene = ReadScene(stage);
    ASSERT_FALSE(scene.is_discarded()) << stage;
    std::string theme;
    for (const Json& o : scene["objects"])
      for (const Json& c : o.value("components", Json::array()))
        if (c.value("type", "") == "RenderSettings") theme = c["fields"].value("theme", "");
    EXPECT_EQ(theme, content::ThemeName(content::ThemeForStage(stage))) << "Stage_" << stage;
    ++seen[theme];
  }
  EXPECT_GE(seen.size(), 5u);
  // Five stages in a row share a world, then the next begins.
  EXPECT_EQ(content::ThemeForStage(5), content::ThemeForStage(1));
  EXPECT_NE(content::ThemeForStage(6), content::ThemeForStage(5));
  EXPECT_EQ(content::ThemeForStage(26), content::ThemeForStage(1));
}

// The names of the objects below `o` whose name starts with `prefix`, found anywhere.
void Find(const Json& o, const std::string& prefix, std::set<std::string>& out) {
  const std::string name = o.value("name", "");
  if (name.rfind(prefix, 0) == 0) out.insert(name);
  for (const Json& c : o.value("children", Json::array())) Find(c, prefix, out);
}

// The materials the middle bosses' giants are drawn with (the parts of the figure that
// leads each boss's block).
std::string GiantMaterials(const Json& scene) {
  std::set<std::string> materials;
  std::function<void(const Json&, const std::string&, bool)> walk = [&](const Json& o, const std::string& parent,
                                                                         bool inGiant) {
    const bool giant = inGiant || (o.value("name", "") == "Figure" && parent == "Boss");
    if (giant)
      for (const Json& c : o.value("components", Json::array()))
        if (c.value("type", "") == "MeshRenderer") materials.insert(c["fields"].value("sharedMaterial", ""));
    for (const Json& c : o.value("children", Json::array())) walk(c, o.value("name", ""), giant);
  };
  for (const Json& o : scene["objects"]) walk(o, "", false);
  std::string all;
  for (const std::string& m : materials) all += m + ",";
  return all;
}

TEST(WorldArt, BossesWearFiveLooksAndEachWorldItsGiant) {
  std::map<std::string, std::set<int>> bossLooks;
  std::map<int, std::set<std::string>> giantsByTheme;  // theme -> the giants' material sets
  for (int stage = 1; stage <= 55; ++stage) {
    const Json scene = ReadScene(stage);
    ASSERT_FALSE(scene.is_discarded()) << stage;
    std::set<std::string> looks;
    for (const Json& o : scene["objects"]) Find(o, "Look ", looks);
    ASSERT_EQ(looks.size(), 1u) << "Stage_" << stage << " has one boss, in one look";
    bossLooks[*looks.begin()].insert(stage);
    giantsByTheme[content::ThemeIndex(content::ThemeForStage(stage))].insert(GiantMaterials(scene));
  }
  EXPECT_GE(bossLooks.size(), 5u);
  for (const auto& [look, stages] : bossLooks) {
    // Spread over the game: every look is met early and late.
    EXPECT_LE(*stages.begin(), 10) << look;
    EXPECT_GE(*stages.rbegin(), 45) << look;
  }
  EXPECT_NE(bossLooks["Look Horned Brute"].count(55), 1u) << "the last stage has a boss of its own";
  // Each world's giants look alike, and unlike every other world's.
  std::set<std::string> kinds;
  for (const auto& [theme, sets] : giantsByTheme) {
    EXPECT_EQ(sets.size(), 1u) << "theme " << theme;
    kinds.insert(*sets.begin());
  }
  EXPECT_EQ(kinds.size(), static_cast<std::size_t>(content::kWorldThemes));
}

TEST(WorldArt, StagesDifferOnlyInWhatIsDrawn) {
  std::map<int, std::string> expected;
  {
    std::ifstream in(GAUNTLANE_SOURCE_DIR "/tests/fixtures/stage_physics.txt");
    int stage = 0;
    std::string digest;
    while (in >> stage >> digest) expected[stage] = digest;
  }
  const char* write = std::getenv("GAUNTLANE_WRITE_DIGESTS");
  std::ofstream out;
  if (write) out.open(write);
  for (int stage = 1; stage <= 55; ++stage) {
    const Json scene = ReadScene(stage);
    ASSERT_FALSE(scene.is_discarded()) << stage;
    const std::string digest = PhysicsDigest(scene);
    if (write) out << stage << " " << digest << "\n";
    else EXPECT_EQ(digest, expected[stage]) << "Stage_" << stage << " moved something the game touches";
  }
}

}  // namespace
}  // namespace gl
