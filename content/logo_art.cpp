#include "content/logo_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace gl::content {

namespace {

struct P {
  float x, y;
};
P operator-(P a, P b) { return {a.x - b.x, a.y - b.y}; }
P operator+(P a, P b) { return {a.x + b.x, a.y + b.y}; }
P operator*(P a, float s) { return {a.x * s, a.y * s}; }
float Dot(P a, P b) { return a.x * b.x + a.y * b.y; }
float Length(P a) { return std::sqrt(Dot(a, a)); }

struct Rgba {
  float r, g, b, a;
};

// Splits 0xRRGGBB into channels of 0 to 1: 0xFF7A2E gives r 1, g 122/255 = 0.478 and b 46/255 =
// 0.18. The top eight bits are ignored; opacity comes from a alone.
Rgba Hex(std::uint32_t rgb, float a = 1) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
          static_cast<float>(rgb & 0xFF) / 255.0f, a};
}

// Blends alpha too. t is not clamped and overshoots outside 0 to 1, so callers clamp it or pass
// positions that stay in range.
Rgba Mix(Rgba a, Rgba b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Distance from p to the segment ab.
float SegmentDistance(P p, P a, P b) {
  const P ab = b - a;
  // t is p's projection onto the line, 0 at a and 1 at b. Clamping it measures points past an end
  // to that end, which gives strokes round tips. The 1e-12 floor avoids dividing by zero when a
  // equals b; the result is then the distance to a.
  const float t = std::clamp(Dot(p - a, ab) / std::max(Dot(ab, ab), 1e-12f), 0.0f, 1.0f);
  return Length(p - (a + ab * t));
}

// Signed distance to a convex or concave polygon (negative inside).
template <std::size_t N>
float PolygonDistance(P p, const std::array<P, N>& v) {
  float d = 1e9f;
  bool inside = false;
  for (std::size_t i = 0, j = N - 1; i < N; j = i++) {
    d = std::min(d, SegmentDistance(p, v[i], v[j]));
    // Even-odd test: each edge crossed by a ray from p towards larger x flips the flag. An edge
    // counts only if its ends lie on different sides of p.y, so horizontal edges drop out before
    // the division by their zero height.
    if ((v[i].y > p.y) != (v[j].y > p.y) && p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
      inside = !inside;
  }
  return inside ? -d : d;
}

float RoundedBoxDistance(P p, P centre, P half, float radius) {
  const P q{std::fabs(p.x - centre.x) - half.x + radius, std::fabs(p.y - centre.y) - half.y + radius};
  const P outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
  // Outside, the first term is the distance to the inner box shrunk by the radius; inside that box
  // the second term takes over and is negative. For the badge (half 0.44, radius 0.12) the centre
  // gives q = -0.32 and a result of -0.32 - 0.12 = -0.44.
  return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Block letters as strokes in a box 0..1 wide and 0..1 high (y down): enough of the
// alphabet for the names the game draws.
struct Stroke {
  P a, b;
};

// Needs at least one point, because the loop looks one past the first before testing for the end.
// n points give n - 1 strokes.
std::vector<Stroke> Polyline(std::initializer_list<P> points) {
  std::vector<Stroke> s;
  for (auto it = points.begin(); it + 1 != points.end(); ++it) s.push_back({*it, *(it + 1)});
  return s;
}

// A part of an ellipse around c with radii r, from angle a0 to a1 (radians, y down).
std::vector<Stroke> Arc(P c, P r, float a0, float a1, int steps = 10) {
  std::vector<Stroke> s;
  P last{c.x + r.x * std::cos(a0), c.y + r.y * std::sin(a0)};
  for (int i = 1; i <= steps; ++i) {
    const float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps);
    const P next{c.x + r.x * std::cos(a), c.y + r.y * std::sin(a)};
    s.push_back({last, next});
    last = next;
  }
  return s;
}

std::vector<Stroke> Letter(char c) {
  constexpr float kPi = 3.14159265f;
  auto join = [](std::vector<Stroke> a, const std::vector<Stroke>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // Only the capitals listed here have strokes. Any other character gets an empty list, so Text
  // leaves a blank of normal width for it; a new name may need a new case.
  switch (c) {
    case 'A': return join(Polyline({{0, 1}, {0.5f, 0}, {1, 1}}), Polyline({{0.22f, 0.62f}, {0.78f, 0.62f}}));
    case 'B':
      return join(join(Polyline({{0.62f, 0.5f}, {0, 0.5f}, {0, 0}, {0.6f, 0}}), Arc({0.6f, 0.25f}, {0.3f, 0.25f}, -kPi / 2, kPi / 2, 6)),
                  join(Polyline({{0, 0.5f}, {0, 1}, {0.62f, 1}}), Arc({0.62f, 0.75f}, {0.36f, 0.25f}, -kPi / 2, kPi / 2, 6)));
    case 'C': return Arc({0.55f, 0.5f}, {0.5f, 0.5f}, kPi * 0.28f, kPi * 1.72f, 14);
    case 'D': return join(Polyline({{0.45f, 0}, {0, 0}, {0, 1}, {0.45f, 1}}), Arc({0.45f, 0.5f}, {0.55f, 0.5f}, kPi / 2, -kPi / 2, 12));
    case 'E': return join(Polyline({{1, 0}, {0, 0}, {0, 1}, {1, 1}}), Polyline({{0, 0.5f}, {0.75f, 0.5f}}));
    case 'F': return join(Polyline({{1, 0}, {0, 0}, {0, 1}}), Polyline({{0, 0.5f}, {0.75f, 0.5f}}));
    case 'G':
      return join(Arc({0.52f, 0.5f}, {0.5f, 0.5f}, kPi * 1.7f, kPi * 0.1f, 16),
                  Polyline({{1.0f, 0.65f}, {1.0f, 0.55f}, {0.58f, 0.55f}}));
    case 'I': return Polyline({{0.5f, 0}, {0.5f, 1}});
    case 'K': return join(Polyline({{0, 0}, {0, 1}}), Polyline({{1, 0}, {0.05f, 0.58f}, {1, 1}}));
    case 'L': return Polyline({{0, 0}, {0, 1}, {0.9f, 1}});
    case 'N': return Polyline({{0, 1}, {0, 0}, {1, 1}, {1, 0}});
    case 'O': return Arc({0.5f, 0.5f}, {0.5f, 0.5f}, 0, 2 * kPi, 20);
    case 'R':
      return join(join(Polyline({{0, 1}, {0, 0}, {0.55f, 0}}), Arc({0.55f, 0.26f}, {0.4f, 0.26f}, -kPi / 2, kPi / 2, 8)),
                  Polyline({{0.55f, 0.52f}, {0, 0.52f}, {0.4f, 0.52f}, {1, 1}}));
    // The upper bowl ends at y 0.52 and the lower one starts at y 0.48, both at x 0.5; the
    // stroke's thickness closes the gap.
    case 'S':
      return join(Arc({0.5f, 0.26f}, {0.45f, 0.26f}, -kPi * 0.1f, -kPi * 1.5f, 10),
                  Arc({0.5f, 0.74f}, {0.48f, 0.26f}, -kPi / 2, kPi * 0.9f, 10));
    case 'T': return join(Polyline({{0, 0}, {1, 0}}), Polyline({{0.5f, 0}, {0.5f, 1}}));
    case 'U': return join(Polyline({{0, 0}, {0, 0.55f}}), join(Arc({0.5f, 0.55f}, {0.5f, 0.45f}, kPi, 0, 12), Polyline({{1, 0.55f}, {1, 0}})));
    default: return {};
  }
}

// In units of the letter's height, as is the gap in Text.
float LetterWidth(char c) { return c == 'I' ? 0.2f : 0.78f; }

// A canvas of floats painted layer by layer, then written out as bytes.
class Painter {
 public:
  // Starts fully transparent, so whatever lies outside the painted shapes, such as the badge's
  // corners, stays clear.
  explicit Painter(int size) : size_(size), pixels_(static_cast<std::size_t>(size) * size, Rgba{0, 0, 0, 0}) {}

  // Paints `colour` wherever the signed distance (in units of the image's width) is below
  // zero, with a one-pixel soft edge; `colourAt` may shade it by position.
  template <typename Distance, typename Shade>
  void Fill(Distance distance, Shade colourAt) {
    const float pixel = 1.0f / static_cast<float>(size_);
    for (int y = 0; y < size_; ++y)
      for (int x = 0; x < size_; ++x) {
        const P p{(static_cast<float>(x) + 0.5f) * pixel, (static_cast<float>(y) + 0.5f) * pixel};
        // The distance is taken at the pixel's centre: on the edge coverage is 0.5, a quarter
        // pixel outside it is 0.25, and from half a pixel outside it is 0.
        const float coverage = std::clamp(0.5f - distance(p) / pixel, 0.0f, 1.0f);
        if (coverage <= 0) continue;
        Rgba src = colourAt(p);
        src.a *= coverage;
        Rgba& dst = pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(size_) + static_cast<std::size_t>(x)];
        // Source-over blending with straight alpha. The colour sums are divided by the new alpha,
        // so half-opaque white on a clear pixel stays white at alpha 0.5 instead of turning grey.
        // The check below avoids 0/0 when both alphas are zero.
        const float a = src.a + dst.a * (1 - src.a);
        if (a <= 0) continue;
        dst = {(src.r * src.a + dst.r * dst.a * (1 - src.a)) / a, (src.g * src.a + dst.g * dst.a * (1 - src.a)) / a,
               (src.b * src.a + dst.b * dst.a * (1 - src.a)) / a, a};
      }
  }
  template <typename Distance>
  void Fill(Distance distance, Rgba colour) {
    Fill(distance, [colour](P) { return colour; });
  }

  // Block text centred on `centre`, letters `height` high, strokes `weight` thick.
  void Text(std::string_view text, P centre, float height, float weight, Rgba colour) {
    std::vector<Stroke> strokes;
    const float gap = 0.28f;
    float width = 0;
    for (char c : text) width += (c == ' ' ? 0.5f : LetterWidth(c)) + gap;
    // The last letter has no gap after it. GAUNTLANE measures 9 * 0.78 + 8 * 0.28 = 9.26 heights,
    // or 0.76 of the image at height 0.082. Text is neither wrapped nor shrunk, so the height must
    // suit the length.
    width -= gap;
    float pen = centre.x - width * height * 0.5f;
    for (char c : text) {
      if (c != ' ') {
        const float w = LetterWidth(c);
        for (const Stroke& s : Letter(c)) {
          // 'I' is drawn in its narrow box; the others in a box of their width.
          const auto place = [&](P q) { return P{pen + q.x * w * height, centre.y + (q.y - 0.5f) * height}; };
          strokes.push_back({place(s.a), place(s.b)});
        }
        pen += (w + gap) * height;
      } else {
        pen += (0.5f + gap) * height;
      }
    }
    // All strokes go into one Fill through their minimum distance; painting them one by one would
    // blend a translucent colour twice where they overlap.
    Fill(
        [&](P p) {
          float d = 1e9f;
          for (const Stroke& s : strokes) d = std::min(d, SegmentDistance(p, s.a, s.b));
          return d - weight * 0.5f;
        },
        colour);
  }

  RgbaImage Image() const {
    RgbaImage out;
    out.width = out.height = size_;
    out.pixels.reserve(pixels_.size() * 4);
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (const Rgba& c : pixels_) {
      out.pixels.push_back(byte(c.r));
      out.pixels.push_back(byte(c.g));
      out.pixels.push_back(byte(c.b));
      out.pixels.push_back(byte(c.a));
    }
    return out;
  }

 private:
  int size_;
  std::vector<Rgba> pixels_;
};

// Ten corners in steps of 36 degrees, starting straight up, with tips at even indices and notches
// at odd ones.
std::array<P, 10> StarPoints(P centre, float outer, float inner) {
  std::array<P, 10> points{};
  for (int i = 0; i < 10; ++i) {
    const float angle = -1.5707963f + static_cast<float>(i) * 0.6283185f;
    const float r = i % 2 == 0 ? outer : inner;
    points[static_cast<std::size_t>(i)] = {centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)};
  }
  return points;
}

}  // namespace

RgbaImage DrawLogo(int size) {
  Painter paint(size);
  const Rgba top = Hex(0xFF7A2E), bottom = Hex(0xC2185B);
  // The badge: warm sunset from top to bottom, a darker rim.
  paint.Fill([](P p) { return RoundedBoxDistance(p, {0.5f, 0.5f}, {0.47f, 0.47f}, 0.14f); }, Hex(0x3A0D2E));
  // Smaller than the rim's box by 0.03 on each side, which is the width of rim left showing. The
  // gradient runs over this box's height, y 0.06 to 0.94.
  paint.Fill([](P p) { return RoundedBoxDistance(p, {0.5f, 0.5f}, {0.44f, 0.44f}, 0.12f); },
             [&](P p) { return Mix(top, bottom, std::clamp((p.y - 0.06f) / 0.88f, 0.0f, 1.0f)); });
  // The lane runs from the bottom edge to the horizon, its edges and middle line white.
  const std::array<P, 4> lane{P{0.2f, 0.94f}, P{0.8f, 0.94f}, P{0.545f, 0.3f}, P{0.455f, 0.3f}};
  // The larger of two distances is the overlap of the shapes, so the lane's bottom corners cannot
  // spill over the rim.
  paint.Fill([&](P p) { return std::max(PolygonDistance(p, lane), RoundedBoxDistance(p, {0.5f, 0.5f}, {0.44f, 0.44f}, 0.12f)); },
             [](P p) { return Mix(Hex(0x2B2D42), Hex(0x4A4E69), std::clamp((0.94f - p.y) / 0.64f, 0.0f, 1.0f)); });
  for (int side = -1; side <= 1; side += 2) {
    const P from{0.5f + 0.3f * static_cast<float>(side), 0.94f}, to{0.5f + 0.045f * static_cast<float>(side), 0.3f};
    paint.Fill([&](P p) { return std::max(SegmentDistance(p, from, to) - 0.012f, 0.5f - p.y - 0.44f); }, Hex(0xFFFFFF));
  }
  for (int dash = 0; dash < 4; ++dash) {
    // Dashes shrink towards the horizon: the first runs from 0.9 to 0.83 with half-width 0.012,
    // the last from 0.45 to 0.416 with 0.0054.
    const float y0 = 0.9f - static_cast<float>(dash) * 0.15f, y1 = y0 - 0.07f + static_cast<float>(dash) * 0.012f;
    const float w = 0.012f - static_cast<float>(dash) * 0.0022f;
    paint.Fill([&](P p) { return SegmentDistance(p, {0.5f, y0}, {0.5f, y1}) - w; }, Hex(0xFFD166));
  }
  // The gold star at the end of the run.
  const std::array<P, 10> star = StarPoints({0.5f, 0.25f}, 0.15f, 0.065f);
  // Subtracting 0.012 grows the star by that much; the gold one painted over it leaves a dark
  // outline.
  paint.Fill([&](P p) { return PolygonDistance(p, star) - 0.012f; }, Hex(0x3A0D2E));
  paint.Fill([&](P p) { return PolygonDistance(p, star); }, [](P p) { return Mix(Hex(0xFFF3B0), Hex(0xFFB703), (p.y - 0.1f) / 0.3f); });
  // The name on a dark band across the lane.
  paint.Fill([](P p) { return RoundedBoxDistance(p, {0.5f, 0.7f}, {0.42f, 0.075f}, 0.04f); }, Hex(0x1B1B2F, 0.92f));
  paint.Text("GAUNTLANE", {0.5f, 0.7f}, 0.082f, 0.022f, Hex(0xFFFFFF));
  return paint.Image();
}

RgbaImage DrawMaskableLogo(int size, std::uint32_t background) {
  // The badge's rounded corners stay just inside the circle of radius 0.4 at this scale.
  constexpr float kLogoShare = 0.64f;
  const int inner = std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * kLogoShare)));
  const RgbaImage logo = DrawLogo(inner);
  RgbaImage out;
  out.width = out.height = size;
  out.pixels.resize(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
  const std::array<float, 3> back{static_cast<float>((background >> 16) & 0xFF), static_cast<float>((background >> 8) & 0xFF),
                                  static_cast<float>(background & 0xFF)};
  const int at = (size - inner) / 2;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      std::uint8_t* dst = &out.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) * 4];
      const int lx = x - at, ly = y - at;
      const bool onLogo = lx >= 0 && ly >= 0 && lx < inner && ly < inner;
      const std::uint8_t* src =
          onLogo ? &logo.pixels[(static_cast<std::size_t>(ly) * static_cast<std::size_t>(inner) + static_cast<std::size_t>(lx)) * 4] : nullptr;
      const float a = src ? static_cast<float>(src[3]) / 255.0f : 0.0f;
      for (std::size_t c = 0; c < 3; ++c) {
        const float v = src ? static_cast<float>(src[c]) * a + back[c] * (1 - a) : back[c];
        dst[c] = static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f)));
      }
      dst[3] = 255;
    }
  return out;
}

RgbaImage DrawPromoThumbnail(const std::string& title, int size, std::uint32_t baseColour, std::uint32_t accentColour) {
  Painter paint(size);
  const Rgba base = Hex(baseColour), accent = Hex(accentColour);
  paint.Fill([](P p) { return RoundedBoxDistance(p, {0.5f, 0.5f}, {0.48f, 0.48f}, 0.12f); },
             [&](P p) { return Mix(base, Mix(base, Hex(0x000000), 0.45f), p.y); });
  // Three blocks in the promoted game's colours.
  for (int i = 0; i < 3; ++i) {
    // Centres are 0.2 apart and blocks 0.17 wide, leaving gaps of 0.03. The middle block sits
    // higher, at y 0.44 against 0.52.
    const float x = 0.3f + 0.2f * static_cast<float>(i), y = 0.52f - 0.08f * static_cast<float>(i % 2);
    paint.Fill([&](P p) { return RoundedBoxDistance(p, {x, y}, {0.085f, 0.085f}, 0.025f); },
               Mix(accent, Hex(0xFFFFFF), 0.25f * static_cast<float>(i)));
  }
  // A play mark: this is a video.
  const std::array<P, 3> play{P{0.455f, 0.15f}, P{0.455f, 0.25f}, P{0.545f, 0.2f}};
  paint.Fill([&](P p) { return Length(p - P{0.5f, 0.2f}) - 0.085f; }, Hex(0x000000, 0.45f));
  paint.Fill([&](P p) { return PolygonDistance(p, play); }, Hex(0xFFFFFF));
  paint.Fill([](P p) { return RoundedBoxDistance(p, {0.5f, 0.78f}, {0.44f, 0.1f}, 0.04f); }, Hex(0x101018, 0.85f));
  paint.Text(title, {0.5f, 0.78f}, 0.09f, 0.026f, Hex(0xFFFFFF));
  return paint.Image();
}

RgbaImage DrawCoin(int size) {
  Painter paint(size);
  const P c{0.5f, 0.5f};
  // A dark rim, the face lit from the top left, a raised inner ring and a star struck in it.
  paint.Fill([&](P p) { return Length(p - c) - 0.48f; }, Hex(0x8A5A00));
  paint.Fill([&](P p) { return Length(p - c) - 0.43f; },
             [](P p) { return Mix(Hex(0xFFE680), Hex(0xE09A00), std::clamp((p.x + p.y - 0.2f) / 1.4f, 0.0f, 1.0f)); });
  paint.Fill([&](P p) { return std::fabs(Length(p - c) - 0.33f) - 0.025f; }, Hex(0xB87800));
  const std::array<P, 10> star = StarPoints(c, 0.2f, 0.085f);
  paint.Fill([&](P p) { return PolygonDistance(p, star); }, [](P p) { return Mix(Hex(0xFFF6C8), Hex(0xC98A00), p.y); });
  // A glint on the upper left.
  paint.Fill([&](P p) { return Length(p - P{0.33f, 0.3f}) - 0.05f; }, Hex(0xFFFFFF, 0.8f));
  return paint.Image();
}

RgbaImage DrawHand(int size) {
  Painter paint(size);
  // A pointing hand seen from the back: the index finger up, the others curled into the palm,
  // white with a dark rim so that it reads on the bright track.
  auto shape = [](P p, float grow) {
    const float finger = SegmentDistance(p, {0.46f, 0.12f}, {0.46f, 0.5f}) - 0.085f;
    const float palm = RoundedBoxDistance(p, {0.53f, 0.66f}, {0.2f, 0.18f}, 0.1f);
    const float thumb = SegmentDistance(p, {0.3f, 0.58f}, {0.2f, 0.48f}) - 0.065f;
    return std::min({finger, palm, thumb}) - grow;
  };
  paint.Fill([&](P p) { return shape(p, 0.035f); }, Hex(0x1B1B2F, 0.9f));
  paint.Fill([&](P p) { return shape(p, 0.0f); }, [](P p) { return Mix(Hex(0xFFFFFF), Hex(0xE8E2F0), p.y); });
  for (int k = 0; k < 3; ++k) {
    const float x = 0.5f + 0.085f * static_cast<float>(k);
    paint.Fill([&](P p) { return SegmentDistance(p, {x, 0.56f}, {x, 0.64f}) - 0.008f; }, Hex(0xB8B0C8));
  }
  return paint.Image();
}

RgbaImage DrawFlame(int size) {
  Painter paint(size);
  // A tongue of fire: a round body that narrows to a tip leaning a little to the right, in
  // three layers (a dark ember rim, the orange flame, a hot core), so that it reads as fire
  // even in a gauge's tint.
  auto tongue = [](P p, P base, float radius, float height) {
    const float body = Length(p - base) - radius;
    const std::array<P, 3> tip{P{base.x - radius * 0.97f, base.y - radius * 0.25f}, P{base.x + radius * 0.25f, base.y - height},
                               P{base.x + radius * 0.97f, base.y - radius * 0.25f}};
    return std::min(body, PolygonDistance(p, tip));
  };
  paint.Fill([&](P p) { return tongue(p, {0.5f, 0.64f}, 0.3f, 0.6f); }, Hex(0x5A1A00));
  paint.Fill([&](P p) { return tongue(p, {0.5f, 0.66f}, 0.25f, 0.5f); },
             [](P p) { return Mix(Hex(0xFFB020), Hex(0xF04A00), std::clamp((0.9f - p.y) / 0.7f, 0.0f, 1.0f)); });
  paint.Fill([&](P p) { return tongue(p, {0.5f, 0.72f}, 0.13f, 0.3f); }, Hex(0xFFF4C0));
  return paint.Image();
}

std::string EncodePng(const RgbaImage& image) {
  std::string out;
  // The callback appends what it is handed to `out`, passed as the context. If stb fails to
  // encode, it is not called and the string stays empty.
  stbi_write_png_to_func(
      [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
      },
      &out, image.width, image.height, 4, image.pixels.data(), image.width * 4);
  return out;
}

}  // namespace gl::content
