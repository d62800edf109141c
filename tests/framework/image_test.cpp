/*
 * Tests drawing on Image and ImageBuffer: the four copy kinds and how each clips to both images,
 * buffer resizing and moving, lines, rectangles, ClipRect, and run-length sprites that are drawn
 * or decoded. Each case starts on a fresh destination and compares every pixel, so a stray write
 * anywhere fails it. PictureOf and PictureText show pixels as rows of characters, with '.' for 0.
 */
#include "framework/image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/framework/picture_text.h"

namespace hm {
namespace {

using ByteVector = std::vector<uint8_t>;

// A picture whose pixels tell where they came from; none is 0.
ImageBuffer PatternImage(uint16_t w, uint16_t h) {
  ImageBuffer image;
  image.Allocate(w, h);
  for (int y = 0; y < h; ++y) {
    // 1 + (x * 7 + y * 13) % 250 keeps every pixel between 1 and 250, so copies that skip 0 still
    // copy everything. Neighbouring pixels differ, so a copy shifted by one pixel is caught.
    for (int x = 0; x < w; ++x) image.SetPixel(x, y, uint8_t(1 + (x * 7 + y * 13) % 250));
  }
  return image;
}

// Every copy clips alike. With a source without 0 pixels, key 0, offset 0 and
// the full range, all four copy the same pixels.
TEST(ImageTest, CopiesClipToBothImages) {
  // Each case gives the source size, the source rectangle (sx, sy, w, h), the destination size,
  // and the point (dx, dy) where the rectangle's top-left corner lands.
  struct Case {
    const char* what;
    int src_w, src_h;
    int sx, sy, w, h;
    int dst_w, dst_h;
    int dx, dy;
    // Expected: the destination rectangle written and the source pixel at its
    // top-left corner; ew 0 when nothing is written.
    int ex, ey, ew, eh, esx, esy;
  };
  // Worked example, "source rectangle before the source": the rectangle starts 4 columns and 2
  // rows before the source. Those are dropped, and the landing point moves by as much, from 10,10
  // to 14,12. That leaves 6 by 4 pixels taken from source 0,0.
  const Case cases[] = {
      {"cut at the right and bottom", 100, 50, 0, 0, 100, 50, 640, 480, 600, 450,
       600, 450, 40, 30, 0, 0},
      {"placed at the right edge", 100, 50, 0, 0, 100, 50, 640, 480, 640, 10, 0, 0, 0, 0, 0, 0},
      {"larger picture centred", 700, 500, 0, 0, 700, 500, 640, 480, -30, -10,
       0, 0, 640, 480, 30, 10},
      {"off the left and top", 20, 10, 0, 0, 20, 10, 64, 48, -5, -3, 0, 0, 15, 7, 5, 3},
      {"wholly above", 20, 10, 0, 0, 20, 10, 64, 48, 4, -10, 0, 0, 0, 0, 0, 0},
      {"wholly left", 20, 10, 0, 0, 20, 10, 64, 48, -20, 5, 0, 0, 0, 0, 0, 0},
      {"below the bottom", 20, 10, 0, 0, 20, 10, 64, 48, 0, 48, 0, 0, 0, 0, 0, 0},
      {"inside", 20, 10, 0, 0, 20, 10, 64, 48, 7, 9, 7, 9, 20, 10, 0, 0},
      {"source rectangle before the source", 20, 10, -4, -2, 10, 6, 64, 48, 10, 10,
       14, 12, 6, 4, 0, 0},
      {"source rectangle past the source", 20, 10, 15, 2, 10, 10, 64, 48, 0, 0, 0, 0, 5, 8, 15, 2},
      {"source position past the source", 20, 10, 25, 0, 5, 5, 64, 48, 0, 0, 0, 0, 0, 0, 0, 0},
      {"zero width", 20, 10, 0, 0, 0, 10, 64, 48, 0, 0, 0, 0, 0, 0, 0, 0},
      {"negative height", 20, 10, 0, 0, 10, -3, 64, 48, 0, 0, 0, 0, 0, 0, 0, 0},
  };
  enum Kind { kOpaque, kTransparent, kKeyed, kRemapped };
  for (const Case& c : cases) {
    ImageBuffer src = PatternImage(uint16_t(c.src_w), uint16_t(c.src_h));
    // In whole-source cases, range 0 to 256 with offset 0 makes the remapped copy write the same
    // pixels as the other three.
    bool whole = c.sx == 0 && c.sy == 0 && c.w == c.src_w && c.h == c.src_h;
    for (Kind kind : {kOpaque, kTransparent, kKeyed, kRemapped}) {
      if (kind == kRemapped && !whole) continue;  // always copies the whole source
      ImageBuffer dst;
      // The check below expects a freshly allocated buffer to read 0 wherever the copy writes
      // nothing.
      dst.Allocate(uint16_t(c.dst_w), uint16_t(c.dst_h));
      switch (kind) {
        case kOpaque: src.BlitRect(c.sx, c.sy, c.w, c.h, dst, c.dx, c.dy); break;
        case kTransparent: src.BlitRectTransparent(c.sx, c.sy, c.w, c.h, dst, c.dx, c.dy); break;
        case kKeyed: src.BlitRectKeyedOffset(c.sx, c.sy, c.w, c.h, dst, c.dx, c.dy, 0, 0); break;
        case kRemapped: Image::BlitRangeRemapped(src, dst, c.dx, c.dy, 0, 256, 0); break;
      }
      int wrong = 0;
      for (int y = 0; y < c.dst_h; ++y) {
        for (int x = 0; x < c.dst_w; ++x) {
          bool inside = x >= c.ex && x < c.ex + c.ew && y >= c.ey && y < c.ey + c.eh;
          // Destination (x, y) inside the expected rectangle must hold source (esx + x - ex, esy +
          // y - ey). Everywhere else it must still be 0.
          uint8_t want = inside ? src.GetPixel(c.esx + x - c.ex, c.esy + y - c.ey) : 0;
          if (dst.GetPixel(x, y) != want) ++wrong;
        }
      }
      EXPECT_EQ(wrong, 0) << c.what << ", copy kind " << kind;
    }
  }
}

TEST(ImageTest, CopiesTreatPixelsByKind) {
  ByteVector source = {0, 0, 3, 20, 40, 16, 22};
  struct Case {
    const char* what;
    int kind;
    uint8_t key, offset;
    ByteVector want;  // the destination row, first filled with 9
  };
  // The row starts as 9, so a 9 marks a pixel the copy left alone. Keyed copies skip pixels equal
  // to the key and add the offset to the rest: with key 3 and offset 1, the 0s become 1 and 20
  // becomes 21. The remapped copy writes only 20, 16 and 22 here, each plus 64, and leaves 0, 3
  // and 40 alone.
  const Case cases[] = {
      {"opaque copies every pixel", 0, 0, 0, {0, 0, 3, 20, 40, 16, 22}},
      {"transparent leaves 0 pixels", 1, 0, 0, {9, 9, 3, 20, 40, 16, 22}},
      {"key 0, offset 200 wraps", 2, 0, 200, {9, 9, 203, 220, 240, 216, 222}},
      {"key 3 skips only 3", 2, 3, 1, {1, 1, 9, 21, 41, 17, 23}},
      {"range 16 to 32 gains 64", 3, 0, 64, {9, 9, 9, 84, 9, 80, 86}},
  };
  for (const Case& c : cases) {
    // Image draws straight into the vector it is given, so row is checked directly after the copy.
    Image src(7, 1, source.data());
    ByteVector row(7, 9);
    Image dst(7, 1, row.data());
    switch (c.kind) {
      case 0: src.Blit(dst, 0, 0); break;
      case 1: src.BlitTransparent(dst, 0, 0); break;
      case 2: src.BlitRectKeyedOffset(0, 0, 7, 1, dst, 0, 0, c.key, c.offset); break;
      case 3: Image::BlitRangeRemapped(src, dst, 0, 0, 16, 32, c.offset); break;
    }
    EXPECT_EQ(row, c.want) << c.what;
  }
}

TEST(ImageTest, CopiesWithoutPixelsDrawNothing) {
  ImageBuffer dst;
  dst.Allocate(4, 4);
  dst.Fill(5);
  Image empty(8, 8, nullptr);  // a size but no pixels
  empty.Blit(dst, 0, 0);
  empty.BlitTransparent(dst, 0, 0);
  Image::BlitRangeRemapped(empty, dst, 0, 0, 0, 256, 1);
  ImageBuffer src = PatternImage(4, 4);
  src.Blit(empty, 0, 0);
  src.BlitRectKeyedOffset(0, 0, 4, 4, empty, 0, 0, 0, 1);
  // Whether the pixel-less image is the source or the destination, no call draws anything, and dst
  // keeps its fill of 5.
  EXPECT_EQ(PictureOf(dst), PictureText(4, "5555"));
}

TEST(ImageTest, BuffersFillExactlyTheirPixels) {
  ImageBuffer back;
  ASSERT_NE(back.Allocate(640, 480), nullptr);
  EXPECT_EQ(back.Size(), 640u * 480u);
  back.Fill(7);
  // All 640 * 480 pixels must read 0 afterwards, which shows that Fill reaches the very last
  // pixel.
  back.Fill(0);
  EXPECT_EQ(std::count(back.Pixels(), back.Pixels() + back.Size(), 0), 640 * 480);

  // After a resize, Fill covers the new buffer, neither more nor less.
  for (auto [w, h] : {std::pair{10, 10}, std::pair{800, 600}, std::pair{0, 5}}) {
    // A 0 by 5 resize gives Size 0, and Fill then writes nothing.
    back.Resize(uint16_t(w), uint16_t(h));
    ASSERT_EQ(back.Size(), uint32_t(w * h));
    back.Fill(3);
    EXPECT_EQ(std::count(back.Pixels(), back.Pixels() + back.Size(), 3), w * h);
  }
  uint8_t* kept = back.Resize(3, 2);
  // Resizing to the size the buffer already has returns the same pixel pointer.
  EXPECT_EQ(back.Resize(3, 2), kept);

  ImageBuffer moved = std::move(back);
  EXPECT_EQ(moved.Pixels(), kept);
  // Moving hands the pixel pointer to the new buffer and leaves the old one with no pixels and
  // width 0.
  EXPECT_EQ(back.Pixels(), nullptr);
  EXPECT_EQ(back.Width(), 0);
  moved.FreePixels();
  EXPECT_EQ(moved.Pixels(), nullptr);
  EXPECT_EQ(moved.Size(), 0u);
}

TEST(ImageTest, LinesStepAlongTheLongerAxis) {
  using Points = std::set<std::pair<int, int>>;
  auto row = [](int x1, int x2, int y) {
    Points p;
    for (int x = x1; x <= x2; ++x) p.insert({x, y});
    return p;
  };
  struct Case {
    const char* what;
    int16_t x1, y1, x2, y2;
    Points want;
  };
  // Axis-aligned lines include both ends. Sloped lines step along the longer axis from the end
  // with the smaller coordinate on that axis and stop one short of the far end. The other
  // coordinate is rounded down: for 10,10 to 20,15, x = 13 gives y = 10 + 3 * 5 / 10 = 11. When
  // both spans are equal, y is the axis stepped.
  const Case cases[] = {
      {"horizontal, both ends", 10, 10, 20, 10, row(10, 20, 10)},
      {"horizontal, backwards", 20, 10, 10, 10, row(10, 20, 10)},
      {"vertical, both ends", 3, 8, 3, 2, {{3, 2}, {3, 3}, {3, 4}, {3, 5}, {3, 6}, {3, 7}, {3, 8}}},
      {"shallow: far end left out", 10, 10, 20, 15,
       {{10, 10}, {11, 10}, {12, 11}, {13, 11}, {14, 12}, {15, 12}, {16, 13}, {17, 13},
        {18, 14}, {19, 14}}},
      {"shallow, backwards", 20, 15, 10, 10,
       {{10, 10}, {11, 10}, {12, 11}, {13, 11}, {14, 12}, {15, 12}, {16, 13}, {17, 13},
        {18, 14}, {19, 14}}},
      {"slope 1 steps along y", 0, 0, 5, 5, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}},
      {"slope -1 steps along y", 0, 5, 5, 0, {{5, 0}, {4, 1}, {3, 2}, {2, 3}, {1, 4}}},
      {"steep", 2, 1, 4, 7, {{2, 1}, {2, 2}, {2, 3}, {3, 4}, {3, 5}, {3, 6}}},
      // At x = 7 the line passes exactly through row 2.
      {"meets a pixel exactly", 1, 0, 10, 3,
       {{1, 0}, {2, 0}, {3, 0}, {4, 1}, {5, 1}, {6, 1}, {7, 2}, {8, 2}, {9, 2}}},
      {"cut to the image", -5, -5, 40, 40,
       [] {
         Points p;
         for (int i = 0; i < 24; ++i) p.insert({i, i});
         return p;
       }()},
      {"wholly outside", -10, -3, -2, -8, {}},
      {"horizontal below the image", -100, 30, 100, 30, {}},
      {"horizontal across the image", -100, 5, 100, 5, row(0, 31, 5)},
  };
  for (const Case& c : cases) {
    ImageBuffer image;
    image.Allocate(32, 24);
    image.DrawLine(c.x1, c.y1, c.x2, c.y2, 1);
    Points got;
    for (int y = 0; y < 24; ++y) {
      for (int x = 0; x < 32; ++x) {
        if (image.GetPixel(x, y) == 1) got.insert({x, y});
      }
    }
    // Only pixels of colour 1 are gathered, and the sets must match exactly.
    EXPECT_EQ(got, c.want) << c.what;
  }
}

TEST(ImageTest, RectanglesAreCutToTheImage) {
  struct Case {
    const char* what;
    bool fill;
    int x1, y1, x2, y2;
    PictureText want;
  };
  // Corners are inclusive, so a fill from 1,1 to 3,2 covers 3 columns by 2 rows. With x1 > x2, an
  // outline still draws its two side columns but no top or bottom, and a fill draws nothing.
  const Case cases[] = {
      {"fill", true, 1, 1, 3, 2, {"......", ".111..", ".111..", "......"}},
      {"outline", false, 0, 0, 5, 3, {"111111", "1....1", "1....1", "111111"}},
      {"fill off the top left", true, -2, -2, 1, 1, {"11....", "11....", "......", "......"}},
      {"outline off the bottom right", false, 4, 2, 9, 9,
       {"......", "......", "....11", "....1."}},
      {"outline with x1 > x2: columns only", false, 3, 1, 1, 2,
       {"......", ".1.1..", ".1.1..", "......"}},
      {"fill with x1 > x2", true, 3, 1, 1, 2, {"......", "......", "......", "......"}},
      {"fill far outside", true, 100, -50, 200, -10, {"......", "......", "......", "......"}},
  };
  for (const Case& c : cases) {
    ImageBuffer image;
    image.Allocate(6, 4);
    if (c.fill) {
      image.FillRect(c.x1, c.y1, c.x2, c.y2, 1);
    } else {
      image.DrawRect(c.x1, c.y1, c.x2, c.y2, 1);
    }
    EXPECT_EQ(PictureOf(image), c.want) << c.what;
  }
}

TEST(ImageTest, ClipRectReportsTheCutEdges) {
  struct Case {
    const char* what;
    int x, y, w, h;
    int flags, skipped_columns, skipped_rows, visible_width, visible_height, x0, y0;
  };
  // The flags, read off these cases, are 1 for a cut left edge, 2 right, 4 top and 8 bottom, ORed
  // together. 255 (kOutside) means nothing shows, and a zero width also gives it. Over the left: x
  // = -3 skips 3 columns, leaving 8 - 3 = 5 visible from x0 = 0.
  const Case cases[] = {
      {"inside", 10, 10, 8, 6, 0, 0, 0, 8, 6, 10, 10},
      {"over the top", 10, -2, 8, 6, 4, 0, 2, 8, 4, 10, 0},
      {"over the left", -3, 10, 8, 6, 1, 3, 0, 5, 6, 0, 10},
      {"over the right", 95, 10, 8, 6, 2, 0, 0, 5, 6, 95, 10},
      {"over the bottom", 10, 77, 8, 6, 8, 0, 0, 8, 3, 10, 77},
      {"over the top left corner", -3, -2, 8, 6, 5, 3, 2, 5, 4, 0, 0},
      {"larger than the clip", -10, -10, 200, 200, 15, 10, 10, 100, 80, 0, 0},
      {"last column on the left edge", -7, 10, 8, 6, 1, 7, 0, 1, 6, 0, 10},
      {"just left", -8, 10, 8, 6, 255, 0, 0, 0, 0, 0, 0},
      {"just right", 100, 10, 8, 6, 255, 0, 0, 0, 0, 0, 0},
      {"just above", 10, -6, 8, 6, 255, 0, 0, 0, 0, 0, 0},
      {"just below", 10, 80, 8, 6, 255, 0, 0, 0, 0, 0, 0},
      {"empty", 10, 10, 0, 6, 255, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // right and bottom are inclusive, so the clip spans 100 by 80, as the larger-than-the-clip
    // case shows.
    ClipRect clip{.left = 0, .top = 0, .right = 99, .bottom = 79};
    int flags = clip.Clip(c.x, c.y, c.w, c.h);
    EXPECT_EQ(flags, c.flags) << c.what;
    if (flags == ClipRect::kOutside) continue;
    EXPECT_EQ(clip.skipped_columns, c.skipped_columns) << c.what;
    EXPECT_EQ(clip.skipped_rows, c.skipped_rows) << c.what;
    EXPECT_EQ(clip.visible_width, c.visible_width) << c.what;
    EXPECT_EQ(clip.visible_height, c.visible_height) << c.what;
    EXPECT_EQ(clip.x0, c.x0) << c.what;
    EXPECT_EQ(clip.y0, c.y0) << c.what;
    // x1 and y1 are the last visible column and row, inclusive.
    EXPECT_EQ(clip.x1, c.x0 + c.visible_width - 1) << c.what;
    EXPECT_EQ(clip.y1, c.y0 + c.visible_height - 1) << c.what;
  }
}

// Three rows of four: "56..", ".78.", "1234".
const ByteVector kSprite = {2, 5, 6, 0, 0xFF, 2, 7, 8, 0, 4, 1, 2, 3, 4, 0};

// Builds one sprite row in the form of kSprite's last row: the count n, then n pixels of colour,
// then the closing 0. n must fit in a byte.
ByteVector LongRow(int n, uint8_t colour) {
  ByteVector row = {uint8_t(n)};
  row.insert(row.end(), size_t(n), colour);
  row.push_back(0);
  return row;
}

TEST(ImageTest, RunLengthSpritesDrawInsideTheImage) {
  enum Kind { kPlain, kSolid, kClipped };
  struct Case {
    const char* what;
    Kind kind;
    int x, y;
    ByteVector data;
    int rows;
    bool ok;
    PictureText want;
  };
  const PictureText blank(5, "........");
  // Plain drawing cuts the sprite at every image edge. Clipped drawing keeps the rows that fall
  // inside at the top or bottom, but draws nothing when the sprite crosses the left or right edge.
  // When the data ends too soon, both return false and keep whatever was drawn before the break.
  const Case cases[] = {
      {"plain", kPlain, 2, 1, kSprite, 3, true,
       {"........", "..56....", "...78...", "..1234..", "........"}},
      {"silhouette", kSolid, 2, 1, kSprite, 3, true,
       {"........", "..99....", "...99...", "..9999..", "........"}},
      {"clipped inside", kClipped, 2, 1, kSprite, 3, true,
       {"........", "..56....", "...78...", "..1234..", "........"}},
      {"clipped at the top: lower rows", kClipped, 2, -1, kSprite, 3, true,
       {"...78...", "..1234..", "........", "........", "........"}},
      {"clipped at the bottom: upper rows", kClipped, 2, 3, kSprite, 3, true,
       {"........", "........", "........", "..56....", "...78..."}},
      {"clipped at the left: nothing", kClipped, -1, 1, kSprite, 3, true, blank},
      {"clipped at the right: nothing", kClipped, 6, 1, kSprite, 3, true, blank},
      {"clipped wholly above: nothing", kClipped, 2, -3, kSprite, 3, true, blank},
      {"plain over the top left corner", kPlain, -1, -1, kSprite, 3, true,
       {"78......", "234.....", "........", "........", "........"}},
      {"plain past the bottom right", kPlain, 6, 3, kSprite, 3, true,
       {"........", "........", "........", "......56", ".......7"}},
      {"a row wider than the image", kPlain, 0, 0, LongRow(127, 1), 1, true,
       {"11111111", "........", "........", "........", "........"}},
      {"a literal run past the data", kPlain, 0, 0, {2, 5, 6, 0, 5, 1, 2}, 2, false,
       {"56......", "........", "........", "........", "........"}},
      {"a row without its end", kPlain, 0, 0, {2, 5, 6}, 1, false,
       {"56......", "........", "........", "........", "........"}},
      {"skips without end", kPlain, 0, 0, ByteVector(5000, 0x80), 1, false, blank},
      {"hidden rows past the data", kClipped, 2, -2, {2, 5, 6, 0}, 3, false, blank},
  };
  for (const Case& c : cases) {
    ImageBuffer image;
    image.Allocate(8, 5);
    bool ok = false;
    switch (c.kind) {
      case kPlain: ok = image.DrawRunLength(c.x, c.y, c.rows, c.data); break;
      // The solid form paints every drawn pixel in the single colour given, 9, so the sprite keeps
      // its shape.
      case kSolid: ok = image.DrawRunLengthSolid(c.x, c.y, c.rows, c.data, 9); break;
      case kClipped: {
        ClipRect clip{.left = 0, .top = 0, .right = 7, .bottom = 4};
        // Rows hidden above the clip are still read from the data. That is why the last case
        // returns false: its data holds one row, and three are asked for.
        ok = image.DrawRunLengthClipped(c.x, c.y, 4, c.rows, c.data, clip);
        break;
      }
    }
    EXPECT_EQ(ok, c.ok) << c.what;
    EXPECT_EQ(PictureOf(image), c.want) << c.what;
  }
}

TEST(ImageTest, DecodesRunLengthRowsIntoCheckedOutput) {
  struct Case {
    const char* what;
    int width, rows;
    ByteVector data;
    size_t output_size;
    bool ok;
    std::string want;  // the output as picture characters
  };
  // Output holds width * rows bytes, row after row. Skipped pixels become 0, and rows longer than
  // width are cut. If the data runs out, false comes back and every byte not decoded reads 0. If
  // the output is smaller than width * rows, false comes back and nothing is written.
  const Case cases[] = {
      {"skips become 0", 4, 3, kSprite, 12, true, "56...78.1234"},
      {"rows cut at the width", 3, 3, kSprite, 9, true, "56..78123"},
      {"data ends early: the rest stays 0", 4, 3, {2, 5, 6, 0, 0xFF, 9}, 12, false,
       "56.........."},
      {"output too small: untouched", 4, 3, kSprite, 11, false, "eeeeeeeeeee"},
  };
  for (const Case& c : cases) {
    ByteVector output(c.output_size, 14);  // 'e'
    bool ok = DecodeRunLengthRows(c.width, c.rows, c.data, output);
    EXPECT_EQ(ok, c.ok) << c.what;
    std::string got;
    for (uint8_t v : output) got += PixelChar(v);
    EXPECT_EQ(got, c.want) << c.what;
  }
}

}  // namespace
}  // namespace hm
