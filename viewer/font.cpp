/*
 * Bakes a fixed set of glyphs into the atlas bitmap, then lays out UTF-8 text as textured quads.
 * Load must succeed before anything is drawn; it fills the glyph table and the line metrics in
 * baked pixels, and the other methods scale these by pixels / kBakedPixels. Text is split at
 * newlines and decoded one code point at a time, and each code point is looked up by its range.
 * Measuring and drawing walk the text the same way, so centred blocks match what is drawn.
 */
#include "viewer/font.h"

#include <cstdio>
#include <string>
#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include "platform/file_read.h"
#include "viewer/sprite_batch.h"

namespace gl {

namespace {

// The next code point of UTF-8 text; malformed bytes read as '?'.
char32_t NextCodepoint(std::string_view text, std::size_t& i) {
  // The lead byte is always consumed, so callers' loops advance even on bad input.
  const auto b0 = static_cast<unsigned char>(text[i++]);
  if (b0 < 0x80) return b0;
  int extra = 0;
  char32_t cp = 0;
  if ((b0 & 0xE0) == 0xC0) {
    extra = 1;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3;
    cp = b0 & 0x07;
  } else {
    return U'?';
  }
  // Each continuation byte adds six bits: C3 A9 gives 3, then 3 * 64 + 41 = 233, which is U+00E9.
  // A byte that is no continuation is left unread, so the next call decodes it as a character of
  // its own.
  for (int k = 0; k < extra; ++k) {
    if (i >= text.size()) return U'?';
    const auto b = static_cast<unsigned char>(text[i]);
    if ((b & 0xC0) != 0x80) return U'?';
    cp = (cp << 6) | (b & 0x3F);
    ++i;
  }
  return cp;
}

}  // namespace

// A failure at any step returns before the glyph table or loaded_ is touched, though the bitmap
// may already have been written to.
bool Font::Load(const std::filesystem::path& file, unsigned char* bitmap, int width, int height, int rows) {
  std::string bytes, error;
  if (!ReadWholeFile(file, kMaxAssetBytes, bytes, error)) return false;
  const std::vector<unsigned char> data(bytes.begin(), bytes.end());
  stbtt_fontinfo info;
  if (data.empty() || !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) return false;

  // The table's size is a constant written by hand; this stops the build if a range changes
  // without it.
  static_assert([] {
    std::size_t n = 0;
    for (const Range& r : kRanges) n += static_cast<std::size_t>(r.count);
    return n;
  }() == kGlyphCount);
  std::array<stbtt_packedchar, kGlyphCount> packed{};
  std::array<stbtt_pack_range, kRanges.size()> ranges{};
  // The ranges write into one array back to back, in table order, and GlyphOf counts on that same
  // order to find its index.
  for (std::size_t i = 0, at = 0; i < kRanges.size(); at += static_cast<std::size_t>(kRanges[i].count), ++i) {
    ranges[i].font_size = kBakedPixels;
    ranges[i].first_unicode_codepoint_in_range = kRanges[i].first;
    ranges[i].num_chars = kRanges[i].count;
    ranges[i].chardata_for_range = &packed[at];
  }

  stbtt_pack_context pack;
  // Only `rows` is given as the height, so packing cannot spill into the rest of the atlas. Two
  // pixels of padding keep filtering from picking up a neighbouring glyph.
  if (!stbtt_PackBegin(&pack, bitmap, width, rows, width, 2, nullptr)) return false;
  const int fitted = stbtt_PackFontRanges(&pack, data.data(), 0, ranges.data(), static_cast<int>(ranges.size()));
  stbtt_PackEnd(&pack);
  if (!fitted) return false;

  const float scale = stbtt_ScaleForPixelHeight(&info, kBakedPixels);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  ascent_ = static_cast<float>(ascent) * scale;
  lineHeight_ = static_cast<float>(ascent - descent + gap) * scale;

  // Texture coordinates divide by the full bitmap height, not by `rows`, because the texture
  // covers the whole bitmap.
  const auto w = static_cast<float>(width), h = static_cast<float>(height);
  auto store = [&](const stbtt_packedchar& p, Glyph& g) {
    // stb measures down from the baseline; the screen's y goes up.
    g.uv.bottomLeft = {p.x0 / w, p.y1 / h};
    g.uv.topRight = {p.x1 / w, p.y0 / h};
    g.min = {p.xoff, -p.yoff2};
    g.max = {p.xoff2, -p.yoff};
    g.advance = p.xadvance;
  };
  for (std::size_t i = 0; i < packed.size(); ++i) store(packed[i], glyphs_[i]);
  loaded_ = true;
  return true;
}

// Adds up the sizes of the ranges passed over: U+00A1 skips the 95 ASCII glyphs and sits one into
// the next range, so its index is 96. A code point in no range gets the question mark at index 31.
const Font::Glyph& Font::GlyphOf(char32_t cp) const {
  const auto c = static_cast<long>(cp);
  std::size_t at = 0;
  for (const Range& r : kRanges) {
    if (c >= r.first && c < r.first + r.count) return glyphs_[at + static_cast<std::size_t>(c - r.first)];
    at += static_cast<std::size_t>(r.count);
  }
  return glyphs_[static_cast<std::size_t>('?' - 0x20)];
}

float Font::LineWidth(std::string_view line, float pixels) const {
  const float s = pixels / kBakedPixels;
  float width = 0;
  for (std::size_t i = 0; i < line.size();) width += GlyphOf(NextCodepoint(line, i)).advance * s;
  return width;
}

Vec2 Font::Measure(std::string_view text, float pixels) const {
  float width = 0;
  int lines = 0;
  // The test is <= so that empty text still counts as one line and a trailing newline adds an
  // empty one. After the last line, start is size + 1, which ends the loop.
  for (std::size_t start = 0; start <= text.size(); ++lines) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    width = std::max(width, LineWidth(text.substr(start, end - start), pixels));
    start = end + 1;
  }
  return {width, static_cast<float>(lines) * lineHeight_ * pixels / kBakedPixels};
}

void Font::DrawLine(SpriteBatch& batch, std::string_view line, Vec2 pen, float pixels, Color color) const {
  if (!loaded_) return;
  const float s = pixels / kBakedPixels;
  for (std::size_t i = 0; i < line.size();) {
    const char32_t cp = NextCodepoint(line, i);
    const Glyph& g = GlyphOf(cp);
    // A space has nothing to draw but still moves the pen.
    if (cp != U' ') batch.Rect(pen + g.min * s, pen + g.max * s, g.uv, color);
    pen.x += g.advance * s;
  }
}

void Font::Draw(SpriteBatch& batch, std::string_view text, Vec2 centre, float pixels, Color color) const {
  if (!loaded_ || text.empty() || pixels <= 0) return;
  const float s = pixels / kBakedPixels;
  const Vec2 block = Measure(text, pixels);
  // The first baseline lies one ascent below the block's top edge; later lines step down from it
  // because y goes up.
  float baseline = centre.y + block.y * 0.5f - ascent_ * s;
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = text.substr(start, end - start);
    DrawLine(batch, line, {centre.x - LineWidth(line, pixels) * 0.5f, baseline}, pixels, color);
    baseline -= lineHeight_ * s;
    start = end + 1;
  }
}

}  // namespace gl

namespace gl {

void Font::DrawOutlined(SpriteBatch& batch, std::string_view text, Vec2 centre, float pixels, Color color,
                        Color rimColor, float rim) const {
  // Eight copies pushed out around the glyph make the rim; the fill goes on top.
  constexpr float kDiagonal = 0.7071f;
  // The diagonal offsets are shortened to 0.7071 per axis so that all eight copies lie the same
  // distance out.
  const Vec2 offsets[8] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1},
                           {kDiagonal, kDiagonal}, {-kDiagonal, kDiagonal}, {kDiagonal, -kDiagonal}, {-kDiagonal, -kDiagonal}};
  if (rim > 0 && rimColor.a > 0)
    for (const Vec2 o : offsets) Draw(batch, text, centre + o * rim, pixels, rimColor);
  Draw(batch, text, centre, pixels, color);
}

}  // namespace gl
