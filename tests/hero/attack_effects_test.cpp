/*
 * Plays the hero's attack effects in a running track world and checks when each one shows, hides
 * or goes back to its pool. Every test builds bare game objects, adds the component under test,
 * wires its fields by hand and then advances the world's time. Most deadlines are checked from
 * both sides, a little before and a little after, so an effect that ends early fails as surely as
 * one that ends late. The object pools, the hero, the animator and the time scale are shared
 * state, which the tests read back to see what an effect did beyond its own object.
 */
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "enemies/track_world.h"
#include "hero/berserker_slash.h"
#include "hero/effect_controller.h"
#include "hero/gunshot.h"
#include "hero/heart_missle_manager.h"
#include "hero/musle_skill.h"
#include "hero/particle_clear.h"
#include "hero/remover.h"
#include "hero/slash_test.h"
#include "hero/thunder_hit.h"
#include "hero/trail_targetting.h"
#include "platform/camera.h"
#include "platform/component_type.h"
#include "platform/particle_effect.h"
#include "platform/time.h"

namespace gl {
namespace {

// googletest builds a new fixture for each test, so pools and hero state do not carry over from
// one test to the next. A failed start in SetUp is fatal, and the test body is then skipped.
struct AttackEffectsTest : ::testing::Test {
  testing::TrackWorld track;

  void SetUp() override { ASSERT_TRUE(track.Start()); }
  // The active state is set before the caller adds any component. A part made inactive therefore
  // gets its component while hidden, and the test can fill in its fields before the first showing.
  static GameObject& Part(std::string_view name, Transform* parent = nullptr, bool active = true) {
    GameObject& o = GameObject::Create(name);
    if (parent) o.transform().SetParent(parent, false);
    o.SetActive(active);
    return o;
  }
  template <class T>
  static T& Effect(std::string_view name = "Effect") {
    return Part(name).AddComponent<T>();
  }
};

TEST_F(AttackEffectsTest, EachReturnerHandsItsPooledEffectBackToItsPoolWhenTheParticlesFinish) {
  struct Case {
    std::string_view component;
    // 0 is the object with the particles, 1 its parent and 2 its grandparent.
    int levels;  // how far up from the particle effect the pooled object is
    ObjectQueue PoolManager::*pool;
  };
  // The pool does not always follow from the component's name: "Musle2" hands back to _gun2 and
  // "_GunPhysic" to _gun1.
  const Case cases[] = {
      {"Sword", 1, &PoolManager::_sword1},         {"Sword2", 1, &PoolManager::_sword2},
      {"SwordSplash", 1, &PoolManager::_swordSplash}, {"Musle1", 1, &PoolManager::_musle1},
      {"Musle2", 1, &PoolManager::_gun2},           {"MusleSplash", 1, &PoolManager::_musleSplash},
      {"HeartShot", 1, &PoolManager::_LoverShot1},  {"HeartShotMulti", 2, &PoolManager::_LoverShot2},
      {"Heart", 0, &PoolManager::_LoverPhysic1},    {"Thunder2", 0, &PoolManager::_ThorSplash},
      {"ThunderMulti", 1, &PoolManager::_Thor2},    {"LightningStrike", 0, &PoolManager::_ThorStrike},
      {"Bullet", 1, &PoolManager::_shot1},          {"Shotgun", 1, &PoolManager::_shot2},
      {"_GunPhysic", 1, &PoolManager::_gun1},       {"Green", 0, &PoolManager::_green},
      {"Damage", 1, &PoolManager::_damage},         {"Exp", 1, &PoolManager::_explosion},
  };
  // Each case builds the same three levels, Pooled over Middle over Particles. "HeartShotMulti"
  // with 2 must hand back Pooled, "Sword" with 1 Middle, and "Heart" with 0 the particle object
  // itself.
  for (const Case& c : cases) {
    GameObject& top = Part("Pooled");
    GameObject& middle = Part("Middle", &top.transform());
    GameObject& effect = Part("Particles", &middle.transform());
    ParticleEffect& particles = effect.AddComponent<ParticleEffect>();
    particles.duration = 0.2f;
    const ComponentType* type = FindComponentType(c.component);
    ASSERT_NE(type, nullptr) << c.component;
    effect.AddComponent(*type);
    GameObject* const levels[] = {&effect, &middle, &top};
    GameObject& handedBack = *levels[c.levels];
    // The pool may already hold objects, so the count is taken first. With 3 queued before, the
    // count must become 4 and the object must sit at index 3, the back of the queue.
    const int queued = (track.pools().*c.pool).Count();

    track.world->RunSeconds(0.15);
    EXPECT_TRUE(handedBack.activeSelf()) << c.component;
    // The particles last 0.2 seconds: at 0.15 the object is still out, at 0.25 it must be back.
    track.world->RunSeconds(0.1);
    EXPECT_FALSE(handedBack.activeSelf()) << c.component;
    EXPECT_EQ((track.pools().*c.pool).Count(), queued + 1) << c.component;
    EXPECT_EQ((track.pools().*c.pool).Peek(static_cast<std::size_t>(queued)), &handedBack) << c.component;
  }
}

TEST_F(AttackEffectsTest, APooledGunMarkHandsItselfBackEachTimeItIsShown) {
  GameObject& mark = Part("Gun Mark", nullptr, false);
  Remover& remover = mark.AddComponent<Remover>();
  remover.gunner = true;
  remover.timer = 1;
  track.pools()._gunMark.Enqueue(mark);
  Transform& spot = Part("Spot").transform();

  // The pool holds just this one mark, so each round can get it only if the round before handed it
  // back. A second hand-back in one showing would leave a count of 2.
  for (int showing = 0; showing < 3; ++showing) {
    ASSERT_EQ(PoolManager::GetGunMark(spot), &mark) << showing;
    track.world->RunSeconds(0.95);
    EXPECT_TRUE(mark.activeSelf()) << showing;
    track.world->RunSeconds(0.1);
    EXPECT_FALSE(mark.activeSelf()) << showing;
    EXPECT_EQ(track.pools()._gunMark.Count(), 1) << showing;
  }

  // Hidden early and shown again: the time counts from the new showing, and the mark is
  // handed back once.
  PoolManager::GetGunMark(spot);
  track.world->RunSeconds(0.5);
  mark.SetActive(false);
  mark.SetActive(true);
  // This is 1.1 seconds after the first showing but only 0.6 after the second, so a countdown left
  // over from the first would already have hidden the mark. Another 0.5 seconds brings the second
  // showing to 1.1, past its limit of 1.
  track.world->RunSeconds(0.6);
  EXPECT_TRUE(mark.activeSelf());
  track.world->RunSeconds(0.5);
  EXPECT_FALSE(mark.activeSelf());
  EXPECT_EQ(track.pools()._gunMark.Count(), 1);
}

TEST_F(AttackEffectsTest, RemoversAndClearersSwitchTheirEffectOffOnTime) {
  Remover& remover = Effect<Remover>();
  remover.timer = 0.5f;
  // The remover was added to an active object before its timer was set; hiding and showing it
  // starts a showing that counts with 0.5.
  remover.gameObject().SetActive(false);
  remover.gameObject().SetActive(true);
  ParticleClear& clear = Effect<ParticleClear>();
  track.world->RunSeconds(0.45);
  EXPECT_TRUE(remover.gameObject().activeSelf());
  track.world->RunSeconds(0.1);
  EXPECT_FALSE(remover.gameObject().activeSelf());
  // Without the gunner flag the remover only hides its object, and nothing joins the gun mark
  // pool.
  EXPECT_EQ(track.pools()._gunMark.Count(), 0);
  EXPECT_TRUE(clear.gameObject().activeSelf());
  track.world->RunSeconds(0.5);
  EXPECT_FALSE(clear.gameObject().activeSelf());
}

TEST_F(AttackEffectsTest, AnEmptySlashSwitchesItselfOffTwoPointEightSecondsAfterItStarts) {
  BerserkerSlash& slash = Effect<BerserkerSlash>();
  GameObject& charge = Part("Charge");
  GameObject& wave = Part("Wave", nullptr, false);
  slash.charge = &charge;
  slash.wave = &wave;
  track.world->RunSeconds(1.15);
  EXPECT_FALSE(charge.activeSelf());
  EXPECT_TRUE(wave.activeSelf());
  // 1.15 and 1.6 make 2.75 seconds, just short of the end at 2.8; the next 0.1 passes it.
  track.world->RunSeconds(1.6);
  EXPECT_TRUE(slash.gameObject().activeSelf());
  track.world->RunSeconds(0.1);
  EXPECT_FALSE(slash.gameObject().activeSelf());
}

TEST_F(AttackEffectsTest, ChainedLightningStrikesItsBoltsInOrderAndEnds) {
  // The object stays hidden until its list of bolts is full, so the chain starts with all three.
  ThunderHit& hit = Part("Thunder Hit", nullptr, false).AddComponent<ThunderHit>();
  std::vector<GameObject*> bolts;
  for (int i = 0; i < 3; ++i) {
    bolts.push_back(&Part("Bolt", nullptr, false));
    hit.thunders.push_back(bolts.back());
  }
  hit.gameObject().SetActive(true);
  track.world->RunFrames(1);
  EXPECT_TRUE(bolts[0]->activeSelf());
  EXPECT_FALSE(bolts[1]->activeSelf());
  track.world->RunSeconds(0.04);
  EXPECT_TRUE(bolts[1]->activeSelf());
  EXPECT_FALSE(bolts[2]->activeSelf());
  track.world->RunSeconds(0.04);
  EXPECT_TRUE(bolts[2]->activeSelf());
  track.world->RunSeconds(0.05);
  // The chain must end after its last bolt, not merely run out of bolts to show.
  EXPECT_EQ(hit.RunningRoutines("Chain"), 0);
}

TEST_F(AttackEffectsTest, TimedSkillsSwitchTheirPartsOnSchedule) {
  MusleSkill& musle = Effect<MusleSkill>();
  musle.charger = &Part("Charger");
  musle.effect = &Part("Blast", nullptr, false);
  Gunshot& gun = Effect<Gunshot>();
  gun.gunshot = &Part("Shot", nullptr, false);
  HeartMissleManager& hearts = Effect<HeartMissleManager>();
  hearts.boomEffects = &Part("Hearts", nullptr, false);
  HeartMissleManager& single = Effect<HeartMissleManager>();
  single.singleCheck = true;
  single.boomEffects = &Part("Single Hearts", nullptr, false);
  track.world->RunFrames(1);
  const double start = track.world->time();
  // Runs up to a moment counted from the start, not for a length of time, so overshoot does not
  // add up: if until(0.3) stopped at 0.31, until(0.6) would run only 0.29 more.
  const auto until = [&](double t) { track.world->RunSeconds(start + t - track.world->time()); };

  until(0.3);
  EXPECT_TRUE(hearts.boomEffects->activeSelf());
  // The hearts were made without a parent, so this one can only come from the manager.
  EXPECT_EQ(hearts.boomEffects->transform().parent(), &hearts.transform());
  // With singleCheck set, the hearts stay hidden until SingleAttack is called; the other manager
  // shows its own unasked.
  EXPECT_FALSE(single.boomEffects->activeSelf());
  single.SingleAttack(single.transform());
  until(0.6);
  EXPECT_TRUE(single.boomEffects->activeSelf());
  until(1.75);
  EXPECT_FALSE(musle.effect->activeSelf());
  until(1.85);
  EXPECT_TRUE(musle.effect->activeSelf());
  EXPECT_FALSE(musle.charger->activeSelf());
  until(2.45);
  EXPECT_FALSE(gun.gunshot->activeSelf());
  until(2.55);
  EXPECT_TRUE(gun.gunshot->activeSelf());
  EXPECT_TRUE(gun.gameObject().activeSelf());
  until(3.05);
  EXPECT_FALSE(gun.gameObject().activeSelf());
}

TEST_F(AttackEffectsTest, AHomingTrailFollowsItsTargetUntilSwitchedOff) {
  GameObject& target = Part("Target");
  target.transform().SetPosition({2, 0, -5});
  TrailTargetting& trail = Effect<TrailTargetting>();
  trail.target = &target.transform();
  track.world->RunSeconds(0.55);
  EXPECT_LT(glm::distance(trail.transform().position(), Vec3(2, 0, -5)), 1e-4f);
  // The next repetition sets off toward where the target stands then.
  target.transform().SetPosition({-3, 1, -9});
  track.world->RunSeconds(1);
  EXPECT_LT(glm::distance(trail.transform().position(), Vec3(-3, 1, -9)), 1e-4f);
  trail.gameObject().SetActive(false);
  // Hiding the object must also end the routine, which otherwise repeats.
  EXPECT_EQ(trail.RunningRoutines("Follow"), 0);
}

TEST_F(AttackEffectsTest, ThePowerBurstTakesExactlySixtyPowerAndSlowsTheGameByNineTenths) {
  GameObject& blast = Part("Blast", nullptr, false);
  blast.AddComponent<ParticleEffect>().duration = 0.3f;
  Transform& camera = Camera::main()->transform();
  const Vec3 view = camera.position();
  // The second round starts with less power than the burst costs: 5 must become -55, with no stop
  // at zero.
  for (const float power : {100.0f, 5.0f}) {
    // The burst leaves the time scale at 0.1, so each round sets it back to 1.
    Time::SetTimeScale(1);
    PlayerController& hero = track.hero();
    hero.power = power;
    // Cleared so that finding it true after one frame shows that this burst set it.
    hero.itemChecker = false;
    const int level = hero.level;
    EffectController& burst = Part("Burst").AddComponent<EffectController>();
    burst.effect = &blast;
    track.world->RunFrames(1);
    EXPECT_TRUE(hero.itemChecker);
    // Each spark shows as it is copied: switched on and playing, not a hidden template copy.
    track.world->RunFrames(8);
    // Makes sure there are sparks to look at; with none, the loop below would pass without
    // checking anything.
    ASSERT_GT(burst.transform().childCount(), 2) << power;
    for (int i = 0; i < burst.transform().childCount(); ++i) {
      const GameObject& spark = burst.transform().GetChild(i)->gameObject();
      EXPECT_TRUE(spark.activeInHierarchy()) << power << " spark " << i;
      EXPECT_TRUE(spark.GetComponent<ParticleEffect>()->isPlaying()) << power << " spark " << i;
    }
    // The frame limit makes a burst that never switches itself off fail below instead of looping
    // forever.
    for (int frame = 0; frame < 5000 && burst.gameObject().activeSelf(); ++frame) track.world->RunFrames(1);

    EXPECT_FALSE(burst.gameObject().activeSelf()) << power;
    EXPECT_EQ(hero.power, power - 60) << power;
    EXPECT_EQ(hero.level, level) << power;  // no status refresh
    EXPECT_NEAR(Time::timeScale(), 0.1f, 1e-4f) << power;
    EXPECT_EQ(burst.transform().childCount(), 60) << power;
    // Back where it stood, but for what the last small shakes still add.
    EXPECT_LT(glm::distance(camera.position(), view), 0.1f) << power;
  }
}

TEST_F(AttackEffectsTest, ASlashEventPlaysTheSlashForTwoSeconds) {
  SlashTest& slash = Effect<SlashTest>();
  track.world->RunFrames(1);
  slash.Slash();
  // No frame runs between the call and this check: the parameter must be set by the call itself.
  // It then holds at 1.95 seconds and is back to 0 by 2.05.
  EXPECT_EQ(track.anim().GetFloat("Slash"), 1);
  track.world->RunSeconds(1.95);
  EXPECT_EQ(track.anim().GetFloat("Slash"), 1);
  track.world->RunSeconds(0.1);
  EXPECT_EQ(track.anim().GetFloat("Slash"), 0);
}

}  // namespace
}  // namespace gl
