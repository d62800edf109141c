#include "office/page_art.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/framework/picture_text.h"

namespace hm {
namespace {

// A one-row font: "A" is one pixel of 1, "." one of 2 (so that a line cut
// with "..." shows), a blank one empty pixel.
BitmapFont DotFont() {
  BitmapFont font;
  font.glyph_height = 1;
  const std::string strip = "12.";
  const char codes[] = {'A', '.', ' '};
  for (size_t i = 0; i < strip.size(); ++i) {
    font.offsets[uint8_t(codes[i])] = uint16_t(i);
    font.widths[uint8_t(codes[i])] = 1;
    font.strip.push_back(CharPixel(strip[i]));
  }
  font.strip_width = uint16_t(strip.size());
  return font;
}

// A report wider than its place goes on over more lines, each centred, the
// last at the given row: no word is cut off and none is drawn outside.
TEST(PageArtTest, AMessageIsDrawnWholeOverAsManyLinesAsItNeeds) {
  const BitmapFont font = DotFont();
  ImageBuffer image;
  image.Allocate(9, 7);
  image.Fill(0);
  TextWriter writer;
  writer.SetTarget(&image);
  writer.SetFont(&font);
  page::DrawMessageLines(writer, "AA AA AA\nA", 4, 6, 2, 5, 0);
  EXPECT_EQ(PictureOf(image), (PictureText{
                                  ".........",
                                  ".........",
                                  "..11.11..",
                                  ".........",
                                  "...11....",
                                  ".........",
                                  "....1....",
                              }));
}

}  // namespace
}  // namespace hm
