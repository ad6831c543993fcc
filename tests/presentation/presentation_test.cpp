// The presentation's poses for runner enemies, read from what it tells the viewer: each one
// idles in its own way, and one that is hit shows the blow before its limbs flail as it flies.
#include "apps/presentation.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "director/main_system.h"
#include "enemies/enemy_controller.h"
#include "engine/engine.h"
#include "platform/game_object.h"
#include "platform/rigidbody.h"

namespace gl {
namespace {

// A runner enemy as the stages build one: a root with its ragdoll's hips, and the bones the
// presentation turns.
struct Enemy {
  GameObject* root = nullptr;
  Rigidbody* hips = nullptr;
  Transform* armL = nullptr;
  Transform* head = nullptr;
};

Transform& Bone(Transform& parent, const std::string& name) {
  Transform& t = GameObject::Create(name).transform();
  t.SetParent(&parent, false);
  return t;
}

Enemy MakeEnemy(const std::string& name, Vec3 at) {
  Enemy e;
  e.root = &GameObject::Create(name);
  e.root->transform().SetPosition(at);
  e.root->AddComponent<Rigidbody>().SetIsKinematic(true);
  Transform& hips = Bone(e.root->transform(), "Hips");
  e.hips = &hips.gameObject().AddComponent<Rigidbody>();
  e.hips->SetIsKinematic(true);
  e.hips->SetUseGravity(false);
  e.armL = &Bone(hips, "Arm L");
  Bone(hips, "Arm R");
  Bone(hips, "Leg L");
  Bone(hips, "Leg R");
  e.head = &Bone(e.root->transform(), "Head");
  EnemyController& enemy = e.root->AddComponent<EnemyController>();
  enemy.regRig = Ref<Rigidbody>(e.hips);
  return e;
}

std::optional<Quat> TurnOf(const SceneFeel& feel, const Transform* bone) {
  for (std::size_t i = 0; i < feel.turnCount; ++i)
    if (feel.turns[i].bone == bone) return feel.turns[i].turn;
  return std::nullopt;
}

// How far a turn swings the bone, in radians.
float Angle(Quat q) { return glm::angle(glm::normalize(q)); }

struct PresentationTest : ::testing::Test {
  std::unique_ptr<World> world = CreateWorld(WorldOptions{.quietLog = true});
  app::Presentation presentation;

  void SetUp() override {
    GameObject::Create("Director").AddComponent<MainSystem>();
    world->RunFrames(1);
  }
  const SceneFeel& After(double seconds) {
    world->RunSeconds(seconds);
    presentation.Observe();
    return presentation.feel();
  }
};

TEST_F(PresentationTest, NeighboursIdleOutOfStep) {
  // A row of enemies across the track: standing, each arm swings to its own beat, so no two
  // move as one (four of them: at least two idle in the same manner).
  std::array<Enemy, 4> row;
  for (int i = 0; i < 4; ++i) row[i] = MakeEnemy("Enemy " + std::to_string(i), {static_cast<float>(i) - 1.5f, 0, 20});
  for (double t : {0.3, 0.7, 1.1}) {
    const SceneFeel& feel = After(t);
    for (int i = 0; i < 4; ++i)
      for (int k = i + 1; k < 4; ++k) {
        const std::optional<Quat> a = TurnOf(feel, row[i].armL), b = TurnOf(feel, row[k].armL);
        ASSERT_TRUE(a && b) << "an idle enemy's arm is not posed";
        EXPECT_GT(Angle(glm::inverse(*a) * *b), 0.02f) << "enemies " << i << " and " << k << " move as one at " << t;
      }
  }
}

TEST_F(PresentationTest, AStruckEnemyShowsTheBlowBeforeItFlails) {
  Enemy a = MakeEnemy("Enemy A", {0, 0, 5}), b = MakeEnemy("Enemy B", {1, 0, 5});
  After(0.2);
  // Both hit in the same frame: their bodies let go.
  a.hips->SetIsKinematic(false);
  b.hips->SetIsKinematic(false);
  After(0.02);
  // Inside the blow: the head snapped back, and both thrown into the same doubled-up pose
  // (the blow is no flail, which each figure throws to its own beat).
  for (double t : {0.03, 0.04}) {
    const SceneFeel& feel = After(t);
    ASSERT_TRUE(TurnOf(feel, a.head)) << "no head snapped back " << t << " s into the blow";
    const std::optional<Quat> armA = TurnOf(feel, a.armL), armB = TurnOf(feel, b.armL);
    ASSERT_TRUE(armA && armB);
    EXPECT_GT(Angle(*armA), 1.0f) << "the arms are not thrown out by the blow";
    EXPECT_LT(Angle(glm::inverse(*armA) * *armB), 0.35f) << "the blow already flails";
  }
  // Past it, and past the figures being looked for again: flailing, the blow not replayed.
  for (double t : {0.25, 0.4}) {
    const SceneFeel& feel = After(t);
    EXPECT_FALSE(TurnOf(feel, a.head)) << "the blow is shown again";
    ASSERT_TRUE(TurnOf(feel, a.armL)) << "the flying enemy's arm is not posed";
  }
}

}  // namespace
}  // namespace gl
