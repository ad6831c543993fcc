/*
 * Checks the hero roster in two settings: filled from the stage, and added by hand to an empty
 * world. The first test reads the weapons and hero records through the registered instance; the
 * second follows that registration from the first component added to its destruction. Starting it
 * from an empty world matters, since a stage would bring a roster of its own.
 */
#include <gtest/gtest.h>

#include "director/stage_fixture.h"
#include "hero/hero_data_system.h"

namespace gl {
namespace {

TEST(HeroDataSystem, LoadsTheWeaponsAndOneRecordPerHeroTypeFromTheStage) {
  testing::StageWorld stage;
  ASSERT_TRUE(stage.Load());
  const HeroDataSystem* roster = HeroDataSystem::inst;
  ASSERT_NE(roster, nullptr);

  ASSERT_EQ(roster->weapons.size(), 3u);
  EXPECT_EQ(roster->weapons[1].type, 3);
  EXPECT_EQ(roster->weapons[1].y, 1.5f);
  ASSERT_TRUE(roster->weapons[1].itemPrefab);
  EXPECT_EQ(roster->weapons[1].itemPrefab->name(), "Gun Model");

  ASSERT_EQ(roster->heros.size(), 5u);
  const char* names[] = {"Thor", "Lover", "Berserker", "Cowboy", "Musle"};
  // The index doubles as hero type and position in names, so a further hero type needs a further
  // name here.
  for (int type = 0; type < kHeroTypeCount; ++type) {
    const Heros* record = roster->Record(type);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->animator, std::string(names[type]) + "Controller");
    ASSERT_EQ(record->levelItems.size(), 1u);
    ASSERT_EQ(record->levelItems[0].items.size(), 1u);
    EXPECT_EQ(record->levelItems[0].items[0]->name(), std::string(names[type]) + " Weapon");
    EXPECT_EQ(record->splashEffect->name(), std::string(names[type]) + " splashEffect");
  }
  EXPECT_TRUE(roster->Record(HeroIndex(HeroType::Berserker))->meelee);
  EXPECT_FALSE(roster->Record(HeroIndex(HeroType::Cowboy))->meelee);
  // Valid types run from 0 to 4; the values on either side give null instead of a record.
  EXPECT_EQ(roster->Record(5), nullptr);
  EXPECT_EQ(roster->Record(-1), nullptr);
}

TEST(HeroDataSystem, TheFirstLiveRosterStaysRegistered) {
  World world{WorldOptions{.quietLog = true}};
  GameObject& a = GameObject::Create("a");
  HeroDataSystem& first = a.AddComponent<HeroDataSystem>();
  GameObject::Create("b").AddComponent<HeroDataSystem>();
  EXPECT_EQ(HeroDataSystem::inst, &first);
  GameObject::Destroy(&a);
  // The frame lets the destruction take effect. The roster on b is still alive, yet it does not
  // move up into inst.
  world.RunFrames(1);
  EXPECT_EQ(HeroDataSystem::inst, nullptr);
}

}  // namespace
}  // namespace gl
