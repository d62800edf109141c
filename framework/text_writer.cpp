/*
 * Draws one-line bitmap-font text by walking the characters and letting PutGlyph place each one at
 * the pen. PutGlyph views the font's strip as an image and hands the glyph's slice to a copy
 * lambda, so plain and coloured text differ only in that lambda. Before any glyph lands, each
 * string goes to the process-wide observer, and coloured texts drawn through DrawColorText are
 * also added to the record.
 */
#include "framework/text_writer.h"

#include <charconv>
#include <utility>

namespace hm {

namespace {
// These two hooks are shared by every writer in the process.
std::vector<TextRecord>* g_text_record = nullptr;
TextObserver g_text_observer;
}  // namespace

void TextWriter::SetRecord(std::vector<TextRecord>* record) { g_text_record = record; }

TextObserver TextWriter::SetObserver(TextObserver observer) {
  // After the swap `observer` holds the previous observer, which is returned.
  std::swap(observer, g_text_observer);
  return observer;
}

void TextWriter::SetPosition(int x, int y) {
  // The pen is kept in 16 bits, so coordinates outside that range wrap.
  x_ = int16_t(x);
  y_ = int16_t(y);
}

template <typename Copy>
void TextWriter::PutGlyph(uint8_t code, Copy copy) {
  // A code out of range neither draws nor advances the pen.
  if (font_ == nullptr || code >= BitmapFont::kGlyphCount) return;
  // Without a target, or when the font's strip is not whole, nothing is copied, but the pen still
  // advances by the glyph's width.
  if (target_ != nullptr && font_->StripIsWhole()) {
    // The copies only read their source, so a view over the font's strip
    // can stand in for a picture.
    const Image strip(font_->strip_width, font_->glyph_height,
                      const_cast<uint8_t*>(font_->strip.data()));
    copy(strip, font_->offsets[code], font_->widths[code], font_->glyph_height);
  }
  // For example, a glyph 7 pixels wide drawn at x 10 leaves the pen at 17.
  x_ = int16_t(x_ + font_->widths[code]);
}

void TextWriter::DrawGlyph(uint8_t code) {
  PutGlyph(code, [this](const Image& strip, int sx, int w, int h) {
    if (opaque_ == 1) {
      strip.BlitRect(sx, 0, w, h, *target_, x_, y_);
    } else {
      strip.BlitRectTransparent(sx, 0, w, h, *target_, x_, y_);
    }
  });
}

void TextWriter::DrawColorGlyph(uint8_t code, uint8_t colour) {
  PutGlyph(code, [this, colour](const Image& strip, int sx, int w, int h) {
    strip.BlitRectKeyedOffset(sx, 0, w, h, *target_, x_, y_, 0, colour);
  });
}

void TextWriter::DrawString(std::string_view text) {
  if (font_ == nullptr) return;
  // The observer gets the pen where the string starts, once per string.
  if (g_text_observer) g_text_observer({text, font_, target_, x_, y_, false, 0, opaque_ == 1});
  for (char c : text) DrawGlyph(uint8_t(c));
}

void TextWriter::DrawColorString(std::string_view text, uint8_t colour) {
  if (font_ == nullptr) return;
  if (g_text_observer) g_text_observer({text, font_, target_, x_, y_, true, colour, false});
  for (char c : text) DrawColorGlyph(uint8_t(c), colour);
}

void TextWriter::DrawText(std::string_view text, int x, int y) {
  SetPosition(x, y);
  DrawString(text);
}

void TextWriter::DrawTextCentered(std::string_view text, int x, int y) {
  DrawText(text, CenteredLeft(text, x), y);
}

void TextWriter::DrawColorText(std::string_view text, int x, int y, uint8_t colour) {
  // Only texts passing through here are recorded, so DrawNumber texts are, while plain text and
  // direct DrawColorString calls are not.
  if (g_text_record != nullptr) g_text_record->push_back({std::string(text), x, y, colour});
  SetColor(colour);
  SetPosition(x, y);
  DrawColorString(text, colour);
}

void TextWriter::DrawColorTextCentered(std::string_view text, int x, int y, uint8_t colour) {
  DrawColorText(text, CenteredLeft(text, x), y, colour);
}

namespace {

// The decimal text of a 32-bit value: at most a sign and ten digits.
struct NumberText {
  // Twelve characters hold the longest value, "-2147483648", which has 11, so to_chars cannot run
  // out of room.
  char digits[12];
  std::string_view text;

  explicit NumberText(int32_t value) {
    auto result = std::to_chars(digits, digits + sizeof digits, value);
    text = std::string_view(digits, size_t(result.ptr - digits));
  }
};

}  // namespace

void TextWriter::DrawNumber(int32_t value, int x, int y, uint8_t colour) {
  NumberText number(value);
  DrawColorText(number.text, x, y, colour);
}

void TextWriter::DrawNumberCentered(int32_t value, int x, int y, uint8_t colour) {
  NumberText number(value);
  DrawColorTextCentered(number.text, x, y, colour);
}

int16_t TextWriter::TextWidth(std::string_view text) const {
  if (font_ == nullptr) return 0;
  uint16_t width = 0;
  // The sum wraps in 16 bits.
  for (char c : text) width = uint16_t(width + font_->GlyphWidth(uint8_t(c)));
  return int16_t(width);
}

int16_t TextWriter::CenteredLeft(std::string_view text, int x) const {
  // Width 25 centred on x 100 gives 25 / 2 = 12, so the text starts at 88.
  return int16_t(int16_t(x) - TextWidth(text) / 2);
}

}  // namespace hm
