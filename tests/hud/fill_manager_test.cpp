/*
 * Drives a FillManager through simulated time and checks what its images show at chosen moments,
 * in both of its modes. The fixture builds a gauge with child images, Gauge() configures the
 * component and runs one frame, and the tests then advance the world in short steps. Those steps
 * add up, so their order and lengths decide what each expectation sees.
 */
#include "hud/fill_manager.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "platform/game_object.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace gl {
namespace {

constexpr Color kGold{1, 0.8f, 0, 1};

// A gauge object with two empty child images, and an image of its own.
struct FillManagerTest : ::testing::Test {
  // Members are built in declaration order: the world first, then the gauge, then the children
  // that Child() parents to it.
  std::unique_ptr<World> world = CreateWorld(WorldOptions{.quietLog = true});
  GameObject& gauge = GameObject::Create("Gauge");
  Image& own = gauge.AddComponent<Image>();
  Image& first = Child("First");
  Image& second = Child("Second");

  Image& Child(const char* name) {
    GameObject& child = GameObject::Create(name);
    child.transform().SetParent(&gauge.transform());
    Image& image = child.AddComponent<Image>();
    image.fillAmount = 0;
    return image;
  }
  FillManager& Gauge(bool twoStep, float time) {
    own.fillAmount = 0;
    FillManager& fill = gauge.AddComponent<FillManager>();
    fill.type = twoStep;
    fill.time = time;
    fill.finCol = kGold;
    // The gauge starts on this frame.
    world->RunFrames(1);
    return fill;
  }
};

TEST_F(FillManagerTest, TwoStepGaugeFillsItsSecondImageOnceTheFirstHasTurned) {
  Gauge(true, 1);
  world->RunSeconds(0.5);
  EXPECT_GT(first.fillAmount, 0.5f);
  EXPECT_EQ(second.fillAmount, 0);
  // 0.5 + 0.65 = 1.15 s: the one-second fill is complete, but the colour has not turned and the
  // second image still waits.
  world->RunSeconds(0.65);
  EXPECT_EQ(first.fillAmount, 1);
  EXPECT_NE(first.color, kGold);
  EXPECT_EQ(second.fillAmount, 0);
  // 1.2 s after the start: the first image has turned and the second begins.
  world->RunSeconds(0.1);
  EXPECT_EQ(first.color, kGold);
  EXPECT_GT(second.fillAmount, 0);
  world->RunSeconds(1.0);
  EXPECT_EQ(second.fillAmount, 1);
  EXPECT_NE(second.color, kGold);
  world->RunSeconds(0.2);
  EXPECT_EQ(second.color, kGold);
  EXPECT_TRUE(gauge.activeSelf());
  EXPECT_EQ(own.fillAmount, 0);
}

TEST_F(FillManagerTest, OneShotGaugeHidesThreeFillTimesAfterItsStart) {
  Gauge(false, 0.5f);
  world->RunSeconds(0.55);
  EXPECT_EQ(own.fillAmount, 1);
  EXPECT_EQ(first.fillAmount, 0);
  // 0.55 + 0.9 = 1.45 s, just short of 3 x 0.5 = 1.5 s; the next 0.1 s crosses it.
  world->RunSeconds(0.9);
  EXPECT_TRUE(gauge.activeSelf());
  world->RunSeconds(0.1);
  EXPECT_FALSE(gauge.activeSelf());
}

TEST_F(FillManagerTest, TwoStepGaugeWithASingleChildDoesNothing) {
  // The frame after this lets the destruction take effect before the gauge is added.
  GameObject::Destroy(&second.gameObject());
  world->RunFrames(1);
  Gauge(true, 0.2f);
  world->RunSeconds(1);
  EXPECT_EQ(first.fillAmount, 0);
}

}  // namespace
}  // namespace gl
