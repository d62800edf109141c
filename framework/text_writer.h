// The pen that writes bitmap-font text into an image (in practice the back
// buffer). Panels hold writers by value, give each a target and a font, and
// draw one-line texts: plain (the glyphs' own pixels), coloured (every
// non-zero glyph pixel shifted by a palette offset), centred, and numbers.
//
// Character codes are unsigned bytes. Fonts cover the codes 0 to 128; a
// higher code draws nothing and has width 0. Glyphs are cut at the edges of
// the target, also at the left and top edges when the pen stands outside.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/bitmap_font.h"
#include "framework/image.h"

namespace hm {

// One coloured text a writer drew: what, where its pen started, in which
// colour. Page tests read them in place of pixels.
struct TextRecord {
  std::string text;
  int x = 0;
  int y = 0;
  uint8_t colour = 0;
};

// One text a writer is about to draw: what, in which font, onto which
// picture, from where (the pen before its first glyph; y the glyphs' top
// row), and how its glyph pixels land: shifted by `colour` when coloured,
// as they are otherwise, and with their 0 pixels copied too when opaque.
struct TextDraw {
  std::string_view text;
  const BitmapFont* font = nullptr;
  const Image* target = nullptr;
  int x = 0;
  int y = 0;
  bool coloured = false;
  uint8_t colour = 0;
  bool opaque = false;
};

// Sees every text a writer draws, plain or coloured, before its glyphs land,
// so what lies under it can still be read.
using TextObserver = std::function<void(const TextDraw& draw)>;

class TextWriter {
 public:
  // Every coloured text drawn while a record is set is added to it (tests
  // only; null stops recording).
  static void SetRecord(std::vector<TextRecord>* record);
  // Every text drawn with a font goes to the observer (tests only; an empty
  // one stops it); the observer it replaces.
  static TextObserver SetObserver(TextObserver observer);

  TextWriter() = default;

  void SetTarget(Image* image) { target_ = image; }
  // The font must outlive its use by this writer. Null: nothing is drawn.
  void SetFont(const BitmapFont* font) { font_ = font; }
  void SetColor(uint8_t colour) { colour_ = colour; }
  // 1: plain glyphs are copied whole, their 0 pixels included; any other
  // value: 0 pixels are transparent.
  void SetOpaque(uint8_t opaque) { opaque_ = opaque; }
  void SetPosition(int x, int y);

  Image* Target() const { return target_; }
  const BitmapFont* Font() const { return font_; }
  uint8_t Color() const { return colour_; }
  uint8_t Opaque() const { return opaque_; }
  // The pen: x advances by each glyph's width; y is the glyphs' top row.
  int16_t X() const { return x_; }
  int16_t Y() const { return y_; }

  // Plain text in the font's own pixels, from (x, y).
  void DrawText(std::string_view text, int x, int y);
  void Print(std::string_view text, int x, int y) { DrawText(text, x, y); }
  // Plain text centred on x: it starts at x - TextWidth / 2.
  void DrawTextCentered(std::string_view text, int x, int y);
  void PrintCentered(std::string_view text, int x, int y) { DrawTextCentered(text, x, y); }
  // Plain text from the pen.
  void DrawString(std::string_view text);
  void DrawGlyph(uint8_t code);

  // Coloured text: every non-zero glyph pixel drawn as (pixel + colour)
  // modulo 256, 0 pixels transparent whatever the opaque flag. DrawColorText
  // also makes colour the writer's colour.
  void DrawColorText(std::string_view text, int x, int y, uint8_t colour);
  void DrawColorTextCentered(std::string_view text, int x, int y, uint8_t colour);
  void DrawColorString(std::string_view text, uint8_t colour);
  void DrawColorGlyph(uint8_t code, uint8_t colour);

  // A signed 32-bit number in decimal as coloured text.
  void DrawNumber(int32_t value, int x, int y, uint8_t colour);
  void DrawNumberCentered(int32_t value, int x, int y, uint8_t colour);

  // The sum of the glyph widths of text, as a signed 16-bit number; 0
  // without a font.
  int16_t TextWidth(std::string_view text) const;

 private:
  // The left edge of text centred on x, halved toward zero in 16 bits.
  int16_t CenteredLeft(std::string_view text, int x) const;
  // Draws glyph code at the pen with a copy of the given kind, then advances.
  template <typename Copy>
  void PutGlyph(uint8_t code, Copy copy);

  Image* target_ = nullptr;
  const BitmapFont* font_ = nullptr;
  uint8_t colour_ = 0;
  uint8_t opaque_ = 0;
  int16_t x_ = 0;
  int16_t y_ = 0;
};

}  // namespace hm
