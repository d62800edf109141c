#include "framework/ilbm_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/atomic_file.h"
#include "framework/random.h"
#include "tests/framework/temp_folder.h"

namespace hm {
namespace {

namespace fs = std::filesystem;
using ByteVector = std::vector<uint8_t>;

// --- a reader of our own, written from the published layout ---------------

uint32_t Be(const ByteVector& b, size_t at, int n) {
  uint32_t v = 0;
  for (int i = 0; i < n; ++i) v = v << 8 | b.at(at + i);
  return v;
}

// Unpacks ByteRun1 data into exactly out.size() bytes, reading from *at.
bool UnpackRow(const ByteVector& data, size_t* at, ByteVector& out) {
  size_t filled = 0;
  while (filled < out.size()) {
    if (*at >= data.size()) return false;
    const int8_t control = int8_t(data[(*at)++]);
    if (control >= 0) {
      const size_t k = size_t(control) + 1;
      if (*at + k > data.size() || filled + k > out.size()) return false;
      std::copy_n(data.begin() + *at, k, out.begin() + filled);
      *at += k;
      filled += k;
    } else if (control != -128) {
      const size_t k = size_t(1 - control);
      if (*at >= data.size() || filled + k > out.size()) return false;
      std::fill_n(out.begin() + filled, k, data[(*at)++]);
      filled += k;
    }
  }
  return true;
}

struct Picture {
  int width = 0;
  int height = 0;
  std::map<std::string, ByteVector> chunks;   // by tag, data only
  std::vector<std::string> order;        // tags in file order
  ByteVector palette;                         // CMAP data
  std::vector<ByteVector> planes;             // every unpacked plane row, in file order
  ByteVector pixels;
};

// The whole file checked as a reader must find it: FORM length, chunk pad
// bytes, the header fields the writer promises, every plane row complete.
std::optional<Picture> ReadIlbm(const ByteVector& file, std::string* why) {
  auto fail = [&](const std::string& w) {
    *why = w;
    return std::nullopt;
  };
  if (file.size() < 12 || Be(file, 0, 4) != Be({'F', 'O', 'R', 'M'}, 0, 4)) return fail("no FORM");
  if (Be(file, 4, 4) != file.size() - 8) return fail("FORM length is not the file size - 8");
  if (std::string(file.begin() + 8, file.begin() + 12) != "ILBM") return fail("not ILBM");
  Picture p;
  for (size_t at = 12; at < file.size();) {
    if (at + 8 > file.size()) return fail("chunk header cut short");
    const std::string tag(file.begin() + at, file.begin() + at + 4);
    const uint32_t length = Be(file, at + 4, 4);
    if (at + 8 + length > file.size()) return fail(tag + " longer than the file");
    p.chunks[tag] = ByteVector(file.begin() + at + 8, file.begin() + at + 8 + length);
    p.order.push_back(tag);
    at += 8 + length;
    if (length % 2 != 0) {
      if (at >= file.size() || file[at] != 0) return fail(tag + " has no pad byte");
      ++at;
    }
  }
  if (!p.chunks.count("BMHD") || !p.chunks.count("BODY")) return fail("BMHD or BODY missing");
  const ByteVector& h = p.chunks["BMHD"];
  if (h.size() != 20) return fail("BMHD is not 20 bytes");
  p.width = int(Be(h, 0, 2));
  p.height = int(Be(h, 2, 2));
  if (Be(h, 4, 4) != 0 || h[8] != 8 || h[9] != 0 || h[10] != 1 || Be(h, 12, 2) != 0 ||
      h[14] != 1 || h[15] != 1 || int(Be(h, 16, 2)) != p.width || int(Be(h, 18, 2)) != p.height) {
    return fail("unexpected BMHD fields");
  }
  if (p.chunks.count("CMAP")) p.palette = p.chunks["CMAP"];
  const ByteVector& body = p.chunks["BODY"];
  const size_t row_bytes = size_t((p.width + 15) / 16 * 2);
  p.pixels.assign(size_t(p.width) * p.height, 0);
  size_t at = 0;
  for (int y = 0; y < p.height; ++y) {
    for (int k = 0; k < 8; ++k) {
      ByteVector plane(row_bytes);
      if (!UnpackRow(body, &at, plane)) return fail("BODY row " + std::to_string(y) + " broken");
      for (int x = 0; x < p.width; ++x) {
        if (plane[x / 8] & (0x80 >> (x % 8))) p.pixels[size_t(y) * p.width + x] |= 1 << k;
      }
      p.planes.push_back(std::move(plane));
    }
  }
  if (at != body.size()) return fail("BODY has bytes after the last row");
  return p;
}

ByteVector Compress(const ByteVector& row) {
  ByteVector out;
  IlbmWriter::CompressRow(row, out);
  return out;
}

class IlbmWriterTest : public testing::Test {
 protected:
  void TearDown() override { SetAtomicWriteHook(nullptr); }

  ByteVector Load(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return ByteVector(std::istreambuf_iterator<char>(in), {});
  }

  // Writes the picture and reads it back with the reader above.
  Picture RoundTrip(const ByteVector& pixels, int width, int height, const ByteVector& triples, int count) {
    const fs::path path = dir_ / "shot.lbm";
    IlbmWriter writer;
    EXPECT_EQ(writer.Write(path, pixels.data(), width, height,
                           triples.empty() ? nullptr : triples.data(), count),
              IlbmWriter::kNoError);
    std::string why;
    std::optional<Picture> picture = ReadIlbm(Load(path), &why);
    EXPECT_TRUE(picture) << why;
    return picture.value_or(Picture{});
  }

  TempFolder dir_{"hm-ilbm"};
};

TEST_F(IlbmWriterTest, RowsPackIntoByteRunRuns) {
  struct Case {
    ByteVector row;
    ByteVector packed;
  };
  const ByteVector nine_130(130, 9);
  ByteVector ramp_129;
  ByteVector ramp_packed = {127};
  for (int i = 0; i < 129; ++i) {
    ramp_129.push_back(uint8_t(i));
    if (i < 128) ramp_packed.push_back(uint8_t(i));
  }
  ramp_packed.push_back(0);
  ramp_packed.push_back(128);
  const Case cases[] = {
      {{5, 5, 5, 5}, {0xFD, 5}},
      {{1, 2, 3}, {0x02, 1, 2, 3}},
      {{7}, {0x00, 7}},
      {{5, 5}, {0xFF, 5}},                  // a pair that starts the row is a repeat
      {{1, 2, 2, 3}, {0x03, 1, 2, 2, 3}},   // a pair inside a literal stays in it
      {{1, 2, 2, 2}, {0x00, 1, 0xFE, 2}},   // three make a repeat
      {{4, 4, 4, 6, 6}, {0xFE, 4, 0xFF, 6}},
      {nine_130, {0x81, 9, 0xFF, 9}},       // repeats stop at 128 copies
      {ramp_129, ramp_packed},              // literals stop at 128 bytes
  };
  for (const Case& c : cases) EXPECT_EQ(Compress(c.row), c.packed) << c.row.size() << " bytes";

  // Rows of every mix of runs and noise unpack to themselves.
  SetRandomSeed(7);
  for (int trial = 0; trial < 300; ++trial) {
    ByteVector row;
    const size_t length = 1 + size_t(RandomUniform() * 600);
    while (row.size() < length) {
      const uint8_t value = uint8_t(RandomUniform() * 4);  // few values: many runs
      const size_t run = RandomUniform() < 0.5 ? 1 : size_t(RandomUniform() * 300);
      row.insert(row.end(), std::min(run, length - row.size()), value);
    }
    const ByteVector packed = Compress(row);
    ByteVector back(row.size());
    size_t at = 0;
    ASSERT_TRUE(UnpackRow(packed, &at, back)) << "trial " << trial;
    EXPECT_EQ(at, packed.size());
    ASSERT_EQ(back, row) << "trial " << trial;
  }
}

TEST_F(IlbmWriterTest, APictureReadsBackWithItsPaletteAndEveryPixel) {
  // 1030 pixels: plane rows of 130 bytes, so runs and literals split at 128.
  const int width = 1030, height = 4;
  ByteVector pixels(size_t(width) * height);
  SetRandomSeed(11);
  for (int x = 0; x < width; ++x) {
    pixels[x] = 0xFF;                                          // every plane full
    pixels[width + x] = uint8_t(RandomUniform() * 256);        // noise
    pixels[2 * width + x] = uint8_t(x / 100 * 37);             // runs of every plane
    pixels[3 * width + x] = uint8_t(x % 3 == 0 ? 0x81 : 0);    // sparse bits
  }
  ByteVector triples(256 * 3);
  for (size_t i = 0; i < triples.size(); ++i) triples[i] = uint8_t(i * 7);
  Picture p = RoundTrip(pixels, width, height, triples, 256);
  EXPECT_EQ(p.order, (std::vector<std::string>{"BMHD", "CMAP", "BODY"}));
  EXPECT_EQ(p.width, width);
  EXPECT_EQ(p.height, height);
  EXPECT_EQ(p.palette, triples);
  EXPECT_EQ(p.pixels, pixels);
}

TEST_F(IlbmWriterTest, SmallPicturesPadRowsAndPalettes) {
  // Pixels 1, 2, 3: rows of 2 bytes a plane; plane 0 holds pixels 1 and 3.
  Picture p = RoundTrip({1, 2, 3}, 3, 1, {10, 20, 30}, 1);
  ASSERT_EQ(p.planes.size(), 8u);
  EXPECT_EQ(p.planes[0], (ByteVector{0xA0, 0x00}));
  EXPECT_EQ(p.planes[1], (ByteVector{0x60, 0x00}));
  for (int k = 2; k < 8; ++k) EXPECT_EQ(p.planes[k], (ByteVector{0, 0})) << "plane " << k;
  EXPECT_EQ(p.palette, (ByteVector{10, 20, 30}));

  // Fifteen colours: 45 bytes of CMAP data and a pad byte before BODY.
  ByteVector triples(45);
  for (size_t i = 0; i < triples.size(); ++i) triples[i] = uint8_t(200 + i);
  const ByteVector pixels = {0, 14, 7, 3, 9, 1, 2, 5};
  p = RoundTrip(pixels, 4, 2, triples, 15);
  EXPECT_EQ(p.palette, triples);
  EXPECT_EQ(p.pixels, pixels);
  const ByteVector file = Load(dir_ / "shot.lbm");
  const size_t cmap = 12 + 8 + 20;  // FORM header, then BMHD
  EXPECT_EQ(std::string(file.begin() + cmap, file.begin() + cmap + 4), "CMAP");
  EXPECT_EQ(file[cmap + 8 + 45], 0);
  EXPECT_EQ(std::string(file.begin() + cmap + 8 + 46, file.begin() + cmap + 8 + 50), "BODY");

  // No palette, or a count outside 1 to 256: no CMAP chunk.
  for (int count : {0, 257, -1}) {
    p = RoundTrip(pixels, 4, 2, ByteVector(257 * 3, 1), count);
    EXPECT_EQ(p.order, (std::vector<std::string>{"BMHD", "BODY"})) << count;
  }
  p = RoundTrip(pixels, 4, 2, {}, 4);
  EXPECT_EQ(p.order, (std::vector<std::string>{"BMHD", "BODY"}));
}

TEST_F(IlbmWriterTest, AFailedWriteReportsAndLeavesNoBrokenFile) {
  const ByteVector pixels(16, 3);
  IlbmWriter writer;
  EXPECT_EQ(writer.Write(dir_ / "missing" / "a.lbm", pixels.data(), 4, 4, nullptr, 0),
            IlbmWriter::kWriteError);
  EXPECT_EQ(writer.Status(), IlbmWriter::kWriteError);
  EXPECT_STREQ(IlbmWriter::StatusText(writer.Status()), "Write Error");

  // An older picture of the same name survives a write that fails.
  const fs::path path = dir_ / "keep.lbm";
  std::ofstream(path) << "older picture";
  SetAtomicWriteHook([](const fs::path&, const char* step) { return std::string(step) != "sync"; });
  EXPECT_EQ(writer.Write(path, pixels.data(), 4, 4, nullptr, 0), IlbmWriter::kWriteError);
  EXPECT_EQ(Load(path), (ByteVector{'o', 'l', 'd', 'e', 'r', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'}));
  SetAtomicWriteHook(nullptr);

  // A picture that cannot be described is refused before anything is written.
  EXPECT_EQ(writer.Write(path, nullptr, 4, 4, nullptr, 0), IlbmWriter::kWriteError);
  EXPECT_EQ(writer.Write(path, pixels.data(), 70000, 1, nullptr, 0), IlbmWriter::kWriteError);

  EXPECT_EQ(writer.Write(path, pixels.data(), 4, 4, nullptr, 0), IlbmWriter::kNoError);
  EXPECT_STREQ(IlbmWriter::StatusText(writer.Status()), "No Error");
  EXPECT_STREQ(IlbmWriter::StatusText(IlbmWriter::kNoMemory), "No Memory");
}

}  // namespace
}  // namespace hm
