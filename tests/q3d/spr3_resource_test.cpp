/*
 * Checks how the SPR3 sprite-set loader turns a chunk of entries into per-element textured sprite
 * models. The fixture writes an 8 x 4 bitmap, a "WSPM" copy of it and a palette into the test
 * pack, and each test writes its own SPR3 chunk at a fresh index. The tests then read models back
 * through Element(row, frame). They cover world sizes, anchors, mirroring and flipping, how a
 * model depends on its bitmap staying cached, and which malformed chunks the loader refuses,
 * including the messages it logs.
 */
#include "q3d/spr3_resource.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "tests/framework/art_pack.h"
#include "tools/writers/art_writers.h"

namespace hm {
namespace {

constexpr Q3DFixed kHalf = kQ3DOne / 2;
// Passed as a set's width or height to take that size from the bitmap's pixels times the set's
// scale, e.g. 8 pixels at kHalf gives 4.0.
constexpr Q3DFixed kFromBitmap = SPR3Resource::kSizeFromBitmap;

// Texture corners by the default corner each one now holds.
using Corners = std::array<int, 4>;
// Gives, for each of the model's four texture corners, the index of the default corner it matches,
// or -1 if none. {0,1,2,3} is unmirrored, {1,0,3,2} mirrored left to right, {3,2,1,0} flipped top
// to bottom.
Corners CornerOrder(const Q3DSpriteModel& m) {
  const Q3DTexCoord defaults[4] = {{0, 0}, {kQ3DOne, 0}, {kQ3DOne, kQ3DOne}, {0, kQ3DOne}};
  Corners order{};
  for (int i = 0; i < 4; ++i) {
    order[i] = -1;
    for (int d = 0; d < 4; ++d) {
      if (m.texCoords[i].u == defaults[d].u && m.texCoords[i].v == defaults[d].v) order[i] = d;
    }
  }
  return order;
}

class SPR3ResourceTest : public ArtPackTest {
 protected:
  void SetUp() override {
    ArtPackTest::SetUp();
    RegisterQ3DResourceTypes();
    // Chunk 0: an 8 x 4 bitmap with its hot spot at (2, 1).
    BitmapArt bitmap{8, 4, 2, 1, 0, std::vector<uint8_t>(32, 5)};
    Put(0, kTagPMAP, BitmapChunkData(bitmap));
    bitmap.flags = kBitmapWSPM;
    Put(1, kTagPMAP, BitmapChunkData(bitmap));
    Put(2, kTagCMAP, std::vector<uint8_t>(3, 0));
  }

  // Returns null if the chunk fails to load or is not a SPR3Resource.
  const SPR3Resource* LoadSet(uint16_t index, const SpriteSetArt& set) {
    Put(index, kTagSPR3, SpriteSetChunkData(set));
    return dynamic_cast<const SPR3Resource*>(Load(Whole(index)));
  }
};

TEST_F(SPR3ResourceTest, AnchorsMirrorAndFlip) {
  struct Case {
    uint16_t set_flags;
    uint16_t entry_flags;
    int16_t anchor_x, anchor_y;
    Q3DFixed hot_x, hot_y;
    Corners corners;
  };
  // World size 4.0 x 2.0; the anchor counts from the bottom unless flipped.
  const Case cases[] = {
      {0, 0, 1, 0, 1 * kQ3DOne, 2 * kQ3DOne, {0, 1, 2, 3}},
      {0, 8, 1, 0, 3 * kQ3DOne, 2 * kQ3DOne, {1, 0, 3, 2}},
      {0, 0x10, 1, 0, 1 * kQ3DOne, 0, {3, 2, 1, 0}},
      {0, 0x18, 1, 0, 3 * kQ3DOne, 0, {2, 3, 0, 1}},
      {0, 0, -2, 5, -2 * kQ3DOne, -3 * kQ3DOne, {0, 1, 2, 3}},
      // From the hot spot (2, 1) of the 8 x 4 bitmap, scaled to 4.0 x 2.0.
      {0x40, 0, 7, 7, 1 * kQ3DOne, 2 * kQ3DOne - kHalf, {0, 1, 2, 3}},
      {0x40, 8, 7, 7, 3 * kQ3DOne, 2 * kQ3DOne - kHalf, {1, 0, 3, 2}},
  };
  // Each case loads from its own index, 10 + i, so no case reads a set cached by an earlier one.
  for (uint16_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(i);
    const SPR3Resource* set = LoadSet(
        uint16_t(10 + i),
        {1, 1, c.set_flags, 4 * kQ3DOne, 2 * kQ3DOne, 0, {{0, c.entry_flags, c.anchor_x, c.anchor_y}}});
    ASSERT_NE(set, nullptr);
    const Q3DSpriteModel* m = set->Element(0, 0)->Model();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->sprite.width, 4 * kQ3DOne);
    EXPECT_EQ(m->sprite.height, 2 * kQ3DOne);
    // Hot spot rule traced: x is the anchor, or 4.0 minus it when mirrored (4 - 1 = 3); y is 2.0
    // minus the anchor unless flipped (2 - 5 = -3). With set flag 0x40 the entry's anchor is
    // ignored and the bitmap's hot spot is used: 2/8 of 4.0 = 1 and 2 - 1/4 of 2.0 = 1.5.
    EXPECT_EQ(m->hotX, c.hot_x);
    EXPECT_EQ(m->hotY, c.hot_y);
    EXPECT_EQ(CornerOrder(*m), c.corners);
  }
  EXPECT_EQ(Messages(), "");
}

TEST_F(SPR3ResourceTest, ElementsAreTexturedModelsByRowAndFrame) {
  SpriteSetArt art{3, 2, 0, kFromBitmap, kFromBitmap, kHalf, {}};
  for (uint16_t i = 0; i < 6; ++i) art.entries.push_back({0, 0, 0, 0, uint16_t(100 + i), 7});
  const SPR3Resource* set = LoadSet(4, art);
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->Type(), kTagSPR3);
  EXPECT_EQ(set->Rows(), 2);
  EXPECT_EQ(set->PerRow(), 3);
  EXPECT_EQ(set->Count(), 6);
  EXPECT_EQ(set->Data(), set->Row(0));
  // Elements are numbered row by row: (1, 2) is entry 1 * 3 + 2 = 5, whose word4 was written as
  // 100 + 5.
  EXPECT_EQ(set->Element(1, 2)->word4, 105);
  EXPECT_EQ(set->Element(1, 2)->word5, 7);
  EXPECT_EQ(set->Element(1, 0), set->Row(1));
  // Out-of-range rows, frames and negative indices give null rather than reading past the entries.
  EXPECT_EQ(set->Element(2, 0), nullptr);
  EXPECT_EQ(set->Element(0, 3), nullptr);
  EXPECT_EQ(set->Element(-1, 0), nullptr);

  // Half the bitmap's pixel size in world units, textured with its pixels.
  const Bitmap* bitmap = BitmapOf(cache_.Find(Whole(0)));
  const Q3DSpriteModel* m = set->Element(1, 1)->Model();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->sprite.width, 4 * kQ3DOne);
  EXPECT_EQ(m->sprite.height, 2 * kQ3DOne);
  EXPECT_EQ(m->bitmap.tag, kQ3DBitmapTag);
  EXPECT_EQ(m->bitmap.width, 8);
  EXPECT_EQ(m->bitmap.height, 4);
  EXPECT_EQ(m->bitmap.pitch, 8);
  // The model borrows the cached bitmap's pixels instead of holding its own copy.
  EXPECT_EQ(m->bitmap.pixels, bitmap->pixels);
  EXPECT_EQ(m->material.flags, kQ3DTransparent);

  // The texture lies in the bitmap: freed alone, the model goes with it.
  const ResourceRef bitmap_ref = Whole(0);
  // Only the bitmap is freed; the set stays loaded, yet its model is gone.
  cache_.Drop(&bitmap_ref);
  EXPECT_EQ(set->Element(1, 1)->Model(), nullptr);
  EXPECT_EQ(Messages(), "");
}

TEST_F(SPR3ResourceTest, AnElementWithoutItsBitmapHasNoTextureAndNoAnchor) {
  // Anchors from hot spots and sizes from bitmaps, which would divide by the
  // missing bitmap's width; a "WSPM" bitmap, a palette and a filler are all
  // missing as far as a sprite set is concerned.
  const SPR3Resource* set =
      LoadSet(5, {4, 1, 0x40, kFromBitmap, 3 * kQ3DOne, kQ3DOne, {{1, 8}, {2}, {3, 0x10}, {0}}});
  ASSERT_NE(set, nullptr);
  // Entries 0 to 2 name chunk 1 (WSPM), chunk 2 (palette) and chunk 3 (never written). All three
  // must come out as empty models with default corners, with no divide by a zero width even though
  // mirror and flip flags are set.
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const SpriteElement* e = set->Element(0, i);
    EXPECT_FALSE(e->HasTexture());
    ASSERT_NE(e->Model(), nullptr);
    EXPECT_EQ(e->Model()->hotX, 0);
    EXPECT_EQ(e->Model()->hotY, 0);
    EXPECT_EQ(e->Model()->sprite.width, 0);
    EXPECT_EQ(e->Model()->bitmap.pixels, nullptr);
    EXPECT_EQ(CornerOrder(*e->Model()), (Corners{0, 1, 2, 3}));
  }
  // Entry 3 names the real bitmap, so its width comes from it: 8 pixels at scale 1.0.
  EXPECT_TRUE(set->Element(0, 3)->HasTexture());
  EXPECT_EQ(set->Element(0, 3)->Model()->sprite.width, 8 * kQ3DOne);
  EXPECT_EQ(Messages(),
            "SPR3 GetImage() - Bad Resource: game/win95/art/test.pak chunk 1\n"
            "SPR3 GetImage() - Bad Resource: game/win95/art/test.pak chunk 2\n"
            "game/win95/art/test.pak chunk 3: asked for while its file loads; read on its own\n"
            "game/win95/art/test.pak chunk 3: an unused (filler) chunk, no art\n"
            "SPR3 GetImage() - Bad Resource: game/win95/art/test.pak chunk 3\n");
}

TEST_F(SPR3ResourceTest, SetsThatDoNotHoldTheirEntriesAreRefused) {
  struct Case {
    std::vector<uint8_t> data;
    std::string reason;
  };
  // 17 bytes fall one short of the header. 2 x 2 entries need 18 + 4 x 12 = 66 bytes, but three
  // entries write 54. 300 x 300 = 90000 entries overflow a 16-bit count.
  const Case cases[] = {
      {std::vector<uint8_t>(17, 0), "sprite-set header needs 18 bytes, the chunk holds 17"},
      {SpriteSetChunkData({2, 2, 0, kQ3DOne, kQ3DOne, 0, {{0}, {0}, {0}}}),
       "4 entries need 66 bytes, the chunk holds 54"},
      {SpriteSetChunkData({300, 300, 0, kQ3DOne, kQ3DOne, 0, {}}), "300 x 300 entries: more than 65535"},
  };
  for (uint16_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    Put(uint16_t(6 + i), kTagSPR3, cases[i].data);
    EXPECT_EQ(Load(One(uint16_t(6 + i))), nullptr);
    const std::string chunk = "game/win95/art/test.pak chunk " + std::to_string(6 + i);
    EXPECT_EQ(Messages(), chunk + ": \"SPR3\" " + cases[i].reason + "\n" + chunk +
                              ": \"SPR3\" chunk refused by its loader\n");
  }
  const std::vector<uint8_t> in_memory = MakeChunk(kTagSPR3, SpriteSetChunkData({}));
  // A well-formed SPR3 chunk handed over from memory is still refused, since the loader accepts
  // this type only from pack files.
  const ResourceRef memory{ResourceRef::kMemory, 0, in_memory.data()};
  EXPECT_EQ(Load(memory), nullptr);
  EXPECT_EQ(Messages(),
            "data in memory: \"SPR3\" lies in memory; only pack files hold this type\n"
            "data in memory: \"SPR3\" chunk refused by its loader\n");
}

}  // namespace
}  // namespace hm
