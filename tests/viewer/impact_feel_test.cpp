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
    EXPECT_LE(ImpactFeel::FlashOf(w, 0), w == ImpactWeight::Hurt ? ImpactFeel::kMostFlash : ImpactFeel::kMostBlowFlash);
    EXPECT_EQ(ImpactFeel::ShakeOf(w, ImpactFeel::kShakeSeconds, 7), Vec2(0, 0));
    // Never farther than the view may stray, even at its strongest.
    for (float t = 0; t < ImpactFeel::kShakeSeconds; t += 0.01f)
      EXPECT_LE(glm::length(ImpactFeel::ShakeOf(w, t, 7)), ImpactFeel::kMostShake);
  }
  EXPECT_EQ(ImpactFeel::ShakeOf(ImpactWeight::None, 0.01f, 7), Vec2(0, 0));
  EXPECT_EQ(ImpactFeel::FlashOf(ImpactWeight::None, 0), 0);
}

// A burst's reach on screen, as a share of the screen's height, at `depth` under a 60 degree view.
float ScreenShare(float size, float depth) {
  return size * ImpactFeel::kBurstReach / (2 * depth * std::tan(3.14159265f / 6));
}

TEST(ImpactFeel, ABurstNeverCoversMoreThanTheSpotAroundTheHero) {
  // The gate's burst of a new form is 4 world units; the hero runs about 10 in front of
  // the camera; a crowd's kill far down the track is small and far.
  const struct {
    float size, depth;
  } cases[] = {{4.0f, 10.0f}, {4.0f, 3.0f}, {2.6f, 10.0f}, {1.5f, 6.0f}, {0.9f, 30.0f}, {0.9f, 60.0f}};
  for (const auto& c : cases) {
    const float size = ImpactFeel::BurstSizeOnScreen(c.size, c.depth, 60);
    EXPECT_LE(ScreenShare(size, c.depth), ImpactFeel::kMostBurstShare + 1e-4f) << c.size << " at " << c.depth;
    EXPECT_LE(size, c.size);
    EXPECT_GT(size, 0);
  }
  // One small enough already keeps its size.
  EXPECT_EQ(ImpactFeel::BurstSizeOnScreen(0.9f, 30.0f, 60), 0.9f);
  // Behind the camera there is nothing to draw.
  EXPECT_EQ(ImpactFeel::BurstSizeOnScreen(4.0f, -1.0f, 60), 0);
}

TEST(ImpactFeel, BurstsPilingUpShareTheirLight) {
  // A finisher's strikes land many at once round the hero: together they add no more light
  // than two bursts, so the spot brightens and is never a white sheet.
  for (std::size_t n : {1u, 2u, 3u, 8u, 40u}) {
    const float each = ImpactFeel::BurstStrength(n);
    EXPECT_GT(each, 0) << n;
    EXPECT_LE(each, 1) << n;
    EXPECT_LE(each * static_cast<float>(n), std::max(ImpactFeel::kBurstLight, 1.0f) + 1e-4f) << n;
  }
  EXPECT_EQ(ImpactFeel::BurstStrength(1), 1);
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
