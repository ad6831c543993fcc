#include "viewer/texture_art.h"

#include <algorithm>
#include <cmath>

namespace gl {

namespace {

constexpr int N = TextureArt::kSize;
constexpr float kTwoPi = 6.28318531f;

// A small repeatable noise: the same value for the same cell, always.
float Hash(int x, int y, int salt) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u ^
                    static_cast<std::uint32_t>(salt) * 83492791u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xFFFF) / 65535.0f;
}

struct Rgb {
  float r, g, b;
};

// Distance of `v` (in texels) to the nearest multiple of `period`.
float Gap(int v, int period) {
  const int m = ((v % period) + period) % period;
  return static_cast<float>(std::min(m, period - m));
}

float Smooth(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

Rgb Tiles(int x, int y) {
  // Four tiles across; dark grout between them; a dashed lane mark down the middle.
  const float grout = Smooth(0.5f, 2.0f, std::min(Gap(x, N / 4), Gap(y, N / 4)));
  const float tone = 0.86f + 0.1f * Hash(x / (N / 4), y / (N / 4), 1) + 0.03f * Hash(x, y, 2);
  float v = tone * (0.55f + 0.45f * grout);
  const bool mark = std::abs(x - N / 2) < 2 && (y % (N / 2)) < N / 4;
  if (mark) return {1.0f, 1.0f, 0.95f};
  return {v, v, v * 0.98f};
}

Rgb Facade(int x, int y) {
  // Two windows across and two floors up per repeat; some lit warm, most dark glass.
  const int cell = N / 2;
  const int cx = x / cell, cy = y / cell;
  const int lx = x % cell, ly = y % cell;
  const bool window = lx > 12 && lx < cell - 12 && ly > 16 && ly < cell - 10;
  const float wall = 0.88f + 0.06f * Hash(x / 4, y / 4, 3);
  if (!window) {
    const float ledge = (ly < 4) ? 0.75f : 1.0f;
    return {wall * ledge, wall * ledge, wall * ledge};
  }
  const bool lit = Hash(cx, cy, 4) > 0.62f;
  const float frame = (std::abs(lx - cell / 2) < 2) ? 0.6f : 1.0f;
  if (lit) return {1.0f * frame, 0.92f * frame, 0.62f * frame};
  const float sheen = 0.25f + 0.25f * static_cast<float>(ly) / cell;
  return {sheen * 0.8f * frame, sheen * 0.9f * frame, sheen * 1.1f * frame};
}

Rgb Bricks(int x, int y) {
  // Eight courses up, staggered by half a brick.
  const int course = N / 8, brick = N / 4;
  const int row = y / course;
  const int bx = x + (row % 2) * brick / 2;
  const float mortar = Smooth(0.5f, 1.8f, std::min(Gap(y, course), Gap(bx, brick)));
  const float tone = 0.78f + 0.2f * Hash(bx / brick, row, 5) + 0.04f * Hash(x, y, 6);
  const float v = 0.95f * (1 - mortar) + tone * mortar;
  return {v, v * 0.97f, v * 0.95f};
}

Rgb Blocks(int x, int y) {
  // Large blocks with bevelled edges.
  const float edge = Smooth(1.0f, 6.0f, std::min(Gap(x, N / 2), Gap(y, N / 2)));
  const float v = (0.72f + 0.28f * edge) * (0.94f + 0.06f * Hash(x / 8, y / 8, 7));
  return {v, v, v};
}

Rgb Stripes(int x, int y) {
  // Bold chevrons: full colour against white, for the score track's multipliers.
  const int d = (x + std::abs(y - N / 2)) % (N / 2);
  const float band = Smooth(N / 4.0f - 2, N / 4.0f + 2, static_cast<float>(d));
  const float v = 1.0f - 0.45f * band;
  return {1.0f, v, v};
}

Rgb Floor(int x, int y) {
  // A big checker of two tones with thin light lines.
  const bool dark = ((x / (N / 2)) + (y / (N / 2))) % 2 == 1;
  const float line = Smooth(0.5f, 1.5f, std::min(Gap(x, N / 2), Gap(y, N / 2)));
  const float base = dark ? 0.72f : 0.95f;
  const float v = base * line + 1.0f * (1 - line);
  return {v, v, v};
}

// The track's pavings. Each is its own shape, not a recolouring: round stones, long boards,
// wind-blown ripples, cracked slabs, lit panels. Every one wraps at the texture's edges so the
// blocks run on without a seam. A texel's alpha below 1 makes it glow (the neon's edges).
struct Texel {
  Rgb c;
  float glow = 0;
};

int Wrap(int v) { return ((v % N) + N) % N; }

// The nearest and second-nearest of a grid of jittered points, `cells` across, wrapped.
struct Cells {
  float nearest = 1e9f, second = 1e9f;
  int id = 0;
};
Cells Voronoi(int x, int y, int cells, int salt) {
  const float size = static_cast<float>(N) / static_cast<float>(cells);
  const int cx = static_cast<int>(static_cast<float>(x) / size), cy = static_cast<int>(static_cast<float>(y) / size);
  Cells out;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const int gx = cx + dx, gy = cy + dy;
      const int wx = ((gx % cells) + cells) % cells, wy = ((gy % cells) + cells) % cells;
      const float px = (static_cast<float>(gx) + 0.15f + 0.7f * Hash(wx, wy, salt)) * size;
      const float py = (static_cast<float>(gy) + 0.15f + 0.7f * Hash(wx, wy, salt + 1)) * size;
      const float d = std::hypot(static_cast<float>(x) - px, static_cast<float>(y) - py);
      if (d < out.nearest) {
        out.second = out.nearest;
        out.nearest = d;
        out.id = wy * cells + wx;
      } else if (d < out.second) {
        out.second = d;
      }
    }
  return out;
}

Texel Cobbles(int x, int y) {
  // Eight courses of rounded setts, each course shifted, each stone its own width and tone,
  // domed (lit from the upper left) with dark sand in the joints.
  const int course = N / 8;
  const int row = y / course;
  const float shift = Hash(row, 0, 20) * static_cast<float>(N);
  const float u = std::fmod(static_cast<float>(x) + shift, static_cast<float>(N));
  const int stones = 6;
  const float width = static_cast<float>(N) / stones;
  const int stone = static_cast<int>(u / width);
  const float lx = (u - static_cast<float>(stone) * width) / width * 2 - 1;  // -1..1 across the stone
  const float ly = (static_cast<float>(y % course) + 0.5f) / course * 2 - 1;
  // A rounded square: 1 at the middle, 0 at its rounded rim.
  const float r = std::pow(std::pow(std::fabs(lx), 4.0f) + std::pow(std::fabs(ly), 4.0f), 0.25f);
  const float body = Smooth(1.0f, 0.8f, r);
  const float tone = 0.78f + 0.2f * Hash(stone, row, 21);
  const float dome = 0.88f + 0.16f * (-0.6f * lx - 0.8f * ly) * (1 - r * 0.5f);
  const float grit = 0.96f + 0.06f * Hash(x, y, 22);
  const float v = (0.34f * (1 - body) + tone * dome * body) * grit;
  return {{v, v * 0.97f, v * 0.93f}};
}

Texel Planks(int x, int y) {
  // Boards laid across the way, each one long, their ends staggered, grain running along
  // them, dark gaps between and a nail at each board's end.
  const int row = Wrap(y) * 10 / N;
  const int top = row * N / 10, height = (row + 1) * N / 10 - top;
  const float ly = static_cast<float>(y - top) / static_cast<float>(height);
  const int length = N / 2;
  const int offset = static_cast<int>(Hash(row, 0, 30) * length);
  const int bx = Wrap(x + offset);
  const int piece = bx / length;
  const float lx = static_cast<float>(bx % length) / static_cast<float>(length);
  const float gap = Smooth(0.0f, 0.14f, std::min(ly, 1 - ly)) * Smooth(0.0f, 0.025f, std::min(lx, 1 - lx));
  const float grain = 0.5f + 0.5f * std::sin((static_cast<float>(bx) * 0.09f + ly * 7.0f +
                                              3.0f * std::sin(static_cast<float>(bx) * 0.05f + Hash(row, piece, 31) * 6)));
  // Weathered light boards, so that a dark coat or a shadow still stands out on them.
  const float tone = 0.86f + 0.12f * Hash(row, piece, 32);
  float v = tone * (0.9f + 0.12f * grain) * (0.93f + 0.07f * ly);
  const float nailX = std::min(lx, 1 - lx) * static_cast<float>(length), nailY = std::fabs(ly - 0.5f) * static_cast<float>(height);
  if (nailX > 2 && nailX < 4 && nailY < 1) v = 0.5f;
  v = 0.3f * (1 - gap) + v * gap;
  return {{v, v * 0.92f, v * 0.82f}};
}

Texel Ripples(int x, int y) {
  // Wind-blown sand: ripples across the way, bending as they go, each with a lit windward
  // face and a shaded lee, and a scatter of darker grains.
  const float fx = static_cast<float>(x) / N * kTwoPi, fy = static_cast<float>(y) / N;
  const float bend = 0.06f * std::sin(fx) + 0.03f * std::sin(2 * fx + 1.3f);
  const float phase = (fy + bend) * 9.0f;  // nine ripples to a repeat, wrapping exactly
  const float f = phase - std::floor(phase);
  // A ripple rises slowly and drops sharply.
  const float face = f < 0.75f ? f / 0.75f : (1 - f) / 0.25f;
  const float shade = f < 0.75f ? 1.0f : 0.82f;
  const float grain = Hash(x, y, 40) > 0.93f ? 0.85f : 1.0f;
  const float v = (0.82f + 0.16f * face) * shade * grain;
  return {{v, v * 0.95f, v * 0.86f}};
}

Texel IceSlabs(int x, int y) {
  // Slabs of ice split along cracks, each slab its own cold tone, with frost in the cracks
  // and a long gleam across.
  const Cells c = Voronoi(x, y, 3, 50);
  const float edge = c.second - c.nearest;
  const float crack = Smooth(0.6f, 2.2f, edge);
  const float hair = Hash(x / 3, y / 3, 53) > 0.985f ? 0.9f : 1.0f;  // fine fractures
  const float tone = 0.84f + 0.12f * Hash(c.id, 0, 51);
  const float gleam = std::pow(std::max(0.0f, std::sin((static_cast<float>(x + y) / N) * kTwoPi * 2 + c.id)), 24.0f);
  float v = tone * hair + 0.12f * gleam;
  v = (1 - crack) + v * crack * (0.96f + 0.04f * Hash(x, y, 52));
  // Cracks show as a bright frosted rim round a dark line.
  const float line = Smooth(0.9f, 0.3f, edge);
  v *= 1 - 0.45f * line;
  return {{v * 0.94f, v * 0.98f, v}};
}

Texel NeonPanels(int x, int y) {
  // Square panels of dark glass in a frame, each edged with a lit strip, a studded corner
  // and a faint grid etched inside.
  const int panel = N / 2;
  const float g = std::min(Gap(x, panel), Gap(y, panel));
  const float frame = Smooth(1.0f, 3.0f, g);
  const float strip = Smooth(6.0f, 4.0f, g) * Smooth(2.0f, 3.5f, g);  // lit just inside the frame
  const int lx = x % panel, ly = y % panel;
  const float etch = (lx % 16 == 0 || ly % 16 == 0) ? 0.9f : 1.0f;
  const float tone = 0.5f + 0.12f * Hash(x / panel, y / panel, 60);
  float v = tone * etch;
  v = 0.25f * (1 - frame) + v * frame;
  const bool stud = (std::abs(lx - 9) < 2 || std::abs(lx - (panel - 9)) < 2) && (std::abs(ly - 9) < 2 || std::abs(ly - (panel - 9)) < 2);
  if (stud) return {{1.0f, 0.5f, 0.95f}, 1.0f};
  if (strip > 0.01f) {
    const Rgb cyan{0.35f, 1.0f, 1.0f};
    return {{v + (cyan.r - v) * strip, v + (cyan.g - v) * strip, v + (cyan.b - v) * strip}, strip};
  }
  return {{v, v, v * 1.05f}};
}

}  // namespace

std::vector<std::uint8_t> TextureArt::Paint(SurfaceArt art) {
  if (art == SurfaceArt::Plain) return {255, 255, 255, 255};
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(N) * N * 4);
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) {
      Rgb c{1, 1, 1};
      float glow = 0;
      auto paved = [&](Texel t) { c = t.c, glow = t.glow; };
      switch (art) {
        case SurfaceArt::Tiles: c = Tiles(x, y); break;
        case SurfaceArt::Facade: c = Facade(x, y); break;
        case SurfaceArt::Bricks: c = Bricks(x, y); break;
        case SurfaceArt::Blocks: c = Blocks(x, y); break;
        case SurfaceArt::Stripes: c = Stripes(x, y); break;
        case SurfaceArt::Floor: c = Floor(x, y); break;
        case SurfaceArt::Cobbles: paved(Cobbles(x, y)); break;
        case SurfaceArt::Planks: paved(Planks(x, y)); break;
        case SurfaceArt::Ripples: paved(Ripples(x, y)); break;
        case SurfaceArt::IceSlabs: paved(IceSlabs(x, y)); break;
        case SurfaceArt::NeonPanels: paved(NeonPanels(x, y)); break;
        case SurfaceArt::Plain: break;
      }
      std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * N + static_cast<std::size_t>(x)) * 4];
      p[0] = static_cast<std::uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255 + 0.5f);
      p[1] = static_cast<std::uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255 + 0.5f);
      p[2] = static_cast<std::uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255 + 0.5f);
      p[3] = static_cast<std::uint8_t>((1 - std::clamp(glow, 0.0f, 1.0f)) * 255 + 0.5f);
    }
  return pixels;
}

float TextureArt::MetresPerRepeat(SurfaceArt art) {
  switch (art) {
    case SurfaceArt::Tiles: return 4.0f;
    case SurfaceArt::Facade: return 5.0f;
    case SurfaceArt::Bricks: return 1.6f;
    case SurfaceArt::Blocks: return 2.0f;
    case SurfaceArt::Stripes: return 1.6f;
    case SurfaceArt::Floor: return 8.0f;
    case SurfaceArt::Cobbles: return 4.0f;
    case SurfaceArt::Planks: return 4.0f;
    case SurfaceArt::Ripples: return 6.0f;
    case SurfaceArt::IceSlabs: return 6.0f;
    case SurfaceArt::NeonPanels: return 4.0f;
    case SurfaceArt::Plain: return 1.0f;
  }
  return 1.0f;
}

TextureArt::~TextureArt() {
  for (GLuint t : textures_)
    if (t) glDeleteTextures(1, &t);
}

void TextureArt::Build() {
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (int i = 0; i < kSurfaceArtCount; ++i) {
    const auto art = static_cast<SurfaceArt>(i);
    const std::vector<std::uint8_t> pixels = Paint(art);
    const int size = art == SurfaceArt::Plain ? 1 : N;
    GLuint& t = textures_[static_cast<std::size_t>(i)];
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    // Bilinear within the nearest mip level: half the texel reads of trilinear, and on
    // these soft patterns the level steps do not show.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  }
}

}  // namespace gl
