/*
 * Checks the LZSS decoder against hand-built blocks through both its in-memory and its file-stream
 * entry points. Each block starts with a four-byte big-endian decoded size. Flag bytes follow,
 * each governing the next eight items from its low bit up: a clear bit takes one literal byte and
 * a set bit takes a two-byte reference. In these cases a reference's first byte and the high
 * nibble of its second hold the distance minus one, and its low nibble holds the length minus
 * three. Every case runs through both paths, so the two must agree on output and on the error
 * kind.
 */
#include "framework/lzss.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace hm {
namespace {

using ByteVec = std::vector<uint8_t>;

// Runs a block through the stream decoder as it would come from a file.
LzssError DecodeFromFile(const ByteVec& block, ByteVec& out) {
  std::FILE* f = std::tmpfile();
  EXPECT_NE(f, nullptr);
  std::fwrite(block.data(), 1, block.size(), f);
  std::rewind(f);
  // LzssStreamLength reads the size header. Without one, the preset kTruncated is returned, as the
  // three-byte block expects. The limit passed to the stream decoder counts only the bytes after
  // the four-byte header.
  std::optional<uint32_t> size = LzssStreamLength(f);
  LzssError error = LzssError::kTruncated;
  if (size) {
    out.assign(*size, 0);
    error = LzssDecodeStream(f, out, block.size() - 4);
  }
  std::fclose(f);
  return error;
}

LzssError DecodeInMemory(const ByteVec& block, ByteVec& out) {
  // A missing size gives an empty output, and LzssDecodeBlock is still expected to report
  // kTruncated for it rather than succeed on zero bytes.
  out.assign(LzssBlockLength(block).value_or(0), 0);
  return LzssDecodeBlock(block, out);
}

TEST(LzssTest, DecodesWorkedBlocks) {
  struct Case {
    const char* what;
    ByteVec block;
    std::string decoded;
  };
  const Case cases[] = {
      {"five literals", {0, 0, 0, 5, 0x00, 'h', 'e', 'l', 'l', 'o'}, "hello"},
      {"distance 3, length 6",
       {0, 0, 0, 9, 0x08, 'a', 'b', 'c', 0x00, 0x23},
       "abcabcabc"},
      {"distance 1, length 9", {0, 0, 0, 10, 0x02, 'z', 0x00, 0x06}, "zzzzzzzzzz"},
      {"second flag byte",
       {0, 0, 0, 9, 0x00, 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 0x00, 'I'},
       "ABCDEFGHI"},
      {"distance 1, length 18", {0, 0, 0, 19, 0x02, 'q', 0x00, 0x0F}, std::string(19, 'q')},
      // Unused high flag bits and bytes after the last item are ignored.
      {"stops at the size", {0, 0, 0, 2, 0xFC, 'x', 'y', 0xEE, 0xEE}, "xy"},
      {"nothing to produce", {0, 0, 0, 0}, ""},
      {"longest distance",
       [] {
         // 0x1003 is 4099, which is 4096 literals plus a three-byte copy. The 512 groups of a zero
         // flag and eight literals give the 4096 bytes, counting 0 to 255 over and over.
         ByteVec b = {0x00, 0x00, 0x10, 0x03};  // 4096 + 3 bytes
         for (int g = 0; g < 512; ++g) {
           b.push_back(0x00);
           for (int i = 0; i < 8; ++i) b.push_back(uint8_t(g * 8 + i));
         }
         // Flag 0x01 makes the first item a reference. 0xFF with the high nibble 0xF gives 0xFFF +
         // 1 = 4096, and the low nibble 0 gives length 3, reaching back exactly to byte 0.
         b.insert(b.end(), {0x01, 0xFF, 0xF0});  // distance 4096, length 3
         return b;
       }(),
       [] {
         std::string s;
         // char(i) wraps the same way as uint8_t(g * 8 + i), so the text matches the literals byte
         // for byte.
         for (int i = 0; i < 4096; ++i) s += char(i);
         return s + s.substr(0, 3);
       }()},
  };
  for (const Case& c : cases) {
    ByteVec out;
    ASSERT_EQ(DecodeInMemory(c.block, out), LzssError::kNone) << c.what;
    EXPECT_EQ(std::string(out.begin(), out.end()), c.decoded) << c.what;
    ASSERT_EQ(DecodeFromFile(c.block, out), LzssError::kNone) << c.what << " (file)";
    EXPECT_EQ(std::string(out.begin(), out.end()), c.decoded) << c.what << " (file)";
  }
}

TEST(LzssTest, RefusesDamagedStreams) {
  struct Case {
    const char* what;
    ByteVec block;
    LzssError expected;
  };
  // Traced: flag 0x04 with 0x00 0x20 asks for distance 3 after only two literals. 0x00 0x04 copies
  // 7 bytes after one literal into a size of 5, which is refused as an overrun rather than cut at
  // the size.
  const Case cases[] = {
      {"reference with nothing produced", {0, 0, 0, 4, 0x01, 0x00, 0x01}, LzssError::kBeforeStart},
      {"reference one byte too far back",
       {0, 0, 0, 8, 0x04, 'a', 'b', 0x00, 0x20},
       LzssError::kBeforeStart},
      {"reference past the end", {0, 0, 0, 5, 0x02, 'a', 0x00, 0x04}, LzssError::kOverrun},
      {"no flag byte", {0, 0, 0, 1}, LzssError::kTruncated},
      {"literal missing", {0, 0, 0, 3, 0x00, 'a', 'b'}, LzssError::kTruncated},
      {"half a reference", {0, 0, 0, 6, 0x02, 'a', 0x00}, LzssError::kTruncated},
      {"second flag byte missing",
       {0, 0, 0, 9, 0x00, 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'},
       LzssError::kTruncated},
      {"size field cut", {0, 0, 0}, LzssError::kTruncated},
  };
  for (const Case& c : cases) {
    ByteVec out;
    EXPECT_EQ(DecodeInMemory(c.block, out), c.expected) << c.what;
    EXPECT_EQ(DecodeFromFile(c.block, out), c.expected) << c.what << " (file)";
  }
}

TEST(LzssTest, NeverWritesPastTheGivenOutput) {
  // The block claims ten bytes, the caller offers four: refused untouched.
  const ByteVec block = {0, 0, 0, 10, 0x02, 'z', 0x00, 0x06};
  ByteVec out(4, 0);
  EXPECT_EQ(LzssDecodeBlock(block, out), LzssError::kOverrun);
  EXPECT_EQ(out, ByteVec(4, 0));
}

// The start of a chunk (its header) without unpacking the rest: a
// reference is cut at the prefix's end; damage in what it reads is refused,
// damage past it is not looked at.
TEST(LzssTest, APrefixDecodesOnlyTheBytesAskedFor) {
  const ByteVec block = {0, 0, 0, 9, 0x08, 'a', 'b', 'c', 0x00, 0x23};  // abcabcabc
  // A prefix of 5 ends inside the reference, after three literals and two copied bytes. A prefix
  // of 20 asks past the size of 9, so only 9 bytes are written and the rest keep their '-'.
  for (size_t n : {0, 2, 5, 9, 20}) {
    ByteVec out(n, '-');
    ASSERT_EQ(LzssDecodeBlockPrefix(block, out), LzssError::kNone) << n;
    const size_t made = std::min<size_t>(n, 9);
    EXPECT_EQ(std::string(out.begin(), out.begin() + long(made)), std::string("abcabcabc").substr(0, made)) << n;
    EXPECT_EQ(std::string(out.begin() + long(made), out.end()), std::string(n - made, '-')) << n;
  }
  struct Case {
    const char* what;
    ByteVec block;
    size_t prefix;
    LzssError expected;
  };
  // A reference running past the block's whole size is refused even when the prefix would stop it
  // early. A literal missing beyond the prefix is never read, so that case succeeds.
  const Case cases[] = {
      {"reference with nothing produced", {0, 0, 0, 4, 0x01, 0x00, 0x01}, 2, LzssError::kBeforeStart},
      {"reference past the whole size", {0, 0, 0, 5, 0x02, 'a', 0x00, 0x04}, 2, LzssError::kOverrun},
      {"literal missing, inside the prefix", {0, 0, 0, 3, 0x00, 'a', 'b'}, 3, LzssError::kTruncated},
      {"literal missing, past the prefix", {0, 0, 0, 3, 0x00, 'a', 'b'}, 2, LzssError::kNone},
      {"size field cut", {0, 0, 0}, 2, LzssError::kTruncated},
  };
  for (const Case& c : cases) {
    ByteVec out(c.prefix);
    EXPECT_EQ(LzssDecodeBlockPrefix(c.block, out), c.expected) << c.what;
  }
}

TEST(LzssTest, StreamDecoderReadsNoFurtherThanItsLimit) {
  // A whole valid stream follows, but the limit ends it after the literal.
  const ByteVec block = {0, 0, 0, 10, 0x02, 'z', 0x00, 0x06};
  std::FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  std::fwrite(block.data(), 1, block.size(), f);
  // Skips the size header as LzssStreamLength would. Limit 2 covers only the flag and 'z', so the
  // reference is cut. Limit 4 covers the reference too.
  std::fseek(f, 4, SEEK_SET);
  ByteVec out(10);
  EXPECT_EQ(LzssDecodeStream(f, out, 2), LzssError::kTruncated);
  std::fseek(f, 4, SEEK_SET);
  EXPECT_EQ(LzssDecodeStream(f, out, 4), LzssError::kNone);
  std::fclose(f);
}

}  // namespace
}  // namespace hm
