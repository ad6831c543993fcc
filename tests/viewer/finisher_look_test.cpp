// Each hero type's finisher, painted by the real window against a pale evening sky (the
// world where faint additive cuts once vanished): every one covers a clear share of the
// picture and is drawn in its own hero's colours, so no two types end a boss fight with the
// same white streak.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include <stb/stb_image.h>

#include "content/scene_file.h"
#include "figures/hero_look.h"
#include "viewer/run_command.h"

namespace gl {
namespace {

using content::Json;

constexpr int kWidth = 450, kHeight = 800;
const Json kSky = content::Rgba(0.98, 0.8, 0.7);  // the sunset city's peach

// The effect the finisher of each type plays, under the names the stages give it, and how
// many are alive at once: Thor's pooled strikes (one each 0.03 s, half a second long), the
// Lover's heart shots, the Cowboy's gun hits, and the one copy of the Berserker's and Musle's
// skill templates.
struct Finisher {
  const char* hero;
  const char* parent;  // the template the effect sits in, or empty
  const char* name;
  double seconds;
  Json color;
  int alive;
};
const std::array<Finisher, 5> kFinishers = {{
    {"Thor", "", "Thunder Strike", 0.5, content::Rgba(0.6, 0.8, 1), 16},
    {"Lover", "Lover Range", "Burst", 0.35, content::Rgba(1, 0.3, 0.6), 7},
    {"Berserker", "Berserker Skill", "Charge", 1.1, content::Rgba(1, 0.2, 0.1), 1},
    {"Cowboy", "Gun Physic", "Burst", 0.4, content::Rgba(1, 0.8, 0.3), 4},
    {"Musle", "Musle Skill", "Blast", 0.8, content::Rgba(1, 0.6, 0.3), 1},
}};

std::string FinisherScene(const Finisher& f) {
  content::SceneFile scene("Splash");
  scene.Material("Plain Sky", {{"_MainColor", kSky}, {"_HorizonColor", kSky}});
  // The arena camera: behind and above the hero, looking on to the boss.
  scene.Root("Main Camera").Tag("MainCamera").Pos(0, 5, 8).Rot(20, 180, 0).Add("Camera", {{"fieldOfView", 60}});
  scene.Root("Look").Add("RenderSettings", {{"skybox", "Plain Sky"}});
  for (int i = 0; i < f.alive; ++i) {
    // Spread over the rain's reach around the hero (Thor's on the ground, the others' above it).
    const double x = f.alive == 1 ? 0 : std::fmod(i * 0.618, 1.0) * 3 - 1.5, z = f.alive == 1 ? 0 : -std::fmod(i * 0.382, 1.0) * 3;
    const double y = f.alive == 1 || std::string(f.hero) == "Thor" ? 0 : 0.5 + std::fmod(i * 0.7, 1.0);
    const Json effect = {{"duration", f.seconds}, {"loop", true}, {"color", f.color}};
    if (*f.parent) scene.Root(f.parent).Pos(x, y, z).Child(f.name).Add("ParticleEffect", effect);
    else scene.Root(f.name).Pos(x, y, z).Add("ParticleEffect", effect);
  }
  return scene.Text();
}

// The hue of a colour in degrees (0 red, 120 green, 240 blue), and its saturation.
float Hue(Color c) {
  const float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
  if (mx - mn < 1e-4f) return 0;
  float h = 0;
  if (mx == c.r) h = std::fmod((c.g - c.b) / (mx - mn), 6.0f);
  else if (mx == c.g) h = (c.b - c.r) / (mx - mn) + 2;
  else h = (c.r - c.g) / (mx - mn) + 4;
  h *= 60;
  return h < 0 ? h + 360 : h;
}
float Saturation(Color c) {
  const float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
  return mx > 0 ? (mx - mn) / mx : 0;
}
float HueDistance(float a, float b) {
  const float d = std::fabs(a - b);
  return std::min(d, 360 - d);
}

// The hero whose look's hue is nearest to `c`'s.
std::size_t NearestLook(Color c) {
  std::size_t best = 0;
  for (std::size_t j = 1; j < figures::kHeroLooks.size(); ++j)
    if (HueDistance(Hue(c), Hue(figures::kHeroLooks[j].rim)) < HueDistance(Hue(c), Hue(figures::kHeroLooks[best].rim)))
      best = j;
  return best;
}

struct Painted {
  double share = 0;  // of the picture's pixels, changed clearly from the sky
  // Of the changed pixels with a colour of their own (not white-hot, not grey), the shares
  // nearest in hue to each hero's look.
  std::array<double, 5> looks{};
};

Painted Paint(const Finisher& f, const std::string& display) {
  const auto scratch = test::Scratch(std::string("finisher-") + f.hero);
  std::filesystem::create_directories(scratch / "assets" / "scenes");
  std::ofstream(scratch / "assets" / "scenes" / "Splash.json") << FinisherScene(f);
  const auto png = scratch / "finisher.png";
  // A third of the way into the effect's loop, when every kind is in full swing.
  const std::string at = std::to_string(f.seconds / 3);
  const std::string line = "GAUNTLANE_ASSETS='" + (scratch / "assets").string() + "' " + display + "'" GAUNTLANE_BINARY
                           "' play --data-dir '" + (scratch / "data").string() + "' --window " + std::to_string(kWidth) +
                           "x" + std::to_string(kHeight) + " --screenshot '" + png.string() + "' --at " + at;
  const test::CommandResult run = test::RunCommand(line, scratch);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  int w = 0, h = 0, channels = 0;
  unsigned char* data = stbi_load(png.string().c_str(), &w, &h, &channels, 3);
  Painted out;
  if (!data) {
    ADD_FAILURE() << "no PNG at " << png;
    return out;
  }
  // The sky as the window draws it: the top left corner, far from the effect.
  const int sky[3] = {data[0], data[1], data[2]};
  int changed = 0, coloured = 0;
  for (int i = 0; i < w * h; ++i) {
    const unsigned char* p = data + static_cast<std::size_t>(i) * 3;
    const int d = std::max({std::abs(p[0] - sky[0]), std::abs(p[1] - sky[1]), std::abs(p[2] - sky[2])});
    if (d < 48) continue;
    ++changed;
    const Color c{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
    if (Saturation(c) < 0.3f) continue;
    ++coloured;
    out.looks[NearestLook(c)] += 1;
  }
  stbi_image_free(data);
  out.share = static_cast<double>(changed) / (w * h);
  for (double& l : out.looks) l /= std::max(coloured, 1);
  return out;
}

TEST(FinisherLook, EachTypeEndsTheFightClearlyInItsOwnColours) {
  const auto display = test::DisplayPrefix();
  if (!display) GTEST_SKIP() << "no DISPLAY and no xvfb-run (Debian package xvfb): the window cannot open here";
  std::array<Painted, 5> painted;
  for (std::size_t i = 0; i < kFinishers.size(); ++i) painted[i] = Paint(kFinishers[i], *display);
  for (std::size_t i = 0; i < kFinishers.size(); ++i) {
    const Finisher& f = kFinishers[i];
    const Painted& p = painted[i];
    std::printf("%-9s covers %.3f; by look: %.2f %.2f %.2f %.2f %.2f\n", f.hero, p.share, p.looks[0], p.looks[1], p.looks[2],
                p.looks[3], p.looks[4]);
    EXPECT_GT(p.share, 0.02) << f.hero << "'s finisher is too faint to read";
    for (std::size_t j = 0; j < kFinishers.size(); ++j) {
      if (j == i) continue;
      EXPECT_GT(p.looks[i], p.looks[j]) << f.hero << "'s finisher reads in " << kFinishers[j].hero << "'s colour";
    }
  }
}

}  // namespace
}  // namespace gl
