// The content's authored events: the screens' animation events, events on a touch, and the
// quiet teardown of a stage.
#include <gtest/gtest.h>

#include <vector>

#include "director/scene_teardown.h"
#include "figures/clip_library.h"
#include "director/touch_events.h"
#include "engine/engine.h"
#include "platform/animator.h"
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
  std::vector<std::pair<std::string, double>> heard;
  std::vector<std::pair<std::string, long>> frames;
  void Operations(OperationVisitor& v) override {
    v.Operation("Ping", [this] { heard.push_back({"Ping", Time::timeAsDouble()}); });
    v.Operation("Pong", [this] { heard.push_back({"Pong", Time::timeAsDouble()}); });
    for (const char* op : {"FinScore", "StartPointer"})
      v.Operation(op, [this, op] { frames.push_back({op, Time::frameCount()}); });
  }
};

struct EventsTest : ::testing::Test {
  std::unique_ptr<World> world = CreateWorld(WorldOptions{.quietLog = true});
};

// The frame a routine waiting `delay` from its object's start ends on: what a screen's
// animation event must match.
class Stopwatch final : public Component {
 public:
  double delay = 0;
  long doneAt = -1;
  void Start() override { StartRoutine("Run", Run()); }

 private:
  Routine Run() {
    if (delay > 0) co_await Wait(delay);
    doneAt = Time::frameCount();
  }
};

// Shows its screen from a routine after the frame's updates, the way the director brings up
// the clear screen.
class Shower final : public Component {
 public:
  Ref<GameObject> screen;
  void Start() override { StartRoutine("Show", Show()); }

 private:
  Routine Show() {
    co_await Wait(0.5);
    screen->SetActive(true);
  }
};

// The screens' animations call their operations on the frame the routine they stand for
// would have, however the screen comes up; once, and never while the screen is hidden.
TEST_F(EventsTest, ScreenAnimationsCallTheirOperationOnTheRoutinesFrame) {
  figures::ClipLibrary::RegisterAll();
  struct Case {
    const char* controller;
    const char* operation;
    double delay;
    bool fromRoutine;
  } cases[] = {{"ClearScreen", "FinScore", 0.3, true},
               {"ClearScreen", "FinScore", 0.3, false},
               {"TimingBar", "StartPointer", 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.controller) + (c.fromRoutine ? " shown from a routine" : " shown between frames"));
    GameObject& screen = GameObject::Create("Screen");
    screen.SetActive(false);
    Listener& listener = screen.AddComponent<Listener>();
    screen.AddComponent<Animator>().SetController(c.controller);
    screen.AddComponent<Stopwatch>().delay = c.delay;
    world->RunSeconds(1);
    EXPECT_TRUE(listener.frames.empty());
    if (c.fromRoutine) GameObject::Create("Director").AddComponent<Shower>().screen = &screen;
    else screen.SetActive(true);
    world->RunSeconds(2);
    ASSERT_EQ(listener.frames.size(), 1u);
    EXPECT_EQ(listener.frames[0].first, c.operation);
    EXPECT_EQ(listener.frames[0].second, screen.GetComponent<Stopwatch>()->doneAt);
    GameObject::Destroy(&screen);
    world->RunFrames(1);
  }
}

TEST_F(EventsTest, TouchOfTheTagShowsAndCallsOnce) {
  GameObject& target = GameObject::Create("Target");
  Listener& listener = target.AddComponent<Listener>();
  GameObject& shown = GameObject::Create("Bar");
  shown.SetActive(false);
  GameObject& cue = GameObject::Create("Cue");
  TouchEvents& touch = cue.AddComponent<TouchEvents>();
  touch.show = {&shown};
  touch.events = {{&listener, "Ping"}};
  BoxCollider& volume = cue.AddComponent<BoxCollider>();
  volume.SetTrigger(true);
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
  root.GetComponent<SceneTeardown>()->OnDestroy();
  EXPECT_FALSE(root.activeSelf());
  EXPECT_FALSE(burst.activeSelf());
  // Taken off its switched-off parent, the burst stays asleep.
  burst.transform().SetParent(nullptr, false);
  EXPECT_FALSE(effect.hooksEnabled());
}

}  // namespace
}  // namespace gl
