#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "director/stage_fixture.h"
#include "platform/camera.h"

namespace gl {
namespace {

std::vector<ObjectPositionData> Rows(int n, float firstZ = 0) {
  std::vector<ObjectPositionData> rows;
  for (int i = 0; i < n; ++i) rows.push_back({{static_cast<float>(i % 3), 0, firstZ - static_cast<float>(i), 0, 0, 0}});
  return rows;
}

// The stage fixture with its layout rows replaced before the scene starts.
struct StagePopulationTest : ::testing::Test {
  testing::StageWorld stage;
  MainSystem* director = nullptr;
  PoolManager* pools = nullptr;

  void SetUp() override {
    ASSERT_TRUE(stage.Load());
    director = MainSystem::inst;
    pools = PoolManager::inst;
  }
  // Runs the scene start and the first placement.
  void StartStage() { stage.world->RunSeconds(0.1); }
  static GameObject& Find(std::string_view name) { return testing::StageWorld::Find(name); }
  float PlacedZ() const { return director->obj->transform().position().z; }
};

TEST_F(StagePopulationTest, EachReturnedEnemyBringsTheNextRowUntilTheRowsRunOut) {
  director->enemysData = Rows(100);
  StartStage();
  EXPECT_EQ(director->enemyCnt, 30);
  Transform& enemys = director->enemys->transform();
  ASSERT_EQ(enemys.childCount(), 3 + 30);  // beside the three placed by hand
  EXPECT_EQ(enemys.GetChild(3 + 29)->position().z, -29);

  std::vector<GameObject*> placed;
  for (int i = 3; i < enemys.childCount(); ++i) placed.push_back(&enemys.GetChild(i)->gameObject());
  PoolManager::ReturnEnemy(*placed[0]);
  EXPECT_EQ(PlacedZ(), -30);
  EXPECT_EQ(director->obj->transform().parent(), &enemys);
  PoolManager::ReturnEnemy(*placed[1]);
  EXPECT_EQ(PlacedZ(), -31);
  for (int row = 32; row < 100; ++row) PoolManager::ReturnEnemy(*director->obj);
  EXPECT_EQ(PlacedZ(), -99);
  EXPECT_EQ(director->enemyCnt, 100);

  // After the last row a return takes nothing from the pool.
  const int queued = pools->_enemys.Count();
  GameObject* last = director->obj.get();
  PoolManager::ReturnEnemy(*last);
  EXPECT_EQ(pools->_enemys.Count(), queued + 1);
  EXPECT_EQ(director->obj.get(), last);
  EXPECT_EQ(director->enemyCnt, 100);
}

TEST_F(StagePopulationTest, AShortListIsPlacedWholeAndAnEmptyOneTakesNothing) {
  director->enemysData = Rows(25);
  director->itemsData.clear();
  StartStage();
  EXPECT_EQ(director->enemyCnt, 25);
  EXPECT_EQ(pools->_items.Count(), 20);
  PoolManager::ReturnEnemy(director->enemys->transform().GetChild(3)->gameObject());
  EXPECT_EQ(director->enemyCnt, 25);
  EXPECT_EQ(pools->_enemys.Count(), 20 - 25 + 5 + 1);  // five were made on demand, one came back
}

TEST_F(StagePopulationTest, FirstItemsSitUnderTheDirectorsGrandparentAndRefillsUnderTheItems) {
  director->itemsData = Rows(22, -5);
  StartStage();
  EXPECT_EQ(director->itemCnt, 20);
  Transform& stageRoot = Find("Stage").transform();
  int underStage = 0;
  for (Transform* child : stageRoot.children()) underStage += child->gameObject().name() == "Item";
  EXPECT_EQ(underStage, 20);

  // Any returned item brings the next row, even one that never was placed from the rows.
  GameObject* stray = PoolManager::GetItems(Find("Dead Point").transform());
  PoolManager::ReturnItems(*stray);
  EXPECT_EQ(director->itemCnt, 21);
  EXPECT_EQ(director->obj->transform().parent(), &director->items->transform());
  EXPECT_EQ(director->obj->transform().position(), Vec3(20 % 3, 0, -25));
}

TEST_F(StagePopulationTest, PlacesRowsAtTheirWorldPoseWithEulerDegrees) {
  director->enemysData = {{{4, 1, -7, 10, 90, 30}}};
  director->enemys->transform().SetPosition({50, 0, 50});  // the parent does not matter
  StartStage();
  const Transform& enemy = *director->enemys->transform().GetChild(3);
  EXPECT_NEAR(glm::distance(enemy.position(), Vec3(4, 1, -7)), 0, 1e-4f);
  // Euler degrees turn about z first, then x, then y, each about the world's axes: forward
  // (0, 0, 1) goes to (cos 10, -sin 10, 0), right (1, 0, 0) to (0.5 sin 10, 0.5 cos 10,
  // -cos 30). Any other order sends them elsewhere.
  const float s10 = std::sin(glm::radians(10.0f)), c10 = std::cos(glm::radians(10.0f));
  EXPECT_LT(glm::distance(enemy.rotation() * Vec3(0, 0, 1), Vec3(c10, -s10, 0)), 1e-5f);
  EXPECT_LT(glm::distance(enemy.rotation() * Vec3(1, 0, 0), Vec3(0.5f * s10, 0.5f * c10, -std::cos(glm::radians(30.0f)))), 1e-5f);
}

TEST_F(StagePopulationTest, MinionsGoToTheGroupMetFirstAndRefillIntoTheNext) {
  director->midderData = Rows(40, -40);
  StartStage();
  EXPECT_EQ(director->midderCnt, 0);  // minions wait for the first drag
  director->Midder();
  // Entry 0 stands at z = -90, entry 1 at z = -40: the larger z is met first.
  EXPECT_EQ(director->first->name(), "Midder Near");
  EXPECT_EQ(director->second->name(), "Midder Far");
  EXPECT_EQ(director->midderCnt, 38);
  EXPECT_EQ(director->first->transform().childCount(), 2 + 38);

  GameObject& minion = director->first->transform().GetChild(2)->gameObject();
  PoolManager::ReturnMidders(minion);
  EXPECT_EQ(director->obj->transform().parent(), &director->second->transform());
  EXPECT_EQ(PlacedZ(), -40 - 38);
  PoolManager::ReturnMidders(*director->obj);
  EXPECT_EQ(PlacedZ(), -40 - 39);
  const int queued = pools->_midders.Count();
  PoolManager::ReturnMidders(*director->obj);
  EXPECT_EQ(director->midderCnt, 40);
  EXPECT_EQ(pools->_midders.Count(), queued + 1);
}

TEST_F(StagePopulationTest, MinionGroupChoiceByPosition) {
  struct Case {
    float z0, z1;
    int groups;
    const char* first;
    const char* second;
  };
  const Case cases[] = {
      {10, 50, 2, "Midder Near", "Midder Far"},  // entry 1 has the larger z
      {50, 10, 2, "Midder Far", "Midder Near"},
      {20, 20, 2, "Midder Far", "Midder Near"},  // equal z keeps entry 0 first
      {20, 0, 1, "Midder Far", nullptr},
  };
  GameObject& far = Find("Midder Far");
  GameObject& near = Find("Midder Near");
  for (const Case& c : cases) {
    director->first.reset();
    director->second.reset();
    far.transform().SetPosition({0, 0, c.z0});
    near.transform().SetPosition({0, 0, c.z1});
    director->midders = {&far};
    if (c.groups == 2) director->midders.push_back(&near);
    director->midderData.clear();
    director->Midder();
    ASSERT_TRUE(director->first);
    EXPECT_EQ(director->first->name(), c.first) << c.z0 << " " << c.z1;
    if (c.second) EXPECT_EQ(director->second->name(), c.second);
    else EXPECT_FALSE(director->second);
  }
  // With a single group the refills have nowhere to go.
  director->midderData = Rows(3);
  director->midderCnt = 1;
  PoolManager::ReturnMidders(*PoolManager::GetMidders(far.transform()));
  EXPECT_EQ(director->midderCnt, 1);
}

TEST_F(StagePopulationTest, NoMinionGroupTakesNoMinion) {
  director->midders.clear();
  director->Midder();
  EXPECT_EQ(director->midderCnt, 0);
  EXPECT_EQ(pools->_midders.Count(), 38);
}

TEST_F(StagePopulationTest, WeaponGatesLineUpWithTheCameraAndJoinTheTrack) {
  StartStage();
  Camera::main()->transform().SetPosition({-1.5f, 6, 8});
  director->ItemShutDown();
  Transform& weapons = director->weapons->transform();
  EXPECT_EQ(weapons.position(), Vec3(-1.5f, 0, -50));
  EXPECT_EQ(weapons.parent(), &director->fieldBlock->transform());
}

}  // namespace
}  // namespace gl
