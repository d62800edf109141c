// Saves an 8-bit image with its palette as an IFF ILBM picture ("FORM" of
// "BMHD", "CMAP" and "BODY"; eight bit planes, rows packed with ByteRun1), for
// example a screen shot of the back buffer.
//
// The picture is built in memory and written in one atomic replace, so a
// failed write leaves no half-written picture and keeps an older file of the
// same name whole.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace hm {

class IlbmWriter {
 public:
  enum : uint16_t { kNoError = 0, kNoMemory = 1, kWriteError = 2 };

  IlbmWriter() = default;

  // Writes width × height palette indexes (row after row) with `count` palette
  // triples (red, green, blue bytes). No "CMAP" chunk is written without
  // triples or with a count outside 1 to 256. Returns the status: kWriteError
  // when the file cannot be written or the picture cannot be described (a
  // side outside 0 to 65535, or no pixels), kNoMemory when it cannot be built.
  uint16_t Write(const std::filesystem::path& file_name, const uint8_t* pixels, int width,
                 int height, const uint8_t* triples, int count);

  uint16_t Status() const { return status_; }
  // "No Error", "No Memory", "Write Error"; "Unknown" for anything else.
  static const char* StatusText(uint16_t status);

  // Bytes in one bit-plane row: rows are padded to a multiple of 16 pixels.
  static int RowBytes(int width) { return ((width + 15) / 16) * 2; }

  // Appends one row packed with ByteRun1: a literal run of k bytes is the
  // byte k - 1 and the bytes, a repeat run of k copies the byte 1 - k and the
  // value; runs hold at most 128 bytes, and a repeat of fewer than three bytes
  // stays inside a literal run when one is under way.
  static void CompressRow(std::span<const uint8_t> row, std::vector<uint8_t>& out);

 private:
  void WriteTag(const char (&tag)[5]);
  void WriteByte(uint8_t value) { bytes_.push_back(value); }
  void WriteWord(uint16_t value);
  void WriteLong(uint32_t value);
  void WriteBytes(const uint8_t* data, size_t n) { bytes_.insert(bytes_.end(), data, data + n); }
  void PatchLong(size_t at, uint32_t value);

  void WriteBMHD(uint16_t width, uint16_t height);
  void WriteCMAP(const uint8_t* triples, int count);
  void WriteBODY(const uint8_t* pixels, int width, int height);

  static void PutLiteralRun(std::span<const uint8_t> bytes, std::vector<uint8_t>& out);
  static void PutRepeatRun(size_t count, uint8_t value, std::vector<uint8_t>& out);

  uint16_t status_ = kNoError;
  std::vector<uint8_t> bytes_;  // the file being built
};

}  // namespace hm
