#pragma once
// The UI's font: a TrueType file (DejaVu Sans) baked once into the atlas at a fixed pixel
// height and drawn scaled. Covers printable ASCII, Latin-1, the common punctuation (dashes,
// quotes, ellipsis), arrows and a few symbols (stars, crossed swords, ticks and crosses, a note, waves); other characters show as '?'.
#include <array>
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "viewer/uv_rect.h"

namespace gl {

class SpriteBatch;

class Font {
 public:
  static constexpr float kBakedPixels = 64;

  // Packs the glyphs into the first `rows` rows of the 8-bit `bitmap` (width x height).
  // False when the file cannot be read or its glyphs do not fit.
  bool Load(const std::filesystem::path& file, unsigned char* bitmap, int width, int height, int rows);
  bool loaded() const { return loaded_; }

  // The size of `text` (lines split at '\n') at a line height of `pixels`.
  Vec2 Measure(std::string_view text, float pixels) const;
  // Draws `text` with its block centred on `centre` (screen pixels, y up), each line centred.
  void Draw(SpriteBatch& batch, std::string_view text, Vec2 centre, float pixels, Color color) const;
  // The same with a dark rim `rim` pixels wide around every glyph, so that the text reads
  // over any background.
  void DrawOutlined(SpriteBatch& batch, std::string_view text, Vec2 centre, float pixels, Color color, Color rimColor,
                    float rim) const;
  // Draws one line from `left`, with its baseline at `baseline`.
  void DrawLine(SpriteBatch& batch, std::string_view line, Vec2 leftBaseline, float pixels, Color color) const;
  float LineWidth(std::string_view line, float pixels) const;

 private:
  struct Glyph {
    UvRect uv;
    Vec2 min{0, 0};  // offsets of the glyph's quad from the pen, baked pixels, y up
    Vec2 max{0, 0};
    float advance = 0;
  };
  struct Range {
    int first;
    int count;
  };
  static constexpr std::array<Range, 11> kRanges = {{
      {0x20, 95},   // ASCII
      {0xA0, 96},   // Latin-1
      {0x2010, 24},  // dashes, quotes, bullets, ellipsis
      {0x2030, 11},  // per mille, primes, angle quotes
      {0x20AC, 1},  // euro
      {0x2190, 4},  // arrows
      {0x224B, 1},  // triple tilde (a vibration)
      {0x266A, 1},  // eighth note
      {0x2605, 2},  // stars
      {0x2694, 1},  // crossed swords
      {0x2713, 6},  // ticks and crosses
  }};
  static constexpr std::size_t kGlyphCount = 95 + 96 + 24 + 11 + 1 + 4 + 2 + 1 + 6 + 1 + 1;

  const Glyph& GlyphOf(char32_t codepoint) const;

  bool loaded_ = false;
  std::array<Glyph, kGlyphCount> glyphs_{};
  float ascent_ = 0;  // baked pixels above the baseline
  float lineHeight_ = kBakedPixels;
};

}  // namespace gl
