// The placing of the players' bitmaps in the chunks before their sets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/mkdata/art_players.h"

namespace hm::player_art {
namespace {

// Bitmaps take the lowest free chunks, stepping over the sets' own, and a
// set whose bitmaps run past it is named in the failure.
TEST(ChunkPackerTest, BitmapsFillTheFreeChunksBeforeEachSetOrTheSetIsNamed) {
  ChunkPacker packer({1, 3, 4});
  std::string why;
  uint16_t chunk = 99;
  ASSERT_TRUE(packer.Place(1, "first", chunk, why));
  EXPECT_EQ(chunk, 0);
  ASSERT_TRUE(packer.Place(3, "second", chunk, why));
  EXPECT_EQ(chunk, 2);  // over the first set's chunk
  EXPECT_FALSE(packer.Place(4, "third", chunk, why));  // 0-3 are all taken
  EXPECT_NE(why.find("\"third\" at chunk 4"), std::string::npos) << why;
  // A later set still gets the chunks past the others.
  ASSERT_TRUE(packer.Place(9, "fourth", chunk, why));
  EXPECT_EQ(chunk, 5);
}

}  // namespace
}  // namespace hm::player_art
