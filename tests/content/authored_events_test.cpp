// The content's own small components: events on a timeline, events on a touch, and the
// quiet teardown of a stage.
#include <gtest/gtest.h>

#include <vector>

#include "content/scene_teardown.h"
#include "content/timeline_events.h"
#include "content/touch_events.h"
#include "engine/engine.h"
#include "platform/box_collider.h"
#include "platform/game_object.h"
#include "platform/particle_effect.h"
#include "platform/time.h"
#include "platform/transform.h"

namespace gl {
namespace {

// Records the operations called on it, with the game time of each.
class Listener final : public Component {
 public:
  // Entries stand in the order the calls arrived, so an index gives the order and the second value
  // gives the game time of the call.
  std::vector<std::pair<std::string, double>> heard;
  void Operations(OperationVisitor& v) override {
    v.Operation("Ping", [this] { heard.push_back({"Ping", Time::timeAsDouble()}); });
    v.Operation("Pong", [this] { heard.push_back({"Pong", Time::timeAsDouble()}); });
  }
};

// The world is a member, so each test gets a fresh one, built before its body creates any objects.
struct EventsTest : ::testing::Test {
  std::unique_ptr<World> world = CreateWorld(WorldOptions{.quietLog = true});
};

TEST_F(EventsTest, TimelineCallsEachOperationAfterItsDelayOnceShown) {
  GameObject& target = GameObject::Create("Target");
  Listener& listener = target.AddComponent<Listener>();
  GameObject& screen = GameObject::Create("Screen");
  // Hidden before the timeline is added, so that its delays can't begin to count during the first
  // second.
  screen.SetActive(false);
  TimelineEvents& timeline = screen.AddComponent<TimelineEvents>();
  // Four entries but only three calls: Listener offers no operation called "Nothing", and that
  // entry must pass without effect. Pong and Ping share the delay 0.5 and are expected in the
  // order they are listed.
  timeline.events = {{0, &listener, "Ping"}, {0.5f, &listener, "Pong"}, {0.5f, &listener, "Ping"}, {0.2f, &listener, "Nothing"}};
  world->RunSeconds(1);
  EXPECT_TRUE(listener.heard.empty());  // nothing while the screen is hidden
  // The clock has already run for a second here, so delays are measured from this moment and not
  // from the start of the world.
  const double shownAt = Time::timeAsDouble();
  screen.SetActive(true);
  world->RunSeconds(1);
  ASSERT_EQ(listener.heard.size(), 3u);
  EXPECT_EQ(listener.heard[0].first, "Ping");
  EXPECT_NEAR(listener.heard[0].second - shownAt, 0.0, 0.02);
  EXPECT_EQ(listener.heard[1].first, "Pong");
  EXPECT_NEAR(listener.heard[1].second - shownAt, 0.5, 0.02);
  EXPECT_EQ(listener.heard[2].first, "Ping");
}

TEST_F(EventsTest, TouchOfTheTagShowsAndCallsOnce) {
  GameObject& target = GameObject::Create("Target");
  Listener& listener = target.AddComponent<Listener>();
  GameObject& shown = GameObject::Create("Bar");
  shown.SetActive(false);
  GameObject& cue = GameObject::Create("Cue");
  TouchEvents& touch = cue.AddComponent<TouchEvents>();
  touch.show = {&shown};
  touch.events = {{0, &listener, "Ping"}};
  BoxCollider& volume = cue.AddComponent<BoxCollider>();
  volume.SetTrigger(true);
  // Makes a tagged object 10 away from the cue, lets it settle for two frames, then puts it on the
  // cue so that the contact begins anew. Destroying it afterwards leaves the volume empty for the
  // next pass.
  const auto pass = [&](const char* tag) {
    GameObject& o = GameObject::Create(tag);
    o.SetTag(tag);
    o.transform().SetPosition({0, 0, 10});
    o.AddComponent<BoxCollider>().SetTrigger(true);
    world->RunFrames(2);
    o.transform().SetPosition({0, 0, 0});
    world->RunFrames(3);
    GameObject::Destroy(&o);
    world->RunFrames(1);
  };
  pass("Body");
  EXPECT_FALSE(shown.activeSelf());
  EXPECT_TRUE(listener.heard.empty());
  pass("Player");
  EXPECT_TRUE(shown.activeSelf());
  EXPECT_EQ(listener.heard.size(), 1u);
  // A second object with the right tag is a new contact, yet the count stays at 1 because the
  // first touch used the cue up.
  pass("Player");
  EXPECT_EQ(listener.heard.size(), 1u);
}

TEST_F(EventsTest, TeardownSwitchesTheSceneOffSoDetachingWakesNothing) {
  GameObject& root = GameObject::Create("Stage");
  root.AddComponent<SceneTeardown>();
  GameObject& holder = GameObject::Create("Templates");
  holder.SetActive(false);
  GameObject& burst = GameObject::Create("Burst");
  burst.transform().SetParent(&holder.transform(), false);
  ParticleEffect& effect = burst.AddComponent<ParticleEffect>();
  world->RunFrames(1);
  EXPECT_FALSE(effect.hooksEnabled());
  // Called directly instead of destroying the stage, so that the root is still there to be
  // examined afterwards.
  root.GetComponent<SceneTeardown>()->OnDestroy();
  EXPECT_FALSE(root.activeSelf());
  // The burst hangs under Templates, not under Stage, so its own flag being off shows that the
  // teardown reaches past its own object's children. With only the holder off, detaching the burst
  // would make it active and run its hooks.
  EXPECT_FALSE(burst.activeSelf());
  // Taken off its switched-off parent, the burst stays asleep.
  burst.transform().SetParent(nullptr, false);
  EXPECT_FALSE(effect.hooksEnabled());
}

}  // namespace
}  // namespace gl
