/*
 * Checks how the stage's pooled copies are queued, handed out, placed and taken back. The fixture
 * loads a stage, takes the pool manager it created and empties the layout rows, so a returned copy
 * cannot pull the next row into the scene. Tests then take and return copies through the static
 * calls and look into the queues with Count and Peek, where index 0 is the copy that has waited
 * longest. The shared pools are full from the start, while hero pools stay empty until they are
 * initialized.
 */
#include <gtest/gtest.h>

#include <vector>

#include "director/stage_fixture.h"
#include "hero/hero_data_system.h"
#include "platform/log.h"
#include "stage/stage.h"
#include "stage/stage_context.h"
#include "support/alloc_counter.h"

namespace gl {
namespace {

// The stage fixture, loaded and not started: the shared pools are full, no row is placed.
struct PoolManagerTest : ::testing::Test {
  testing::StageWorld stage;
  PoolManager* pools = nullptr;

  void SetUp() override {
    ASSERT_TRUE(stage.Load());
    // Read only after Load, and checked here: a fatal failure in SetUp keeps the test body from
    // running, so no test dereferences a null manager.
    pools = PoolManager::inst;
    ASSERT_NE(pools, nullptr);
    // No layout rows, so returns bring no refill here.
    StageContext& rows = *Stage::context();
    rows.enemysData.clear();
    rows.itemsData.clear();
    rows.midderData.clear();
  }
  static Transform& Spot(std::string_view name) { return testing::StageWorld::Find(name).transform(); }
};

TEST_F(PoolManagerTest, FillsTheSharedPoolsWhenCreated) {
  EXPECT_EQ(pools->_green.Count(), 20);
  EXPECT_EQ(pools->_damage.Count(), 20);
  EXPECT_EQ(pools->_enemys.Count(), 20);
  EXPECT_EQ(pools->_items.Count(), 20);
  EXPECT_EQ(pools->_midders.Count(), 38);
  // A hero pool, so loading the stage alone leaves it empty.
  EXPECT_EQ(pools->_gun1.Count(), 0);
  for (std::size_t i = 0; i < 20; ++i) {
    GameObject* copy = pools->_enemys.Peek(i);
    // A waiting copy is inactive and hangs under the pool manager's own transform.
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Enemy");
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(copy->transform().parent(), &pools->transform());
  }
}

TEST_F(PoolManagerTest, HandsOutTheLongestWaitingCopyAndGrowsByOnePerExtraTake) {
  // The queue's order has to be noted before the first take, since each take shifts the indexes.
  std::vector<GameObject*> queued;
  for (std::size_t i = 0; i < 20; ++i) queued.push_back(pools->_enemys.Peek(i));
  Transform& enemys = Spot("Enemies");
  std::vector<GameObject*> taken;
  // There are 21 takes from a queue of 20: the first 20 empty it from the front, and the last
  // finds nothing waiting and gets a fresh copy.
  for (int i = 0; i < 21; ++i) taken.push_back(PoolManager::GetEnemys(enemys));
  for (std::size_t i = 0; i < 20; ++i) EXPECT_EQ(taken[i], queued[i]) << i;
  ASSERT_NE(taken[20], nullptr);
  EXPECT_EQ(std::count(queued.begin(), queued.end(), taken[20]), 0);  // exactly one new copy
  // The extra copy is handed straight out and enters the queue only when it is returned, hence 21
  // below.
  EXPECT_EQ(pools->_enemys.Count(), 0);

  for (GameObject* e : taken) PoolManager::ReturnEnemy(*e);
  EXPECT_EQ(pools->_enemys.Count(), 21);
  // A returned copy goes behind every copy already queued.
  GameObject* a = PoolManager::GetEnemys(enemys);
  EXPECT_EQ(a, taken[0]);
  PoolManager::ReturnEnemy(*a);
  EXPECT_EQ(PoolManager::GetEnemys(enemys), taken[1]);
  // With one copy out, 20 wait at indexes 0 to 19; the returned one lands at 20, and the next take
  // moves it to 19.
  EXPECT_EQ(pools->_enemys.Peek(19), a);
}

TEST_F(PoolManagerTest, PlacesEachKindByTheGivenTransform) {
  Transform& spot = Spot("Dead Point");  // at (0, 0, 6) under Stage
  Transform& stageRoot = Spot("Stage");

  GameObject* item = PoolManager::GetItems(spot);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->transform().parent(), &spot);
  // Items are parented without being moved: the world position stays at the origin although the
  // new parent stands at z 6.
  EXPECT_EQ(item->transform().position(), Vec3(0, 0, 0));  // left where it was

  // Enemies and midders become children of the given transform and are moved onto it.
  for (GameObject* under : {PoolManager::GetEnemys(spot), PoolManager::GetMidders(spot)}) {
    ASSERT_NE(under, nullptr);
    EXPECT_EQ(under->transform().parent(), &spot);
    EXPECT_EQ(under->transform().position(), Vec3(0, 0, 6));
    EXPECT_TRUE(under->activeInHierarchy());
  }
  // Effects are placed beside the given transform, not under it: they take its position, but their
  // parent is its parent, the Stage root.
  for (GameObject* beside : {PoolManager::GetGreenFX(spot), PoolManager::GetDamage(spot), PoolManager::GetShot1(spot),
                             PoolManager::GetLoverSplash(spot)}) {
    ASSERT_NE(beside, nullptr);
    EXPECT_EQ(beside->transform().parent(), &stageRoot);
    EXPECT_EQ(beside->transform().position(), Vec3(0, 0, 6));
    EXPECT_TRUE(beside->activeInHierarchy());
  }
}

TEST_F(PoolManagerTest, AReturnedGreenBurstStaysWhereItWasUsed) {
  Transform& spot = Spot("Dead Point");
  GameObject* green = PoolManager::GetGreenFX(spot);
  GameObject* damage = PoolManager::GetDamage(spot);
  PoolManager::ReturnGreenFX(*green);
  PoolManager::ReturnDamage(*damage);
  EXPECT_FALSE(green->activeSelf());
  EXPECT_EQ(green->transform().parent(), spot.parent());
  EXPECT_EQ(damage->transform().parent(), &pools->transform());
  // The burst waits in the queue again although it still hangs under the stage; only the damage
  // copy went back under the manager.
  EXPECT_EQ(pools->_green.Count(), 20);
}

TEST_F(PoolManagerTest, HeroPoolsFillForTheTypesAsked) {
  // Hero types run from 0 to 4, so 5 and -1 lie just outside either end and must fill nothing.
  pools->InitializeHero(5);
  pools->InitializeHero(-1);
  EXPECT_EQ(pools->_musleSplash.Count(), 0);
  EXPECT_EQ(pools->_ThorStrike.Count(), 0);

  pools->InitializeHero(0);  // Thor
  pools->InitializeHero(4);  // Musle
  EXPECT_EQ(pools->_musleSplash.Count(), 160);
  EXPECT_EQ(pools->_Thor2.Count(), 80);
  EXPECT_EQ(pools->_ThorSplash.Count(), 80);
  EXPECT_EQ(pools->_ThorStrike.Count(), 80);
  EXPECT_EQ(pools->_musle1.Count(), 80);
  EXPECT_EQ(pools->_musle2.Count(), 80);
  EXPECT_EQ(pools->_LoverSplash.Count(), 0);  // filled only by returns
  EXPECT_EQ(pools->_Thor2.Peek(0)->name(), "Thor thunderHit");
  EXPECT_EQ(pools->_ThorStrike.Peek(0)->name(), "Thunder Strike");
  EXPECT_EQ(pools->_musleSplash.Peek(0)->name(), "Musle splashEffect");

  pools->InitializeHero(3);  // Cowboy: the gun mark comes from its middle-boss effect
  EXPECT_EQ(pools->_gunMark.Count(), 80);
  EXPECT_EQ(pools->_gunMark.Peek(0)->name(), "Cowboy midderEffect");
  EXPECT_EQ(pools->_gun1.Peek(0)->name(), "Gun Physic");
}

// A layout copy handed back asks the stage's refill for the next row of its own kind, once;
// the bursts ask for nothing.
TEST_F(PoolManagerTest, EachLayoutReturnAsksTheStageForTheNextRowOfItsKind) {
  // Stands in for the stage's refill and only counts, so no new row is placed while the test runs.
  // The two Setting calls are there because the interface demands them.
  struct Counting final : StageRefill {
    int enemies = 0, items = 0, midders = 0;
    void EnemyRefill() override { ++enemies; }
    void ItemRefill() override { ++items; }
    void MidderRefill() override { ++midders; }
    void EnemySetting(int) override {}
    void ItemSetting(int) override {}
  } refill;
  // Register takes the whole set of parts, so the current ones are kept, both to swap the refill
  // alone and to put everything back.
  const StageParts kept{MainSystem::inst, Stage::context(), Stage::run(), Stage::effects(), Stage::refill()};
  StageParts parts = kept;
  parts.refill = &refill;
  Stage::Register(parts);

  Transform& spot = Spot("Dead Point");
  PoolManager::ReturnEnemy(*PoolManager::GetEnemys(spot));
  PoolManager::ReturnEnemy(*PoolManager::GetEnemys(spot));
  PoolManager::ReturnItems(*PoolManager::GetItems(spot));
  PoolManager::ReturnMidders(*PoolManager::GetMidders(spot));
  PoolManager::ReturnDamage(*PoolManager::GetDamage(spot));
  PoolManager::ReturnGreenFX(*PoolManager::GetGreenFX(spot));
  // The real parts must return before the local refill goes out of scope, or the stage would be
  // left pointing at a dead object.
  Stage::Register(kept);
  EXPECT_EQ(refill.enemies, 2);
  EXPECT_EQ(refill.items, 1);
  EXPECT_EQ(refill.midders, 1);
}

// Each hero pool copies the roster's template of its hero type and kind (the fixture names
// every template "<type> <field>"), and nothing once the roster has gone.
TEST_F(PoolManagerTest, EachHeroPoolCopiesTheRostersTemplateOfItsTypeAndKind) {
  for (int type = 0; type < 5; ++type) pools->InitializeHero(type);
  struct Case {
    // A reference, so the case reads the manager's live queue and copies nothing.
    const ObjectQueue& queue;
    const char* name;
  };
  for (const Case& c : {Case{pools->_Thor2, "Thor thunderHit"}, Case{pools->_ThorSplash, "Thor splashEffect"},
                        Case{pools->_LoverShot1, "Lover rangeEffect"}, Case{pools->_LoverShot2, "Lover rangeEffect2"},
                        Case{pools->_LoverPhysic1, "Lover physicEffect"}, Case{pools->_sword2, "Berserker thunderHit"},
                        Case{pools->_swordSplash, "Berserker splashEffect"}, Case{pools->_gunMark, "Cowboy midderEffect"},
                        Case{pools->_musle1, "Musle physicEffect"}, Case{pools->_musle2, "Musle thunderHit"},
                        Case{pools->_musleSplash, "Musle splashEffect"}}) {
    ASSERT_NE(c.queue.Peek(0), nullptr) << c.name;
    EXPECT_EQ(c.queue.Peek(0)->name(), c.name);
  }

  // A frame is run after the destruction so that the roster is gone before the next fill is asked
  // for.
  GameObject::Destroy(&HeroDataSystem::inst->gameObject());
  stage.world->RunFrames(1);
  pools->Initialize_Lover(2);
  // Still the 80 copies from the loop above; a fill that found a template would have raised the
  // count.
  EXPECT_EQ(pools->_LoverShot1.Count(), 80);
}

TEST_F(PoolManagerTest, AMissingTemplateGivesNoCopyAndOneError) {
  pools->_gunPhysic.reset();
  // Entries from loading the stage would otherwise be counted among the errors below.
  Log::ClearEntries();
  Transform& spot = Spot("Dead Point");
  EXPECT_EQ(PoolManager::GetGunPhysic(spot), nullptr);
  EXPECT_EQ(PoolManager::GetGunPhysic(spot), nullptr);
  // The argument is the number of copies for each queue: _gun2, whose template is still there,
  // gets 3, while _gun1 gets none.
  pools->Initialize_Cowboy(3);
  EXPECT_EQ(pools->_gun1.Count(), 0);
  EXPECT_EQ(pools->_gun2.Count(), 3);
  int errors = 0;
  for (const LogEntry& e : Log::Entries()) errors += e.level == LogLevel::Error;
  // Two failed takes and a failed fill together report the missing template once.
  EXPECT_EQ(errors, 1);
}

TEST_F(PoolManagerTest, TakingAndReturningWarmCopiesDoesNotAllocate) {
  Transform& spot = Spot("Dead Point");
  Transform& enemys = Spot("Enemies");
  // Each pass returns what it took to the back of the queue, so 20 passes go through all 20
  // waiting copies once.
  auto cycle = [&] {
    for (int i = 0; i < 20; ++i) {
      PoolManager::ReturnDamage(*PoolManager::GetDamage(spot));
      PoolManager::ReturnEnemy(*PoolManager::GetEnemys(enemys));
    }
  };
  // The first cycle does whatever one-time work the copies need; only the second, run after the
  // counter exists, must be free of allocations.
  cycle();
  testing::AllocationCounter counter;
  cycle();
  EXPECT_EQ(counter.count(), 0u);
}

}  // namespace
}  // namespace gl
