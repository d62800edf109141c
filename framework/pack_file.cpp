/*
 * Opens pack files, first under the game path and then through the disc fallback, and turns their
 * runs of chunks into ChunkBuffers. ReadPackFile walks every chunk in file order: it reads plain
 * chunks whole, decodes "PACK" chunks in memory and hands each good one to the visitor.
 * ReadPackChunk reads only headers until it reaches one index, and then decodes a compressed chunk
 * straight from the file. Both keep a count of the bytes left in the file and check each length
 * against it before allocating. The disc fallback is global state guarded by a mutex.
 */
#include "framework/pack_file.h"

#include <cstring>
#include <mutex>
#include <new>
#include <optional>
#include <system_error>

#include "framework/game_path.h"
#include "framework/log.h"
#include "framework/lzss.h"

namespace hm {

namespace fs = std::filesystem;

namespace {

// Guards only g_disc_fallback. OpenPack copies the function under the lock and calls it after the
// lock is released.
std::mutex g_disc_mutex;
DiscFallback g_disc_fallback;

// Deleter for FilePtr, so every return path closes the file.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Bytes from the current position to the end of the file.
std::optional<uint64_t> BytesLeft(std::FILE* file) {
  // Measures by seeking to the end and back to `here`, so the caller's position is left unchanged.
  // For example, at offset 0 of a 100-byte file it gives 100. Any failed seek or tell gives
  // nullopt.
  off_t here = ftello(file);
  if (here < 0 || fseeko(file, 0, SEEK_END) != 0) return std::nullopt;
  off_t end = ftello(file);
  if (end < here || fseeko(file, here, SEEK_SET) != 0) return std::nullopt;
  return uint64_t(end - here);
}

std::string ChunkError(const char* reader, const std::string& path, uint32_t index,
                       const std::string& what) {
  return std::string(reader) + " error: " + path + ": chunk " + std::to_string(index) + ": " +
         what;
}

// Why the unpacked size of a compressed chunk cannot be honest, or null. It
// comes from the file and sizes an allocation, so it must lie within what the
// stream could decode to and hold at least a chunk header.
const char* CheckUnpackedSize(uint32_t unpacked, uint64_t stream_size) {
  if (unpacked < kChunkHeaderSize) return "unpacked size too small for a chunk";
  if (unpacked > kMaxUnpackedChunkSize) return "unpacked size too large";
  if (unpacked > LzssMaxOutput(stream_size)) return "unpacked size larger than its data can give";
  return nullptr;
}

// Why a decoded chunk does not fill exactly its unpacked size, or null.
const char* CheckInnerChunk(const ChunkBuffer& chunk) {
  // The decoded bytes must be exactly one chunk. An unpacked size of 20 needs an inner length of
  // 12. Widening to 64 bits keeps a length near 2^32 from wrapping when the 8 header bytes are
  // added.
  if (uint64_t(chunk.length()) + kChunkHeaderSize != chunk.size()) {
    return "unpacked size does not match the chunk inside";
  }
  return nullptr;
}

// Reads the data of a plain chunk behind its header. Empty when memory is
// exhausted or the file ends first (*short_read set).
ChunkBuffer ReadPlainChunk(std::FILE* file, const uint8_t* header, uint32_t length,
                           bool* short_read) {
  *short_read = false;
  // The size is computed in 64 bits. When allocation fails, the body is skipped so the file stays
  // at the next header; short_read stays false, so callers treat it as a dropped chunk rather than
  // a cut-off file.
  ChunkBuffer chunk = ChunkBuffer::Allocate(uint64_t(length) + kChunkHeaderSize);
  if (!chunk) {
    fseeko(file, off_t(length), SEEK_CUR);
    return {};
  }
  std::memcpy(chunk.data(), header, kChunkHeaderSize);
  if (std::fread(chunk.data() + kChunkHeaderSize, 1, length, file) != length) {
    *short_read = true;
    return {};
  }
  return chunk;
}

}  // namespace

// Byte i is taken from bit 24 - 8i, high byte first, so the text reads back as ChunkTag was given:
// ChunkTag("PACK") gives "PACK".
std::string ChunkTagText(uint32_t tag) {
  std::string text(4, '?');
  for (int i = 0; i < 4; ++i) {
    char c = char(tag >> (24 - 8 * i));
    if (c >= 0x20 && c < 0x7F) text[i] = c;
  }
  return text;
}

// Rounds up to a multiple of 4 and zeroes the padding: size 13 allocates 16 and clears bytes 13 to
// 15. Size 0 still allocates 4, so an empty buffer tests true. The SIZE_MAX - 3 check keeps size +
// 3 from wrapping. A failed nothrow new leaves size_ at 0.
ChunkBuffer ChunkBuffer::Allocate(size_t size) {
  ChunkBuffer b;
  if (size > SIZE_MAX - 3) return b;
  size_t rounded = (size + 3) & ~size_t(3);
  b.data_.reset(new (std::nothrow) uint8_t[rounded == 0 ? 4 : rounded]);
  if (!b.data_) return b;
  std::memset(b.data_.get() + size, 0, rounded - size);
  b.size_ = size;
  return b;
}

// Reads the stored big-endian header. The size checks keep a buffer shorter than a header from
// being read past size_.
uint32_t ChunkBuffer::tag() const { return size_ >= 4 ? LoadBe32(data_.get()) : 0; }
uint32_t ChunkBuffer::length() const { return size_ >= 8 ? LoadBe32(data_.get() + 4) : 0; }

// An empty function turns the fallback off, because OpenPack tests it before calling it.
void SetDiscFallback(DiscFallback fallback) {
  std::lock_guard lock(g_disc_mutex);
  g_disc_fallback = std::move(fallback);
}

namespace {

// Opens a pack file by its name (base path included), locally and then on
// the disc. Null, with the message, when neither opens.
FilePtr OpenPack(const std::string& path) {
  auto open = [](const fs::path& p) -> FilePtr {
    std::error_code ec;
    // Uses the error_code overload, so a missing or unreadable path gives null rather than an
    // exception. An empty path, which the fallback gives when there is no disc, is refused before
    // any lookup.
    if (p.empty() || !fs::is_regular_file(p, ec)) return nullptr;
    return FilePtr(std::fopen(p.c_str(), "rb"));
  };
  FilePtr file = open(ResolveGamePath(path));
  if (!file) {
    DiscFallback fallback;
    {
      std::lock_guard lock(g_disc_mutex);
      fallback = g_disc_fallback;
    }
    if (fallback) file = open(fallback(path));
  }
  // One message covers both attempts.
  if (!file) LogError("Could not open " + path);
  return file;
}

}  // namespace

bool PackReader::LoadFile(std::string_view name, const ChunkVisitor& visit) const {
  // The base path and the name are joined by plain concatenation, with no separator added.
  const std::string path = base_path_ + std::string(name);
  FilePtr file = OpenPack(path);
  if (!file) return false;
  // True once the file opened, even if every chunk was dropped; the errors are only logged.
  ReadPackFile(file.get(), path, visit);
  return true;
}

ChunkBuffer PackReader::LoadChunk(std::string_view name, uint32_t index) const {
  const std::string path = base_path_ + std::string(name);
  FilePtr file = OpenPack(path);
  if (!file) return {};
  return ReadPackChunk(file.get(), path, index);
}

void ReadPackFile(std::FILE* file, const std::string& path, const ChunkVisitor& visit) {
  std::optional<uint64_t> left = BytesLeft(file);
  if (!left) {
    LogError("LoadFile read header: " + path);
    return;
  }
  // The index counts every header read, including dropped chunks, so the visitor sees each chunk's
  // true position.
  for (uint32_t index = 0;; ++index) {
    uint8_t header[kChunkHeaderSize];
    size_t got = std::fread(header, 1, kChunkHeaderSize, file);
    // Only a clean zero-byte read at the end stops quietly. A partial header is logged as damage.
    if (got == 0 && !std::ferror(file)) break;  // the end of the file
    if (got < kChunkHeaderSize) {
      LogError("LoadFile read header: " + path);
      break;
    }
    *left -= kChunkHeaderSize;
    const uint32_t tag = LoadBe32(header);
    const uint32_t length = LoadBe32(header + 4);
    // Checked before any allocation: with 100 bytes left after the header, a length of 200 stops
    // the walk.
    if (length > *left) {
      LogError(ChunkError("LoadFile", path, index, "cut short by the end of the file"));
      break;
    }
    *left -= length;

    ChunkBuffer chunk;
    if (tag != kPackTag) {
      bool short_read = false;
      chunk = ReadPlainChunk(file, header, length, &short_read);
      if (short_read) {
        LogError(ChunkError("LoadFile", path, index, "cut short by the end of the file"));
        break;
      }
    } else {
      // Compressed: read the whole body, then decode in memory.
      ChunkBuffer block = ChunkBuffer::Allocate(length);
      // On a failed allocation the body is skipped, so the loop stays on chunk boundaries; the
      // chunk is dropped without a message.
      if (!block) {
        fseeko(file, off_t(length), SEEK_CUR);
        continue;
      }
      if (std::fread(block.data(), 1, length, file) != length) {
        LogError(ChunkError("LoadFile", path, index, "cut short by the end of the file"));
        break;
      }
      // The stream size excludes the 4-byte unpacked size at the front of the body.
      std::optional<uint32_t> unpacked = LzssBlockLength(block.bytes());
      const char* bad = unpacked ? CheckUnpackedSize(*unpacked, length - 4)
                                 : "compressed chunk too short for its size";
      // `bad` keeps the first failure. The size check runs first, then decoding, then the
      // inner-chunk check, and each step runs only when the earlier ones passed.
      if (!bad) {
        chunk = ChunkBuffer::Allocate(*unpacked);
        if (!chunk) continue;
        LzssError error = LzssDecodeBlock(block.bytes(), chunk.bytes());
        if (error != LzssError::kNone) bad = LzssErrorText(error);
        if (!bad) bad = CheckInnerChunk(chunk);
      }
      // A damaged compressed chunk is dropped, but the walk goes on, because its whole body has
      // already been read. A plain chunk that is cut short ends the walk instead.
      if (bad) {
        LogError(ChunkError("LoadFile", path, index, bad));
        continue;
      }
    }
    // Empty when a plain chunk's allocation failed.
    if (chunk) visit(index, std::move(chunk));
  }
}

ChunkBuffer ReadPackChunk(std::FILE* file, const std::string& path, uint32_t index) {
  const std::string failed = "LoadChunk error: " + path;
  std::optional<uint64_t> left = BytesLeft(file);
  if (!left) {
    LogError(failed);
    return {};
  }
  uint8_t header[kChunkHeaderSize];
  // Seek over the chunks in front of the wanted one, reading only headers.
  for (uint32_t at = 0;; ++at) {
    // A header must fit in the bytes left before it is read, so an index past the last chunk ends
    // here with the message.
    if (*left < kChunkHeaderSize ||
        std::fread(header, 1, kChunkHeaderSize, file) != kChunkHeaderSize) {
      LogError(failed);
      return {};
    }
    *left -= kChunkHeaderSize;
    const uint32_t length = LoadBe32(header + 4);
    // Breaks before subtracting the length, so `header` is the wanted chunk's and the file sits at
    // its data.
    if (at == index) break;
    // The skip is checked against the bytes left, so a bad length cannot seek past the end.
    if (length > *left || fseeko(file, off_t(length), SEEK_CUR) != 0) {
      LogError(failed);
      return {};
    }
    *left -= length;
  }

  const uint32_t length = LoadBe32(header + 4);
  if (length > *left) {
    LogError(failed);
    return {};
  }
  // A failed allocation returns empty without a message; only a short read logs one.
  if (LoadBe32(header) != kPackTag) {
    bool short_read = false;
    ChunkBuffer chunk = ReadPlainChunk(file, header, length, &short_read);
    if (short_read) LogError(failed);
    return chunk;
  }

  // Compressed: decode straight from the file.
  std::optional<uint32_t> unpacked = length >= 4 ? LzssStreamLength(file) : std::nullopt;
  // A length under 4 cannot hold the unpacked size, so it is reported as too short without
  // reading.
  const char* bad = unpacked ? CheckUnpackedSize(*unpacked, length - 4)
                             : "compressed chunk too short for its size";
  ChunkBuffer chunk;
  if (!bad) {
    chunk = ChunkBuffer::Allocate(*unpacked);
    // A failed allocation returns empty without a message.
    if (!chunk) return {};
    LzssError error = LzssDecodeStream(file, chunk.bytes(), length - 4);
    if (error != LzssError::kNone) bad = LzssErrorText(error);
    if (!bad) bad = CheckInnerChunk(chunk);
  }
  if (bad) {
    LogError(ChunkError("LoadChunk", path, index, bad));
    return {};
  }
  return chunk;
}

}  // namespace hm
