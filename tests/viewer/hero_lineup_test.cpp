// The five heroes one after another on the same spot as the run camera sees them (its
// height, distance, tilt and field of view, in a 450 x 800 phone window), armed as they run,
// drawn by the real window against a plain sky: every hero's silhouette differs from every
// other's (laid over each other, they disagree on a clear share of their pixels; five copies
// of one mannequin would agree on nearly all), and Musle's is the largest, taller and broader
// than the rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <stb/stb_image.h>

#include "content/figure_builder.h"
#include "content/hero_builder.h"
#include "content/hero_figure.h"
#include "content/palette_set.h"
#include "content/scene_file.h"
#include "viewer/run_command.h"

namespace gl {
namespace {

using content::Json;

constexpr int kWidth = 450, kHeight = 800;

std::string LineupScene(int type) {
  content::SceneFile scene("Splash");
  content::PaletteSet::AddPropMaterials(scene);
  content::FigureBuilder::AddMaterials(scene);
  scene.Material("Plain Sky", {{"_MainColor", content::Rgba(0, 1, 0)}, {"_HorizonColor", content::Rgba(0, 1, 0)}});
  scene.Root("Main Camera").Tag("MainCamera").Pos(0, 7.5, 9.5).Rot(28, 180, 0).Add("Camera", {{"fieldOfView", 60}});
  scene.Root("Look").Add("RenderSettings", {{"skybox", "Plain Sky"}});
  scene.Root("Sun").Rot(50, 150, 0).Add("Light", {{"kind", 0}, {"color", content::Rgba(1, 0.96, 0.9)}, {"intensity", 1.1}});
  // At level 1, as a hero first runs in its new shape.
  const std::string t = content::HeroBuilder::kTypes[static_cast<std::size_t>(type)];
  content::HeroFigure::Build(scene.Root(t).Scale(1.1).Child("Model"), type);
  // Armed, as it runs: the starting piece and the weapon in hand switched on (the roster
  // does this when the hero takes its gate).
  Json parsed = Json::parse(scene.Text());
  std::function<void(Json&)> arm = [&](Json& o) {
    const std::string name = o.value("name", "");
    if (name == t + " Start" || name == t + " Hand") o.erase("active");
    if (o.contains("children"))
      for (Json& c : o["children"]) arm(c);
  };
  for (Json& o : parsed["objects"]) arm(o);
  return parsed.dump();
}

struct Silhouette {
  int x0 = 1 << 30, x1 = -1, y0 = 1 << 30, y1 = -1, area = 0;
  std::vector<std::pair<int, int>> pixels;  // from the bottom centre of the box
  int width() const { return x1 - x0 + 1; }
  int height() const { return y1 - y0 + 1; }
};

// The share of the two silhouettes' union that only one of them covers, laid over each
// other with their feet's midpoints together.
double Disagreement(const Silhouette& a, const Silhouette& b) {
  std::vector<std::pair<int, int>> pa = a.pixels, pb = b.pixels;
  std::sort(pa.begin(), pa.end());
  std::sort(pb.begin(), pb.end());
  std::vector<std::pair<int, int>> both;
  std::set_intersection(pa.begin(), pa.end(), pb.begin(), pb.end(), std::back_inserter(both));
  const double unionSize = static_cast<double>(pa.size() + pb.size() - both.size());
  return 1.0 - static_cast<double>(both.size()) / unionSize;
}

TEST(HeroLineup, FiveSilhouettesDifferAndMusleIsTheLargest) {
  const auto display = test::DisplayPrefix();
  if (!display) GTEST_SKIP() << "no DISPLAY and no xvfb-run (Debian package xvfb): the window cannot open here";
  const auto scratch = test::Scratch("hero-lineup");
  std::array<Silhouette, 5> s;
  for (int type = 0; type < 5; ++type) {
    std::filesystem::create_directories(scratch / "assets" / "scenes");
    std::ofstream(scratch / "assets" / "scenes" / "Splash.json") << LineupScene(type);
    const auto png = scratch / ("hero-" + std::to_string(type) + ".png");
    const std::string line = "GAUNTLANE_ASSETS='" + (scratch / "assets").string() + "' " + *display + "'" GAUNTLANE_BINARY
                             "' play --data-dir '" + (scratch / "data").string() + "' --window " + std::to_string(kWidth) +
                             "x" + std::to_string(kHeight) + " --screenshot '" + png.string() + "' --at 0.3";
    const test::CommandResult run = test::RunCommand(line, scratch);
    ASSERT_EQ(run.exitCode, 0) << run.err;

    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load(png.string().c_str(), &w, &h, &channels, 3);
    ASSERT_NE(data, nullptr) << "no PNG at " << png;
    ASSERT_EQ(w, kWidth);
    auto covered = [&](int x, int y) {  // y from the top
      const unsigned char* p = data + (static_cast<std::size_t>(y) * w + x) * 3;
      return p[0] > 60 || p[1] < 195 || p[2] > 60;  // anything but the plain green sky
    };
    Silhouette& one = s[static_cast<std::size_t>(type)];
    for (int pass = 0; pass < 2; ++pass)
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          if (!covered(x, y)) continue;
          if (pass == 0) {
            one.x0 = std::min(one.x0, x), one.x1 = std::max(one.x1, x);
            one.y0 = std::min(one.y0, y), one.y1 = std::max(one.y1, y);
            ++one.area;
          } else {
            one.pixels.push_back({x - (one.x0 + one.x1) / 2, one.y1 - y});
          }
        }
    stbi_image_free(data);
    ASSERT_GT(one.area, 0) << "hero " << type << " is not on the picture";
  }

  const char* names[5] = {"Thor", "Lover", "Berserker", "Cowboy", "Musle"};
  for (int i = 0; i < 5; ++i)
    for (int j = i + 1; j < 5; ++j)
    {
      const double d = Disagreement(s[static_cast<std::size_t>(i)], s[static_cast<std::size_t>(j)]);
      EXPECT_GT(d, 0.2) << names[i] << " and " << names[j] << " read as the same shape";
    }
  const Silhouette& musle = s[4];
  for (int i = 0; i < 4; ++i) {
    const Silhouette& other = s[static_cast<std::size_t>(i)];
    EXPECT_GT(musle.area, other.area * 13 / 10) << names[i];
    EXPECT_GT(musle.height(), other.height() * 21 / 20) << names[i];
    EXPECT_GT(musle.width(), other.width()) << names[i];
  }
  for (int i = 0; i < 5; ++i)
    std::printf("%-9s area %5d  box %3d x %3d\n", names[i], s[static_cast<std::size_t>(i)].area,
                s[static_cast<std::size_t>(i)].width(), s[static_cast<std::size_t>(i)].height());
}

}  // namespace
}  // namespace gl
