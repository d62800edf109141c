#include "framework/resources.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "framework/application.h"
#include "framework/bytes.h"
#include "framework/game_display.h"
#include "framework/game_path.h"
#include "framework/log.h"
#include "framework/palette.h"
#include "tools/writers/pack_writer.h"

namespace hm {
namespace {

namespace fs = std::filesystem;

constexpr char kArt[] = "game/win95/art/test.pak";

constexpr ResourceRef Whole(uint16_t chunk, const char* file = kArt) {
  return {ResourceRef::kWholeFile, chunk, file};
}
constexpr ResourceRef One(uint16_t chunk, const char* file = kArt) {
  return {ResourceRef::kOneChunk, chunk, file};
}

// Test art: keeps its chunk, takes its type from the chunk's tag.
struct Art : Resource {
  static inline int live = 0;
  static inline int remaps = 0;
  Art() { ++live; }
  ~Art() override { --live; }
  const void* Load(ResourceData& chunk, const ResourceRef& request) override {
    SetType(chunk.Tag());
    return Resource::Load(chunk, request);
  }
  void RemapColors(const Palette&) override { ++remaps; }
  std::string Text() const {
    const uint8_t* bytes = static_cast<const uint8_t*>(Data());
    return std::string(reinterpret_cast<const char*>(bytes) + kChunkHeaderSize,
                       LoadBe32(bytes + 4));
  }
};

std::string TextOf(const Resource* r) {
  return r ? static_cast<const Art*>(r)->Text() : "(none)";
}

// Refuses every chunk.
struct Refusing : Art {
  const void* Load(ResourceData&, const ResourceRef&) override { return nullptr; }
};

// A set whose data names chunks of its own file (one byte each), fetched
// while it loads, the way picture sets fetch their bitmaps.
struct Set : Art {
  std::vector<Resource*> parts;
  const void* Load(ResourceData& chunk, const ResourceRef& request) override {
    const void* data = Art::Load(chunk, request);
    for (char index : Text()) {
      const ResourceRef part{request.medium, uint16_t(index), request.pointer};
      parts.push_back(Manager()->Acquire(&part));
    }
    return data;
  }
};

// A model with one flat colour, matched to the palette.
struct Model : Art {
  uint32_t colour = MakePaletteEntry(200, 10, 10);
  int index = -1;
  void RemapColors(const Palette& palette) override { index = palette.FindNearest(colour); }
};

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("hm-res-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "game" / "win95" / "art");
    SetGameRoot(dir_);
    SetLogSink([this](LogLevel, const std::string& m) { messages_ += m + "\n"; });
    ClearResourceTypes();
    RegisterResourceType(ChunkTag("ARTA"), [] { return std::make_unique<Art>(); });
    RegisterResourceType(ChunkTag("ARTB"), [] { return std::make_unique<Art>(); });
    RegisterResourceType(ChunkTag("NOPE"), [] { return std::make_unique<Refusing>(); });
    RegisterResourceType(ChunkTag("SET "), [] { return std::make_unique<Set>(); });
    RegisterResourceType(ChunkTag("GM3D"), [] { return std::make_unique<Model>(); });
    Art::live = 0;
    Art::remaps = 0;
  }
  void TearDown() override {
    cache_.FreeAll();
    EXPECT_EQ(Art::live, 0);
    ClearResourceTypes();
    SetLogSink(nullptr);
    SetGameRoot(".");
    fs::remove_all(dir_);
  }

  struct Chunk {
    uint32_t index;
    uint32_t tag;
    std::string text;
    bool compress = false;
  };
  void WritePack(const std::vector<Chunk>& chunks) {
    PackWriter w;
    for (const Chunk& c : chunks) {
      ASSERT_TRUE(w.SetChunk(c.index, c.tag, std::vector<uint8_t>(c.text.begin(), c.text.end()),
                             c.compress));
    }
    ASSERT_TRUE(w.Write(dir_ / kArt));
  }
  // Nine positions, eight chunks: index 3 is a filler.
  void WriteEightChunks() {
    const uint32_t a = ChunkTag("ARTA"), b = ChunkTag("ARTB");
    WritePack({{0, a, "zero"},
               {1, a, "one one one one", true},
               {2, b, "two"},
               {4, a, "four"},
               {5, a, "five five five five", true},
               {6, b, "six"},
               {7, a, "seven"},
               {8, a, "eight"}});
  }
  std::string Messages() { return std::exchange(messages_, ""); }

  fs::path dir_;
  std::string messages_;
  GameResources cache_;
};

TEST_F(ResourcesTest, WholeFileRequestCachesEveryChunkUnderItsOwnIndex) {
  WriteEightChunks();
  const ResourceRef five = Whole(5);
  Resource* r = cache_.Get(&five);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(TextOf(r), "five five five five");  // decoded from its compressed chunk
  EXPECT_EQ(r->Type(), ChunkTag("ARTA"));
  EXPECT_EQ(Messages(), "");  // the filler makes no resource and no message

  const std::vector<std::string> texts = {"zero", "one one one one", "two", "",   "four",
                                          "five five five five", "six", "seven", "eight"};
  EXPECT_EQ(cache_.Count(), 8);
  EXPECT_EQ(Art::live, 8);
  for (uint16_t i = 0; i < texts.size(); ++i) {
    const ResourceRef key = Whole(i);
    Resource* cached = cache_.Find(key);
    if (i == 3) {
      EXPECT_EQ(cached, nullptr);
      continue;
    }
    ASSERT_NE(cached, nullptr) << i;
    EXPECT_EQ(TextOf(cached), texts[i]);
    EXPECT_EQ(cached->Descriptor().medium, ResourceRef::kWholeFile);
    EXPECT_EQ(cached->Descriptor().pointer, kArt);
    EXPECT_EQ(cached->Descriptor().chunk_index, i);
  }

  // Later requests are served from the cache, whatever their medium.
  fs::remove(dir_ / kArt);
  const ResourceRef two_whole = Whole(2), two_one = One(2);
  EXPECT_EQ(TextOf(cache_.Get(&two_whole)), "two");
  EXPECT_EQ(cache_.Get(&two_one), cache_.Get(&two_whole));
  EXPECT_EQ(Messages(), "");

  // Freed, the art is loaded again: here the file has gone, then changed.
  EXPECT_EQ(cache_.FreeAll(), 8);
  EXPECT_EQ(cache_.Count(), 0);
  EXPECT_EQ(Art::live, 0);
  EXPECT_EQ(cache_.Get(&two_whole), nullptr);
  EXPECT_EQ(Messages(), "Could not open game/win95/art/test.pak\n");
  WritePack({{2, ChunkTag("ARTA"), "new two"}});
  EXPECT_EQ(TextOf(cache_.Get(&two_whole)), "new two");
}

TEST_F(ResourcesTest, DescriptorsOfOneFileAndChunkShareOneResource) {
  WriteEightChunks();
  const ResourceRef whole = Whole(0);
  Resource* r = cache_.Get(&whole);
  ASSERT_NE(r, nullptr);

  static constexpr char kSameTextOtherCase[] = "GAME/win95/art/TEST.pak";
  const ResourceRef one = One(0);
  const ResourceRef other_string = Whole(0, kSameTextOtherCase);
  const ResourceRef alias{ResourceRef::kAlias, 7, &whole};
  const ResourceRef alias_of_alias{ResourceRef::kAlias, 0, &alias};
  for (const ResourceRef* ref : {&one, &other_string, &alias, &alias_of_alias}) {
    EXPECT_EQ(cache_.Get(ref), r);
  }
  EXPECT_EQ(cache_.Count(), 8);

  // Descriptors that lead nowhere.
  ResourceRef loop_a{ResourceRef::kAlias, 0, nullptr};
  const ResourceRef loop_b{ResourceRef::kAlias, 0, &loop_a};
  loop_a.pointer = &loop_b;
  const ResourceRef dangling_alias{ResourceRef::kAlias, 0, nullptr};
  EXPECT_EQ(cache_.Get(nullptr), nullptr);
  EXPECT_EQ(cache_.Get(&dangling_alias), nullptr);
  EXPECT_EQ(Messages(), "");
  EXPECT_EQ(cache_.Get(&loop_a), nullptr);
  EXPECT_EQ(Messages(), "Resource alias chain does not end\n");
}

TEST_F(ResourcesTest, DispatchByMedium) {
  WriteEightChunks();
  // One chunk alone; a later whole-file load keeps it rather than load it twice.
  const ResourceRef four = One(4);
  Resource* r4 = cache_.Get(&four);
  EXPECT_EQ(TextOf(r4), "four");
  EXPECT_EQ(cache_.Count(), 1);
  const ResourceRef whole = Whole(0);
  EXPECT_EQ(TextOf(cache_.Get(&whole)), "zero");
  EXPECT_EQ(cache_.Count(), 8);
  EXPECT_EQ(cache_.Find(Whole(4)), r4);

  // Media 6 and 7 read as 4 and 5.
  ASSERT_EQ(cache_.FreeAll(), 8);
  const ResourceRef six{ResourceRef::kWholeFileAlt, 6, kArt};
  EXPECT_EQ(TextOf(cache_.Get(&six)), "six");
  EXPECT_EQ(cache_.Count(), 8);
  ASSERT_EQ(cache_.FreeAll(), 8);
  const ResourceRef seven{ResourceRef::kOneChunkAlt, 7, kArt};
  EXPECT_EQ(TextOf(cache_.Get(&seven)), "seven");
  EXPECT_EQ(cache_.Count(), 1);
  ASSERT_EQ(cache_.FreeAll(), 1);

  // Medium 8: the n-th loaded resource of a type, counting only that type,
  // already cached, so nothing is added.
  cache_.Get(&whole);
  const ResourceRef second_b{ResourceRef::kLoaded, 1, "ARTB"};
  const ResourceRef third_b{ResourceRef::kLoaded, 2, "ARTB"};
  const ResourceRef fifth_a{ResourceRef::kLoaded, 4, "ARTA"};
  EXPECT_EQ(TextOf(cache_.Get(&second_b)), "six");
  EXPECT_EQ(TextOf(cache_.Get(&fifth_a)), "seven");
  EXPECT_EQ(cache_.Get(&third_b), nullptr);
  EXPECT_EQ(cache_.Count(), 8);
  EXPECT_EQ(Messages(), "");

  cache_.FreeAll();  // a cached key would be served whatever the medium
  for (uint8_t medium : {0, 9, 255}) {
    const ResourceRef odd{medium, 0, kArt};
    EXPECT_EQ(cache_.Get(&odd), nullptr);
    EXPECT_EQ(Messages(), "Unknown source medium\n") << int(medium);
  }
}

TEST_F(ResourcesTest, UnknownRefusedAndDamagedChunksGiveNullWithAMessage) {
  WritePack({{0, ChunkTag("ARTA"), "zero"},
             {1, ChunkTag("WHAT"), "?"},
             {2, ChunkTag("NOPE"), "no"},
             {3, ChunkTag("ARTA"), "three"},
             {5, ChunkTag("ARTA"), "five"}});
  const ResourceRef unknown = Whole(1);
  EXPECT_EQ(cache_.Get(&unknown), nullptr);
  EXPECT_EQ(Messages(),
            "PCResources: Unknown Datatype ID (1464353108) \"WHAT\": game/win95/art/test.pak "
            "chunk 1\n"
            "game/win95/art/test.pak chunk 2: \"NOPE\" chunk refused by its loader\n");
  // The load went on past both; the refused one was deleted again.
  EXPECT_EQ(cache_.Count(), 3);
  EXPECT_EQ(Art::live, 3);
  EXPECT_EQ(TextOf(cache_.Find(Whole(5))), "five");

  const ResourceRef filler = One(4);
  EXPECT_EQ(cache_.Get(&filler), nullptr);
  EXPECT_EQ(Messages(), "game/win95/art/test.pak chunk 4: an unused (filler) chunk, no art\n");

  // A pack cut short inside chunk 1: chunk 0 stays loaded, the requested
  // chunk 2 was never reached.
  cache_.FreeAll();
  const std::vector<uint8_t> three = {'a', 'b', 'c'};
  std::vector<uint8_t> bytes = MakeChunk(ChunkTag("ARTA"), three);  // chunk 0, whole
  std::vector<uint8_t> cut = MakeChunk(ChunkTag("ARTA"), three);    // chunk 1, header and 1 byte
  bytes.insert(bytes.end(), cut.begin(), cut.begin() + 9);
  std::ofstream(dir_ / kArt, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  const ResourceRef two = Whole(2);
  EXPECT_EQ(cache_.Get(&two), nullptr);
  EXPECT_EQ(cache_.Count(), 1);
  EXPECT_NE(Messages().find("test.pak: chunk 1: cut short"), std::string::npos);
}

TEST_F(ResourcesTest, TheRegistryDecidesWhatEachTagMakes) {
  EXPECT_FALSE(RegisterResourceType(0, [] { return std::make_unique<Art>(); }));
  EXPECT_FALSE(RegisterResourceType(kFillerTag, [] { return std::make_unique<Art>(); }));
  EXPECT_FALSE(RegisterResourceType(ChunkTag("ARTA"), nullptr));
  EXPECT_NE(MakeRegisteredResource(ChunkTag("ARTA")), nullptr);  // still there
  EXPECT_EQ(MakeRegisteredResource(ChunkTag("WHAT")), nullptr);

  // Chunks in memory: not copied, not owned. A model built in memory is known
  // by its first word in machine order.
  static const uint8_t kInMemory[] = {'A', 'R', 'T', 'B', 0, 0, 0, 2, 'h', 'i'};
  static const uint32_t kBuiltModel[] = {0xFADF, 0, 0};
  ASSERT_TRUE(RegisterResourceType(MemoryWordTag(0xFADF), [] { return std::make_unique<Model>(); }));
  const ResourceRef chunk{ResourceRef::kMemory, 0, kInMemory};
  const ResourceRef model{ResourceRef::kMemoryAlt, 0, kBuiltModel};
  Resource* r = cache_.Get(&chunk);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->Data(), kInMemory);
  EXPECT_FALSE(r->Descriptor().IsFromFile());
  EXPECT_EQ(r->Type(), ChunkTag("ARTB"));
  Resource* m = cache_.Get(&model);
  EXPECT_NE(dynamic_cast<Model*>(m), nullptr);

  // The base manager makes a plain resource of anything in memory and reads
  // no files.
  Resources base;
  static const uint8_t kAnything[] = {'A', 'N', 'Y', ' ', 0, 0, 0, 0};
  const ResourceRef any{ResourceRef::kMemory, 0, kAnything};
  Resource* plain = base.Get(&any);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->Data(), kAnything);
  EXPECT_EQ(plain->Type(), 0u);
  const ResourceRef file = Whole(0);
  EXPECT_EQ(base.Get(&file), nullptr);
  EXPECT_EQ(Messages(), "");
}

TEST_F(ResourcesTest, ReferenceCountsReleaseAndDrop) {
  WriteEightChunks();
  const ResourceRef zero = One(0), two = One(2);
  Resource* r = cache_.Acquire(&zero);
  cache_.Acquire(&zero);
  cache_.Get(&zero);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->RefCount(), 2);

  EXPECT_EQ(cache_.Release(&zero), r);
  EXPECT_EQ(r->RefCount(), 1);
  EXPECT_EQ(cache_.Release(&zero), nullptr);  // counted out and deleted
  EXPECT_EQ(cache_.Find(zero), nullptr);
  EXPECT_EQ(Art::live, 0);
  EXPECT_EQ(cache_.Release(&zero), nullptr);  // nothing cached

  // Got but never acquired: the first Release deletes it.
  cache_.Get(&two);
  EXPECT_EQ(cache_.Release(&two), nullptr);
  EXPECT_EQ(cache_.Count(), 0);

  // Drop deletes whatever the count and tells what it was.
  for (int i = 0; i < 3; ++i) cache_.Acquire(&two);
  EXPECT_EQ(cache_.Drop(&two), 3);
  EXPECT_EQ(cache_.Drop(&two), 0);
  EXPECT_EQ(cache_.Count(), 0);
  EXPECT_EQ(TextOf(cache_.Get(&two)), "two");  // loaded again

  // The count stops at its top rather than wrap to 0.
  for (int i = 0; i < 70000; ++i) cache_.Acquire(&two);
  EXPECT_EQ(cache_.Find(two)->RefCount(), 65535);
}

TEST_F(ResourcesTest, ViewsOfFreedArtTurnNullInsteadOfDangling) {
  WriteEightChunks();
  const ResourceRef zero = Whole(0);
  Resource* r = cache_.Acquire(&zero);
  ASSERT_NE(r, nullptr);
  const uint8_t* pixels = static_cast<const uint8_t*>(r->Data()) + kChunkHeaderSize;
  ResourceView<const uint8_t> view(*r, pixels);
  ResourceHandle handle = r->Handle();
  EXPECT_EQ(view.get(), pixels);
  EXPECT_EQ(handle.Get(), r);

  // The screen leaves while something still looks at the art.
  cache_.FreeAll();
  EXPECT_EQ(view.get(), nullptr);
  EXPECT_TRUE(view.Dangling());
  EXPECT_EQ(handle.Get(), nullptr);

  // The art comes back (perhaps at the same address): the old view stays
  // dead, a new one works.
  Resource* again = cache_.Acquire(&zero);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(view.get(), nullptr);
  EXPECT_EQ(handle.Get(), nullptr);
  ResourceView<const uint8_t> fresh(*again, static_cast<const uint8_t*>(again->Data()) + 8);
  ASSERT_TRUE(fresh);
  EXPECT_EQ(std::memcmp(fresh.get(), "zero", 4), 0);

  // Every way out of the cache expires its views: Drop, Release, and the
  // cache itself going away.
  ResourceHandle dropped = again->Handle();
  cache_.Drop(&zero);
  EXPECT_TRUE(dropped.Expired());
  const ResourceRef two = Whole(2);
  ResourceHandle released = cache_.Acquire(&two)->Handle();
  cache_.Release(&two);
  EXPECT_TRUE(released.Expired());
  ResourceHandle outlived;
  {
    GameResources short_lived;
    outlived = short_lived.Get(&two)->Handle();
    EXPECT_FALSE(outlived.Expired());
  }
  EXPECT_TRUE(outlived.Expired());
  EXPECT_EQ(ResourceView<int>().get(), nullptr);
  EXPECT_FALSE(ResourceView<int>().Dangling());
}

TEST_F(ResourcesTest, TypesFetchChunksOfTheirOwnFileWhileItLoads) {
  // Parts before the set: they are cached by the time it asks.
  const uint32_t a = ChunkTag("ARTA");
  WritePack({{0, a, "p0"}, {1, a, "p1"}, {2, ChunkTag("SET "), std::string{0, 1}}});
  const ResourceRef set_ref = Whole(2);
  Set* set = dynamic_cast<Set*>(cache_.Get(&set_ref));
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->parts, (std::vector<Resource*>{cache_.Find(Whole(0)), cache_.Find(Whole(1))}));
  EXPECT_EQ(cache_.Count(), 3);
  EXPECT_EQ(Messages(), "");

  // Parts after the set, one of them the chunk requested: each is read on its
  // own instead of a second whole load (which would meet the set again), and
  // none is loaded twice.
  cache_.FreeAll();
  WritePack({{0, ChunkTag("SET "), std::string{2, 1}}, {1, a, "p1"}, {2, a, "p2"}});
  const ResourceRef part_ref = Whole(2);
  Resource* part = cache_.Get(&part_ref);
  EXPECT_EQ(TextOf(part), "p2");
  EXPECT_EQ(cache_.Count(), 3);
  set = dynamic_cast<Set*>(cache_.Find(Whole(0)));
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->parts, (std::vector<Resource*>{part, cache_.Find(Whole(1))}));
  EXPECT_EQ(part->RefCount(), 1);
  EXPECT_EQ(Messages(),
            "game/win95/art/test.pak chunk 2: asked for while its file loads; read on its own\n"
            "game/win95/art/test.pak chunk 1: asked for while its file loads; read on its own\n");

  // Sets that lead back to themselves, through one chunk or two, get null
  // parts instead of recursing without end.
  cache_.FreeAll();
  const uint32_t set_tag = ChunkTag("SET ");
  WritePack({{0, set_tag, std::string{0}}, {1, set_tag, std::string{2}}, {2, set_tag, std::string{1}}});
  const ResourceRef self = One(0), pair = One(1);
  set = dynamic_cast<Set*>(cache_.Get(&self));
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->parts, std::vector<Resource*>{nullptr});
  set = dynamic_cast<Set*>(cache_.Get(&pair));
  ASSERT_NE(set, nullptr);
  Set* other = dynamic_cast<Set*>(set->parts[0]);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->parts, std::vector<Resource*>{nullptr});
  EXPECT_EQ(Messages(),
            "game/win95/art/test.pak chunk 0: \"SET \" chunk leads back to itself\n"
            "game/win95/art/test.pak chunk 1: \"SET \" chunk leads back to itself\n");
}

TEST_F(ResourcesTest, RemapModelColorsReachesOnlyModels) {
  WritePack({{0, ChunkTag("GM3D"), "m0"}, {1, ChunkTag("ARTA"), "a"}, {2, ChunkTag("GM3D"), "m2"}});
  const ResourceRef ref = Whole(0);
  cache_.Get(&ref);
  Palette palette(4);
  palette.SetEntry(1, MakePaletteEntry(0, 0, 0));
  palette.SetEntry(2, MakePaletteEntry(210, 0, 0));
  palette.SetEntry(3, MakePaletteEntry(0, 0, 250));
  cache_.RemapModelColors(palette);
  for (uint16_t i : {0, 2}) EXPECT_EQ(static_cast<Model*>(cache_.Find(Whole(i)))->index, 2) << i;
  EXPECT_EQ(Art::remaps, 0);
}

TEST_F(ResourcesTest, TheGameDisplayOwnsTheCacheScreensUse) {
  WritePack({{0, ChunkTag("GM3D"), "m0"}, {1, ChunkTag("ARTA"), "a"}});
  ResourceView<const void> view;
  {
    GameDisplay display;
    const ResourceRef model = Whole(0), art = One(1);
    Resource* m = ApplicationBase::GetResource(&model);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(display.AcquireResource(&art), display.GetResource(&art));
    EXPECT_EQ(display.GetResource(&art)->RefCount(), 1);
    EXPECT_EQ(display.GameResourceCache()->Count(), 2);

    // Showing a palette at once re-matches the models' colours to it.
    display.GamePalette().Target().SetEntry(7, MakePaletteEntry(200, 10, 10));
    display.PaletteEffect(kPaletteShow);
    EXPECT_EQ(static_cast<Model*>(m)->index, 7);

    // A screen leaving frees the art; the next request loads it again.
    view = ResourceView<const void>(*m, m->Data());
    ApplicationBase::FreeResources();
    EXPECT_EQ(display.GameResourceCache()->Count(), 0);
    EXPECT_TRUE(view.Dangling());
    Resource* reloaded = display.GetResource(&model);
    ASSERT_NE(reloaded, nullptr);
    view = ResourceView<const void>(*reloaded, reloaded->Data());
    EXPECT_FALSE(view.Dangling());
  }
  // The display takes its cache with it.
  EXPECT_TRUE(view.Dangling());
  EXPECT_EQ(Art::live, 0);
}

TEST_F(ResourcesTest, ChunksPastTheLastIndexADescriptorCanNameAreLeftOut) {
  // Chunk 65536 would be stamped as chunk 0 and shadow it.
  WritePack({{0, ChunkTag("ARTA"), "first"}, {65536, ChunkTag("ARTA"), "past"}});
  const ResourceRef zero = Whole(0);
  EXPECT_EQ(TextOf(cache_.Get(&zero)), "first");
  EXPECT_EQ(cache_.Count(), 1);
  EXPECT_EQ(Messages(), "game/win95/art/test.pak: chunks past index 65535 not loaded\n");
}

}  // namespace
}  // namespace hm
