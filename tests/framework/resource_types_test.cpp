/*
 * Checks how the resource loaders turn pack chunks and in-memory data into typed resources. Chunks
 * are written into the fixture's test pack with Put and loaded through Load with Whole or One.
 * Each test then reads the typed data back or checks the diagnostic text in Messages(). Bitmaps
 * take their type from their flags, picture sets fetch bitmaps by chunk number, and palettes
 * become RGBA resources. Tile grids, CCAT records and fonts come back as written, refused chunks
 * log a reason, and images of freed art return null.
 */
#include "framework/resource_types.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/framework/art_pack.h"
#include "tools/writers/art_writers.h"

namespace hm {
namespace {

using ByteVector = std::vector<uint8_t>;

// Width 3, height 2, hot spot (-1, 5), and six pixels in row-major order, so pixel (2, 1) is 6.
BitmapArt SmallBitmap(uint8_t flags = 0) { return {3, 2, -1, 5, flags, {1, 2, 3, 4, 5, 6}}; }

class ResourceTypesTest : public ArtPackTest {};

TEST_F(ResourceTypesTest, BitmapsLoadAsTheirFlagsSay) {
  struct Case {
    uint32_t chunk_tag;
    uint8_t flags;
    uint32_t type;
  };
  // The loaded type follows the flags, not the chunk tag. Flags 0 give PMAP even under a WSPM tag,
  // 4 gives WSPM, and 2 gives RLPM, also when combined with 4 as 6.
  const Case cases[] = {
      {kTagPMAP, 0, kTagPMAP}, {kTagWSPM, 0, kTagPMAP}, {kTagPMAP, 4, kTagWSPM},
      {kTagPMAP, 2, kTagRLPM}, {kTagWSPM, 6, kTagRLPM},
  };
  for (uint16_t i = 0; i < std::size(cases); ++i) {
    Put(i, cases[i].chunk_tag, BitmapChunkData(SmallBitmap(cases[i].flags)), i % 2 == 1);
  }
  for (uint16_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    const Resource* r = Load(Whole(i));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Type(), cases[i].type);
    const Bitmap* b = BitmapOf(r, cases[i].type);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->width, 3);
    EXPECT_EQ(b->height, 2);
    EXPECT_EQ(b->hot_x, -1);
    EXPECT_EQ(b->hot_y, 5);
    EXPECT_EQ(b->flags, cases[i].flags);
    EXPECT_EQ(ByteVector(b->pixels, b->pixels + b->pixel_bytes), ByteVector({1, 2, 3, 4, 5, 6}));
    // The single-image loaders want a plain bitmap.
    EXPECT_EQ(MakeResourceImage(r, false) != nullptr, cases[i].type == kTagPMAP);
  }
  EXPECT_EQ(Messages(), "");
}

// Every size, count and offset a chunk gives is checked against its length;
// the refusal names the chunk.
TEST_F(ResourceTypesTest, ChunksThatDoNotHoldWhatTheyPromiseAreRefused) {
  // A 14 x 3 strip whose bytes are all 1. The two variants break it, one with a glyph reaching to
  // column 15 and one with a strip a byte short.
  BitmapFont font;
  font.strip_width = 14;
  font.glyph_height = 3;
  font.strip.assign(14 * 3, 1);
  BitmapFont glyph_past_strip = font;
  glyph_past_strip.offsets['A'] = 10;
  glyph_past_strip.widths['A'] = 5;
  BitmapFont strip_short = font;
  strip_short.strip.pop_back();
  BitmapArt pixels_short{4, 4, 0, 0, 0, ByteVector(15, 1)};
  PictureSetArt entries_short{2, 2, 0, {{0}, {0}, {0}}};
  PictureSetArt too_many{300, 300, 0, {}};
  TileGrid cells_short{3, 3, {}, 0, std::vector<uint16_t>(8, 1)};

  struct Case {
    uint32_t tag;
    ByteVector data;
    std::string reason;
  };
  // Worked lengths: the font needs its 524-byte header plus 14 × 3 = 42 strip bytes, 566 in all.
  // One missing picture-set entry accounts for 38 - 30 = 8 bytes. Nine tile cells need 28 bytes
  // where eight give 26, two bytes per cell. And 300 x 300 = 90000 entries exceed 65535.
  const Case cases[] = {
      {kTagPMAP, ByteVector(9, 0), "bitmap header needs 10 bytes, the chunk holds 9"},
      {kTagPMAP, BitmapChunkData(pixels_short), "4 x 4 pixels need 16 bytes, the chunk holds 15"},
      {kTagPIXS, PictureSetChunkData(entries_short), "4 entries need 38 bytes, the chunk holds 30"},
      {kTagPIXS, PictureSetChunkData(too_many), "300 x 300 entries: more than 65535"},
      {kTagMAP, TileGridChunkData(cells_short), "3 x 3 cells need 28 bytes, the chunk holds 26"},
      {kTagCCAT, ByteVector(5, 0), "record needs 6 bytes, the chunk holds 5"},
      {kTagDFNT, ByteVector(523, 0), "font header needs 524 bytes, the chunk holds 523"},
      {kTagDFNT, FontChunkData(glyph_past_strip),
       "glyph 65 (columns 10 + 5) reaches past the strip's 14 columns"},
      {kTagDFNT, FontChunkData(strip_short), "14 x 3 strip needs 566 bytes, the chunk holds 565"},
  };
  for (uint16_t i = 0; i < std::size(cases); ++i) Put(i, cases[i].tag, cases[i].data);
  for (uint16_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Load(One(i)), nullptr);
    const std::string chunk = "game/win95/art/test.pak chunk " + std::to_string(i);
    const std::string tag = "\"" + ChunkTagText(cases[i].tag) + "\"";
    // Each refusal logs two lines, the specific reason and then the generic refusal, both naming
    // the chunk and its tag.
    EXPECT_EQ(Messages(), chunk + ": " + tag + " " + cases[i].reason + "\n" + chunk + ": " + tag +
                              " chunk refused by its loader\n");
  }
  // No refused chunk is left in the cache.
  EXPECT_EQ(cache_.Count(), 0);
}

TEST_F(ResourceTypesTest, PictureSetsFetchTheirBitmapsFromTheirPack) {
  Put(0, kTagPMAP, BitmapChunkData(SmallBitmap()));
  Put(1, kTagPMAP, BitmapChunkData(SmallBitmap(kBitmapWSPM)));
  Put(2, kTagCMAP, ByteVector(6, 0));
  // Each entry starts with a chunk number. Chunk 2 is a palette and chunk 3 is never written, so
  // entries pointing at them get null bitmaps and a message. The WSPM bitmap in chunk 1 is
  // accepted.
  Put(4, kTagPIXS,
      PictureSetChunkData(
          {2, 3, 0x1234, {{0, -5, 7, 9}, {1, 1, 2, 3}, {2}, {0}, {3}, {0, 0, -1}}}));

  const PIXSResource* set = dynamic_cast<const PIXSResource*>(Load(Whole(4)));
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->Type(), kTagPIXS);
  EXPECT_EQ(set->Rows(), 2);
  EXPECT_EQ(set->PerRow(), 3);
  EXPECT_EQ(set->Count(), 6);
  EXPECT_EQ(set->Flags(), 0x1234);
  // Row(r) points at entry r * PerRow(); a row past the end gives nullptr.
  EXPECT_EQ(set->Row(1), set->Entries().data() + 3);
  EXPECT_EQ(set->Row(2), nullptr);

  const PictureEntry* e = set->Entries().data();
  EXPECT_EQ(e[0].bitmap, BitmapOf(cache_.Find(Whole(0))));
  EXPECT_EQ(e[0].x, -5);
  EXPECT_EQ(e[0].y, 7);
  EXPECT_EQ(e[0].extra, 9);
  EXPECT_EQ(e[1].bitmap, BitmapOf(cache_.Find(Whole(1)), kTagWSPM));
  EXPECT_EQ(e[2].bitmap, nullptr);  // a palette
  EXPECT_EQ(e[4].bitmap, nullptr);  // a filler
  EXPECT_EQ(e[5].y, -1);
  EXPECT_EQ(Messages(),
            "PIXS GetImage() - Bad Resource: game/win95/art/test.pak chunk 2\n"
            "game/win95/art/test.pak chunk 3: asked for while its file loads; read on its own\n"
            "game/win95/art/test.pak chunk 3: an unused (filler) chunk, no art\n"
            "PIXS GetImage() - Bad Resource: game/win95/art/test.pak chunk 3\n");

  // Asked for alone, the set reads the bitmaps it needs one by one.
  cache_.FreeAll();
  // Loaded alone, the set pulls in chunks 0 to 2, which with the set itself make the count of 4.
  set = dynamic_cast<const PIXSResource*>(Load(One(4)));
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->Entries()[1].bitmap, BitmapOf(cache_.Find(One(1)), kTagWSPM));
  EXPECT_EQ(cache_.Count(), 4);  // the set and chunks 0 to 2
}

TEST_F(ResourceTypesTest, PalettesHoldATriplePerEntry) {
  Palette colours(5);
  for (int i = 0; i < 5; ++i) colours.SetRGB(i, uint8_t(i * 50), uint8_t(i + 1), 255, 0x7f);
  Put(0, kTagCMAP, PaletteChunkData(colours));
  Put(1, kTagCMAP, ByteVector(768, 9), true);
  Put(2, kTagCMAP, ByteVector(770, 9));
  Put(3, kTagCMAP, ByteVector(2, 9));

  // A trailing partial triple makes no entry: 770 bytes give 256 entries and 2 bytes give none.
  const std::vector<int> counts = {5, 256, 256, 0};
  for (uint16_t i = 0; i < counts.size(); ++i) {
    const Resource* r = Load(Whole(i));
    ASSERT_NE(r, nullptr) << i;
    EXPECT_EQ(r->Type(), kTagRGBA);
    EXPECT_EQ(static_cast<const Palette*>(r->Data())->Count(), counts[i]) << i;
  }
  Palette target(256);
  target.FillAll(MakePaletteEntry(1, 1, 1));
  // Only the resource's five entries are written. Their alpha comes back 0 although 0x7f was set,
  // and entry 5 keeps its fill.
  ASSERT_TRUE(CopyPaletteResource(Load(Whole(0)), target));
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(target.GetEntry(i), MakePaletteEntry(uint8_t(i * 50), uint8_t(i + 1), 255, 0));
  }
  EXPECT_EQ(target.GetEntry(5), MakePaletteEntry(1, 1, 1));

  Put(4, kTagPMAP, BitmapChunkData(SmallBitmap()));
  // Both failures log a message and leave the target as it was.
  EXPECT_FALSE(CopyPaletteResource(Load(Whole(4)), target));
  EXPECT_FALSE(CopyPaletteResource(nullptr, target));
  EXPECT_EQ(target.GetEntry(0), MakePaletteEntry(0, 1, 255, 0));
  EXPECT_EQ(Messages(),
            "Display::LoadPalette - Type is not ID_RGBA\n"
            "Display::LoadPalette - Type is not ID_RGBA\n");
}

TEST_F(ResourceTypesTest, TileGridsCcatRecordsAndFontsComeBackAsWritten) {
  const TileGrid grid{3, 2, {0xde, 0xad, 0xbe, 0xef}, 0x8001, {1, 2, 3, 0xfffe, 5, 0x100}};
  const CcatRecord ccat{{7, 0x8000, 65535}, {9, 8, 7}};
  BitmapFont font;
  font.glyph_height = 2;
  font.strip_width = 5;
  font.offsets['A'] = 0;
  font.widths['A'] = 3;
  font.offsets[128] = 3;  // the last code a font holds, at the strip's end
  font.widths[128] = 2;
  font.strip = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  Put(0, kTagMAP, TileGridChunkData(grid));
  Put(1, kTagCCAT, CcatChunkData(ccat), true);
  Put(2, kTagDFNT, FontChunkData(font), true);

  const Resource* r = Load(Whole(0));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->Type(), kTagMAP);
  const TileGrid& g = static_cast<const MAPResource*>(r)->Grid();
  EXPECT_EQ(g.width, 3);
  EXPECT_EQ(g.height, 2);
  EXPECT_EQ(std::memcmp(g.stored, grid.stored, 4), 0);
  EXPECT_EQ(g.value, 0x8001);
  EXPECT_EQ(g.cells, grid.cells);
  // Cells are row-major, so Cell(0, 1) reads index 1 * 3 + 0 = 3, which holds 0xfffe.
  EXPECT_EQ(g.Cell(0, 1), 0xfffe);

  r = Load(Whole(1));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->Type(), kTagCCAT);
  const CcatRecord& c = static_cast<const CCATResource*>(r)->Record();
  EXPECT_EQ(c.values[0], 7);
  EXPECT_EQ(c.values[1], 0x8000);
  EXPECT_EQ(c.values[2], 65535);
  EXPECT_EQ(c.rest, ccat.rest);

  const BitmapFont* f = FontOf(Load(Whole(2)));
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->strip_width, 5);
  EXPECT_EQ(f->glyph_height, 2);
  EXPECT_EQ(f->offsets, font.offsets);
  EXPECT_EQ(f->widths, font.widths);
  EXPECT_EQ(f->strip, font.strip);
  EXPECT_EQ(FontOf(Load(Whole(0))), nullptr);
  EXPECT_EQ(Messages(), "");
}

TEST_F(ResourceTypesTest, DataInMemory) {
  uint8_t pixels[4] = {1, 2, 3, 4};
  BitmapInMemory bitmap;
  bitmap.bitmap = {2, 2, 1, 1, 0, pixels, 4};
  BitmapInMemory wide;
  wide.bitmap = {2, 2, 0, 0, kBitmapWSPM, pixels, 4};
  const PictureEntry entries[2] = {{&bitmap.bitmap, 3, 4, 5}, {nullptr, 0, 0, 0}};
  PictureSetInMemory set;
  set.entries = entries;
  set.rows = 1;
  set.per_row = 2;
  // A raw chunk: the tag, a 4-byte length copied in host byte order, then two RGB triples, which
  // give (200, 0, 0) and (0, 0, 100).
  uint8_t cmap[8 + 6] = {'C', 'M', 'A', 'P'};
  const uint32_t length = 6;
  std::memcpy(cmap + 4, &length, 4);
  cmap[8] = 200;
  cmap[13] = 100;
  const ByteVector font_chunk = MakeChunk(kTagDFNT, FontChunkData({}));
  const ByteVector grid_chunk = MakeChunk(kTagMAP, TileGridChunkData({}));
  const ByteVector ccat_chunk = MakeChunk(kTagCCAT, CcatChunkData({}));

  auto memory = [](const void* p) { return ResourceRef{ResourceRef::kMemory, 0, p}; };
  const Resource* r = Load(memory(&bitmap));
  ASSERT_NE(r, nullptr);
  ASSERT_NE(BitmapOf(r), nullptr);
  // The loader keeps the caller's pixel pointer rather than a copy, so the array must outlive the
  // resource; the set's entries below are kept the same way.
  EXPECT_EQ(BitmapOf(r)->pixels, pixels);
  EXPECT_EQ(BitmapOf(r)->hot_y, 1);
  EXPECT_EQ(Load(memory(&wide))->Type(), kTagWSPM);

  const PIXSResource* s = dynamic_cast<const PIXSResource*>(Load(memory(&set)));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Count(), 2);
  EXPECT_EQ(s->Entries().data(), entries);
  EXPECT_EQ(s->Row(0)->bitmap, &bitmap.bitmap);

  const Resource* p = Load(memory(cmap));
  ASSERT_NE(p, nullptr);
  const Palette* palette = static_cast<const Palette*>(p->Data());
  ASSERT_EQ(palette->Count(), 2);
  EXPECT_EQ(palette->GetEntry(0), MakePaletteEntry(200, 0, 0));
  EXPECT_EQ(palette->GetEntry(1), MakePaletteEntry(0, 0, 100));
  EXPECT_EQ(Messages(), "");

  // The other types are read from pack files only.
  for (const ByteVector* chunk : {&font_chunk, &grid_chunk, &ccat_chunk}) {
    // The tag is read big-endian from the chunk's first four bytes.
    const std::string tag = ChunkTagText(LoadBe32(chunk->data()));
    EXPECT_EQ(Load(memory(chunk->data())), nullptr) << tag;
    EXPECT_EQ(Messages(), "data in memory: \"" + tag +
                              "\" lies in memory; only pack files hold this type\n"
                              "data in memory: \"" +
                              tag + "\" chunk refused by its loader\n");
  }
}

TEST_F(ResourceTypesTest, AnImageOfFreedArtTurnsNullAndSaysSoOnce) {
  Put(0, kTagPMAP, BitmapChunkData(SmallBitmap()));
  Put(1, kTagCMAP, ByteVector(3, 0));
  // With true the image keeps the bitmap's hot spot; with false, as `plain` shows, the hot spot
  // reads 0.
  std::unique_ptr<ResourceImage> image = MakeResourceImage(Load(Whole(0)), true);
  std::unique_ptr<ResourceImage> plain = MakeResourceImage(Load(Whole(0)), false);
  ASSERT_NE(image, nullptr);
  ASSERT_NE(image->Get(), nullptr);
  EXPECT_EQ(image->Get()->Width(), 3);
  EXPECT_EQ(image->Get()->Height(), 2);
  EXPECT_EQ(image->Get()->HotSpotX(), -1);
  EXPECT_EQ(image->Get()->HotSpotY(), 5);
  EXPECT_EQ(image->Get()->GetPixel(2, 1), 6);
  EXPECT_EQ(plain->Get()->HotSpotY(), 0);
  EXPECT_EQ(MakeResourceImage(Load(Whole(1)), true), nullptr);
  EXPECT_EQ(MakeResourceImage(nullptr, true), nullptr);

  cache_.FreeAll();
  // Once the cache frees the art, Get returns null on every call but logs only once, and Shape
  // still reports the size.
  EXPECT_EQ(image->Get(), nullptr);
  EXPECT_EQ(image->Get(), nullptr);
  EXPECT_EQ(image->Shape().Width(), 3);
  EXPECT_EQ(Messages(),
            "game/win95/art/test.pak chunk 0: picture used after the art was freed; not drawn\n");
}

}  // namespace
}  // namespace hm
