// The HUD's reading of the run: the hero's number and its changes, the enemies' contact
// marks, the failure card's cause and entrance, and the boss fight's gauge. All of it only
// reads the game; the stage screens' tests (tests/viewer) check what the real stages draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "boss/arena_fixture.h"
#include "enemies/damage_trap.h"
#include "enemies/middle_boss_stage.h"
#include "enemies/track_world.h"
#include "hud/card_entrance.h"
#include "hud/contact_mark.h"
#include "hud/fail_report.h"
#include "hud/power_badge.h"
#include "hud/run_hud.h"
#include "platform/text_mesh.h"
#include "platform/ui.h"

namespace gl {
namespace {

struct GameFeelTest : ::testing::Test {
  testing::TrackWorld track;
  void SetUp() override { ASSERT_TRUE(track.Start()); }

  static TextMesh& Label(const std::string& name, GameObject* parent = nullptr) {
    GameObject& o = GameObject::Create(name);
    if (parent) o.transform().SetParent(&parent->transform(), false);
    return o.AddComponent<TextMesh>();
  }
};

TEST_F(GameFeelTest, ThePowerBadgeFollowsTheHeroAndShowsEachChangeOnce) {
  TextMesh& number = Label("Number");
  TextMesh& first = Label("Change 1");
  TextMesh& second = Label("Change 2");
  PowerBadge& badge = GameObject::Create("Badge").AddComponent<PowerBadge>();
  badge.number = &number;
  badge.popups = {Ref<TextMesh>(&first), Ref<TextMesh>(&second)};
  track.hero().power = 4;
  track.world->RunFrames(2);
  // The starting power is no change.
  EXPECT_EQ(number.text, "4");
  EXPECT_EQ(first.color.a, 0);
  EXPECT_GT(number.transform().position().y, track.hero().transform().position().y + 1);

  track.hero().power = 7;
  track.world->RunFrames(1);
  EXPECT_EQ(number.text, "7");
  EXPECT_EQ(first.text, "+3");
  EXPECT_EQ(first.color.a, 1);
  // A drain soon after is a change of the other sign: a second pop-up; its steps add up.
  for (float p : {6.0f, 5.0f, 4.0f}) {
    track.hero().power = p;
    track.world->RunFrames(2);
  }
  EXPECT_EQ(first.text, "+3");
  EXPECT_EQ(second.text, "-3");
  EXPECT_EQ(number.text, "4");
  track.world->RunSeconds(1.5);
  EXPECT_EQ(first.color.a, 0);
  EXPECT_EQ(second.color.a, 0);
}

TEST_F(GameFeelTest, AnEnemysMarkSaysWhetherAContactWinsAndTurnsIntoItsPointWhenBeaten) {
  EnemyController& enemy = track.Enemy();
  TextMesh& text = Label("Label", &enemy.gameObject());
  text.transform().SetLocalPosition({0, 2, 0});
  ContactMark& mark = text.gameObject().AddComponent<ContactMark>();
  mark.enemy = &enemy;
  track.world->RunFrames(1);
  EXPECT_EQ(text.text, ContactMark::kNeedsWeapon);

  track.Arm(12);
  track.world->RunFrames(1);
  EXPECT_EQ(text.text, ContactMark::kBeatable);
  EXPECT_NE(std::string(ContactMark::kNeedsWeapon), ContactMark::kBeatable);

  enemy.OnTriggerEnter(testing::TrackWorld::Toucher("Weapon"));
  track.world->RunFrames(1);
  EXPECT_EQ(text.text, ContactMark::kBeaten);
  track.world->RunSeconds(1);
  EXPECT_EQ(text.color.a, 0);
  EXPECT_GT(text.transform().localPosition().y, 2.5f);
  // Placed again from the pool: back to its mark, in its place.
  enemy.ResetEnemy();
  track.world->RunFrames(1);
  EXPECT_EQ(text.text, ContactMark::kBeatable);
  EXPECT_EQ(text.color.a, 1);
  EXPECT_EQ(text.transform().localPosition(), Vec3(0, 2, 0));
}

TEST(FailReport, TellsWhatBeatTheHeroFromWhatStoodNearest) {
  using C = FailReport::Cause;
  struct Case {
    FailReport::Scene scene;
    C cause;
  };
  const Case cases[] = {
      {{.armed = true, .power = 0, .trap = 0.5f}, C::OutOfPower},
      {{.armed = true, .power = 3, .enemy = 0.5f}, C::Unknown},
      {{.armed = false, .power = 4, .enemy = 1.0f, .trap = 3.0f}, C::RedEnemy},
      {{.armed = false, .power = 4, .enemy = 3.5f, .trap = 1.0f}, C::Trap},
      {{.armed = false, .power = 8, .middleBoss = 5.0f}, C::MiddleBoss},
      {{.armed = false, .power = 8, .enemy = 9.0f, .middleBoss = 20.0f, .trap = 12.0f}, C::Unknown},
  };
  for (const Case& c : cases) EXPECT_EQ(FailReport::CauseOf(c.scene), c.cause) << static_cast<int>(c.cause);
}

TEST_F(GameFeelTest, TheFailureCardWaitsForTheFallThenComesIn) {
  GameObject& card = GameObject::Create("Card");
  card.SetActive(false);
  CanvasGroup& group = card.AddComponent<CanvasGroup>();
  CardEntrance& entrance = card.AddComponent<CardEntrance>();
  entrance.delay = 1;
  entrance.seconds = 0.3f;
  track.world->RunFrames(1);
  card.SetActive(true);
  track.world->RunSeconds(0.9);
  EXPECT_EQ(group.alpha, 0);
  EXPECT_LT(card.transform().localPosition().y, -entrance.drop * 0.99f);
  track.world->RunSeconds(0.5);
  EXPECT_EQ(group.alpha, 1);
  EXPECT_EQ(card.transform().localPosition(), Vec3(0, 0, 0));
  // Up again later: it waits again.
  card.SetActive(false);
  card.SetActive(true);
  track.world->RunFrames(2);
  EXPECT_EQ(group.alpha, 0);
}

TEST(RunHud, TheFightsGaugeFillsWithTheChargeThenWithTheFlight) {
  struct Case {
    int left, atEntry;
    float flown, end, gauge;
  };
  const Case cases[] = {
      {30, 30, 0, 0, 0},        // entered, nothing drained
      {15, 30, 0, 0, 0.25f},    // half the score drained
      {0, 30, 0, 0, 0.5f},      // charged
      {0, 0, 0, 0, 0.5f},       // no score to drain: charged at once
      {0, 30, 20, 80, 0.625f},  // a quarter of the score track flown
      {0, 30, 95, 80, 1},       // past its last block
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(RunHud::FightProgress(c.left, c.atEntry, c.flown, c.end), c.gauge) << c.left << " " << c.flown;
}

}  // namespace
}  // namespace gl

namespace gl {
namespace {

// The card reads what stood around the hero root when it went up: a trap, a runner enemy a
// contact had decided, the middle boss's encounter, each found as the stage object it is.
TEST_F(GameFeelTest, TheFailureCardNamesWhatStoodNearestTheHero) {
  GameObject& card = GameObject::Create("Card");
  card.SetActive(false);
  Text& cause = card.AddComponent<Text>();
  card.AddComponent<FailReport>().causeText = &cause;
  auto shown = [&] {
    card.SetActive(false);
    card.SetActive(true);
    return cause.text;
  };
  Transform& root = track.context().player->transform();
  const Vec3 at = root.position();
  EXPECT_EQ(shown(), "The run ended here");

  GameObject& trap = GameObject::Create("Spikes");
  trap.transform().SetPosition(at + Vec3{0, 0, -2});
  trap.AddComponent<DamageTrap>();
  EXPECT_EQ(shown(), FailReport::CauseText(FailReport::Cause::Trap));

  // An enemy nearer than the trap counts only once a contact has decided it.
  EnemyController& enemy = track.Enemy(at + Vec3{0, 0, -1});
  EXPECT_EQ(shown(), FailReport::CauseText(FailReport::Cause::Trap));
  enemy.OnTriggerEnter(testing::TrackWorld::Toucher("Weapon"));
  EXPECT_EQ(shown(), FailReport::CauseText(FailReport::Cause::RedEnemy));

  const MiddleBossStage* giant = FindObjectOfType<MiddleBossStage>();
  ASSERT_NE(giant, nullptr);
  root.SetPosition(giant->transform().position() + Vec3{0, 0, 6});
  EXPECT_EQ(shown(), FailReport::CauseText(FailReport::Cause::MiddleBoss));
}

}  // namespace
}  // namespace gl

namespace gl {
namespace {

// The fight's gauge on the fixture arena, played through: hidden on the run, up at the entry
// saying the charge, then the boss's flight down the score track, filling past half.
TEST(RunHud, TheFightsGaugeFollowsTheArenaFromTheEntryToTheFlight) {
  testing::ArenaWorld run;
  ASSERT_TRUE(run.Start());
  GameObject& gauge = GameObject::Create("Gauge");
  Image& fill = gauge.AddComponent<Image>();
  Text& caption = GameObject::Create("Caption").AddComponent<Text>();
  RunHud& hud = GameObject::Create("HUD").AddComponent<RunHud>();
  hud.bossGauge = &gauge;
  hud.bossFill = &fill;
  hud.bossText = &caption;
  run.world->RunFrames(1);
  EXPECT_FALSE(gauge.activeSelf());

  run.hero().type = 0;
  run.SetScore(20);
  run.control().GameStart();
  bool charging = false, flying = false;
  float most = 0;
  for (int frame = 0; frame < 60 * 20; ++frame) {
    run.world->RunFrames(1);
    EXPECT_EQ(gauge.activeSelf(), run.arena().entered()) << "frame " << frame;
    if (!gauge.activeSelf()) continue;
    charging = charging || caption.text == "Charging power";
    flying = flying || caption.text.rfind("Boss flight  x", 0) == 0;
    most = std::max(most, fill.fillAmount);
  }
  EXPECT_TRUE(charging);
  EXPECT_TRUE(flying);
  EXPECT_GT(most, 0.5f);
  EXPECT_LE(most, 1.0f);
}

}  // namespace
}  // namespace gl
