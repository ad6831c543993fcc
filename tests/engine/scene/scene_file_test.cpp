/*
 * Checks how scene JSON becomes live objects and how a scene is written back as JSON. Load()
 * passes text to the world's SceneSwitcher; on success the active scene is the new one, and tests
 * reach its objects by path through At() and ProbeAt(). On failure the previous scene must still
 * be active, which is checked through the log, the hook journal and the count of live probes. One
 * large sample, kEveryForm, uses each way of writing a field and serves the reading, hierarchy and
 * dump tests alike.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/scene/probe_fixture.h"
#include "engine/scene/scene_dump.h"
#include "engine/scene/scene_switcher.h"
#include "platform/log.h"
#include "platform/scene.h"

namespace gl {
namespace {

using ::testing::HasSubstr;
using testing::Journal;
using testing::Mood;
using testing::Probe;

// Notes, when it wakes, whether its partner's fields were already read.
class Checker final : public Component {
 public:
  Ref<Probe> partner;
  std::string seen;
  // partner->label is read during Awake, so a label still at its default would show that hooks ran
  // before all fields were filled.
  void Awake() override { seen = partner ? partner->label : "(none)"; }
  void Fields(FieldVisitor& v) override { Field(v, "partner", partner); }
};

struct SceneFileTest : ::testing::Test {
  SceneFileTest() {
    testing::RegisterProbes();
    // The loader finds component types by name, so "Checker" has to be registered before a file
    // can use it.
    RegisterComponent<Checker>("Checker");
    Journal().clear();
    Log::ClearEntries();
  }
  bool Load(const std::string& text, const char* name = "Stage_1") {
    // The name serves three ends: with .json added it is the file name shown in messages, it names
    // the scene, and it gives the build index.
    return scenes.LoadText(text, std::string(name) + ".json", name, SceneManager::BuildIndexOf(name));
  }
  // Finds an object by path: the part before the first slash picks a root, and the rest goes to
  // Transform::Find. "Stage/Track/Block" looks for the root Stage, then for "Track/Block" below
  // it. A path without a slash is a root's name. If the rest is not found, later roots of the same
  // name are tried.
  GameObject& At(std::string_view path) {
    const std::size_t slash = path.find('/');
    for (GameObject* root : world.activeScene().roots())
      if (root->name() == path.substr(0, slash)) {
        if (slash == std::string_view::npos) return *root;
        if (Transform* t = root->transform().Find(path.substr(slash + 1))) return t->gameObject();
      }
    // ADD_FAILURE marks the test as failed but does not stop it, and a reference has to be
    // returned, so the first root stands in.
    ADD_FAILURE() << "no object " << path;
    return *world.activeScene().roots().front();
  }
  // Gives the first Probe on the object, which must have one, because the result is dereferenced
  // unchecked.
  Probe& ProbeAt(std::string_view path) { return *At(path).GetComponent<Probe>(); }
  int Errors() const {
    int n = 0;
    for (const LogEntry& e : Log::Entries()) n += e.level == LogLevel::Error;
    return n;
  }

  // Declared ahead of scenes, whose initialiser needs the world.
  World world{WorldOptions{.quietLog = true}};
  SceneSwitcher& scenes = SceneSwitcher::Of(world);
};

// References come in four forms: a path, an id, an index path, and a path with a component type
// and index. The index path [0, 0, 1] means root 0 (Stage), its child 0 (Track), then child 1, the
// second Block. A rotation of three numbers is in Euler degrees, one of four is a quaternion in x,
// y, z, w order.
constexpr const char* kEveryForm = R"({
  "assets": [{"type": "Material", "name": "Gold", "fields": {"properties": [{"name": "_Color", "value": [1, 0.8, 0]}]}}],
  "objects": [
    {"name": "Stage", "id": "stage", "tag": "Respawn",
     "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
     "components": [{"type": "Probe", "fields": {
       "flag": true, "count": -12, "speed": 0.25, "label": "hero", "size": [3, 4], "offset": [5, 6, 7],
       "turn": [0, 0, 0.7071068, 0.7071068], "tint": [0.5, 0.25, 1], "mood": 2,
       "target": "Stage/Track/Block", "anchor": {"id": "second"}, "partner": {"indexPath": [0, 0, 1]},
       "any": {"path": "Stage/Track/Block", "component": "Probe", "index": 1}, "material": "Gold",
       "targets": ["Stage", null, {"id": "second"}], "numbers": [1, 2.0, 3],
       "rows": [{"data": [1, 2, 3, 4, 5, 6]}, {"data": []}],
       "link": {"label": "l", "object": "Stage/Track", "probe": "Stage/Track/Block"}}}],
     "children": [
       {"name": "Track", "children": [
         {"name": "Block", "components": [{"type": "Probe", "fields": {"label": "first"}}, {"type": "Probe", "fields": {"label": "first b"}}]},
         {"name": "Block", "id": "second", "active": false, "transform": {"rotation": [0, 0, 0, 1]},
          "components": [{"type": "Probe", "enabled": false, "fields": {"label": "second"}}]}
       ]}
     ]},
    {"name": "Plain", "components": [{"type": "Probe"}]}
  ]
})";

TEST_F(SceneFileTest, ReadsEveryFieldForm) {
  // The failure message prints the last log entry, where the loader puts its reason.
  ASSERT_TRUE(Load(kEveryForm)) << Log::Entries().back().message;
  Probe& p = ProbeAt("Stage");
  EXPECT_TRUE(p.flag);
  EXPECT_EQ(p.count, -12);
  EXPECT_FLOAT_EQ(p.speed, 0.25f);
  EXPECT_EQ(p.label, "hero");
  EXPECT_EQ(p.size, Vec2(3, 4));
  EXPECT_EQ(p.offset, Vec3(5, 6, 7));
  EXPECT_NEAR(p.turn.z, 0.7071068f, 1e-6);
  EXPECT_NEAR(p.turn.w, 0.7071068f, 1e-6);
  // Three colour numbers leave alpha at 1; the material's colour below follows the same rule.
  EXPECT_EQ(p.tint, (Color{0.5f, 0.25f, 1, 1}));
  // The file writes the enum as the number 2, counted from Calm = 0.
  EXPECT_EQ(p.mood, Mood::Sleepy);

  GameObject& first = At("Stage/Track/Block");
  // Reached by child index, since the path "Stage/Track/Block" finds only the first of the two.
  GameObject& second = At("Stage/Track").transform().GetChild(1)->gameObject();
  EXPECT_EQ(p.target.get(), &first);  // a repeated name: the first one
  EXPECT_EQ(p.anchor.get(), &second.transform());
  EXPECT_EQ(p.partner.get(), second.GetComponent<Probe>());
  // The index in the file counts Probes only, from 0, so 1 is the second. In components() another
  // entry comes ahead of the two Probes, which puts it in slot 2.
  EXPECT_EQ(p.any.get(), first.components()[2].get());  // the second Probe on the block
  ASSERT_TRUE(p.material);
  EXPECT_EQ(p.material->name(), "Gold");
  EXPECT_EQ(p.material->color(), (Color{1, 0.8f, 0, 1}));
  ASSERT_EQ(p.targets.size(), 3u);
  EXPECT_EQ(p.targets[0].get(), &At("Stage"));
  EXPECT_FALSE(p.targets[1]);
  EXPECT_EQ(p.targets[2].get(), &second);
  // The file writes the middle number as 2.0: a whole value with a decimal point is accepted for
  // an integer field.
  EXPECT_EQ(p.numbers, (std::vector<int32_t>{1, 2, 3}));
  ASSERT_EQ(p.rows.size(), 2u);
  EXPECT_EQ(p.rows[0].data, (std::vector<float>{1, 2, 3, 4, 5, 6}));
  EXPECT_TRUE(p.rows[1].data.empty());
  EXPECT_EQ(p.link.label, "l");
  EXPECT_EQ(p.link.object.get(), &At("Stage/Track"));
  // A plain path in a field of component type resolves to the first matching component on that
  // object.
  EXPECT_EQ(p.link.probe.get(), first.GetComponent<Probe>());

  // Fields a file leaves out keep the component's defaults.
  Probe& plain = ProbeAt("Plain");
  EXPECT_EQ(plain.count, 7);
  EXPECT_FLOAT_EQ(plain.speed, 1.5f);
  EXPECT_EQ(plain.label, "probe");
  EXPECT_EQ(plain.size, Vec2(1, 2));
  EXPECT_FALSE(plain.target);
}

TEST_F(SceneFileTest, BuildsTheHierarchyAsWritten) {
  ASSERT_TRUE(Load(kEveryForm));
  Scene& scene = world.activeScene();
  EXPECT_EQ(scene.name(), "Stage_1");
  // The build index belongs to the name "Stage_1", not to anything in the JSON.
  EXPECT_EQ(scene.buildIndex(), 1);
  ASSERT_EQ(scene.roots().size(), 2u);
  EXPECT_EQ(scene.roots()[0]->name(), "Stage");
  EXPECT_EQ(scene.roots()[1]->name(), "Plain");
  GameObject& stage = At("Stage");
  EXPECT_EQ(stage.tag(), "Respawn");
  EXPECT_EQ(stage.transform().localPosition(), Vec3(1, 2, 3));
  EXPECT_NEAR(stage.transform().localEulerAngles().y, 90, 1e-3);
  EXPECT_EQ(stage.transform().localScale(), Vec3(2, 2, 2));
  GameObject& track = At("Stage/Track");
  ASSERT_EQ(track.transform().childCount(), 2);
  GameObject& second = track.transform().GetChild(1)->gameObject();
  EXPECT_FALSE(second.activeSelf());
  EXPECT_FALSE(second.activeInHierarchy());
  // The component's enabled flag is read apart from the object's active state; the file sets both
  // to false here.
  EXPECT_FALSE(second.GetComponent<Probe>()->enabled());
  EXPECT_EQ(scene.assets().size(), 1u);
}

TEST_F(SceneFileTest, HooksRunOnlyOnceTheWholeSceneIsBuilt) {
  ASSERT_TRUE(Load(R"({"objects": [
    {"name": "A", "components": [{"type": "Checker", "fields": {"partner": "C"}}, {"type": "Probe"}],
     "children": [{"name": "B", "components": [{"type": "Probe"}]},
                  {"name": "Template", "active": false, "components": [{"type": "Probe"}]}]},
    {"name": "C", "components": [{"type": "Probe", "fields": {"label": "filled"}}]}
  ]})"));
  // A wakes before C is reached, yet C's fields are already read.
  EXPECT_EQ(At("A").GetComponent<Checker>()->seen, "filled");
  // Parents wake before children and roots in file order, each object finishing Awake and OnEnable
  // before the next begins. Template is inactive and leaves no entry; Checker writes none of its
  // own.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Awake A", "OnEnable A", "Awake B", "OnEnable B", "Awake C", "OnEnable C"}));
  Journal().clear();
  world.RunFrames(1);
  // Start waits for the first frame after loading.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Start A", "Start B", "Start C"}));
}

TEST_F(SceneFileTest, ABadFileGivesOneMessageAndLeavesNothingBehind) {
  struct Case {
    const char* what;
    std::string text;
    const char* message;
  };
  // Leaves the children list of Track open; end closes it together with everything around it, so a
  // case supplies only the objects in between.
  const std::string good = R"({"objects": [{"name": "Stage", "children": [{"name": "Track", "children": [)";
  const std::string end = "]}]}]}";
  // Enemy 1 is built (with a Probe) before Enemy 2 goes wrong.
  const auto enemy = [&](const std::string& component) {
    return good + R"({"name": "Enemy 1", "components": [{"type": "Probe"}]}, {"name": "Enemy 2", "components": [)" +
           component + "]}" + end;
  };
  // Puts the given fields on a Probe of Enemy 2, so a bad field is met deep in the tree with other
  // objects already built.
  const auto probe = [&](const std::string& fields) { return enemy(R"({"type": "Probe", "fields": )" + fields + "}"); };
  // Columns count from 1 and point just past the input: the cut-off text has 30 characters, so the
  // error is at column 31. 18446744073709551615 is the largest unsigned 64-bit value; cut down to
  // 32 bits it would pass as -1, so the range has to be checked before narrowing.
  const std::vector<Case> cases = {
      {"bad JSON", R"({"objects": [{"name": "Stage",)", "Stage_3.json: bad JSON at line 1, column 31"},
      {"unknown component", enemy(R"({"type": "EnemyController"})"),
       "Stage_3.json: object \"Stage/Track/Enemy 2\", component EnemyController: unknown component type"},
      {"wrong type", probe(R"({"speed": "fast"})"),
       "Stage_3.json: object \"Stage/Track/Enemy 2\", component Probe, field \"speed\": expected a number"},
      {"unknown field", probe(R"({"sped": 3})"), "object \"Stage/Track/Enemy 2\", component Probe, field \"sped\": unknown field"},
      {"fraction for an int", probe(R"({"count": 2.5})"), "component Probe, field \"count\": expected a whole number"},
      {"int past 32 bits", probe(R"({"count": 18446744073709551615})"), "field \"count\": expected a whole number in the 32-bit range"},
      {"deep in a list", probe(R"({"rows": [{"data": [1]}, {"data": [1, "x"]}]})"),
       "component Probe, field \"rows[1].data[1]\": expected a number"},
      {"unknown field in a record", probe(R"({"link": {"lable": "x"}})"), "component Probe, field \"link.lable\": unknown field"},
      {"dangling path", probe(R"({"target": "Stage/Track/Enemy 3"})"),
       "Enemy 2\", component Probe, field \"target\": no object \"Stage/Track/Enemy 3\""},
      {"dangling id", probe(R"({"targets": [{"id": "ghost"}]})"), "field \"targets[0]\": no object with id \"ghost\""},
      {"object without the component", probe(R"({"partner": "Stage/Track"})"),
       "field \"partner\": object \"Stage/Track\" has no testing::Probe"},
      {"missing asset", probe(R"({"material": "Gold"})"), "field \"material\": no asset \"Gold\""},
      {"bad vector", good + R"({"name": "Enemy 2", "transform": {"position": [1, 2]}})" + end,
       "object \"Stage/Track/Enemy 2\", transform, field \"position\": expected 3 numbers"},
      {"unknown object key", good + R"({"name": "Enemy 2", "colour": "red"})" + end,
       "object \"Stage/Track/Enemy 2\", key \"colour\": unknown key"},
      {"repeated id", good + R"({"name": "A", "id": "x"}, {"name": "B", "id": "x"})" + end,
       "object \"Stage/Track/B\", key \"id\": another object has this id"},
  };
  // A scene that loads properly, with one Probe of its own, is what each failed load has to leave
  // in place.
  ASSERT_TRUE(Load(R"({"objects": [{"name": "Current", "components": [{"type": "Probe"}]}]})"));
  GameObject* current = world.activeScene().roots()[0];
  // Taken after the good load, so the current scene's own Probe is part of the baseline.
  const int aliveBefore = Probe::alive;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    Log::ClearEntries();
    Journal().clear();
    // The bad text is loaded under another name than the current scene, so a switch that should
    // not have happened would show in the scene's name.
    EXPECT_FALSE(Load(cases[i].text, "Stage_3"));
    // Asserted, not just expected, because the next line takes the last log entry and needs one to
    // exist.
    ASSERT_EQ(Errors(), 1);
    EXPECT_THAT(Log::Entries().back().message, HasSubstr(cases[i].message));
    EXPECT_EQ(world.activeScene().name(), "Stage_1");
    ASSERT_EQ(world.activeScene().roots().size(), 1u);
    // The same address, not merely an equal name, shows that the old scene was kept and not
    // rebuilt.
    EXPECT_EQ(world.activeScene().roots()[0], current);
    EXPECT_EQ(Probe::alive, aliveBefore);  // the partly built objects are gone
    EXPECT_TRUE(Journal().empty());        // and none of their hooks ran
  }
}

TEST_F(SceneFileTest, ADumpReadsBackAsTheSameScene) {
  ASSERT_TRUE(Load(kEveryForm));
  const std::string first = SceneDump::Text(world.activeScene());
  EXPECT_THAT(first, HasSubstr(R"("indexPath": [0, 0, 1])"));  // the second "Block" has no path of its own
  EXPECT_THAT(first, HasSubstr(R"("component": "Probe")"));
  ASSERT_TRUE(Load(first)) << Log::Entries().back().message;
  // Comparing two dumps covers each field the dump writes. Both loads use the default name, so the
  // scene name cannot cause a difference.
  EXPECT_EQ(SceneDump::Text(world.activeScene()), first);
}

}  // namespace
}  // namespace gl
