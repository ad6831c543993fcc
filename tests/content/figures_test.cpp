// The generated stages' figures: every animator plays a controller that exists, every bone
// its clips animate is found on the body it poses (for each hero type's body too), and no
// animated bone carries a collider or a body, or has one below it, so that what the figures
// do never moves anything the game touches. The clear's confetti waits folded on the hero
// until the victory pose unfolds it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/game_components.h"
#include "engine/engine.h"
#include "engine/scene/scene_switcher.h"
#include "platform/animator.h"
#include "platform/animator_controller.h"
#include "platform/collider.h"
#include "platform/game_object.h"
#include "platform/particle_effect.h"
#include "platform/rigidbody.h"

namespace gl {
namespace {

// A collider or rigid body on `t` or anywhere below it: its path, or empty.
std::string Physical(const Transform& t, const std::string& path) {
  if (t.gameObject().GetComponent<Collider>() || t.gameObject().GetComponent<Rigidbody>()) return path;
  for (const Transform* c : t.children())
    if (std::string p = Physical(*c, path + "/" + c->gameObject().name()); !p.empty()) return p;
  return {};
}

// A world over the generated stages, with the game's components.
std::unique_ptr<World> GeneratedWorld() {
  WorldOptions o;
  o.assetDir = GAUNTLANE_SOURCE_DIR "/assets";
  o.quietLog = true;
  auto world = CreateWorld(o);
  RegisterGameComponents();
  return world;
}

void CheckFigure(const Animator& anim, const std::string& controller, const std::string& avatar, const std::string& where) {
  const AnimatorController* c = AnimationLibrary::FindController(controller);
  ASSERT_NE(c, nullptr) << where << ": no controller " << controller;
  const Transform* root = &anim.transform();
  if (const AnimatorAvatar* a = AnimationLibrary::FindAvatar(avatar)) root = root->Find(a->root);
  ASSERT_NE(root, nullptr) << where << ": avatar " << avatar << " finds no body";
  for (const AnimatorController::Bone& bone : c->bones) {
    const Transform* t = root->Find(bone.path);
    ASSERT_NE(t, nullptr) << where << " (" << avatar << "): no bone " << bone.path;
    EXPECT_EQ(Physical(*t, bone.path), "") << where << ": an animated bone moves a collider or body";
  }
}

TEST(Figures, EveryAnimatorFindsItsControllerAndBonesAndMovesNothingPhysical) {
  auto world = GeneratedWorld();
  for (int stage : {1, 9, 27, 55}) {
    const std::string name = "Stage_" + std::to_string(stage);
    ASSERT_TRUE(SceneSwitcher::Of(*world).LoadFile(name)) << name;
    world->RunFrames(1);
    int figures = 0;
    ForEachLoadedObject([&](GameObject& object) {
      const Animator* anim = object.GetComponent<Animator>();
      if (!anim) return false;
      ++figures;
      const std::string where = name + " " + object.name();
      if (object.name() == "Runner") {
        // The hero wears each type's body in turn, with that type's controller.
        for (const std::string type : {"Thor", "Lover", "Berserker", "Cowboy", "Musle"})
          CheckFigure(*anim, type + "Controller", type + "Avatar", where);
      } else {
        CheckFigure(*anim, anim->controller, anim->avatar, where);
      }
      return false;
    });
    // The hero, the pooled enemies and minions, the crowd, the giants and the boss.
    EXPECT_GT(figures, 60) << name;
  }
}

TEST(Figures, TheConfettiStaysFoldedUntilTheHeroTakesTheVictoryPose) {
  auto world = GeneratedWorld();
  ASSERT_TRUE(SceneSwitcher::Of(*world).LoadFile("Stage_1"));
  world->RunSeconds(1);
  GameObject* hero = GameObject::Find("Hero");
  ASSERT_NE(hero, nullptr);
  Transform* runner = hero->transform().Find("Runner");
  ASSERT_NE(runner, nullptr);
  const Transform* confetti = runner->Find("Bodies/Thor Model/Confetti/Confetti 1");
  ASSERT_NE(confetti, nullptr);
  const ParticleEffect* effect = confetti->gameObject().GetComponent<ParticleEffect>();
  ASSERT_NE(effect, nullptr);
  EXPECT_TRUE(effect->isPlaying());
  EXPECT_LT(confetti->lossyScale().y, 0.01f) << "folded while the hero stands and runs";
  runner->gameObject().GetComponent<Animator>()->SetFloat("Victory", 1);
  world->RunSeconds(0.5);
  EXPECT_NEAR(confetti->lossyScale().y, 1.8f, 1e-3f) << "unfolded in the victory pose";
}

}  // namespace
}  // namespace gl
