#include "tools/writers/lzss_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/lzss.h"
#include "framework/random.h"

namespace hm {
namespace {

using ByteVec = std::vector<uint8_t>;

ByteVec Noise(size_t n, uint32_t seed) {
  Rand15 rand(seed);
  ByteVec v(n);
  for (uint8_t& b : v) b = uint8_t(rand.Next());
  return v;
}

// Rows of runs with a little noise, the way 8-bit art compresses.
ByteVec ArtLike(int width, int height) {
  Rand15 rand(7);
  ByteVec v;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      int colour = (x / 24 + y / 16) % 12 + 16;
      v.push_back(uint8_t(rand.Below(20) == 0 ? rand.Below(256) : colour));
    }
  }
  return v;
}

ByteVec Repeat(const ByteVec& unit, size_t times) {
  ByteVec v;
  for (size_t i = 0; i < times; ++i) v.insert(v.end(), unit.begin(), unit.end());
  return v;
}

TEST(LzssWriterTest, DecoderReadsBackWhatTheEncoderWrites) {
  const std::string text = "The quick brown fox jumps over the lazy dog. ";
  struct Case {
    const char* what;
    ByteVec data;
  };
  const Case cases[] = {
      {"empty", {}},
      {"one byte", {42}},
      {"two equal bytes", {5, 5}},
      {"shortest run", ByteVec(3, 9)},
      {"longest reference plus one", ByteVec(19, 0)},
      {"two longest references", ByteVec(37, 0)},
      {"long run", ByteVec(10000, 0)},
      {"noise", Noise(5000, 1)},
      {"text", Repeat(ByteVec(text.begin(), text.end()), 40)},
      {"period at the farthest distance", Repeat(Noise(4096, 2), 3)},
      {"period just beyond it", Repeat(Noise(4097, 3), 3)},
      {"art", ArtLike(320, 200)},
      {"all byte values", [] {
         ByteVec v;
         for (int i = 0; i < 256 * 4; ++i) v.push_back(uint8_t(i * 37));
         return v;
       }()},
  };
  for (const Case& c : cases) {
    ByteVec block = LzssEncodeBlock(c.data);
    ASSERT_EQ(LzssBlockLength(block), c.data.size()) << c.what;
    ByteVec out(c.data.size());
    ASSERT_EQ(LzssDecodeBlock(block, out), LzssError::kNone) << c.what;
    EXPECT_EQ(out, c.data) << c.what;
  }
  // Every length from nothing to a few groups, so each position in a flag
  // byte ends a stream.
  for (size_t n = 0; n < 80; ++n) {
    ByteVec data = Noise(n, uint32_t(n));
    for (size_t i = 0; i + 4 < n; i += 7) data[i + 4] = data[i];  // some short matches
    ByteVec out(n);
    ASSERT_EQ(LzssDecodeBlock(LzssEncodeBlock(data), out), LzssError::kNone) << n;
    EXPECT_EQ(out, data) << n;
  }
}

TEST(LzssWriterTest, CompressesWhatRepeats) {
  // A run costs a flag bit and two bytes per 18 bytes.
  EXPECT_LT(LzssEncode(ByteVec(18000, 0)).size(), 2200u);
  // Noise costs at most a flag bit per byte.
  EXPECT_LE(LzssEncode(Noise(8000, 4)).size(), 9000u);
  // A copy 4096 bytes back is found: the second copy costs little.
  ByteVec twice = Repeat(Noise(4096, 5), 2);
  EXPECT_LT(LzssEncode(twice).size(), 4608u + 600u);
  // Art shrinks to well under half.
  EXPECT_LT(LzssEncode(ArtLike(320, 200)).size(), 320u * 200u / 2);
}

}  // namespace
}  // namespace hm
