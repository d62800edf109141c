/*
 * Checks that the byte-order field types pack into records with the file's exact layout, and that
 * ReadRecord and WriteRecord refuse any span too short from the given offset.
 */
#include "framework/bytes.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace hm {
namespace {

struct Sample {
  le16 a;
  be32 b;
  le32s c;
  be16s d;
  i8 e;
  Bytes<5> name;
};
// 2 + 4 + 4 + 2 + 1 + 5 bytes with alignment 1 means no padding, so offsets are running sums: name
// sits at 2 + 4 + 4 + 2 + 1 = 13.
static_assert(sizeof(Sample) == 18);
static_assert(alignof(Sample) == 1);
static_assert(offsetof(Sample, b) == 2);
static_assert(offsetof(Sample, name) == 13);

TEST(BytesTest, RecordsHaveTheFileLayout) {
  Sample s;
  s.a = 0x1234;
  s.b = 0x01020304;
  s.c = -2;
  s.d = -300;
  s.e = -5;
  s.name.SetStr("ABCDEFG");  // cut to four characters and a zero
  std::vector<uint8_t> buf(sizeof(Sample));
  ASSERT_TRUE(WriteRecord(std::span<uint8_t>(buf), 0, s));
  // -2 as little-endian 32 bits is FE FF FF FF, and -300 as big-endian 16 bits is 0xFED4, written
  // FE D4.
  const std::vector<uint8_t> expected = {0x34, 0x12, 1, 2, 3, 4, 0xFE, 0xFF, 0xFF, 0xFF,
                                         0xFE, 0xD4, 0xFB, 'A', 'B', 'C', 'D', 0};
  EXPECT_EQ(buf, expected);

  Sample back;
  ASSERT_TRUE(ReadRecord(std::span<const uint8_t>(buf), 0, back));
  EXPECT_EQ(back.a, 0x1234);
  EXPECT_EQ(back.b, 0x01020304u);
  EXPECT_EQ(back.c, -2);
  EXPECT_EQ(back.d, -300);
  EXPECT_EQ(back.e, -5);
  EXPECT_EQ(back.name.Str(), "ABCD");
}

TEST(BytesTest, ShortBuffersAreRefused) {
  std::vector<uint8_t> buf(sizeof(Sample) - 1);
  Sample s;
  EXPECT_FALSE(ReadRecord(std::span<const uint8_t>(buf), 0, s));
  EXPECT_FALSE(WriteRecord(std::span<uint8_t>(buf), 0, s));
  std::vector<uint8_t> big(40);
  // 23 + 18 = 41 passes the 40-byte end, and SIZE_MAX would wrap if added, so both must fail; 22
  // ends exactly at 40 and reads.
  EXPECT_FALSE(ReadRecord(std::span<const uint8_t>(big), 23, s));
  EXPECT_FALSE(ReadRecord(std::span<const uint8_t>(big), SIZE_MAX, s));
  EXPECT_TRUE(ReadRecord(std::span<const uint8_t>(big), 22, s));
}

TEST(BytesTest, NamesWithoutTerminatorUseAllBytes) {
  Bytes<3> n;
  n[0] = 'X';
  n[1] = 'Y';
  n[2] = 'Z';
  EXPECT_EQ(n.Str(), "XYZ");
}

}  // namespace
}  // namespace hm
