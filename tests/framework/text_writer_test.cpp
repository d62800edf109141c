/*
 * Checks the pen that draws bitmap-font text into an image buffer. A hand-built font gives each
 * glyph its own pixel values, so a whole image, shown as a picture of characters, proves which
 * glyph columns landed where. Each check builds a fresh Page, filled with one background value and
 * with the pen bound to it. The checks cover clipping, transparency, colour shifts, numbers,
 * centring, and the pen's advance, which follows the glyph widths even when nothing is drawn.
 */
#include "framework/text_writer.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "tests/framework/picture_text.h"

namespace hm {
namespace {


// A three-row font with a few glyphs, each given as picture rows.
BitmapFont TestFont() {
  // Each glyph has distinct pixel values, so any picture shows which glyph and which of its
  // columns were drawn.
  struct Glyph {
    uint8_t code;
    PictureText rows;
  };
  std::vector<Glyph> glyphs = {
      {'A', {"3.3", "333", "3.3"}},
      {'B', {"44", "4.", "44"}},
      {'-', {"..", "55", ".."}},
      {128, {"7", "7", "7"}},
  };
  // Every digit is three wide in the same diagonal shape; only its pixel value tells it apart, for
  // example 4 is drawn in 14 ('e').
  for (int d = 0; d <= 9; ++d) {
    std::string c(1, PixelChar(uint8_t(10 + d)));  // digit d drawn in 10 + d
    glyphs.push_back({uint8_t('0' + d), {c + c + ".", c + "." + c, "." + c + c}});
  }
  BitmapFont font;
  font.glyph_height = 3;
  PictureText strip(3);
  for (const Glyph& g : glyphs) {
    // Glyphs sit side by side in one strip, each offset being the strip's width so far: A at 0, B
    // at 3, '-' at 5, 128 at 7, digit 0 at 8.
    font.offsets[g.code] = uint16_t(strip[0].size());
    font.widths[g.code] = uint16_t(g.rows[0].size());
    for (int y = 0; y < 3; ++y) strip[y] += g.rows[y];
  }
  font.strip_width = uint16_t(strip[0].size());
  // The strip is stored row by row, strip_width pixels per row.
  for (const std::string& row : strip) {
    for (char c : row) font.strip.push_back(CharPixel(c));
  }
  return font;
}

struct Page {
  ImageBuffer image;
  TextWriter pen;

  Page(const BitmapFont* font, uint16_t w, uint16_t h, uint8_t background) {
    image.Allocate(w, h);
    image.Fill(background);
    pen.SetTarget(&image);
    pen.SetFont(font);
  }
};

TEST(TextWriterTest, PlainTextUsesTheGlyphPixelsAndAdvances) {
  BitmapFont font = TestFont();
  struct Case {
    const char* what;
    uint8_t opaque;
    int x, y;
    PictureText want;
  };
  // At x = -2 only A's last column and all of B land: row 0 becomes 3, then 44, then background 9.
  const Case cases[] = {
      {"transparent", 0, 1, 0, {"93934499", "93334999", "93934499"}},
      {"opaque copies the 0 pixels", 1, 1, 0, {"93.34499", "93334.99", "93.34499"}},
      {"cut at the right edge", 0, 5, 0, {"99999393", "99999333", "99999393"}},
      {"cut at the left edge", 0, -2, 0, {"34499999", "34999999", "34499999"}},
      {"cut at the top and bottom", 0, 0, 1, {"99999999", "39344999", "33349999"}},
      {"wholly outside", 0, 8, 0, {"99999999", "99999999", "99999999"}},
  };
  for (const Case& c : cases) {
    Page page(&font, 8, 3, 9);
    page.pen.SetOpaque(c.opaque);
    page.pen.DrawText("AB", c.x, c.y);
    EXPECT_EQ(PictureOf(page.image), c.want) << c.what;
    // The pen advances by the full widths, 3 + 2, even when the text is cut or wholly outside.
    EXPECT_EQ(page.pen.X(), c.x + font.widths['A'] + font.widths['B']) << c.what;
  }
}

TEST(TextWriterTest, ColouredTextShiftsNonZeroPixels) {
  BitmapFont font = TestFont();
  Page page(&font, 4, 3, 9);
  page.pen.SetOpaque(1);  // coloured text is transparent all the same
  page.pen.DrawColorText("A", 0, 0, 16);
  // Glyph pixel 3 drawn as 3 + 16 = 19 ('j').
  EXPECT_EQ(PictureOf(page.image), (PictureText{"j9j9", "jjj9", "j9j9"}));
  EXPECT_EQ(page.pen.Color(), 16);

  Page wrap(&font, 3, 3, 9);
  wrap.pen.DrawColorString("A", 254);  // 3 + 254 wraps to 1
  EXPECT_EQ(wrap.image.GetPixel(0, 0), 1);
}

TEST(TextWriterTest, NumbersAreThirtyTwoBitDecimal) {
  BitmapFont font = TestFont();
  Page page(&font, 10, 3, 0);
  page.pen.DrawNumber(-42, 1, 0, 0);
  // The minus sign, then 4 ('e') and 2 ('c').
  EXPECT_EQ(PictureOf(page.image), (PictureText{"...ee.cc..", ".55e.ec.c.", "....ee.cc."}));
  // Start 1, then the minus sign's 2, then two digits of 3 each.
  EXPECT_EQ(page.pen.X(), 1 + 2 + 3 + 3);

  // Ten digits and the sign, whatever the width of long on this machine.
  page.pen.DrawNumber(INT32_MIN, 0, 0, 0);
  EXPECT_EQ(page.pen.X(), page.pen.TextWidth("-2147483648"));
  EXPECT_EQ(page.pen.X(), 2 + 10 * 3);
  page.pen.DrawNumber(INT32_MAX, 0, 0, 0);
  // No sign here, so only ten digits.
  EXPECT_EQ(page.pen.X(), 10 * 3);

  page.pen.DrawNumberCentered(7, 20, 0, 0);  // width 3: starts at 19
  EXPECT_EQ(page.pen.X(), 22);
}

TEST(TextWriterTest, CentredTextStartsAtHalfItsWidthLeft) {
  BitmapFont font = TestFont();
  // Ten A glyphs of width 3 plus the one-wide glyph 128 give an odd 31, so halving rounds down:
  // 100 - 15 = 85.
  const std::string width31 = std::string(10, 'A') + char(128);
  Page page(&font, 200, 3, 0);
  ASSERT_EQ(page.pen.TextWidth(width31), 31);
  page.pen.DrawTextCentered(width31, 100, 0);
  EXPECT_EQ(page.pen.X(), 85 + 31);
  // Column 84 keeps the background; column 85 holds A's first pixel, 3.
  EXPECT_EQ(page.image.GetPixel(84, 0), 0);
  EXPECT_EQ(page.image.GetPixel(85, 0), 3);

  page.pen.DrawColorTextCentered("B", 0, 0, 1);  // width 2 at 0: starts at -1
  EXPECT_EQ(page.pen.X(), 1);
  // Column 0 is B's second column: pixel 4 shifted by colour 1.
  EXPECT_EQ(page.image.GetPixel(0, 0), 5);
}

TEST(TextWriterTest, CodesWithoutGlyphsDrawNothing) {
  BitmapFont font = TestFont();
  Page page(&font, 8, 3, 9);
  // These codes have no glyph in the test font, so they are zero wide.
  const std::string high = "\x81\xC8\xFF";
  EXPECT_EQ(page.pen.TextWidth(high), 0);
  page.pen.DrawText(high, 2, 0);
  page.pen.DrawColorString(high, 5);
  EXPECT_EQ(page.pen.X(), 2);
  EXPECT_EQ(PictureOf(page.image), PictureText(3, "99999999"));

  // 128 is the last code a font holds.
  page.pen.DrawText(std::string(1, char(128)) + "\x81", 0, 0);
  EXPECT_EQ(page.pen.X(), 1);
  EXPECT_EQ(PictureOf(page.image), PictureText(3, "79999999"));
}

TEST(TextWriterTest, NothingIsDrawnWithoutAFontOrWhole) {
  Page none(nullptr, 4, 3, 9);
  none.pen.SetPosition(2, 1);
  none.pen.DrawString("AB");
  none.pen.DrawColorString("AB", 3);
  EXPECT_EQ(none.pen.X(), 2);
  EXPECT_EQ(none.pen.TextWidth("AB"), 0);
  none.pen.DrawNumber(12, 0, 0, 0);
  // DrawNumber still moves the pen to its start, 0, although nothing is drawn.
  EXPECT_EQ(none.pen.X(), 0);
  EXPECT_EQ(PictureOf(none.image), PictureText(3, "9999"));

  // A cell past the strip is cut to it; a short strip draws nothing. Pens
  // still advance by the widths.
  BitmapFont font = TestFont();
  // A's cell now starts on the strip's last column, so two of its three columns fall past the
  // strip.
  font.offsets['A'] = uint16_t(font.strip_width - 1);
  font.widths['B'] = 40;
  Page page(&font, 4, 3, 9);
  page.pen.DrawText("AB", 0, 0);
  EXPECT_EQ(page.pen.X(), 3 + 40);
  // One pixel short makes the strip smaller than strip_width times glyph_height.
  font.strip.resize(font.strip.size() - 1);
  Page shorter(&font, 4, 3, 9);
  shorter.pen.DrawText("AB", 0, 0);
  EXPECT_EQ(PictureOf(shorter.image), PictureText(3, "9999"));
  EXPECT_EQ(shorter.pen.X(), 43);
}

}  // namespace
}  // namespace hm
