#include "viewer/impact_feel.h"

#include <gtest/gtest.h>

#include <cmath>

#include "viewer/feel_overlay.h"

namespace gl {
namespace {

TEST(ImpactFeel, WeighsTheStagesEffectsByName) {
  const struct {
    const char* name;
    ImpactWeight weight;
  } cases[] = {
      {"Thor Physic", ImpactWeight::Hit},         {"Sword", ImpactWeight::Hit},
      {"Gun Physic", ImpactWeight::Hit},          {"Thor Midder", ImpactWeight::Hit},
      {"Musle Splash", ImpactWeight::Heavy},      {"Gun Physic 2", ImpactWeight::Heavy},
      {"Berserker Thunder Hit", ImpactWeight::Heavy}, {"Explosion", ImpactWeight::Heavy},
      {"Thor Slam", ImpactWeight::Heavy},         {"Damage Burst", ImpactWeight::Hurt},
      // What is no blow: pick-ups, the fire trap's field, shots on their way, auras.
      {"Green Burst", ImpactWeight::None},        {"Damage Field", ImpactWeight::None},
      {"Lover Range 2", ImpactWeight::None},      {"Thor Fever Aura", ImpactWeight::None},
      {"Level Up", ImpactWeight::None},           {"Glow", ImpactWeight::None},
  };
  for (const auto& c : cases) EXPECT_EQ(ImpactFeel::WeightFor(c.name), c.weight) << c.name;
}

TEST(ImpactFeel, AHitsShakeAndFlashFadeAndEnd) {
  for (const ImpactWeight w : {ImpactWeight::Hit, ImpactWeight::Heavy, ImpactWeight::Hurt}) {
    EXPECT_GT(ImpactFeel::FlashOf(w, 0), ImpactFeel::FlashOf(w, ImpactFeel::kFlashSeconds * 0.5f));
    EXPECT_EQ(ImpactFeel::FlashOf(w, ImpactFeel::kFlashSeconds), 0);
    EXPECT_EQ(ImpactFeel::ShakeOf(w, ImpactFeel::kShakeSeconds, 7), Vec2(0, 0));
    // Never farther than the view may stray, even at its strongest.
    for (float t = 0; t < ImpactFeel::kShakeSeconds; t += 0.01f)
      EXPECT_LE(glm::length(ImpactFeel::ShakeOf(w, t, 7)), ImpactFeel::kMostShake);
  }
  EXPECT_EQ(ImpactFeel::ShakeOf(ImpactWeight::None, 0.01f, 7), Vec2(0, 0));
  EXPECT_EQ(ImpactFeel::FlashOf(ImpactWeight::None, 0), 0);
}

TEST(FeelOverlay, TheCaptionPopsSettlesAndGoes) {
  EXPECT_EQ(FeelOverlay::CaptionScale(0), 0);
  EXPECT_EQ(FeelOverlay::CaptionScale(1), 0);
  const float rest = FeelOverlay::CaptionScale(0.5f);
  EXPECT_GT(rest, 0.3f);
  EXPECT_GT(FeelOverlay::CaptionScale(0.12f), rest);  // swells past its rest first
  EXPECT_LT(FeelOverlay::CaptionScale(0.97f), rest);
}

}  // namespace
}  // namespace gl
