/*
 * Drives a MainSystem in a small world to check its colour work: the timed fade of the enemy
 * material from red toward green, the copying of the palette picked by the stored stageCode, and
 * the change of sky. The fade test samples the material frame by frame while the routine runs. The
 * palette tests use marked reference materials, so a copied colour tells where it came from, and
 * read results back from Store and RenderSettings, which are state shared outside the director.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "director/main_system.h"
#include "engine/engine.h"
#include "platform/game_object.h"
#include "platform/render_settings.h"
#include "platform/store.h"

namespace gl {
namespace {

struct ColorsTest : ::testing::Test {
  std::unique_ptr<World> world = CreateWorld(WorldOptions{.quietLog = true});
  MainSystem* director = nullptr;
  Material enemy{"Enemy"};

  void SetUp() override {
    director = &GameObject::Create("Director").AddComponent<MainSystem>();
    // Runs a frame before the fields are set, so that the director's own start cannot come after
    // them and disturb the test's values.
    world->RunFrames(1);
    director->color = &enemy;
    director->enemyRed = {1, 0, 0, 1};
    director->enemyEmissionRed = {0.5f, 0, 0, 1};
    director->enemyGreen = {0, 1, 0, 1};
    director->enemyEmissionGreen = {0, 0.5f, 0, 1};
  }
};

// The expected numbers fit a step of 0.02 divided by the duration. At 0.5 s that is 0.04, and red
// plus 24 steps makes 25 colours ending at 0.96. At 1 s it is 0.02, and 50 steps added as 32-bit
// floats land at 0.99999994, still below 1, so a 51st colour is set.
TEST_F(ColorsTest, TheFadeCountsItsStepsIn32BitFloatsAndStopsShortOfGreen) {
  struct Case {
    float duration;
    int colours;
    float lastGreen;
  };
  for (const Case c : {Case{0.5f, 25, 0.96f}, Case{1, 51, 0.99999994f}}) {
    director->colorChangeDuration = c.duration;
    director->ColorSetting();
    EXPECT_EQ(enemy.color(), director->enemyRed);
    EXPECT_EQ(enemy.GetColor("_EmissionColor"), director->enemyEmissionRed);
    // Every colour the fade sets stands for at least one frame; count the changes.
    director->ColorChange();
    // Starts with the colour in place right after the call, which must still be red; later entries
    // are added only when the colour differs from the last one seen.
    std::vector<Color> seen{enemy.color()};
    while (director->RunningRoutines("ColorChanger") > 0) {
      world->RunFrames(1);
      if (!(enemy.color() == seen.back())) seen.push_back(enemy.color());
    }
    EXPECT_EQ(static_cast<int>(seen.size()), c.colours) << c.duration;
    EXPECT_EQ(seen.front(), director->enemyRed);
    EXPECT_NEAR(seen.back().g, c.lastGreen, 1e-6f) << c.duration;
    EXPECT_LT(seen.back().g, 1);
    // The emission's green target is 0.5, so at the same point of the fade it stands at half the
    // main colour's green.
    EXPECT_NEAR(enemy.GetColor("_EmissionColor").g, 0.5f * c.lastGreen, 1e-6f);
  }
}

// Ten live materials and a sky, and palettes of reference materials to copy from.
struct Palettes {
  // Pointers to members let Make fill the eleven slots in one loop, with the index serving as each
  // slot's mark.
  static constexpr std::array<Ref<Material> MaterialData::*, 11> kSlots{
      &MaterialData::buil1, &MaterialData::buil2, &MaterialData::buil3, &MaterialData::buil4,
      &MaterialData::buil5, &MaterialData::buil6, &MaterialData::enemy, &MaterialData::tile1,
      &MaterialData::tile2, &MaterialData::tile3, &MaterialData::skybox};
  // Held by pointer so that the materials keep their addresses while the vector grows. The
  // MaterialData handed out refers to them, so this object has to outlive their use.
  std::vector<std::unique_ptr<Material>> owned;

  MaterialData Make(float shade) {
    MaterialData data;
    for (std::size_t i = 0; i < kSlots.size(); ++i) {
      owned.push_back(std::make_unique<Material>("m" + std::to_string(owned.size())));
      Material& m = *owned.back();
      // Shade marks the palette and i / 10 the slot: slot 3 of the 0.5 palette has the main colour
      // (0.5, 0.3, 0). A copy from the wrong palette or the wrong slot therefore shows.
      m.SetColor("_MainColor", {shade, static_cast<float>(i) / 10, 0, 1});
      m.SetColor("_FogColor", {0, shade, static_cast<float>(i) / 10, 1});
      data.*kSlots[i] = &m;
    }
    return data;
  }
};

TEST_F(ColorsTest, ThePaletteOfTheStageCodeIsCopiedAndAnOutOfRangeCodeStartsAgain) {
  struct Case {
    bool stored;
    int code;
    int palette;
    int storedAfter;
  };
  // With three palettes the codes 0 to 2 are valid. Codes 3, 9 and -1 select palette 0 and are
  // stored back as 0, and a missing key ends up stored as 0 too.
  for (const Case c : {Case{false, 0, 0, 0}, Case{true, 1, 1, 1}, Case{true, 2, 2, 2}, Case{true, 3, 0, 0},
                       Case{true, 9, 0, 0}, Case{true, -1, 0, 0}}) {
    Palettes p;
    // No palette uses a shade of -1, so a colour that was not copied cannot pass for one that was.
    director->baseMat = p.Make(-1);
    director->matSet = {p.Make(0.25f), p.Make(0.5f), p.Make(0.75f)};
    const Color tileFog = director->baseMat.tile1->GetColor("_FogColor");
    if (c.stored) {
      Store::SetInt("stageCode", c.code);
    } else {
      Store::DeleteKey("stageCode");
    }
    director->SwapMaterial();
    const MaterialData& from = director->matSet[static_cast<std::size_t>(c.palette)];
    EXPECT_EQ(Store::GetInt("stageCode"), c.storedAfter) << c.code;
    EXPECT_EQ(director->baseMat.buil1->GetColor("_MainColor"), from.buil1->GetColor("_MainColor")) << c.code;
    EXPECT_EQ(director->baseMat.tile3->GetColor("_MainColor"), from.tile3->GetColor("_MainColor")) << c.code;
    EXPECT_EQ(director->baseMat.enemy->GetColor("_FogColor"), from.enemy->GetColor("_FogColor")) << c.code;
    EXPECT_EQ(director->baseMat.tile1->GetColor("_FogColor"), tileFog) << c.code;  // tiles keep their fog
    // Compares addresses: the sky is set to the palette's own material, not to a copy of its
    // colours.
    EXPECT_EQ(RenderSettings::skybox(), from.skybox.get()) << c.code;
  }
}

TEST_F(ColorsTest, WithNoPaletteOrNoSkyNothingChanges) {
  Palettes p;
  director->baseMat = p.Make(-1);
  const Color before = director->baseMat.buil1->GetColor("_MainColor");
  // Code 4 would be reset to 0 if there were palettes; with none it has to stay as it is.
  Store::SetInt("stageCode", 4);
  director->SwapMaterial();
  director->SkyChanger();
  EXPECT_EQ(director->baseMat.buil1->GetColor("_MainColor"), before);
  EXPECT_EQ(Store::GetInt("stageCode"), 4);
  EXPECT_EQ(RenderSettings::skybox(), nullptr);

  Material a{"a"}, b{"b"};
  director->skys = {&a, &b};
  // Either sky is accepted on each call, so the loop checks that the choice stays within the list
  // and not how it is spread.
  for (int i = 0; i < 10; ++i) {
    director->SkyChanger();
    EXPECT_TRUE(RenderSettings::skybox() == &a || RenderSettings::skybox() == &b);
  }
}

}  // namespace
}  // namespace gl
