/*
 * Builds chunk bytes and lays out a pack file from them. SetChunk checks the size, frames the data
 * as a chunk and keeps it by index, wrapped in a "PACK" chunk when compressed. Bytes walks the map
 * in index order and puts a filler chunk in each gap. Write stores that result atomically.
 */
#include "tools/writers/pack_writer.h"

#include <algorithm>

#include "framework/atomic_file.h"
#include "framework/bytes.h"
#include "tools/writers/lzss_writer.h"

namespace hm {

std::vector<uint8_t> MakeChunk(uint32_t tag, std::span<const uint8_t> data) {
  std::vector<uint8_t> chunk(kChunkHeaderSize + data.size());
  StoreBe32(chunk.data(), tag);
  StoreBe32(chunk.data() + 4, uint32_t(data.size()));
  std::copy(data.begin(), data.end(), chunk.begin() + kChunkHeaderSize);
  return chunk;
}

std::vector<uint8_t> MakePackedChunk(std::span<const uint8_t> chunk) {
  // The block (unpacked size, stream) is exactly the "PACK" chunk's data.
  return MakeChunk(kPackTag, LzssEncodeBlock(chunk));
}

bool PackWriter::SetChunk(uint32_t index, uint32_t tag, std::span<const uint8_t> data,
                          bool compress, std::string* error) {
  // Counts the header too, in 64 bits, so a data size near UINT32_MAX cannot wrap. A compressed
  // chunk must fit the unpacked limit, and a stored one the 32-bit length field.
  const uint64_t size = kChunkHeaderSize + uint64_t(data.size());
  const uint64_t limit = compress ? kMaxUnpackedChunkSize : UINT32_MAX;
  if (size > limit) {
    if (error) {
      *error = "chunk " + std::to_string(index) + " (" + ChunkTagText(tag) + ") of " +
               std::to_string(data.size()) + " bytes is too large";
    }
    return false;
  }
  std::vector<uint8_t> chunk = MakeChunk(tag, data);
  chunks_[index] = compress ? MakePackedChunk(chunk) : std::move(chunk);
  return true;
}

std::vector<uint8_t> PackWriter::Bytes() const {
  // With chunks at 0 and 3, indexes 1 and 2 each get one empty filler chunk; the map keeps the
  // output in index order.
  const std::vector<uint8_t> filler = MakeChunk(kFillerTag, {});
  std::vector<uint8_t> out;
  uint32_t next = 0;
  for (const auto& [index, chunk] : chunks_) {
    for (; next < index; ++next) out.insert(out.end(), filler.begin(), filler.end());
    out.insert(out.end(), chunk.begin(), chunk.end());
    next = index + 1;
  }
  return out;
}

bool PackWriter::Write(const std::filesystem::path& path, std::string* error) const {
  return WriteFileAtomic(path, Bytes(), error);
}

}  // namespace hm
