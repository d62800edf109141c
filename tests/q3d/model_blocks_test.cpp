/*
 * Covers the allocators for mesh models, sprite models, textures and slot tables, along with the
 * corner swap on sprite texture coordinates and the big-endian float reader. Each New* call
 * returns a smart pointer to one block, or nullptr when a size is out of range. The mesh test
 * fixes the layout order inside the block: header, vertices, polygons, index area, pair area.
 * Other tests show that areas can be written to their last element and that zero counts leave area
 * pointers null.
 */
#include "q3d/model_blocks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "q3d/src/q3d.h"

namespace hm {
namespace {


// One block holds the header and its areas, each where the next begins
// after it, and every pointer stays inside the block.
TEST(ModelBlocks, AMeshHasItsAreasInOneBlock) {
  // The sizes that the checks below step over show how the arguments are read: 4 vertices, 2
  // polygons, 7 indices and 3 texture-coordinate pairs.
  auto mesh = NewMeshModel(4, 2, 7, 3);
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->mesh.numVertices, 4);
  EXPECT_EQ(mesh->mesh.numPolygons, 2);
  EXPECT_EQ(mesh->type, 0u);  // not prepared yet
  const auto* start = reinterpret_cast<const uint8_t*>(mesh.get());
  const auto* vertices = reinterpret_cast<const uint8_t*>(mesh->vertices);
  const auto* polygons = reinterpret_cast<const uint8_t*>(mesh->polygons);
  const auto* indexes = reinterpret_cast<const uint8_t*>(mesh->polygons[0].indices);
  const auto* pairs = reinterpret_cast<const uint8_t*>(mesh->polygons[0].texCoords);
  // Each check is at-least rather than equal, so padding between areas is allowed; only the order
  // and the minimum gap are fixed.
  EXPECT_GE(vertices, start + sizeof(Q3DModel));
  EXPECT_GE(polygons, vertices + 4 * sizeof(Q3DVertex));
  EXPECT_GE(indexes, polygons + 2 * sizeof(Q3DPolygon));
  EXPECT_GE(pairs, indexes + 7 * sizeof(int32_t));
  // The whole index and pair areas hang off polygon 0 and are reached through it, while polygon 1
  // gets no pointer of its own.
  EXPECT_EQ(MeshIndexArea(*mesh), mesh->polygons[0].indices);
  EXPECT_EQ(MeshPairArea(*mesh), mesh->polygons[0].texCoords);
  EXPECT_EQ(mesh->polygons[1].indices, nullptr);
  // The areas are whole: written to their ends.
  for (int i = 0; i < 7; ++i) mesh->polygons[0].indices[i] = i;
  for (int i = 0; i < 3; ++i) mesh->polygons[0].texCoords[i] = {kQ3DOne, kQ3DOne};
  // Fresh vertices read as zero, so the block's storage starts cleared.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(mesh->vertices[i].x, 0);
  // An empty mesh is a header alone.
  auto empty = NewMeshModel(0, 0, 0, 0);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->vertices, nullptr);
  EXPECT_EQ(empty->polygons, nullptr);
}

TEST(ModelBlocks, SizesOutOfRangeGiveNoBlock) {
  EXPECT_EQ(NewMeshModel(-1, 1, 3, 0), nullptr);
  EXPECT_EQ(NewMeshModel(1, -1, 3, 0), nullptr);
  EXPECT_EQ(NewMeshModel(kQ3DMaxVertices + 1, 1, 3, 0), nullptr);
  EXPECT_EQ(NewMeshModel(1, INT32_MAX, 3, 0), nullptr);
  EXPECT_EQ(NewSpriteModel(kQ3DOne, kQ3DOne, -1, 4), nullptr);
  EXPECT_EQ(NewSpriteModel(kQ3DOne, kQ3DOne, 4, kMaxBlockTextureSide + 1), nullptr);
  // A texture needs a positive width. This differs from a sprite, where a 0 x 0 texture size still
  // gives a block, just without pixels.
  EXPECT_EQ(NewTexture(0, 4), nullptr);
  EXPECT_EQ(NewTexture(4, -2), nullptr);
  EXPECT_EQ(NewTexture(kMaxBlockTextureSide + 1, 1), nullptr);
}

TEST(ModelBlocks, ASpriteTakesItsSizeCornersAndPixels) {
  // The world size is 3.0 by 2.0 in fixed point, and the texture is 8 by 4 pixels, so the pitch
  // equals the texture width of 8.
  auto sprite = NewSpriteModel(3 * kQ3DOne, 2 * kQ3DOne, 8, 4);
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->sprite.width, 3 * kQ3DOne);
  EXPECT_EQ(sprite->sprite.height, 2 * kQ3DOne);
  EXPECT_EQ(sprite->hotX, 0);
  EXPECT_EQ(sprite->hotY, 0);
  EXPECT_EQ(sprite->texCoords[2].u, kQ3DOne);
  EXPECT_EQ(sprite->texCoords[3].v, kQ3DOne);
  const Q3DBitmap& t = sprite->bitmap;
  EXPECT_EQ(t.tag, kQ3DBitmapTag);
  EXPECT_EQ(t.pitch, 8);
  ASSERT_NE(t.pixels, nullptr);
  // The pixels lie past the header inside the same block.
  EXPECT_GE(t.pixels, reinterpret_cast<const uint8_t*>(sprite.get() + 1));
  // 8 * 4 - 1 = 31 is the last index of the 32-pixel area.
  t.pixels[8 * 4 - 1] = 9;  // the area's last pixel
  // Without a texture size, no pixel area.
  auto bare = NewSpriteModel(kQ3DOne, kQ3DOne, 0, 0);
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->bitmap.pixels, nullptr);
}

// Mirror and flip as the sprite sets use them; both together turn the
// texture half round.
TEST(ModelBlocks, CornerExchanges) {
  auto sprite = NewSpriteModel(kQ3DOne, kQ3DOne, 0, 0);
  ASSERT_NE(sprite, nullptr);
  // Swapping 0 with 1 and 2 with 3 mirrors u: corner 0, at (0, 0) when new, takes corner 1's (1.0,
  // 0).
  SwapTextureCorners(*sprite, 0, 1);
  SwapTextureCorners(*sprite, 2, 3);
  EXPECT_EQ(sprite->texCoords[0].u, kQ3DOne);
  EXPECT_EQ(sprite->texCoords[0].v, 0);
  // Swapping 0 with 3 and 1 with 2 then flips v. After both exchanges, corner 0 holds the old
  // corner 2's (1.0, 1.0) and corner 2 holds the old corner 0's (0, 0).
  SwapTextureCorners(*sprite, 0, 3);
  SwapTextureCorners(*sprite, 1, 2);
  EXPECT_EQ(sprite->texCoords[0].u, kQ3DOne);
  EXPECT_EQ(sprite->texCoords[0].v, kQ3DOne);  // corner 2's
  EXPECT_EQ(sprite->texCoords[2].u, 0);
  EXPECT_EQ(sprite->texCoords[2].v, 0);
  const Q3DTexCoord before = sprite->texCoords[1];
  // An index outside 0..3 on either side leaves every corner as it was.
  SwapTextureCorners(*sprite, 1, 4);  // no fifth corner
  SwapTextureCorners(*sprite, -1, 1);
  EXPECT_EQ(sprite->texCoords[1].u, before.u);
  EXPECT_EQ(sprite->texCoords[1].v, before.v);
}

TEST(ModelBlocks, TexturesAndSlotTablesOwnTheirAreas) {
  auto texture = NewTexture(5, 3);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width, 5);
  EXPECT_EQ(texture->height, 3);
  // The pitch equals the width, so the 5 x 3 area ends at index 14, and that index reads zero when
  // new.
  EXPECT_EQ(texture->pitch, 5);
  EXPECT_EQ(texture->pixels[14], 0);
  texture->pixels[14] = 1;
  auto table = NewSlotTable(6, 0xBEEF);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->count, 6);
  EXPECT_EQ(table->value, 0xBEEF);
  ASSERT_NE(table->slots, nullptr);
  EXPECT_EQ(table->slots[5], 0u);
  table->slots[5] = 0xFFFFFFFF;
  auto none = NewSlotTable(0, 1);
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->slots, nullptr);
}

TEST(ModelBlocks, FloatsReadBigEndian) {
  struct Case {
    std::vector<uint8_t> bytes;
    float value;
  };
  const Case cases[] = {
      {{0x3F, 0x80, 0x00, 0x00}, 1.0f},
      {{0xC0, 0x20, 0x00, 0x00, 0x55}, -2.5f},  // a fifth byte is not read
      {{0x00, 0x00, 0x00, 0x00}, 0.0f},
      {{0x7F, 0x80, 0x00}, 0.0f},  // too short
  };
  // The first four bytes are read most significant first as an IEEE single; with fewer than four
  // bytes the result is 0.0f.
  for (const Case& c : cases) EXPECT_EQ(ReadFloatBE(c.bytes), c.value);
  EXPECT_TRUE(std::isinf(ReadFloatBE(std::vector<uint8_t>{0x7F, 0x80, 0x00, 0x00})));
  EXPECT_TRUE(std::isnan(ReadFloatBE(std::vector<uint8_t>{0x7F, 0xC0, 0x00, 0x00})));
}

}  // namespace
}  // namespace hm
