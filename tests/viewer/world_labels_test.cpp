// The arithmetic behind what the window draws over the stage: world labels keep a readable
// least size, fade with distance and never overlap; a mesh fades when it stands on the line from the
// camera to the hero.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/engine.h"
#include "platform/game_object.h"
#include "viewer/occlusion_fade.h"
#include "viewer/world_labels.h"

namespace gl {
namespace {

TEST(WorldLabels, NeverSmallerThanReadableNorLargerThanAShareOfTheScreen) {
  struct Case {
    float worldHeight, depth, pixels;
  };
  // 60 degrees of view on an 800-pixel-high screen: a unit at depth 10 is 69.3 pixels.
  for (const Case c : {Case{0.3f, 10, 20.78f}, Case{1, 10, 69.28f}, Case{0.3f, 40, 22.4f}, Case{0.3f, 0.5f, 96},
                       Case{0.3f, 0, 22.4f}}) {
    EXPECT_NEAR(WorldLabels::PixelHeight(c.worldHeight, c.depth, 60, 800), c.pixels < 22.4f ? 22.4f : c.pixels, 0.05f)
        << c.worldHeight << " at " << c.depth;
  }
}

// A badge of `size` pixels by its lower left corner, at a depth: a mark is one of the small
// labels over a crowd member, standing lower than a name unless a height is given.
WorldLabels::Badge BadgeAt(Vec2 corner, Vec2 size, float depth, bool mark, float height = 0) {
  WorldLabels::Badge b;
  b.min = corner;
  b.max = corner + size;
  b.at = corner + size * 0.5f;
  b.depth = depth;
  b.mark = mark;
  b.height = height > 0 ? height : mark ? 0.36f : 0.5f;
  return b;
}

TEST(WorldLabels, FadeOutFarDownTheTrackAndOncePassed) {
  EXPECT_FLOAT_EQ(WorldLabels::DistanceFade(10), 1);  // where the hero runs
  EXPECT_FLOAT_EQ(WorldLabels::DistanceFade(WorldLabels::kNearFadeStart), 1);
  EXPECT_NEAR(WorldLabels::DistanceFade(7.25f), 0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(WorldLabels::DistanceFade(4), 0);  // a gate's name the hero has run through
  EXPECT_FLOAT_EQ(WorldLabels::DistanceFade(WorldLabels::kFadeStart), 1);
  EXPECT_NEAR(WorldLabels::DistanceFade(41), 0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(WorldLabels::DistanceFade(WorldLabels::kFadeEnd + 1), 0);
}

TEST(WorldLabels, TheNearestBadgeKeepsItsPlaceAndAFartherOneThatWouldCoverItIsLeftOut) {
  // Badges 40 x 20 pixels, named by a letter, at a lower left corner and a depth (each its own);
  // a mark is one of the small labels over a crowd member, the others gate names unless a
  // height is given (the hero's number stands taller).
  struct Placed {
    char name;
    float x, y, depth;
    bool mark = false;
    float height = 0;
  };
  struct Case {
    const char* what;
    std::vector<Placed> badges;
    std::string shown;  // nearest first
  };
  const float gap = WorldLabels::kGap;
  const std::vector<Case> cases = {
      {"three gate names overlapping by a few pixels, listed far first: the middle one lifted",
       {{'c', 74, 0, 30}, {'b', 37, 0, 29}, {'a', 0, 0, 28}}, "abc"},
      {"three marks overlapping the same way", {{'c', 74, 0, 30, true}, {'b', 37, 0, 29, true}, {'a', 0, 0, 28, true}}, "ac"},
      {"a name with no room even a row up", {{'a', 0, 0, 10}, {'b', 0, 22, 11}, {'c', 10, 0, 12}}, "ab"},
      {"the same names a gap apart", {{'a', 0, 0, 28}, {'b', 40 + gap, 0, 29}, {'c', 80 + 2 * gap, 0, 30}}, "abc"},
      {"closer than the gap", {{'a', 0, 0, 10, true}, {'b', 40 + gap - 0.5f, 0, 12, true}}, "a"},
      {"one above the other, touching in depth order", {{'b', 0, 21, 12, true}, {'a', 0, 0, 10, true}}, "a"},
      {"one above the other, clear of each other", {{'b', 0, 20 + gap, 12, true}, {'a', 0, 0, 10, true}}, "ab"},
      {"a crowd on one spot: only the nearest",
       {{'d', 3, 2, 40, true}, {'b', 1, 1, 20, true}, {'a', 0, 0, 15, true}, {'c', 2, 0, 30, true}}, "a"},
      {"a badge left out blocks nothing", {{'a', 0, 0, 10, true}, {'b', 30, 0, 11, true}, {'c', 60, 0, 12, true}}, "ac"},
      {"a gate's name behind the enemies' marks in front of its gate",
       {{'m', 10, 5, 20, true}, {'g', 0, 0, 24}, {'n', 100, 0, 18, true}}, "gn"},
      {"marks among themselves: the nearest", {{'m', 0, 0, 20, true}, {'n', 5, 0, 18, true}}, "n"},
      {"a gate's name nearer than the hero's number: the number keeps its place",
       {{'g', 0, 0, 9}, {'h', 10, 5, 11, false, 0.55f}}, "hg"},
  };
  for (const Case& c : cases) {
    std::vector<WorldLabels::Badge> badges;
    for (const Placed& p : c.badges) badges.push_back(BadgeAt({p.x, p.y}, {40, 20}, p.depth, p.mark, p.height));
    const std::size_t kept = WorldLabels::Declutter(badges);
    std::string shown;
    for (std::size_t i = 0; i < kept; ++i)
      for (const Placed& p : c.badges)
        if (p.depth == badges[i].depth) shown += p.name;
    EXPECT_EQ(shown, c.shown) << c.what;
  }
}

TEST(WorldLabels, BadgesStayOutFromUnderTheButtonsTheUiKeeps) {
  // A button 70 x 80 pixels in the top right corner of a 450 x 975 screen, its caption
  // under it; badges 80 x 24 by their lower left corner.
  const std::vector<WorldLabels::Rect> covers = {{{370, 770}, {450, 860}}};
  const float gap = WorldLabels::kGap;
  struct Placed {
    float x, y, depth;
    bool mark = false;
  };
  struct Case {
    const char* what;
    std::vector<Placed> badges;
    std::vector<Vec2> corners;  // where each badge kept stands, nearest first
  };
  const std::vector<Case> cases = {
      {"clear of it: stays", {{200, 700, 20}}, {{200, 700}}},
      {"reaching into it from the left: steps aside, whole", {{320, 780, 20}}, {{370 - gap - 80, 780}}},
      {"a name lifted above another into it: lifted, then steps aside",
       {{300, 740, 20}, {320, 750, 22}}, {{300, 740}, {370 - gap - 80, 740 + 24 + gap}}},
      {"a mark stepping aside onto a nearer one: left out", {{220, 780, 10, true}, {330, 780, 20, true}}, {{220, 780}}},
      {"under it, nearer its right side than its left: steps aside to the left, on screen", {{380, 800, 20, true}}, {{370 - gap - 80, 800}}},
  };
  for (const Case& c : cases) {
    std::vector<WorldLabels::Badge> badges;
    for (const Placed& p : c.badges) badges.push_back(BadgeAt({p.x, p.y}, {80, 24}, p.depth, p.mark));
    const std::size_t kept = WorldLabels::Declutter(badges, covers, 450);
    ASSERT_EQ(kept, c.corners.size()) << c.what;
    for (std::size_t i = 0; i < kept; ++i) {
      EXPECT_EQ(badges[i].min, c.corners[i]) << c.what;
      EXPECT_EQ(badges[i].at, badges[i].min + Vec2(40, 12)) << c.what << ": the text moves with its badge";
      const WorldLabels::Rect& r = covers[0];
      EXPECT_TRUE(badges[i].max.x + gap <= r.min.x || badges[i].min.x >= r.max.x + gap || badges[i].max.y + gap <= r.min.y ||
                  badges[i].min.y >= r.max.y + gap)
          << c.what << ": badge " << i << " under the button";
    }
  }
}

TEST(WorldLabels, ABadgeCrossingTheScreensEdgeMovesBackInsideWhole) {
  // A 450 x 800 screen and badges 100 x 30 pixels by their lower left corner.
  struct Case {
    const char* what;
    Vec2 corner, moved;
  };
  const float e = WorldLabels::kEdge;
  const Case cases[] = {
      {"inside: stays", {200, 300}, {200, 300}},
      {"a gate name cut at the right edge", {400, 300}, {450 - e - 100, 300}},
      {"past the left edge", {-40, 300}, {e, 300}},
      {"over the top and the left at once", {-10, 790}, {e, 800 - e - 30}},
  };
  for (const Case& c : cases) {
    WorldLabels::Badge b;
    b.min = c.corner;
    b.max = c.corner + Vec2(100, 30);
    b.at = c.corner + Vec2(50, 15);
    WorldLabels::KeepInside(b, {450, 800});
    EXPECT_EQ(b.min, c.moved) << c.what;
    EXPECT_EQ(b.max - b.min, Vec2(100, 30)) << c.what;
    EXPECT_EQ(b.at, c.moved + Vec2(50, 15)) << c.what << ": the text moves with its badge";
  }
}

TEST(OcclusionFade, AMeshOnTheSightLineBlocksItAndOneBesideItDoesNot) {
  const Vec3 eye{0, 7.5f, 9.5f}, hero{0, 1, 0};
  struct Case {
    const char* what;
    PrimitiveShape shape;
    Vec3 at;
    Vec3 scale;
    bool blocks;
  };
  const Case cases[] = {
      {"a boss between the lens and the hero", PrimitiveShape::Capsule, {0, 3, 5}, {3, 3, 3}, true},
      {"the same boss a lane over", PrimitiveShape::Capsule, {6, 3, 5}, {3, 3, 3}, false},
      {"a building beside the track", PrimitiveShape::Cube, {9, 5, 4}, {4, 10, 4}, false},
      {"the track under the hero", PrimitiveShape::Cube, {0, -0.5f, 0}, {8, 1, 40}, false},
      {"a thin pole right on the line", PrimitiveShape::Cylinder, {0, 4, 4.6f}, {0.2f, 1, 0.2f}, true},
      {"something behind the hero", PrimitiveShape::Sphere, {0, 1, -5}, {2, 2, 2}, false},
  };
  for (const Case& c : cases) {
    const Mat4 m = glm::scale(glm::translate(Mat4(1.0f), c.at), c.scale);
    EXPECT_EQ(OcclusionFade::Blocks(c.shape, m, eye, hero), c.blocks) << c.what;
  }
}

TEST(OcclusionFade, AMeshBesideTheLineTakesLessOfTheFadeTheFartherItStands) {
  const Vec3 eye{0, 7.5f, 9.5f}, hero{0, 1, 0};
  float last = 2;
  // A pole 0.2 wide stepping sideways off the line: full, then less, then none.
  for (const float x : {0.0f, 0.35f, 0.6f, 0.85f, 1.5f}) {
    const Mat4 m = glm::scale(glm::translate(Mat4(1.0f), {x, 4, 4.6f}), {0.2f, 1, 0.2f});
    const float cover = OcclusionFade::Cover(PrimitiveShape::Cylinder, m, eye, hero);
    EXPECT_LT(cover, last) << x;
    last = cover;
  }
  EXPECT_FLOAT_EQ(last, 0);
}

TEST(OcclusionFade, WhatHangsOverTheHeroFadesOutAndWhatStandsBeforeItStaysHalfSeen) {
  std::unique_ptr<World> world = CreateWorld(WorldOptions{.quietLog = true});
  GameObject& figure = GameObject::Create("Hero");
  GameObject& volume = GameObject::Create("Body");
  volume.SetTag("Player");
  volume.transform().SetParent(&figure.transform(), false);
  const Vec3 eye{0, 7.5f, 9.5f};
  OcclusionFade fade;
  fade.Begin(eye);
  auto placed = [](Vec3 at, Vec3 scale) {
    GameObject& o = GameObject::Create("Piece");
    o.transform().SetPosition(at);
    o.transform().SetLocalScale(scale);
    return &o.transform();
  };
  // An arch across the track just behind the hero, over its head, on the line to its legs.
  const Transform* arch = placed({0, 3.4f, 3.5f}, {10, 0.6f, 0.6f});
  // A giant's body standing on the track between the lens and the hero.
  const Transform* body = placed({0, 2.2f, 3.5f}, {1, 2.8f, 1});
  EXPECT_NEAR(fade.AlphaOf(*arch, PrimitiveShape::Cube), 0, 1e-5);
  EXPECT_NEAR(fade.AlphaOf(*body, PrimitiveShape::Cube), OcclusionFade::kFadedAlpha, 1e-5);
  EXPECT_EQ(fade.AlphaOf(volume.transform(), PrimitiveShape::Cube), 1);
}

}  // namespace
}  // namespace gl
