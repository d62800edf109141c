/*
 * Exercises PackReader on pack files built byte by byte inside a per-test temporary game tree. A
 * pack is a run of chunks, each a four-character tag, a big-endian 32-bit length and that many
 * bytes, with no alignment between chunks. A PACK chunk holds an LZSS block whose output is the
 * chunk that replaces it. The fixture points the game root at its own folder and collects every
 * logged line, so each test checks both the bytes and the exact messages. Results are compared as
 * seen through LoadFile's callback and through LoadChunk for one index.
 */
#include "framework/pack_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/game_path.h"
#include "framework/log.h"

namespace hm {
namespace {

namespace fs = std::filesystem;
using ByteVec = std::vector<uint8_t>;

// The length is passed separately so a test can write a header that disagrees with the data after
// it; the overload below writes the true size.
ByteVec Chunk(const char (&tag)[5], const ByteVec& data, uint32_t length) {
  ByteVec c(tag, tag + 4);
  for (int shift = 24; shift >= 0; shift -= 8) c.push_back(uint8_t(length >> shift));
  c.insert(c.end(), data.begin(), data.end());
  return c;
}
ByteVec Chunk(const char (&tag)[5], const ByteVec& data) {
  return Chunk(tag, data, uint32_t(data.size()));
}
ByteVec Join(std::initializer_list<ByteVec> parts) {
  ByteVec all;
  for (const ByteVec& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// "BBBB" with data "xy", stored as literals: ten bytes in two groups.
const ByteVec kInner = Chunk("BBBB", {'x', 'y'});
// The payload is size 10, then a zero flag with the first eight bytes of kInner as literals, then
// a second zero flag for its last two. Decoding must rebuild kInner byte for byte.
const ByteVec kPackedInner = Chunk(
    "PACK", Join({{0, 0, 0, 10, 0x00}, ByteVec(kInner.begin(), kInner.begin() + 8), {0x00},
                  ByteVec(kInner.begin() + 8, kInner.end())}));

constexpr const char* kName = "game/win95/art/test.pak";

class PackFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep concurrent runs and separate tests apart. remove_all then
    // clears anything an earlier run left there.
    dir_ = fs::temp_directory_path() /
           ("hm-pack-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "local" / "game" / "win95" / "art");
    SetGameRoot(dir_ / "local");
    SetLogSink([this](LogLevel, const std::string& m) { messages_.push_back(m); });
  }
  // The log sink's lambda captures this fixture, so it and the other global settings are reset
  // before the folder is removed.
  void TearDown() override {
    SetLogSink(nullptr);
    SetDiscFallback(nullptr);
    SetGameRoot(".");
    fs::remove_all(dir_);
  }
  void Write(const fs::path& path, const ByteVec& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  void WritePack(const ByteVec& bytes) { Write(dir_ / "local" / kName, bytes); }

  struct Loaded {
    uint32_t index;
    ByteVec bytes;
  };
  std::vector<Loaded> LoadAll() {
    std::vector<Loaded> loaded;
    // The bytes are copied inside the callback instead of keeping the ChunkBuffer, so each result
    // outlives the call.
    reader_.LoadFile(kName, [&](uint32_t i, ChunkBuffer c) {
      loaded.push_back({i, ByteVec(c.data(), c.data() + c.size())});
    });
    return loaded;
  }
  ByteVec LoadOne(uint32_t index) {
    ChunkBuffer c = reader_.LoadChunk(kName, index);
    // A failed load gives a false ChunkBuffer, mapped to an empty vector. No successful load here
    // can be empty, since even a zero-length chunk keeps its 8-byte header.
    return c ? ByteVec(c.data(), c.data() + c.size()) : ByteVec{};
  }
  std::string Messages() {
    // Joins and clears the captured lines, so each check sees only what was logged since the
    // previous call.
    std::string all;
    for (const std::string& m : messages_) all += m + "\n";
    messages_.clear();
    return all;
  }

  fs::path dir_;
  PackReader reader_;
  std::vector<std::string> messages_;
};

TEST_F(PackFileTest, LoadsEveryChunkInPlaceOfItsIndex) {
  const ByteVec odd = Chunk("AAAA", {1, 2, 3});
  const ByteVec empty = Chunk("CCCC", {});
  // AAAA ends at byte 11 and the PACK chunk starts right there. This checks that the reader steps
  // by the exact length.
  WritePack(Join({odd, kPackedInner, empty}));

  std::vector<Loaded> all = LoadAll();
  ASSERT_EQ(all.size(), 3u);
  // Odd lengths need no alignment byte; the compressed chunk is replaced by
  // the chunk inside it, header and all.
  const ByteVec expected[] = {odd, kInner, empty};
  for (uint32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(all[i].index, i);
    EXPECT_EQ(all[i].bytes, expected[i]) << "LoadFile chunk " << i;
    EXPECT_EQ(LoadOne(i), expected[i]) << "LoadChunk " << i;
  }
  EXPECT_EQ(Messages(), "");

  // Buffers are padded with zeros to a multiple of four.
  ChunkBuffer c = reader_.LoadChunk(kName, 0);
  // The size is the 8-byte header plus 3 data bytes. Byte 11 lies past it in the padding and must
  // read as zero.
  ASSERT_EQ(c.size(), 11u);
  EXPECT_EQ(c.tag(), ChunkTag("AAAA"));
  EXPECT_EQ(c.length(), 3u);
  EXPECT_EQ(c.data()[11], 0);

  // An index past the last chunk.
  EXPECT_EQ(LoadOne(3), ByteVec{});
  // Asking past the last chunk returns nothing and logs one LoadChunk error naming the file.
  EXPECT_EQ(Messages(), std::string("LoadChunk error: ") + kName + "\n");
}

TEST_F(PackFileTest, EmptyAndMissingFiles) {
  // An empty file holds no chunks. LoadFile succeeds without a message, but asking for chunk 0 is
  // logged as an error.
  WritePack({});
  EXPECT_TRUE(LoadAll().empty());
  EXPECT_EQ(Messages(), "");
  EXPECT_EQ(LoadOne(0), ByteVec{});
  EXPECT_EQ(Messages(), std::string("LoadChunk error: ") + kName + "\n");

  // A file found neither locally nor through a fallback makes both calls fail, and each logs its
  // own open failure.
  EXPECT_FALSE(reader_.LoadFile("game/win95/art/none.pak", [](uint32_t, ChunkBuffer) {}));
  EXPECT_FALSE(reader_.LoadChunk("game/win95/art/none.pak", 0));
  EXPECT_EQ(Messages(),
            "Could not open game/win95/art/none.pak\nCould not open game/win95/art/none.pak\n");
}

TEST_F(PackFileTest, FileMissingLocallyIsReadFromTheDisc) {
  const ByteVec pack = Chunk("DDDD", {7});
  Write(dir_ / "disc" / "GAME" / "win95" / "art" / "ondisc.pak", pack);
  std::vector<std::string> asked;
  // Records each relative name the disc is asked for, then resolves it under the disc folder.
  SetDiscFallback([&](std::string_view relative) {
    asked.emplace_back(relative);
    return ResolvePathUnder(dir_ / "disc", relative);
  });
  // The base path prefixes the names given to the reader, which is why the fallback sees
  // game/win95/art/ondisc.pak.
  reader_.SetBasePath("game/win95/");
  EXPECT_EQ(reader_.LoadChunk("art/ondisc.pak", 0).size(), pack.size());
  // The local copy wins when there is one; the disc is asked only on a miss.
  Write(dir_ / "local" / "game" / "win95" / "art" / "ondisc.pak", Join({pack, pack}));
  int chunks = 0;
  EXPECT_TRUE(reader_.LoadFile("art/ondisc.pak", [&](uint32_t, ChunkBuffer) { ++chunks; }));
  EXPECT_EQ(chunks, 2);
  // Still one entry: the second load found the local two-chunk copy and never asked the disc.
  EXPECT_EQ(asked, std::vector<std::string>{"game/win95/art/ondisc.pak"});
  EXPECT_EQ(Messages(), "");
}

TEST_F(PackFileTest, DamagedPacksAreRefusedChunkByChunk) {
  const ByteVec good = Chunk("GOOD", {1, 2, 3, 4});
  struct Case {
    const char* what;
    ByteVec damaged;          // stands at index 1, between two good chunks
    bool later_chunk_loads;   // LoadFile goes on after it
    const char* message;      // part of what is reported
  };
  // A bad header length leaves no way to find the next chunk, so LoadFile stops. Damage inside a
  // PACK payload is bounded by that chunk's honest length, so chunk 2 still loads. For example,
  // 0x1000 asks for 4096 bytes from two literals. An unpacked size of 4 cannot hold an 8-byte
  // header. BBBB's length of 5 needs 13 bytes of the 8 unpacked.
  const Case cases[] = {
      {"length past the end", Chunk("LONG", {9, 9, 9}, 1000), false,
       "LoadFile error: game/win95/art/test.pak: chunk 1: cut short"},
      {"length of 4 GiB", Chunk("LONG", {9}, 0xFFFFFFFF), false, "chunk 1: cut short"},
      {"compressed size field cut", Chunk("PACK", {0, 0}), true, "chunk 1: compressed chunk too"},
      {"unpacked size of 4 GiB", Chunk("PACK", {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 'a'}), true,
       "chunk 1: unpacked size too large"},
      {"unpacked size beyond what the stream gives",
       Chunk("PACK", {0, 0, 0x10, 0, 0x00, 'a', 'b'}), true, "larger than its data can give"},
      {"unpacked size too small for a chunk", Chunk("PACK", {0, 0, 0, 4, 0x00, 'a', 'b', 'c', 'd'}),
       true, "too small"},
      {"inner chunk longer than unpacked",
       Chunk("PACK", {0, 0, 0, 8, 0x00, 'B', 'B', 'B', 'B', 0, 0, 0, 5}), true,
       "does not match the chunk inside"},
      {"reference before the start", Chunk("PACK", {0, 0, 0, 8, 0x01, 0x00, 0x10}), true,
       "chunk 1: reference before the start"},
      {"reference past the end",
       Chunk("PACK", {0, 0, 0, 8, 0x02, 'B', 0x00, 0x0F}), true, "past the end"},
      {"stream ends early", Chunk("PACK", {0, 0, 0, 8, 0x00, 'B', 'B'}), true, "ends early"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WritePack(Join({good, c.damaged, good}));
    std::vector<Loaded> all = LoadAll();
    ASSERT_GE(all.size(), 1u);
    EXPECT_EQ(all[0].index, 0u);
    EXPECT_EQ(all[0].bytes, good);
    if (c.later_chunk_loads) {
      ASSERT_EQ(all.size(), 2u);
      EXPECT_EQ(all[1].index, 2u);
      EXPECT_EQ(all[1].bytes, good);
    } else {
      EXPECT_EQ(all.size(), 1u);
    }
    EXPECT_NE(Messages().find(c.message), std::string::npos) << c.message;

    // LoadChunk meets the same damage for index 1 and logs a LoadChunk error. Index 2 is found
    // only when chunk 1's length lets the reader step over it.
    EXPECT_EQ(LoadOne(1), ByteVec{});
    std::string message = Messages();
    EXPECT_NE(message.find("LoadChunk error: game/win95/art/test.pak"), std::string::npos)
        << message;
    EXPECT_EQ(LoadOne(2), c.later_chunk_loads ? good : ByteVec{});
    // Drains what the last loads logged, so the next case starts with no messages.
    Messages();
  }

  // A header cut short by the end of the file.
  WritePack(Join({good, {'H', 'A', 'L'}}));
  std::vector<Loaded> all = LoadAll();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].bytes, good);
  EXPECT_EQ(Messages(), std::string("LoadFile read header: ") + kName + "\n");
  EXPECT_EQ(LoadOne(1), ByteVec{});
  EXPECT_EQ(Messages(), std::string("LoadChunk error: ") + kName + "\n");
}

}  // namespace
}  // namespace hm
