// A bitmap font as the text writer draws it: the glyph cells of character
// codes 0 to 128 side by side in one strip of 8-bit pixels.
//
// Glyph c is the cell of columns offsets[c] to offsets[c] + widths[c] - 1 on
// every one of the glyph_height rows of the strip. Glyph pixels of value 0
// are the background. The font loader fills this from a font chunk; it
// refuses a chunk whose strip is shorter than strip_width × glyph_height or
// whose cells do not lie inside the strip. The text writer still never reads
// outside the strip: a cell is cut to the strip, and a strip shorter than its
// size draws nothing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace hm {

struct BitmapFont {
  // Codes 0 to 128; higher codes have no glyph.
  static constexpr int kGlyphCount = 129;

  uint16_t strip_width = 0;
  uint16_t glyph_height = 0;
  std::array<uint16_t, kGlyphCount> offsets{};
  std::array<uint16_t, kGlyphCount> widths{};
  // strip_width × glyph_height pixels, row after row.
  std::vector<uint8_t> strip;

  // The pen advance of code: 0 for a code without a glyph.
  uint16_t GlyphWidth(uint8_t code) const { return code < kGlyphCount ? widths[code] : 0; }
  // Whether the strip holds all its rows.
  bool StripIsWhole() const { return strip.size() >= size_t(strip_width) * glyph_height; }
};

}  // namespace hm
