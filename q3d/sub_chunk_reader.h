// Walks the sub-chunks inside a model chunk: each is a 4-byte tag, a
// big-endian 4-byte length n and n data bytes, plus one pad byte when n is
// odd, so that every sub-chunk starts at an even distance from the first.
//
// Init checks the whole run before anything is read: a sub-chunk whose
// header or data reaches past the block refuses the block (a pad byte
// missing after the last one is no harm).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace hm {

class SubChunkReader {
 public:
  // Over block, positioned at the first sub-chunk. False when the run is
  // broken; BrokenAt() then gives the offset of the sub-chunk that overruns.
  bool Init(std::span<const uint8_t> block);
  size_t BrokenAt() const { return broken_at_; }

  // Whether the position is at or past the end.
  bool AtEnd() const { return position_ >= block_.size(); }
  // The current sub-chunk's tag and data; 0 and empty at the end.
  uint32_t Tag() const;
  std::span<const uint8_t> Data() const;

  // Back to the first sub-chunk.
  void Rewind() { position_ = 0; }
  // On to the next sub-chunk; its tag, 0 at the end.
  uint32_t Next();
  // From the current sub-chunk forward to the first with this tag; false
  // (at the end) when there is none.
  bool Find(uint32_t tag);

 private:
  uint32_t Length() const;

  std::span<const uint8_t> block_;
  size_t position_ = 0;
  size_t broken_at_ = 0;
};

}  // namespace hm
