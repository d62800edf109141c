/*
 * Builds an IFF ILBM picture in the byte vector bytes_ and hands it to WriteFileAtomic in one
 * call. Write empties the vector and writes the FORM header with a zero length, then BMHD, an
 * optional CMAP and BODY. Lengths that are only known at the end are written as placeholders and
 * filled in later by PatchLong. Every multi-byte number goes out big-endian through WriteWord and
 * WriteLong. BODY splits each pixel row into eight bit planes and packs each plane row with
 * CompressRow.
 */
#include "framework/ilbm_writer.h"

#include <algorithm>
#include <new>
#include <string>

#include "framework/atomic_file.h"
#include "framework/log.h"

namespace hm {

namespace {
// The longest run one ByteRun1 control byte can describe: a literal of 128 bytes is coded 127, and
// a repeat of 128 is coded 1 - 128 = -127.
constexpr size_t kMaxRun = 128;
constexpr int kPlanes = 8;
}  // namespace

const char* IlbmWriter::StatusText(uint16_t status) {
  switch (status) {
    case kNoError: return "No Error";
    case kNoMemory: return "No Memory";
    case kWriteError: return "Write Error";
    default: return "Unknown";
  }
}

// The array has five elements because a string literal carries its terminator; only the four
// characters are written.
void IlbmWriter::WriteTag(const char (&tag)[5]) {
  WriteBytes(reinterpret_cast<const uint8_t*>(tag), 4);
}

void IlbmWriter::WriteWord(uint16_t value) {
  WriteByte(uint8_t(value >> 8));
  WriteByte(uint8_t(value));
}

void IlbmWriter::WriteLong(uint32_t value) {
  WriteWord(uint16_t(value >> 16));
  WriteWord(uint16_t(value));
}

// Overwrites four bytes that are already in bytes_, most significant byte first, so `at` must be
// the offset of a placeholder written earlier with WriteLong.
void IlbmWriter::PatchLong(size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes_[at + i] = uint8_t(value >> (24 - 8 * i));
}

void IlbmWriter::WriteBMHD(uint16_t width, uint16_t height) {
  WriteTag("BMHD");
  // The 20 data bytes are four words (sides and origin), four bytes, one word (transparent
  // colour), two aspect bytes and two page words.
  WriteLong(20);
  WriteWord(width);
  WriteWord(height);
  WriteWord(0);  // x origin
  WriteWord(0);  // y origin
  WriteByte(kPlanes);
  WriteByte(0);  // no mask
  WriteByte(1);  // ByteRun1
  WriteByte(0);  // pad
  WriteWord(0);  // transparent colour
  WriteByte(1);  // aspect 1 : 1
  WriteByte(1);
  WriteWord(width);  // page size
  WriteWord(height);
}

void IlbmWriter::WriteCMAP(const uint8_t* triples, int count) {
  if (triples == nullptr || count <= 0 || count > 256) return;
  const uint32_t length = uint32_t(count) * 3;
  WriteTag("CMAP");
  WriteLong(length);
  WriteBytes(triples, length);
  // IFF chunks start on even offsets, so an odd length gets a pad byte that the length itself does
  // not count. For example, 5 triples give 15 bytes and one pad.
  if (length % 2 != 0) WriteByte(0);
}

void IlbmWriter::WriteBODY(const uint8_t* pixels, int width, int height) {
  WriteTag("BODY");
  const size_t length_at = bytes_.size();
  WriteLong(0);
  const size_t start = bytes_.size();
  // For example, width 20 gives 4 bytes per plane row; the padding bits stay 0 because the planes
  // are cleared for every row.
  const size_t row_bytes = size_t(RowBytes(width));
  std::vector<uint8_t> planes(row_bytes * kPlanes);
  for (int y = 0; y < height; ++y) {
    std::fill(planes.begin(), planes.end(), 0);
    const uint8_t* row = pixels + size_t(y) * width;
    for (int x = 0; x < width; ++x) {
      // The leftmost pixel takes the high bit, so x = 9 sets 0x40 in byte 1 of each plane row
      // whose bit it carries.
      const uint8_t bit = uint8_t(0x80 >> (x % 8));
      for (int k = 0; k < kPlanes; ++k) {
        // Bit k of the palette index goes to plane k, and plane 0 is packed first for each row.
        if (row[x] & (1 << k)) planes[k * row_bytes + x / 8] |= bit;
      }
    }
    for (int k = 0; k < kPlanes; ++k) {
      CompressRow(std::span(planes).subspan(k * row_bytes, row_bytes), bytes_);
    }
  }
  PatchLong(length_at, uint32_t(bytes_.size() - start));
  // This pad follows the BODY length that was just patched, but it comes before the FORM length is
  // patched, so FORM counts it.
  if (bytes_.size() % 2 != 0) WriteByte(0);
}

void IlbmWriter::PutLiteralRun(std::span<const uint8_t> bytes, std::vector<uint8_t>& out) {
  if (bytes.empty()) return;
  // Callers keep literal runs at 128 bytes or fewer, so size - 1 fits in one byte.
  out.push_back(uint8_t(bytes.size() - 1));
  out.insert(out.end(), bytes.begin(), bytes.end());
}

void IlbmWriter::PutRepeatRun(size_t count, uint8_t value, std::vector<uint8_t>& out) {
  if (count == 0) return;
  // For example, count 3 gives -2, which is stored as 0xFE.
  out.push_back(uint8_t(1 - int(count)));
  out.push_back(value);
}

void IlbmWriter::CompressRow(std::span<const uint8_t> row, std::vector<uint8_t>& out) {
  if (row.empty()) return;
  // The pending bytes are row[start .. start + n - 1]; a run of equal bytes
  // begins r bytes into them.
  size_t start = 0;
  // n counts the pending bytes, including the current one; r is the offset within them where the
  // latest stretch of equal bytes starts.
  size_t n = 1;
  size_t r = 0;
  bool repeat = false;
  uint8_t last = row[0];
  for (size_t i = 1; i < row.size(); ++i) {
    const uint8_t c = row[i];
    ++n;
    if (!repeat) {
      // A full 128-byte literal is flushed before the current byte, and the current byte then
      // starts new pending data without being compared.
      if (n > kMaxRun) {
        PutLiteralRun(row.subspan(start, n - 1), out);
        start = i;
        n = 1;
        r = 0;
      } else if (c == last) {
        // A third equal byte flushes the r literal bytes before the stretch (none when r is 0) and
        // switches to a repeat. For example, {1,2,2,2} gives 00 01 FE 02.
        if (n - r >= 3) {
          PutLiteralRun(row.subspan(start, r), out);
          repeat = true;
        } else if (r == 0) {
          // Two equal bytes at the very start of the pending data begin a repeat at once, so {5,5}
          // gives FF 05.
          repeat = true;
        }
      } else {
        r = n - 1;
      }
    } else if (c != last || n - r > kMaxRun) {
      // The repeat ends just before the current byte, which becomes the new pending data. For
      // example, {5,5,5,7} gives FE 05 00 07.
      PutRepeatRun(n - 1 - r, last, out);
      start = i;
      n = 1;
      r = 0;
      repeat = false;
    }
    last = c;
  }
  if (repeat) {
    PutRepeatRun(n - r, last, out);
  } else {
    PutLiteralRun(row.subspan(start, n), out);
  }
}

uint16_t IlbmWriter::Write(const std::filesystem::path& file_name, const uint8_t* pixels,
                           int width, int height, const uint8_t* triples, int count) {
  bytes_.clear();
  status_ = kNoError;
  // BMHD stores each side in 16 bits. Null pixels are accepted only for an empty picture, and then
  // BODY reads no rows.
  if (width < 0 || height < 0 || width > 0xFFFF || height > 0xFFFF ||
      (pixels == nullptr && width > 0 && height > 0)) {
    LogError("IlbmWriter::Write(): " + file_name.string() + ": no picture of " +
             std::to_string(width) + " x " + std::to_string(height) + " to write");
    return status_ = kWriteError;
  }
  try {
    WriteTag("FORM");
    WriteLong(0);
    WriteTag("ILBM");
    WriteBMHD(uint16_t(width), uint16_t(height));
    WriteCMAP(triples, count);
    WriteBODY(pixels, width, height);
    // The FORM length counts everything after its first eight bytes (the tag and the length
    // itself).
    PatchLong(4, uint32_t(bytes_.size() - 8));
  } catch (const std::bad_alloc&) {
    bytes_ = {};
    LogError("IlbmWriter::Write(): " + file_name.string() + ": out of memory");
    return status_ = kNoMemory;
  }
  std::string error;
  // status_ stays kNoError unless this write fails.
  if (!WriteFileAtomic(file_name, bytes_, &error)) {
    LogError("IlbmWriter::Write(): " + error);
    status_ = kWriteError;
  }
  bytes_ = {};
  return status_;
}

}  // namespace hm
