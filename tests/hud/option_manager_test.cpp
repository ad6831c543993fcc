/*
 * Checks the options panel's slide, the static instance, and the sound and haptic switches as seen
 * in the store, the listener volume and the simulated haptics. The fixture places the panel, hands
 * it to the manager and only then runs a frame, so the manager starts with its slider set. Tests
 * call the manager directly or through a button, then advance time where a slide has to finish.
 */
#include "hud/option_manager.h"

#include <gtest/gtest.h>

#include "director/main_system.h"
#include "engine/engine.h"
#include "engine/services/haptics_sim.h"
#include "platform/audio_source.h"
#include "platform/game_object.h"
#include "platform/store.h"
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
  // The second press catches the panel in mid-slide, so the way back must end at the starting
  // height and not at an offset from where it was caught.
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
  // The handler names its object, so the click moves this manager's panel even though inst now
  // points to the second one.
  button.onClick.push_back({&options, "Menu"});
  button.Click();
  world->RunSeconds(0.55);
  EXPECT_FLOAT_EQ(y(), 500);
}

TEST_F(OptionManagerTest, TheSwitchesAreHonouredKeptAndReadBackByTheNextPanel) {
  Text& caption = GameObject::Create("Sound Caption").AddComponent<Text>();
  options.soundText = &caption;
  // The switches toggle, so the values expected below hold only from this starting state.
  ASSERT_TRUE(options.haptic == false && options.sound);  // the fixture's scene values
  EXPECT_FLOAT_EQ(AudioListener::masterVolume(), 1);

  options.SwitchSound();
  // The default of -1 differs from both stored values, so a missing key cannot pass for "off".
  EXPECT_EQ(Store::GetInt(OptionManager::kSoundKey, -1), 0);
  EXPECT_FLOAT_EQ(AudioListener::masterVolume(), 0);
  EXPECT_EQ(caption.text, "Sound off");
  options.SwitchHaptic();
  EXPECT_EQ(Store::GetInt(OptionManager::kHapticKey, -1), 1);

  // The next stage's panel starts from what the player chose, not from its scene values.
  GameObject& next = GameObject::Create("Next Options");
  OptionManager& later = next.AddComponent<OptionManager>();
  // Raised again so that the final 0 can come only from the new manager applying the stored switch
  // when it starts.
  AudioListener::SetMasterVolume(1);
  world->RunFrames(1);
  EXPECT_TRUE(later.haptic);
  EXPECT_FALSE(later.sound);
  EXPECT_FLOAT_EQ(AudioListener::masterVolume(), 0);
}

TEST_F(OptionManagerTest, VibrateAsksTheHapticsOnlyWhenTheSwitchIsOn) {
  HapticsSim& haptics = HapticsSim::Of(*world);
  options.haptic = false;
  MainSystem::Vibrate();
  EXPECT_EQ(haptics.pulses(), 0);
  options.SwitchHaptic();
  MainSystem::Vibrate();
  EXPECT_EQ(haptics.pulses(HapticImpact::Medium), 1);
  EXPECT_EQ(haptics.fallbackRequests(), 0);
}

}  // namespace
}  // namespace gl
