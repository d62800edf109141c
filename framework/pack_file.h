// Pack files: the art of the game as a flat run of chunks.
//
// A chunk is a four-character tag, a big-endian 32-bit length and that many
// data bytes; the next chunk follows at once (no alignment byte), and a chunk
// is known by its position in the file, counted from 0. There is no header
// and no directory.
//
// A "PACK" chunk holds another chunk compressed: its data is the unpacked
// size (big-endian 32 bits) and an LZSS stream that decodes to exactly that
// many bytes, which form one whole chunk (tag, length, data) standing in the
// place of the "PACK" chunk.
//
// PackReader turns a file, or one chunk of it, into loaded chunk buffers; the
// resource manager makes resources of them. Damaged files never make it read
// or write out of bounds: sizes and lengths are checked against the file
// before anything is allocated, and a damaged chunk is dropped with a message
// naming the file and the chunk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "framework/bytes.h"

namespace hm {

struct ChunkHeader {
  Bytes<4> tag;
  be32 length;  // data bytes after the header
};
static_assert(sizeof(ChunkHeader) == 8);
inline constexpr size_t kChunkHeaderSize = sizeof(ChunkHeader);

// A tag as one number with its first character in the high byte, so that
// tags compare as four bytes in file order.
constexpr uint32_t ChunkTag(const char (&text)[5]) {
  return uint32_t(uint8_t(text[0])) << 24 | uint32_t(uint8_t(text[1])) << 16 |
         uint32_t(uint8_t(text[2])) << 8 | uint32_t(uint8_t(text[3]));
}
// The tag for messages: "PMAP", with bytes outside printable ASCII as '?'.
std::string ChunkTagText(uint32_t tag);

inline constexpr uint32_t kPackTag = ChunkTag("PACK");
// Tag of the empty chunks that hold unused indexes, so that every later
// chunk keeps its position. They make no resource.
inline constexpr uint32_t kFillerTag = ChunkTag("FILL");

// The largest chunk a "PACK" chunk may unpack to. The unpacked size comes from
// the file and drives an allocation; no art chunk of the game comes near it.
inline constexpr uint32_t kMaxUnpackedChunkSize = 16u << 20;

// One loaded chunk: its 8-byte header exactly as stored (tag, big-endian
// length), then its data. The allocation is rounded up to a multiple of 4
// bytes, the padding zero, so that resources can convert 16- and 32-bit
// fields in place.
class ChunkBuffer {
 public:
  ChunkBuffer() = default;
  // A buffer of size bytes; empty when memory is exhausted.
  static ChunkBuffer Allocate(size_t size);

  explicit operator bool() const { return data_ != nullptr; }
  uint8_t* data() { return data_.get(); }
  const uint8_t* data() const { return data_.get(); }
  size_t size() const { return size_; }
  std::span<uint8_t> bytes() { return {data_.get(), size_}; }
  std::span<const uint8_t> bytes() const { return {data_.get(), size_}; }

  // From the header; 0 when the buffer is shorter than one.
  uint32_t tag() const;
  uint32_t length() const;

 private:
  std::unique_ptr<uint8_t[]> data_;
  size_t size_ = 0;
};

// Receives each chunk that loaded whole, with its position in the file.
using ChunkVisitor = std::function<void(uint32_t index, ChunkBuffer chunk)>;

// Where a pack file that fails to open locally is looked for next: given the
// relative name ("game/win95/art/manprof.pak") it returns that name under the
// game disc's root, or an empty path when there is no disc. The data-disc
// locator installs it once it has found the disc; until then pack files are
// read only from the installation.
using DiscFallback = std::function<std::filesystem::path(std::string_view relative)>;
void SetDiscFallback(DiscFallback fallback);

class PackReader {
 public:
  // Names are read behind this path (empty in the game: names stand as they
  // are, relative to the game root).
  void SetBasePath(std::string_view base) { base_path_ = base; }
  const std::string& BasePath() const { return base_path_; }

  // A chunk buffer of size bytes (rounded up to a multiple of 4); empty when
  // memory is exhausted.
  static ChunkBuffer AllocData(size_t size) { return ChunkBuffer::Allocate(size); }

  // Reads every chunk of the file and hands each one that loaded whole to
  // visit. A compressed chunk is read whole and decoded in memory. False when
  // the file opened neither locally nor on the disc.
  bool LoadFile(std::string_view name, const ChunkVisitor& visit) const;

  // Reads only the chunk at index, seeking over the ones in front of it; a
  // compressed chunk is decoded straight from the file. Empty on failure.
  ChunkBuffer LoadChunk(std::string_view name, uint32_t index) const;

 private:
  std::string base_path_;
};

// The readers behind LoadFile and LoadChunk, over a file already open from
// its start; `path` names the file in messages.
void ReadPackFile(std::FILE* file, const std::string& path, const ChunkVisitor& visit);
ChunkBuffer ReadPackChunk(std::FILE* file, const std::string& path, uint32_t index);

}  // namespace hm
