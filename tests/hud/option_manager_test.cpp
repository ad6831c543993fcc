#include "hud/option_manager.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "platform/game_object.h"
#include "platform/ui.h"

namespace gl {
namespace {

struct OptionManagerTest : ::testing::Test {
  std::unique_ptr<World> world = CreateWorld(WorldOptions{.quietLog = true});
  GameObject& panel = GameObject::Create("Options Panel");
  GameObject& holder = GameObject::Create("Options");
  OptionManager& options = holder.AddComponent<OptionManager>();

  void SetUp() override {
    panel.transform().SetPosition({540, 750, 0});
    options.slider = &panel;
    world->RunFrames(1);
  }
  float y() const { return panel.transform().position().y; }
};

TEST_F(OptionManagerTest, ThePanelSlidesOutAndBack) {
  options.Menu();
  world->RunSeconds(0.55);
  EXPECT_FLOAT_EQ(y(), 500);
  EXPECT_TRUE(options.moved());
  options.Menu();
  world->RunSeconds(0.55);
  EXPECT_FLOAT_EQ(y(), 750);
  EXPECT_FALSE(options.moved());
  EXPECT_FLOAT_EQ(panel.transform().position().x, 540);
}

TEST_F(OptionManagerTest, TwoQuickPressesEndWhereThePanelStarted) {
  options.Menu();
  world->RunSeconds(0.1);
  options.Menu();
  world->RunSeconds(0.55);
  EXPECT_FLOAT_EQ(y(), 750);
}

TEST_F(OptionManagerTest, TheLastStartedManagerIsTheInstanceAndTheButtonReachesIt) {
  EXPECT_EQ(OptionManager::inst, &options);
  GameObject& other = GameObject::Create("Other Options");
  OptionManager& second = other.AddComponent<OptionManager>();
  world->RunFrames(1);
  EXPECT_EQ(OptionManager::inst, &second);
  Button& button = GameObject::Create("Options Button").AddComponent<Button>();
  button.onClick.push_back({&options, "Menu"});
  button.Click();
  world->RunSeconds(0.55);
  EXPECT_FLOAT_EQ(y(), 500);
}

}  // namespace
}  // namespace gl
