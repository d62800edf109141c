/*
 * Tests DrawList, a queue of fixed capacity holding pixels, lines and rectangles. Draw paints
 * every entry onto an image in one colour, and Restore copies the same areas back from a backdrop;
 * both leave the list empty. Rows turns an image into strings, so a whole picture can be compared
 * at once.
 */
#include "framework/draw_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hm {
namespace {

// The image as rows of characters: '.' for 0, else the colour as a digit.
std::vector<std::string> Rows(const Image& image) {
  std::vector<std::string> rows;
  for (int y = 0; y < image.Height(); ++y) {
    std::string row;
    for (int x = 0; x < image.Width(); ++x) {
      uint8_t p = image.GetPixel(x, y);
      row += p == 0 ? '.' : char('0' + p);
    }
    rows.push_back(row);
  }
  return rows;
}

TEST(DrawListTest, ARectangleFillsWidthByHeightPixels) {
  ImageBuffer image;
  image.Allocate(20, 25);
  DrawList list(4);
  // The arguments read as x, y, width and height: columns 10 to 14 and rows 20 to 21, which makes
  // the 10 pixels counted below.
  ASSERT_TRUE(list.AddRect(10, 20, 5, 2));
  list.Draw(image, 7);
  int filled = 0;
  for (int y = 0; y < 25; ++y) {
    for (int x = 0; x < 20; ++x) {
      const bool inside = x >= 10 && x <= 14 && y >= 20 && y <= 21;
      EXPECT_EQ(image.GetPixel(x, y), inside ? 7 : 0) << x << "," << y;
      filled += image.GetPixel(x, y) != 0;
    }
  }
  EXPECT_EQ(filled, 10);
  EXPECT_EQ(list.Count(), 0);
}

TEST(DrawListTest, DrawsInOrderAndRestoresPixelsAndRectanglesButNotLines) {
  ImageBuffer image;
  image.Allocate(8, 4);
  ImageBuffer backdrop;
  backdrop.Allocate(8, 4);
  backdrop.Fill(1);
  backdrop.Blit(image, 0, 0);

  DrawList list(8);
  list.AddLine(0, 0, 7, 0);
  list.AddRect(1, 1, 3, 2);
  list.AddPixel(6, 3);
  // Clipped to columns 0 and 1 of the last row, which gives the leading 55 of row 3.
  list.AddRect(-2, 3, 4, 5);  // cut at the edges
  EXPECT_EQ(list.Count(), 4);
  list.Draw(image, 5);
  EXPECT_EQ(Rows(image), (std::vector<std::string>{"55555555", "15551111", "15551111",
                                                    "55111151"}));

  // Draw emptied the list; record the same shapes again and wipe them.
  list.AddLine(0, 0, 7, 0);
  list.AddRect(1, 1, 3, 2);
  list.AddPixel(6, 3);
  list.AddRect(-2, 3, 4, 5);
  // Restore copies the backdrop's 1s back under the rectangles and the pixel, but row 0, drawn by
  // the line, keeps its 5s.
  list.Restore(image, backdrop);
  EXPECT_EQ(Rows(image), (std::vector<std::string>{"55555555", "11111111", "11111111",
                                                    "11111111"}));
  EXPECT_EQ(list.Count(), 0);
}

TEST(DrawListTest, AFullListIgnoresFurtherEntriesUntilItIsDrawn) {
  ImageBuffer image;
  image.Allocate(6, 1);
  DrawList list(2);
  EXPECT_TRUE(list.AddPixel(0, 0));
  EXPECT_TRUE(list.AddLine(1, 0, 2, 0));
  // The capacity of 2 is taken, so further adds are refused and return false until Draw empties
  // the list.
  EXPECT_FALSE(list.AddRect(3, 0, 3, 1));
  EXPECT_FALSE(list.AddPixel(5, 0));
  EXPECT_EQ(list.Count(), 2);
  list.Draw(image, 3);
  EXPECT_EQ(Rows(image), std::vector<std::string>{"333..."});

  // Emptied: the buffer is written from its start again.
  EXPECT_TRUE(list.AddRect(3, 0, 3, 1));
  list.Draw(image, 4);
  EXPECT_EQ(Rows(image), std::vector<std::string>{"333444"});

  // With capacity 0 nothing is ever accepted, and drawing the empty list leaves the image
  // unchanged.
  DrawList none(0);
  EXPECT_FALSE(none.AddPixel(0, 0));
  none.Draw(image, 9);
  EXPECT_EQ(Rows(image), std::vector<std::string>{"333444"});
}

}  // namespace
}  // namespace hm
