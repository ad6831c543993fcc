// The track is paved as its world is, and each paving is a shape of its own: round setts,
// boards, ripples, cracked slabs, lit panels. Recolouring one pattern for every world is the
// fault these catch, as are pavings that show a seam where their blocks meet and a surface
// that glows where it should not.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "viewer/surface_art.h"
#include "viewer/texture_art.h"

namespace gl {
namespace {

constexpr int N = TextureArt::kSize;

struct World {
  const char* theme;
  SurfaceArt paving;
};
constexpr std::array<World, 5> kWorlds = {{{"sunset city", SurfaceArt::Cobbles},
                                           {"meadow", SurfaceArt::Planks},
                                           {"desert canyon", SurfaceArt::Ripples},
                                           {"snow", SurfaceArt::IceSlabs},
                                           {"night city", SurfaceArt::NeonPanels}}};

// The texture's brightness, shifted and scaled to mean 0 and spread 1: its pattern with the
// colour taken out.
std::vector<float> Pattern(SurfaceArt art) {
  const std::vector<std::uint8_t> rgba = TextureArt::Paint(art);
  std::vector<float> v(static_cast<std::size_t>(N) * N);
  double sum = 0, squares = 0;
  for (std::size_t i = 0; i < v.size(); ++i) {
    v[i] = 0.3f * rgba[i * 4] + 0.59f * rgba[i * 4 + 1] + 0.11f * rgba[i * 4 + 2];
    sum += v[i];
  }
  const double mean = sum / static_cast<double>(v.size());
  for (float x : v) squares += (x - mean) * (x - mean);
  const double spread = std::sqrt(squares / static_cast<double>(v.size()));
  for (float& x : v) x = static_cast<float>((x - mean) / std::max(spread, 1e-6));
  return v;
}

TEST(TrackPaving, EachWorldPavesTheTrackItsOwnWay) {
  std::set<SurfaceArt> pavings;
  for (const World& w : kWorlds) {
    // The track's blocks: a tile material (with or without the palette's prefix) on a
    // "Floor"-tagged block, and the dead end's untagged tiles.
    EXPECT_EQ(SurfaceArtFor("Tile2", true, w.theme), w.paving) << w.theme;
    EXPECT_EQ(SurfaceArtFor("Dusk Tile1", true, w.theme), w.paving) << w.theme;
    EXPECT_EQ(SurfaceArtFor("Tile3", false, w.theme), w.paving) << w.theme;
    // The arena's score floor and the buildings keep their own surfaces in every world.
    EXPECT_EQ(SurfaceArtFor("Ground", true, w.theme), SurfaceArt::Floor) << w.theme;
    EXPECT_EQ(SurfaceArtFor("Building3", false, w.theme), SurfaceArt::Facade) << w.theme;
    // Flat on the ground: nothing below a paving to shade.
    EXPECT_TRUE(IsGroundArt(w.paving)) << w.theme;
    pavings.insert(w.paving);
  }
  EXPECT_EQ(pavings.size(), kWorlds.size());
  // A scene in no world keeps the checkered floor and the plain tiles.
  EXPECT_EQ(SurfaceArtFor("Tile2", true, ""), SurfaceArt::Floor);
  EXPECT_EQ(SurfaceArtFor("Tile2", false, ""), SurfaceArt::Tiles);
  EXPECT_FALSE(IsGroundArt(SurfaceArt::Facade));
}

TEST(TrackPaving, PavingsDifferInShapeNotOnlyInColour) {
  std::vector<SurfaceArt> arts = {SurfaceArt::Floor};  // and none is the old checker again
  for (const World& w : kWorlds) arts.push_back(w.paving);
  std::vector<std::vector<float>> patterns;
  for (SurfaceArt a : arts) patterns.push_back(Pattern(a));
  for (std::size_t i = 0; i < arts.size(); ++i)
    for (std::size_t j = i + 1; j < arts.size(); ++j) {
      double apart = 0;
      for (std::size_t k = 0; k < patterns[i].size(); ++k) apart += std::fabs(patterns[i][k] - patterns[j][k]);
      apart /= static_cast<double>(patterns[i].size());
      // The same pattern in two colours is 0 apart; unrelated patterns about 1.
      EXPECT_GT(apart, 0.6) << "surfaces " << static_cast<int>(arts[i]) << " and " << static_cast<int>(arts[j]);
    }
}

TEST(TrackPaving, PavingsRunOnWithoutASeamAndOnlyTheNeonGlows) {
  for (const World& w : kWorlds) {
    const std::vector<float> p = Pattern(w.paving);
    auto at = [&](int x, int y) { return p[static_cast<std::size_t>(y) * N + static_cast<std::size_t>(x)]; };
    // The step across the texture's edge, where one repeat meets the next, is no bigger than
    // the steps across the lines inside it (the joints between stones, boards and slabs).
    auto line = [&](bool down, int b) {  // the mean step from line b to line b + 1 (wrapping)
      double step = 0;
      for (int a = 0; a < N; ++a)
        step += down ? std::fabs(at((b + 1) % N, a) - at(b, a)) : std::fabs(at(a, (b + 1) % N) - at(a, b));
      return step / N;
    };
    for (bool down : {true, false}) {
      double widest = 0;
      for (int b = 0; b + 1 < N; ++b) widest = std::max(widest, line(down, b));
      EXPECT_LE(line(down, N - 1), widest * 1.1 + 0.02) << w.theme << (down ? ": a seam down the track" : ": a seam across it");
    }

    const std::vector<std::uint8_t> rgba = TextureArt::Paint(w.paving);
    int glowing = 0;
    for (std::size_t i = 3; i < rgba.size(); i += 4) glowing += rgba[i] < 255;
    const double share = static_cast<double>(glowing) / (N * N);
    if (w.paving == SurfaceArt::NeonPanels) {
      EXPECT_GT(share, 0.03) << "the panels' edges are lit";
      EXPECT_LT(share, 0.4) << "only their edges";
    } else {
      EXPECT_EQ(glowing, 0) << w.theme << " glows";
    }
  }
}

}  // namespace
}  // namespace gl
