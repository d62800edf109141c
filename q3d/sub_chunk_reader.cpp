/*
 * Init walks the whole run once, stepping over each sub-chunk's header, data and pad byte, and
 * refuses the block at the first overrun. After that, the accessors read the current header at
 * position_, and Next moves on by the same step.
 */
#include "q3d/sub_chunk_reader.h"

#include "framework/bytes.h"

namespace hm {

namespace {
constexpr size_t kHeader = 8;
}

bool SubChunkReader::Init(std::span<const uint8_t> block) {
  block_ = block;
  position_ = 0;
  broken_at_ = 0;
  for (size_t at = 0; at < block.size();) {
    const size_t left = block.size() - at;
    // Testing the length against left - kHeader only once left >= kHeader is known avoids the
    // overflow that at + kHeader + n could reach with a huge length.
    if (left < kHeader || LoadBe32(&block[at + 4]) > left - kHeader) {
      broken_at_ = at;
      block_ = {};
      return false;
    }
    const size_t n = LoadBe32(&block[at + 4]);
    at += kHeader + n + (n & 1);
  }
  return true;
}

uint32_t SubChunkReader::Length() const { return AtEnd() ? 0 : LoadBe32(&block_[position_ + 4]); }

uint32_t SubChunkReader::Tag() const { return AtEnd() ? 0 : LoadBe32(&block_[position_]); }

std::span<const uint8_t> SubChunkReader::Data() const {
  if (AtEnd()) return {};
  return block_.subspan(position_ + kHeader, Length());
}

uint32_t SubChunkReader::Next() {
  if (AtEnd()) return 0;
  const size_t n = Length();
  position_ += kHeader + n + (n & 1);
  return Tag();
}

bool SubChunkReader::Find(uint32_t tag) {
  for (; !AtEnd(); Next()) {
    if (Tag() == tag) return true;
  }
  return false;
}

}  // namespace hm
