#include "viewer/texture_art.h"

#include <algorithm>
#include <cmath>

namespace gl {

namespace {

constexpr int N = TextureArt::kSize;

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

}  // namespace

std::vector<std::uint8_t> TextureArt::Paint(SurfaceArt art) {
  if (art == SurfaceArt::Plain) return {255, 255, 255, 255};
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(N) * N * 4);
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) {
      Rgb c{1, 1, 1};
      switch (art) {
        case SurfaceArt::Tiles: c = Tiles(x, y); break;
        case SurfaceArt::Facade: c = Facade(x, y); break;
        case SurfaceArt::Bricks: c = Bricks(x, y); break;
        case SurfaceArt::Blocks: c = Blocks(x, y); break;
        case SurfaceArt::Stripes: c = Stripes(x, y); break;
        case SurfaceArt::Floor: c = Floor(x, y); break;
        case SurfaceArt::Plain: break;
      }
      std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * N + static_cast<std::size_t>(x)) * 4];
      p[0] = static_cast<std::uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255 + 0.5f);
      p[1] = static_cast<std::uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255 + 0.5f);
      p[2] = static_cast<std::uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255 + 0.5f);
      p[3] = 255;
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
