/*
 * Drives game objects through a World and checks which component hooks fire, in what order, and
 * what is left once objects are destroyed. Recorder components push "label:hook" strings into one
 * list that the fixture owns and publishes through g_events, so a test can compare the whole
 * sequence after a call or a batch of frames. Clearing the list between steps limits the next
 * comparison to what the latest step caused. The remaining tests cover parenting and world poses,
 * Euler angle conversion, focus notification and taking a hierarchy apart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/time.h"

namespace gl {
namespace {

// Points at the running fixture's list and does not own it; null whenever no ObjectModelTest is
// between SetUp and TearDown.
std::vector<std::string>* g_events = nullptr;

// Writes every hook it hears into the shared event list, tagged with its label.
class Recorder final : public Component {
 public:
  std::string label = "r";
  void Awake() override { Note("awake"); }
  void OnEnable() override { Note("enable"); }
  void Start() override { Note("start"); }
  void Update() override { Note("update"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }

 private:
  void Note(const char* what) {
    if (g_events) g_events->push_back(label + ":" + what);
  }
};

struct ObjectModelTest : ::testing::Test {
  World world{WorldOptions{.quietLog = true}};
  std::vector<std::string> events;
  void SetUp() override { g_events = &events; }
  // `events` is declared after `world`, so it is destroyed first. Clearing the pointer here keeps
  // any hook fired by the world's destructor from writing to a dead vector.
  void TearDown() override { g_events = nullptr; }
};

TEST_F(ObjectModelTest, HooksRunInLifecycleOrder) {
  GameObject& o = GameObject::Create("a");
  auto& r = o.AddComponent<Recorder>();
  EXPECT_EQ(events, (std::vector<std::string>{"r:awake", "r:enable"}));
  // Start comes once, ahead of the first update, so two frames add one start and two updates.
  world.RunFrames(2);
  EXPECT_EQ(events, (std::vector<std::string>{"r:awake", "r:enable", "r:start", "r:update", "r:update"}));
  events.clear();
  r.SetEnabled(false);
  // This frame runs while the component is off and must add nothing. Switching it on again brings
  // enable but no second awake or start.
  world.RunFrames(1);
  r.SetEnabled(true);
  world.RunFrames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"r:disable", "r:enable", "r:update"}));
  events.clear();
  GameObject::Destroy(&o);
  EXPECT_TRUE(events.empty()) << "destruction waits for the end of the frame";
  // The doomed object still gets its update in this last frame; disable and destroy follow it.
  world.RunFrames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"r:update", "r:disable", "r:destroy"}));
}

TEST_F(ObjectModelTest, InactiveObjectAwakesWhenFirstActivated) {
  GameObject& parent = GameObject::Create("parent");
  GameObject& child = GameObject::Create("child");
  child.transform().SetParent(&parent.transform());
  // The parent goes off before the recorder is added, so the child's awake is held back although
  // its own active flag stays on. Reversing the two steps would let it awake at once.
  parent.SetActive(false);
  child.AddComponent<Recorder>().label = "c";
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(child.activeInHierarchy());
  world.RunFrames(1);
  EXPECT_TRUE(events.empty());
  parent.SetActive(true);
  world.RunFrames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"c:awake", "c:enable", "c:start", "c:update"}));
  events.clear();
  // Disable is heard inside the call itself, with no frame needed.
  parent.SetActive(false);
  EXPECT_EQ(events, (std::vector<std::string>{"c:disable"}));
}

TEST_F(ObjectModelTest, ReparentingUnderAnInactiveParentDisables) {
  GameObject& hidden = GameObject::Create("hidden");
  hidden.SetActive(false);
  GameObject& o = GameObject::Create("o");
  o.AddComponent<Recorder>();
  // Drops the awake and enable caused by adding the component, leaving only what the reparenting
  // does.
  events.clear();
  o.transform().SetParent(&hidden.transform());
  EXPECT_FALSE(o.activeInHierarchy());
  EXPECT_EQ(events, (std::vector<std::string>{"r:disable"}));
}

TEST_F(ObjectModelTest, RefsReadEmptyOnceDestroyed) {
  GameObject& o = GameObject::Create("o");
  Recorder& r = o.AddComponent<Recorder>();
  Ref<GameObject> objectRef(&o);
  Ref<Recorder> componentRef(&r);
  // The transform was never added by hand, yet its ref has to empty together with the object's.
  Ref<Transform> transformRef(&o.transform());
  GameObject::Destroy(&o);
  EXPECT_TRUE(objectRef) << "still there until the end of the frame";
  world.RunFrames(1);
  EXPECT_FALSE(objectRef);
  EXPECT_FALSE(componentRef);
  EXPECT_FALSE(transformRef);
  // A new object may reuse the slot; the old ref stays empty.
  GameObject& other = GameObject::Create("other");
  EXPECT_FALSE(objectRef);
  // A ref to the new object does resolve, so the old ref is empty because its own object is gone,
  // not because the slot is unusable.
  EXPECT_EQ(Ref<GameObject>(&other).get(), &other);
}

TEST_F(ObjectModelTest, DestroyingAComponentLeavesItsObject) {
  GameObject& o = GameObject::Create("o");
  Recorder& r = o.AddComponent<Recorder>();
  Ref<Recorder> ref(&r);
  // Destroy also takes a component, and then removes just that one at the end of the frame.
  GameObject::Destroy(&r);
  world.RunFrames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(o.components().size(), 1u);  // the transform
}

TEST_F(ObjectModelTest, SetParentKeepsOrResetsTheWorldPose) {
  GameObject& parent = GameObject::Create("parent");
  parent.transform().SetPosition({10, 0, 0});
  parent.transform().SetEulerAngles({0, 90, 0});
  parent.transform().SetLocalScale({2, 2, 2});
  GameObject& kept = GameObject::Create("kept");
  kept.transform().SetPosition({1, 2, 3});
  // Passing true keeps the world pose, so the local values must be worked out again: under this
  // parent, world (1,2,3) becomes local (-1.5,1,-4.5), and the local scale becomes 0.5 to cancel
  // the parent's 2.
  kept.transform().SetParent(&parent.transform(), true);
  const Vec3 p = kept.transform().position();
  EXPECT_NEAR(p.x, 1, 1e-5);
  EXPECT_NEAR(p.y, 2, 1e-5);
  EXPECT_NEAR(p.z, 3, 1e-5);
  EXPECT_NEAR(kept.transform().lossyScale().x, 1, 1e-5);

  GameObject& moved = GameObject::Create("moved");
  moved.transform().SetPosition({1, 0, 0});
  // Without a parent, the position set above is also the local one. Passing false keeps that local
  // value, so the object jumps in the world.
  moved.transform().SetParent(&parent.transform(), false);
  // Local (1,0,0) under a parent turned 90 degrees about y and scaled 2: two units along -z.
  const Vec3 q = moved.transform().position();
  EXPECT_NEAR(q.x, 10, 1e-5);
  EXPECT_NEAR(q.z, -2, 1e-5);
  EXPECT_EQ(parent.transform().childCount(), 2);
  // Children are indexed from 0 in the order they were attached, so `kept` is 0 and `moved` is 1.
  // An index past the end gives null.
  EXPECT_EQ(parent.transform().GetChild(1), &moved.transform());
  EXPECT_EQ(parent.transform().GetChild(2), nullptr);
}

TEST_F(ObjectModelTest, ChildrenFollowTheirParent) {
  GameObject& parent = GameObject::Create("parent");
  GameObject& child = GameObject::Create("child");
  child.transform().SetParent(&parent.transform());
  child.transform().SetLocalPosition({0, 0, 1});
  EXPECT_NEAR(child.transform().position().z, 1, 1e-6);
  // The child's count must change when only its parent moves, since nothing writes to the child
  // itself. The test asks for a different value, not for a particular step.
  const uint32_t before = child.transform().changeCount();
  parent.transform().SetPosition({0, 0, -5});
  EXPECT_NE(child.transform().changeCount(), before);
  EXPECT_NEAR(child.transform().position().z, -4, 1e-6);
  // The position was read just above, so this second move would expose a world position kept from
  // that read: -6 + 1 must give -5.
  parent.transform().SetPosition({0, 0, -6});
  EXPECT_NEAR(child.transform().position().z, -5, 1e-6);
}

TEST(EulerAngles, RoundTripInTheEngineOrder) {
  struct Case {
    Vec3 euler;
  };
  for (const Case c : {Case{{0, 90, 0}}, Case{{30, 45, 60}}, Case{{350, 10, 180}}, Case{{-60, -90, 90}}}) {
    const Quat q = EulerToQuat(c.euler);
    const Quat back = EulerToQuat(QuatToEuler(q));
    // A quaternion and its negation are the same rotation, so the test compares the size of the
    // dot product with 1 rather than the components.
    EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f) << c.euler.x << "," << c.euler.y << "," << c.euler.z;
  }
  // A quarter turn about y takes forward (+z) to +x, and about x takes forward down (-y).
  const Vec3 f1 = EulerToQuat({0, 90, 0}) * kForward;
  EXPECT_NEAR(f1.x, 1, 1e-6);
  const Vec3 f2 = EulerToQuat({90, 0, 0}) * kForward;
  EXPECT_NEAR(f2.y, -1, 1e-6);
  const Vec3 e = QuatToEuler(EulerToQuat({-60, -90, 90}));
  // Angles come back in the range from 0 to 360, so -60 reads as 300 and -90 as 270.
  EXPECT_NEAR(e.x, 300, 1e-3);
  EXPECT_NEAR(e.y, 270, 1e-3);
  EXPECT_NEAR(e.z, 90, 1e-3);
}

TEST(LookRotation, PointsForwardAtTheTarget) {
  World world{WorldOptions{.quietLog = true}};
  GameObject& o = GameObject::Create();
  o.transform().SetPosition({0, 0, 0});
  o.transform().LookAt({5, 0, 0});
  const Vec3 f = o.transform().forward();
  EXPECT_NEAR(f.x, 1, 1e-5);
  // Facing +x from the default +z is a quarter turn about y.
  EXPECT_NEAR(o.transform().eulerAngles().y, 90, 1e-3);
}

}  // namespace
}  // namespace gl

namespace gl {
namespace {

class FocusListener final : public Component {
 public:
  std::vector<bool> heard;
  void OnApplicationFocus(bool focused) override { heard.push_back(focused); }
};

TEST(ApplicationFocus, ReachesComponentsOfActiveObjectsOnly) {
  World world{WorldOptions{.quietLog = true}};
  auto& awake = GameObject::Create("awake").AddComponent<FocusListener>();
  auto& disabled = GameObject::Create("disabled").AddComponent<FocusListener>();
  disabled.SetEnabled(false);
  GameObject& hidden = GameObject::Create("hidden");
  auto& asleep = hidden.AddComponent<FocusListener>();
  hidden.SetActive(false);
  // Both notices are delivered within the calls; no frame runs before the checks. Only the
  // listener on the inactive object misses them.
  Application::NotifyFocus(false);
  Application::NotifyFocus(true);
  EXPECT_EQ(awake.heard, (std::vector<bool>{false, true}));
  EXPECT_EQ(disabled.heard, (std::vector<bool>{false, true})) << "a disabled component still hears it";
  EXPECT_TRUE(asleep.heard.empty());
}

}  // namespace
}  // namespace gl

namespace gl {
namespace {

// The child of a switched-off parent must not wake while its scene or its object is taken
// apart: it would join the update list and be updated after it is freed.
TEST_F(ObjectModelTest, TakingAHierarchyApartWakesNoSleepingChild) {
  struct Case {
    const char* name;
    bool unloadScene;
  };
  // The same sleeping child is taken apart in two ways: destroyed alone under its parent, or
  // dropped together with the whole scene.
  for (const Case c : {Case{"destroy", false}, Case{"unload", true}}) {
    auto scene = std::make_unique<Scene>(c.name, -1);
    // Taken before the move below empties the unique_ptr; the reference still names the same
    // Scene, now owned by the world.
    Scene& s = *scene;
    world.ReplaceScenes(std::move(scene));
    GameObject& parent = world.NewObject("parent", &s);
    GameObject& child = world.NewObject("child", &s);
    child.transform().SetParent(&parent.transform());
    child.AddComponent<Recorder>().label = "c";
    parent.SetActive(false);
    // The child woke when its recorder was added, as the parent was still on. With those events
    // dropped, any "c:enable" found later means a new wake.
    events.clear();
    if (c.unloadScene) {
      world.ReplaceScenes(std::make_unique<Scene>("next", -1));
    } else {
      GameObject::Destroy(&child);
      world.RunFrames(1);
    }
    // Extra frames give a child wrongly left in the update list the chance to show itself.
    world.RunFrames(2);
    for (const std::string& e : events) EXPECT_NE(e, "c:enable") << c.name;
    for (const std::string& e : events) EXPECT_NE(e, "c:update") << c.name;
  }
}

}  // namespace
}  // namespace gl
