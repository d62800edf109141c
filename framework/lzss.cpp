/*
 * Decodes the LZSS streams of pack chunks through one templated decoder, reading either from a
 * block in memory or from an open file. BlockSource and FileSource each give the next byte, or -1
 * when they run out, so Decode treats the end of a block, the file limit and end of file alike as
 * truncation. The block functions read the 4-byte big-endian size themselves. LzssDecodeStream
 * starts at the file's current position, so the caller reads the size with LzssStreamLength first.
 */
#include "framework/lzss.h"

#include <algorithm>

#include "framework/bytes.h"

namespace hm {

namespace {

// Bytes of a block in memory.
class BlockSource {
 public:
  BlockSource(const uint8_t* p, const uint8_t* end) : p_(p), end_(end) {}
  int Next() { return p_ < end_ ? *p_++ : -1; }

 private:
  const uint8_t* p_;
  const uint8_t* end_;
};

// Bytes of an open file, no more than `limit` of them.
class FileSource {
 public:
  FileSource(std::FILE* file, uint64_t limit) : file_(file), left_(limit) {}
  // The limit is counted down before reading, so no more than `limit` bytes are taken even when
  // the file holds more.
  int Next() {
    if (left_ == 0) return -1;
    --left_;
    int c = getc_unlocked(file_);
    return c == EOF ? -1 : c;
  }

 private:
  std::FILE* file_;
  uint64_t left_;
};

// Decodes the first `count` bytes of a stream that makes `total` bytes in
// all (count <= total): a reference that runs past `count` is cut there,
// one that runs past `total` is refused.
template <typename Source>
LzssError Decode(Source& in, uint8_t* out, size_t count, size_t total) {
  size_t pos = 0;
  unsigned flags = 0;
  int items_left = 0;
  while (pos < count) {
    // A new flag byte is read only when all eight bits of the previous one are used and more
    // output is still due.
    if (items_left == 0) {
      int f = in.Next();
      if (f < 0) return LzssError::kTruncated;
      flags = unsigned(f);
      items_left = 8;
    }
    --items_left;
    const bool reference = flags & 1;
    flags >>= 1;
    if (!reference) {
      int c = in.Next();
      if (c < 0) return LzssError::kTruncated;
      out[pos++] = uint8_t(c);
      continue;
    }
    int b0 = in.Next();
    int b1 = in.Next();
    if (b0 < 0 || b1 < 0) return LzssError::kTruncated;
    const unsigned w = unsigned(b0) << 8 | unsigned(b1);
    // Example: bytes 0x12 0x35 give w = 0x1235, so distance 0x123 + 1 = 292 and length 5 + 3 = 8.
    const size_t distance = (w >> 4) + 1;
    const size_t length = (w & 15) + kLzssMinLength;
    // A distance equal to pos reaches the first output byte; anything larger would reach before
    // it.
    if (distance > pos) return LzssError::kBeforeStart;
    // This is checked against total, not count, so a prefix decode refuses the same references a
    // full decode would.
    if (length > total - pos) return LzssError::kOverrun;
    // Byte by byte on purpose: an overlapping reference repeats what it has
    // just produced.
    const uint8_t* from = out + pos - distance;
    uint8_t* to = out + pos;
    // Only the part below count is written, but pos still advances by the whole length, which ends
    // the loop.
    const size_t copied = std::min(length, count - pos);
    for (size_t i = 0; i < copied; ++i) to[i] = from[i];
    pos += length;
  }
  return LzssError::kNone;
}

}  // namespace

const char* LzssErrorText(LzssError error) {
  switch (error) {
    case LzssError::kNone: return "no error";
    case LzssError::kTruncated: return "compressed data ends early";
    case LzssError::kBeforeStart: return "reference before the start of the data";
    case LzssError::kOverrun: return "reference past the end of the data";
  }
  return "unknown error";
}

// Each item costs at least one flag bit plus one byte, or two bytes for a reference that gives up
// to 18, so nine output bytes per stream byte is an upper bound.
uint64_t LzssMaxOutput(uint64_t stream_size) { return stream_size * 9; }

std::optional<uint32_t> LzssBlockLength(std::span<const uint8_t> block) {
  if (block.size() < 4) return std::nullopt;
  return LoadBe32(block.data());
}

LzssError LzssDecodeBlock(std::span<const uint8_t> block, std::span<uint8_t> out) {
  std::optional<uint32_t> size = LzssBlockLength(block);
  if (!size) return LzssError::kTruncated;
  if (*size > out.size()) return LzssError::kOverrun;
  BlockSource in(block.data() + 4, block.data() + block.size());
  return Decode(in, out.data(), *size, *size);
}

LzssError LzssDecodeBlockPrefix(std::span<const uint8_t> block, std::span<uint8_t> out) {
  std::optional<uint32_t> size = LzssBlockLength(block);
  if (!size) return LzssError::kTruncated;
  BlockSource in(block.data() + 4, block.data() + block.size());
  // count is the smaller of the size and out, while total stays the size, so a reference that
  // crosses out's end is cut there rather than refused.
  return Decode(in, out.data(), std::min<size_t>(*size, out.size()), *size);
}

std::optional<uint32_t> LzssStreamLength(std::FILE* file) {
  uint8_t b[4];
  if (std::fread(b, 1, 4, file) != 4) return std::nullopt;
  return LoadBe32(b);
}

LzssError LzssDecodeStream(std::FILE* file, std::span<uint8_t> out, uint64_t stream_size) {
  FileSource in(file, stream_size);
  // count and total are both out.size(), so out must be exactly the unpacked size; stream_size
  // only limits reading.
  return Decode(in, out.data(), out.size(), out.size());
}

}  // namespace hm
