/*
 * Checks that PackWriter lays chunks out by index, fills unset indices below the highest one with
 * empty filler chunks, compresses chunks on request, and writes a file PackReader reads back both
 * whole and one chunk at a time. It also checks that a chunk too large to unpack is refused with a
 * message. Each test gets a fresh temporary game root holding the art folder, and a log sink
 * collects every message so a test can require that nothing was logged.
 */
#include "tools/writers/pack_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/game_path.h"
#include "framework/log.h"
#include "framework/random.h"

namespace hm {
namespace {

namespace fs = std::filesystem;
using ByteVec = std::vector<uint8_t>;

class PackWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name go into the folder name, so separate tests and runs at
    // the same time each get their own root.
    dir_ = fs::temp_directory_path() /
           ("hm-packw-" + std::to_string(::getpid()) + "-" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clearing first removes whatever a run that died before TearDown left behind.
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "game" / "win95" / "art");
    // With the root set here, the relative paths given to the reader below resolve inside this
    // temporary folder.
    SetGameRoot(dir_);
    SetLogSink([this](LogLevel, const std::string& m) { messages_ += m + "\n"; });
  }
  void TearDown() override {
    // The sink is cleared before the fixture goes away, because its lambda captures this fixture.
    SetLogSink(nullptr);
    SetGameRoot(".");
    fs::remove_all(dir_);
  }

  fs::path dir_;
  std::string messages_;
};

TEST_F(PackWriterTest, LaysOutChunksByIndexWithFillers) {
  PackWriter w;
  const ByteVec art = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  // The last argument asks for compression; chunk 3 is the only compressed one in this test.
  ASSERT_TRUE(w.SetChunk(3, ChunkTag("BBBB"), art, true));
  ASSERT_TRUE(w.SetChunk(0, ChunkTag("XXXX"), ByteVec{9}, false));
  // Setting index 0 a second time replaces its chunk, so the count is 4: indices 0 to 3, with 1
  // and 2 left unset.
  ASSERT_TRUE(w.SetChunk(0, ChunkTag("AAAA"), ByteVec{1, 2, 3}, false));  // replaces
  EXPECT_EQ(w.Count(), 4u);

  ByteVec bytes = w.Bytes();
  // Each chunk is a four-byte tag, a four-byte big-endian length (3 gives 0,0,0,3) and its data;
  // fillers have a length of zero. The compressed chunk 3 starts with a "PACK" tag, although the
  // reader later reports it as BBBB.
  const ByteVec head = {'A', 'A', 'A', 'A', 0, 0, 0, 3, 1, 2, 3,  // chunk 0
                        'F', 'I', 'L', 'L', 0, 0, 0, 0,           // chunk 1
                        'F', 'I', 'L', 'L', 0, 0, 0, 0,           // chunk 2
                        'P', 'A', 'C', 'K'};                      // chunk 3
  // Strictly greater, so the prefix compared next lies inside the bytes and some compressed data
  // follows it.
  ASSERT_GT(bytes.size(), head.size());
  EXPECT_EQ(ByteVec(bytes.begin(), bytes.begin() + long(head.size())), head);
  EXPECT_EQ(w.Bytes(), bytes);  // the same chunks give the same bytes

  ASSERT_TRUE(w.Write(dir_ / "game" / "win95" / "art" / "laid.pak"));
  PackReader reader;
  std::vector<std::pair<uint32_t, uint32_t>> seen;  // index, tag
  ByteVec chunk3;
  EXPECT_TRUE(reader.LoadFile("game/win95/art/laid.pak", [&](uint32_t i, ChunkBuffer c) {
    seen.emplace_back(i, c.tag());
    // A chunk buffer starts with its header; the payload is what follows kChunkHeaderSize.
    if (i == 3) chunk3.assign(c.data() + kChunkHeaderSize, c.data() + c.size());
  }));
  const std::vector<std::pair<uint32_t, uint32_t>> expected = {
      {0, ChunkTag("AAAA")}, {1, kFillerTag}, {2, kFillerTag}, {3, ChunkTag("BBBB")}};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(chunk3, art);
  EXPECT_EQ(messages_, "");
}

TEST_F(PackWriterTest, ReaderLoadsBackAVariedPack) {
  // Chunks of many sizes, some compressed, read back whole and one by one.
  Rand15 rand(11);
  PackWriter w;
  std::vector<ByteVec> data(60);
  for (uint32_t i = 0; i < data.size(); ++i) {
    // Indices 5, 18, 31, 44 and 57 are never set; they come back as fillers, and their data stays
    // empty to match an empty payload.
    if (i % 13 == 5) continue;  // left to fillers
    // Up to 2999 bytes, ten times that at every seventh index, so some chunks reach almost 30000
    // bytes.
    size_t n = size_t(rand.Below(3000)) * (i % 7 == 0 ? 10 : 1);
    int runs = rand.Below(4);
    // When runs is 0 the bytes are noise; otherwise each value repeats for runs * 9 bytes, which
    // compresses well. Even indices are compressed.
    for (size_t k = 0; k < n; ++k) data[i].push_back(uint8_t(runs ? k / (runs * 9) : rand.Next()));
    ASSERT_TRUE(w.SetChunk(i, ChunkTag("DATA"), data[i], i % 2 == 0));
  }
  ASSERT_TRUE(w.Write(dir_ / "game" / "win95" / "art" / "varied.pak"));

  PackReader reader;
  uint32_t next = 0;
  reader.LoadFile("game/win95/art/varied.pak", [&](uint32_t i, ChunkBuffer c) {
    // The callback must see every index in order, fillers included, with none skipped.
    ASSERT_EQ(i, next++);
    EXPECT_EQ(c.tag(), i % 13 == 5 ? kFillerTag : ChunkTag("DATA")) << i;
    EXPECT_EQ(ByteVec(c.data() + kChunkHeaderSize, c.data() + c.size()), data[i]) << i;
  });
  EXPECT_EQ(next, data.size());
  // Every third index is loaded alone, among them the filler indices 18 and 57.
  for (uint32_t i = 0; i < data.size(); i += 3) {
    ChunkBuffer c = reader.LoadChunk("game/win95/art/varied.pak", i);
    ASSERT_TRUE(c) << i;
    EXPECT_EQ(ByteVec(c.data() + kChunkHeaderSize, c.data() + c.size()), data[i]) << i;
  }
  EXPECT_EQ(messages_, "");
}

TEST_F(PackWriterTest, RefusesAChunkTooLargeToUnpack) {
  PackWriter w;
  std::string error;
  // A chunk of exactly kMaxUnpackedChunkSize bytes is already refused; nothing is stored and the
  // message gives the index, tag and size.
  EXPECT_FALSE(w.SetChunk(2, ChunkTag("HUGE"), ByteVec(kMaxUnpackedChunkSize), true, &error));
  EXPECT_EQ(error, "chunk 2 (HUGE) of 16777216 bytes is too large");
  EXPECT_EQ(w.Count(), 0u);
}

}  // namespace
}  // namespace hm
