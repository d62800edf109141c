/*
 * Walks a WAV file's RIFF chunks to find the first format chunk and the data chunk after it,
 * bounding each chunk by the file's size rather than the RIFF size field. Byte-aligned
 * little-endian records are read whole at absolute offsets by ReadRecordAt, and OpenFile closes
 * the handle on every return. SoundClipMicros resolves a sound's file, reads its layout, trims the
 * data to whole frames and turns the bytes into microseconds with WaveMicros.
 */
#include "framework/wave_file.h"

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <type_traits>

#include "framework/bytes.h"
#include "framework/fail.h"
#include "framework/game_path.h"

namespace hm {

namespace {

// The file's records, little-endian.
struct RiffHeader {
  Bytes<4> riff;  // "RIFF"
  le32 size;      // not trusted: the file's own size bounds every chunk
  Bytes<4> wave;  // "WAVE"
};
static_assert(sizeof(RiffHeader) == 12);

struct ChunkHeader {
  Bytes<4> id;
  le32 size;  // of the body that follows; bodies are padded to even sizes
};
static_assert(sizeof(ChunkHeader) == 8);

// The first 16 bytes of the "fmt " chunk's body.
struct FormatChunk {
  le16 format_tag;
  le16 channels;
  le32 samples_per_second;
  le32 bytes_per_second;
  le16 block_align;
  le16 bits_per_sample;
};
static_assert(sizeof(FormatChunk) == 16);
// Checks that the fields pack with no padding, since the record is filled by one byte-wise read.
static_assert(offsetof(FormatChunk, block_align) == 12);

bool Is(const Bytes<4>& id, const char* tag) { return std::memcmp(id.data(), tag, 4) == 0; }

// Closes the file on every path out.
struct OpenFile {
  std::FILE* f = nullptr;
  ~OpenFile() {
    if (f != nullptr) std::fclose(f);
  }
};

template <typename Record>
bool ReadRecordAt(std::FILE* f, uint64_t offset, Record& out) {
  static_assert(std::is_trivially_copyable_v<Record> && alignof(Record) == 1);
  // Seeks to an absolute offset before each read, so records can be read in any order; a short
  // read counts as failure.
  return std::fseek(f, static_cast<long>(offset), SEEK_SET) == 0 && std::fread(&out, 1, sizeof out, f) == sizeof out;
}

std::string ChunkName(const Bytes<4>& id) {
  std::string name;
  for (size_t i = 0; i < 4; ++i) {
    const char c = static_cast<char>(id[i]);
    // Unprintable bytes become '?' so a damaged id still reads in the message.
    name += (c >= 32 && c < 127) ? c : '?';
  }
  return name;
}

}  // namespace

bool ReadWaveLayout(const std::filesystem::path& path, WaveLayout* layout, std::string* problem) {
  std::error_code ec;
  const uint64_t size = std::filesystem::file_size(path, ec);
  OpenFile file;
  // The file is opened only once its size is known, because that size bounds every chunk below.
  if (!ec) file.f = std::fopen(path.c_str(), "rb");
  if (ec || file.f == nullptr) {
    return Fail(problem, std::string("the sound file cannot be opened (") +
                             (ec ? ec.message() : std::strerror(errno)) + ")");
  }
  RiffHeader header;
  if (size < sizeof header || !ReadRecordAt(file.f, 0, header)) return Fail(problem, "too short to be a WAV file");
  if (!Is(header.riff, "RIFF") || !Is(header.wave, "WAVE")) {
    return Fail(problem, "not a WAV file (no RIFF WAVE header)");
  }
  bool haveFormat = false;
  uint64_t at = sizeof header;
  // A trailing fragment shorter than a chunk header ends the walk.
  while (at + sizeof(ChunkHeader) <= size) {
    ChunkHeader chunk;
    if (!ReadRecordAt(file.f, at, chunk)) break;
    const uint64_t body = at + sizeof chunk;
    const uint64_t length = chunk.size;
    // Written as a subtraction so nothing overflows; the loop condition keeps body within size.
    // With size 100 and a chunk at 88, body is 96 and a length of 10 fails.
    if (length > size - body) {
      return Fail(problem, "the \"" + ChunkName(chunk.id) + "\" chunk claims " + std::to_string(length) +
                               " bytes but only " + std::to_string(size - body) + " follow");
    }
    // A second format chunk is skipped like any unknown chunk.
    if (Is(chunk.id, "fmt ") && !haveFormat) {
      FormatChunk f;
      if (length < sizeof f) {
        return Fail(problem, "the format chunk holds " + std::to_string(length) + " bytes, fewer than 16");
      }
      // A failed read leaves the loop and is reported as a missing chunk.
      if (!ReadRecordAt(file.f, body, f)) break;
      layout->format = WaveFormat{f.format_tag,       f.channels,    f.samples_per_second,
                                  f.bytes_per_second, f.block_align, f.bits_per_sample};
      haveFormat = true;
    } else if (Is(chunk.id, "data")) {
      if (!haveFormat) return Fail(problem, "the data chunk comes before the format chunk");
      layout->data_offset = body;
      layout->data_length = length;
      return true;
    }
    // A 7-byte chunk at offset 12 moves the walk to 12 + 8 + 7 + 1 = 28.
    at = body + length + (length & 1);  // chunks are padded to even sizes
  }
  return Fail(problem, haveFormat ? "no data chunk" : "no format chunk");
}

uint64_t WaveMicros(uint64_t bytes, uint32_t bytes_per_second) {
  if (bytes_per_second == 0) return 0;
  // Rounds up: 1 byte at 44100 bytes per second gives (1000000 + 44099) / 44100 = 23 µs.
  return (bytes * 1000000 + bytes_per_second - 1) / bytes_per_second;
}

uint64_t SoundClipMicros(SoundId id) {
  const char* name = SoundFileName(id);
  if (name == nullptr || *name == '\0') return 0;
  WaveLayout layout;
  if (!ReadWaveLayout(ResolveGamePath(name), &layout, nullptr)) return 0;
  const uint32_t frame = layout.format.block_align;
  // Drops a trailing partial frame: 1001 bytes with a block_align of 4 count as 1000.
  const uint64_t bytes = frame != 0 ? layout.data_length - layout.data_length % frame : layout.data_length;
  return WaveMicros(bytes, layout.format.bytes_per_second);
}

}  // namespace hm
