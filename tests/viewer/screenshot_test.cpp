// The window draws what the scene and its canvas hold: a screenshot of a small fixture scene
// (a sky, a red cube, a green sphere, a hidden cube, UI images with a fill and a faded
// group, a text on a dark box, nested canvases switched on and off) has the known colours
// at the known places, in a desktop 3.3 core context and in an OpenGL ES 3.0 one (the
// phone's and the browser's shaders).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include <stb/stb_image.h>

#include "platform/math.h"
#include "viewer/scene_lighting.h"
#include "viewer/run_command.h"

namespace gl {
namespace {

struct Rgb {
  int r, g, b;
};

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> pixels;
  // The pixel at a screen point (origin bottom left).
  Rgb At(Vec2 p) const {
    const int x = std::clamp(static_cast<int>(p.x), 0, width - 1);
    const int y = std::clamp(height - 1 - static_cast<int>(p.y), 0, height - 1);
    const unsigned char* px = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
    return {px[0], px[1], px[2]};
  }
  // Where a canvas point of the 1080 x 1920 reference canvas lands, the canvas fitted and centred.
  Vec2 Canvas(Vec2 c) const {
    const Vec2 screen{static_cast<float>(width), static_cast<float>(height)};
    const float s = std::min(screen.x / 1080, screen.y / 1920);
    return c * s + (screen - Vec2(1080, 1920) * s) * 0.5f;
  }
  // Where a world point lands for the fixture's camera: at (0, 0, -10) looking along +z,
  // 60 degrees of vertical view.
  Vec2 World(Vec3 w) const {
    const float depth = w.z + 10, t = std::tan(glm::radians(30.0f));
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    return {(w.x / (depth * t * aspect) + 1) * 0.5f * width, (w.y / (depth * t) + 1) * 0.5f * height};
  }
};

Rgb Scaled(float r, float g, float b) {
  return {static_cast<int>(std::lround(r * 255)), static_cast<int>(std::lround(g * 255)),
          static_cast<int>(std::lround(b * 255))};
}

bool Near(Rgb a, Rgb b, int tolerance = 3) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::string Text(Rgb c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

struct GlPath {
  const char* name;
  const char* environment;  // put before the command
};

void PrintTo(const GlPath& p, std::ostream* os) { *os << p.name; }

class ViewerScreenshot : public ::testing::TestWithParam<GlPath> {};

TEST_P(ViewerScreenshot, FixtureColoursLandWhereTheSceneAndCanvasPutThem) {
  const auto display = test::DisplayPrefix();
  if (!display) GTEST_SKIP() << "no DISPLAY and no xvfb-run (Debian package xvfb): the window cannot open here";
  const auto scratch = test::Scratch(std::string("shot-") + GetParam().name);
  const auto png = scratch / "frame.png";
  const std::string line = std::string(GetParam().environment) + " GAUNTLANE_ASSETS='" GAUNTLANE_SOURCE_DIR
                           "/tests/fixtures/viewer' " + *display + "'" GAUNTLANE_BINARY "' play --data-dir '" +
                           (scratch / "data").string() + "' --screenshot '" + png.string() + "' --at 0.5";
  const test::CommandResult run = test::RunCommand(line, scratch);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("at 0.500 s of game time"), std::string::npos) << run.out;

  Picture pic;
  int channels = 0;
  unsigned char* data = stbi_load(png.string().c_str(), &pic.width, &pic.height, &channels, 4);
  ASSERT_NE(data, nullptr) << "no PNG at " << png;
  pic.pixels.assign(data, data + static_cast<std::size_t>(pic.width) * pic.height * 4);
  stbi_image_free(data);
  ASSERT_GT(pic.width, 100);
  ASSERT_GT(pic.height, 100);

  const Rgb sky = Scaled(0.2f, 0.4f, 0.8f);
  const float glow = SceneLighting::ToneMap(1.0f);
  struct Probe {
    const char* what;
    Vec2 at;
    Rgb expected;
  };
  const Probe probes[] = {
      {"sky", pic.Canvas({60, 1860}), sky},
      // Full emission meets the tone curve's shoulder, below full red and green.
      {"red cube (emission only)", pic.World({-2, 0, 0}), Scaled(glow, 0, 0)},
      {"green sphere", pic.World({2, 0, 0}), Scaled(0, glow, 0)},
      {"inactive cube leaves the sky", pic.World({0, -2.5f, 0}), sky},
      {"yellow badge", pic.Canvas({540, 1700}), {255, 255, 0}},
      {"badge edge, inside", pic.Canvas({540 - 140, 1700 + 50}), {255, 255, 0}},
      {"beside the badge", pic.Canvas({540 - 170, 1700}), sky},
      {"gauge, filled half", pic.Canvas({540 - 150, 300}), {255, 0, 255}},
      {"gauge, empty half", pic.Canvas({540 + 150, 300}), sky},
      {"patch under a half-faded group", pic.Canvas({850, 1300}), Scaled(0.6f, 0.7f, 0.9f)},
      {"title box, off the letters", pic.Canvas({540 - 230, 1450}), {0, 0, 0}},
      // A nested canvas is a layer at its own sort order, over a higher top-level canvas
      // than its parent's; one switched off (a shade) draws nothing.
      {"nested canvas over a canvas of lower order", pic.Canvas({150, 600}), {0, 255, 255}},
      {"that canvas's wider patch around it", pic.Canvas({150 + 85, 600}), {255, 0, 0}},
  };
  for (const Probe& p : probes) {
    const Rgb got = pic.At(p.at);
    EXPECT_TRUE(Near(got, p.expected)) << p.what << " at (" << p.at.x << ", " << p.at.y << "): got " << Text(got)
                                       << ", want " << Text(p.expected);
  }

  // The title's letters: white pixels inside its box, and only there.
  int white = 0, whiteOutside = 0;
  const Vec2 lo = pic.Canvas({540 - 250, 1450 - 100}), hi = pic.Canvas({540 + 250, 1450 + 100});
  for (float y = lo.y + 1; y < hi.y - 1; ++y)
    for (float x = lo.x + 1; x < hi.x - 1; ++x) {
      const Rgb c = pic.At({x, y});
      if (c.r > 200 && c.g > 200 && c.b > 200) {
        ++white;
        if (std::fabs(x - (lo.x + hi.x) / 2) > (hi.x - lo.x) * 0.3f) ++whiteOutside;
      }
    }
  EXPECT_GT(white, 200) << "the text \"HI\" is not drawn";
  EXPECT_EQ(whiteOutside, 0) << "the text is not centred on its position";
}

INSTANTIATE_TEST_SUITE_P(GlPaths, ViewerScreenshot,
                         ::testing::Values(GlPath{"core", ""},
                                           GlPath{"es", "GAUNTLANE_OPENGL_ES=1"},
                                           GlPath{"page_meshes", "GAUNTLANE_OPENGL_ES=1 GAUNTLANE_MESH_COPIES=1"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gl
