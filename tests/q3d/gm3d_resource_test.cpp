/*
 * Tests loading GM3D chunks into Q3DModel meshes. Covered are sub-chunks in any order with padding
 * and unknown tags, default and listed texture corners, flat and textured surfaces, models already
 * built in memory, and refusal of malformed data. The fixture resets global q3d state and puts a 4
 * x 2 bitmap at chunk 0 and a palette at chunk 1 for surfaces to name. Tests edit a ModelArt or
 * its list of sub-chunks, serialise it with the art writers, then compare the loaded model, its
 * materials and the exact message log. Textures share the bitmap's pixels, so dropping the bitmap
 * also drops the model.
 */
#include "q3d/gm3d_resource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/game_display.h"
#include "q3d/model_blocks.h"
#include "q3d/spr3_resource.h"
#include "q3d/src/q3d.h"
#include "tests/framework/art_pack.h"
#include "tools/writers/art_writers.h"

namespace hm {
namespace {

constexpr uint32_t kPOLS = ChunkTag("POLS");
constexpr uint32_t kSURF = ChunkTag("SURF");

// Six triangles over four points of a unit square.
ModelArt SixTriangles() {
  ModelArt art;
  art.points = {{0, 0, 0}, {kQ3DOne, 0, 0}, {kQ3DOne, kQ3DOne, 0}, {0, kQ3DOne, 0}};
  for (uint16_t i = 0; i < 6; ++i) {
    // Polygons alternate between points {0, 2, 3} and {1, 2, 3}, all naming surface 0. With no
    // surfaces given, that index gets the built-in material.
    art.polygons.push_back({0, {uint16_t(i % 2), 2, 3}});
  }
  return art;
}

class GM3DResourceTest : public ArtPackTest {
 protected:
  void SetUp() override {
    ArtPackTest::SetUp();
    RegisterQ3DResourceTypes();
    g_q3d.Reset();
    // Chunk 0: a 4 x 2 bitmap for textures; chunk 1 a palette, no bitmap.
    Put(0, kTagPMAP, BitmapChunkData({4, 2, 0, 0, 0, std::vector<uint8_t>(8, 3)}));
    Put(1, kTagCMAP, std::vector<uint8_t>(3, 0));
  }
  void TearDown() override {
    ArtPackTest::TearDown();
    g_q3d.Reset();
  }

  const GM3DResource* LoadModel(uint16_t index, const std::vector<uint8_t>& data) {
    Put(index, kTagGM3D, data);
    return dynamic_cast<const GM3DResource*>(Load(One(index)));
  }
};

// The points of a loaded polygon, and whether it has the default corners.
std::vector<int32_t> Points(const Q3DPolygon& p) { return {p.indices, p.indices + p.numPV}; }
bool HasDefaultCorners(const Q3DPolygon& p) {
  // Only the polygon's own numPV corners are compared, each with the same position in
  // kDefaultCorners.
  for (int k = 0; k < p.numPV; ++k) {
    if (p.texCoords[k].u != GM3DResource::kDefaultCorners[k].u ||
        p.texCoords[k].v != GM3DResource::kDefaultCorners[k].v) {
      return false;
    }
  }
  return true;
}

TEST_F(GM3DResourceTest, AMeshWithDefaults) {
  const GM3DResource* r = LoadModel(10, ModelChunkData(SixTriangles()));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->Type(), kTagGM3D);
  const Q3DModel* m = r->Model();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(r->Data(), m);
  EXPECT_EQ(m->type, kQ3DMeshModel);
  EXPECT_EQ(m->mesh.numVertices, 4);
  EXPECT_EQ(m->mesh.numPolygons, 6);
  EXPECT_EQ(m->vertices[2].x, kQ3DOne);
  EXPECT_EQ(m->vertices[2].xy, kQ3DOne);  // prepared
  // (1, 1, 0) is the point farthest from the origin, and the radius is its length.
  EXPECT_EQ(m->radius, Q3DVecLength({kQ3DOne, kQ3DOne, 0}));
  EXPECT_EQ(r->SurfaceCount(), 0);
  // One block of the library, freed as one: the point indexes lie in the
  // block's own index area.
  EXPECT_EQ(m->polygons[0].indices, MeshIndexArea(const_cast<Q3DModel&>(*m)));
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const Q3DPolygon& p = m->polygons[i];
    EXPECT_EQ(Points(p), (std::vector<int32_t>{i % 2, 2, 3}));
    EXPECT_TRUE(HasDefaultCorners(p));
    // No surfaces: the built-in flat material.
    EXPECT_EQ(p.material->type, kQ3DFlat);
    EXPECT_EQ(p.material->colour, 10u);
    EXPECT_EQ(p.material->flags, 0u);
    EXPECT_EQ(p.material->source_colour, MakePaletteEntry(160, 0, 0));
  }
  EXPECT_EQ(Messages(), "");
}

TEST_F(GM3DResourceTest, SubChunksInAnyOrderWithPaddingAndUnknownTags) {
  ModelArt art = SixTriangles();
  // One flat surface, so every polygon's material becomes Surface(0) instead of the built-in one.
  art.surfaces = {{0, 0, 9, 9, 9, 0}};
  std::vector<ModelSubChunkArt> subs = ModelSubChunks(art);
  const GM3DResource* usual = LoadModel(10, ModelChunkData(subs));
  ASSERT_NE(usual, nullptr);

  // SURF first, an unknown sub-chunk of odd length (padded) before PNTS.
  std::vector<ModelSubChunkArt> reordered = {
      subs[2], {ChunkTag("NOTE"), {1, 2, 3}}, subs[0], subs[1]};
  const std::vector<uint8_t> data = ModelChunkData(reordered);
  // 8 + 8 + 8 + 3 is SURF's header and eight bytes of data, then NOTE's header and its three
  // bytes. The writer pads that odd length to an even one at this offset.
  EXPECT_EQ(data[8 + 8 + 8 + 3], 0);  // the pad byte
  const GM3DResource* other = LoadModel(11, data);
  ASSERT_NE(other, nullptr);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(other->Model()->vertices[i].y, usual->Model()->vertices[i].y);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(Points(other->Model()->polygons[i]), Points(usual->Model()->polygons[i]));
    // Surface indexes resolve into this resource's own surface array, whatever the sub-chunk
    // order.
    EXPECT_EQ(other->Model()->polygons[i].material, &other->Surface(0));
  }

  // Without the pad byte the next sub-chunk is read a byte early.
  std::vector<uint8_t> unpadded = data;
  unpadded.erase(unpadded.begin() + 8 + 8 + 8 + 3);
  EXPECT_EQ(LoadModel(12, unpadded), nullptr);
  // The failure is reported against the chunk number and its tag.
  EXPECT_NE(Messages().find("chunk 12: \"GM3D\""), std::string::npos);
}

TEST_F(GM3DResourceTest, TexturePairsGoToTheListedPolygonsInOrder) {
  ModelArt art = SixTriangles();
  // Polygon 2 gets pairs (1, 2), (3, 4), (5, 6) and polygon 5 gets (7, 8), (9, 10), (11, 12), one
  // pair per corner. Unlisted polygons keep the defaults.
  art.pairs = {{2, {{1, 2}, {3, 4}, {5, 6}}}, {5, {{7, 8}, {9, 10}, {11, 12}}}};
  const GM3DResource* r = LoadModel(10, ModelChunkData(art));
  ASSERT_NE(r, nullptr);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const Q3DPolygon& p = r->Model()->polygons[i];
    if (i == 2 || i == 5) {
      // Corner k of polygon 2 thus has u = 1 + 2k and v = 2 + 2k; corner 1, for example, is (3,
      // 4).
      const int base = i == 2 ? 1 : 7;
      for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(p.texCoords[k].u, base + 2 * k);
        EXPECT_EQ(p.texCoords[k].v, base + 2 * k + 1);
      }
    } else {
      EXPECT_TRUE(HasDefaultCorners(p));
    }
  }
}

TEST_F(GM3DResourceTest, SurfacesFlatAndTextured) {
  GameDisplay display;
  // Flat surface colours are matched against this palette: (190, 0, 0) lies nearest entry 5, at
  // (200, 10, 10).
  Palette& palette = display.GamePalette().Target();
  palette.SetEntry(5, MakePaletteEntry(200, 10, 10));
  palette.SetEntry(6, MakePaletteEntry(20, 20, 240));

  ModelArt art = SixTriangles();
  // As used here, the fields are: flat (0) or textured (1), the bitmap chunk, then red, green and
  // blue.
  art.surfaces = {
      {0, 0, 190, 0, 0, 0},  // flat: nearest entry 5
      {1, 0, 0, 0, 250, 0},  // textured with chunk 0
      {1, 1, 0, 0, 0, 0},    // chunk 1 is a palette: no texture
      {1, 44, 0, 0, 0, 0},   // no chunk 44
  };
  // Polygon i uses surface i % 4, so polygons 4 and 5 reuse surfaces 0 and 1.
  for (uint16_t i = 0; i < 6; ++i) art.polygons[i].surface = uint16_t(i % 4);
  const GM3DResource* r = LoadModel(10, ModelChunkData(art));
  ASSERT_NE(r, nullptr);
  ASSERT_EQ(r->SurfaceCount(), 4);

  const Q3DMaterial& flat = r->Surface(0);
  EXPECT_EQ(flat.type, kQ3DFlat);
  EXPECT_EQ(flat.colour, 5u);
  EXPECT_EQ(flat.source_colour, MakePaletteEntry(190, 0, 0));
  EXPECT_EQ(flat.flags, GM3DResource::kSurfaceFlags);
  EXPECT_EQ(flat.texture, nullptr);

  const Q3DMaterial& textured = r->Surface(1);
  EXPECT_EQ(textured.type, kQ3DTextured);
  ASSERT_NE(textured.texture, nullptr);
  EXPECT_EQ(textured.texture->tag, kQ3DBitmapTag);
  EXPECT_EQ(textured.texture->width, 4);
  EXPECT_EQ(textured.texture->height, 2);
  // Pitch equals the bitmap's width of 4, and the pixels are the cached bitmap's own.
  EXPECT_EQ(textured.texture->pitch, 4);
  EXPECT_EQ(textured.texture->pixels, BitmapOf(cache_.Find(One(0)))->pixels);
  EXPECT_EQ(textured.flags, GM3DResource::kSurfaceFlags);

  // Missing bitmaps: the built-in flat material.
  for (int i : {2, 3}) {
    EXPECT_EQ(r->Surface(i).type, kQ3DFlat) << i;
    EXPECT_EQ(r->Surface(i).colour, 10u) << i;
    EXPECT_EQ(r->Surface(i).flags, 0u) << i;
  }
  for (int i = 0; i < 6; ++i) EXPECT_EQ(r->Model()->polygons[i].material, &r->Surface(i % 4));
  // Chunk 1 loads but is no bitmap, which gives one line. Chunk 44 does not exist, so the chunk
  // loader logs its own error before the GM3D line.
  EXPECT_EQ(Messages(),
            "GM3D GetImage() - Bad Resource: game/win95/art/test.pak chunk 1\n"
            "LoadChunk error: game/win95/art/test.pak\n"
            "GM3D GetImage() - Bad Resource: game/win95/art/test.pak chunk 44\n");

  // A new palette: colours match again, the first exact entry winning; the
  // built-in material keeps its index.
  Palette next(256);
  next.SetEntry(3, MakePaletteEntry(190, 0, 0));
  next.SetEntry(7, MakePaletteEntry(190, 0, 0));
  // Surface 0's kept source colour (190, 0, 0) is matched again and lands on 3, not 7.
  cache_.RemapModelColors(next);
  EXPECT_EQ(r->Surface(0).colour, 3u);
  EXPECT_EQ(r->Surface(2).colour, 10u);

  // The texture lies in the bitmap: freed alone, the model goes with it.
  const ResourceRef bitmap = One(0);
  cache_.Drop(&bitmap);
  EXPECT_EQ(r->Model(), nullptr);
}

TEST_F(GM3DResourceTest, AModelBuiltInMemoryIsPreparedAgain) {
  // A model assembled by hand, not from a chunk: points (0,0,0), (0,1,0), (1,0,0) taken in index
  // order 0, 2, 1.
  Q3DVertex vertices[3] = {{0, 0, 0}, {kQ3DOne, 0, 0}, {0, kQ3DOne, 0}};
  int32_t indexes[3] = {0, 2, 1};
  Q3DMaterial material;
  Q3DPolygon polygon;
  polygon.indices = indexes;
  polygon.numPV = 3;
  polygon.material = &material;
  Q3DModel model;
  model.type = kQ3DMeshModel;
  model.vertices = vertices;
  model.polygons = &polygon;
  model.mesh = {3, 1};
  const ResourceRef memory{ResourceRef::kMemory, 0, &model};
  // A memory reference wraps the same model in place, and the load fills derived fields such as
  // the polygon normal.
  const auto* r = dynamic_cast<const GM3DResource*>(Load(memory));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->Model(), &model);
  // This winding gives a normal along minus z; the tolerance of 2 allows for fixed-point rounding.
  EXPECT_NEAR(polygon.nz, -kQ3DOne, 2);

  // Other data in memory is not a model.
  const std::vector<uint8_t> chunk = MakeChunk(kTagGM3D, ModelChunkData(SixTriangles()));
  const ResourceRef other{ResourceRef::kMemory, 0, chunk.data()};
  EXPECT_EQ(Load(other), nullptr);
}

TEST_F(GM3DResourceTest, MalformedChunksAreRefused) {
  // Builds a chunk from SixTriangles after change has edited the art.
  auto with = [](auto change) {
    ModelArt art = SixTriangles();
    change(art);
    return ModelChunkData(art);
  };
  // Replaces the data of every sub-chunk with this tag and keeps the rest as written.
  auto replaced = [](uint32_t tag, std::vector<uint8_t> data) {
    std::vector<ModelSubChunkArt> subs = ModelSubChunks(SixTriangles());
    for (ModelSubChunkArt& s : subs) {
      if (s.tag == tag) s.data = std::move(data);
    }
    return ModelChunkData(subs);
  };
  auto appended = [](uint32_t tag, std::vector<uint8_t> data) {
    std::vector<ModelSubChunkArt> subs = ModelSubChunks(SixTriangles());
    subs.push_back({tag, std::move(data)});
    return ModelChunkData(subs);
  };
  // Builds a "UV  " sub-chunk from big-endian words. As the cases read it, the first two words are
  // the pair count and the number of listed polygons. The polygon list follows, then the u, v
  // pairs, each listed polygon taking one pair per corner.
  auto uv = [&](std::vector<uint32_t> words) {
    std::vector<uint8_t> data;
    for (uint32_t w : words) {
      for (int b = 3; b >= 0; --b) data.push_back(uint8_t(w >> (8 * b)));
    }
    return appended(ChunkTag("UV  "), data);
  };
  std::vector<ModelSubChunkArt> no_points = ModelSubChunks(SixTriangles());
  no_points.erase(no_points.begin());
  // Dropping the last byte leaves the sub-chunk at offset 56 one byte short of its stated length.
  std::vector<uint8_t> overrun = ModelChunkData(SixTriangles());
  overrun.resize(overrun.size() - 1);
  ModelArt big;
  // One point over the 20480 limit.
  big.points.resize(20481);
  big.polygons = {{0, {0, 1, 2}}};

  struct Case {
    std::vector<uint8_t> data;
    std::string reason;
  };
  // The POLS counts 2 and 7 are not checked against the bytes up front; each case fails while
  // reading a polygon whose points are cut off. Seven SURF bytes make a sub-chunk of zero
  // surfaces, which polygon 0's surface 0 overruns. 0x40000000 listed polygons at four bytes each
  // come to 2^32 bytes, which wraps to zero in 32 bits, and the count must still be refused. The
  // list must rise strictly, so a repeated 4 fails just as a drop from 4 to 1 does.
  const Case cases[] = {
      {ModelChunkData(no_points), "has no \"PNTS\""},
      {ModelChunkData(std::vector<ModelSubChunkArt>{ModelSubChunks(SixTriangles())[0]}),
       "has no \"POLS\""},
      {overrun, "sub-chunk at offset 56 runs past the end of the chunk"},
      {replaced(kPOLS, {}), "\"POLS\" holds no polygon count"},
      {replaced(kPOLS, {0, 2, 0, 0, 0, 3, 0, 0, 0, 1}), "polygon 0 runs past \"POLS\""},
      {replaced(kPOLS, {0, 7, 0, 0, 0, 3, 0, 0, 0, 1, 0, 2}), "polygon 1 runs past \"POLS\""},
      {with([](ModelArt& a) {
         a.polygons[3].points = {0, 1};
       }),
       "polygon 3 has 2 points, not 3 or 4"},
      {with([](ModelArt& a) {
         a.polygons[4].points = {0, 1, 2, 3, 0};
       }),
       "polygon 4 has 5 points, not 3 or 4"},
      {with([](ModelArt& a) { a.polygons[1].points[2] = 4; }), "polygon 1 uses point 4 of 4"},
      {with([](ModelArt& a) {
         // One surface, so index 1 lies past it.
         a.surfaces = {{0, 0, 1, 2, 3, 0}};
         a.polygons[5].surface = 1;
       }),
       "polygon 5 uses surface 1 of 1"},
      {appended(kSURF, {0, 0, 0, 0, 0, 0, 0}), "polygon 0 uses surface 0 of 0"},
      {uv({3, 1, 6, 1, 2, 3, 4, 5, 6}), "\"UV  \" names polygon 6 of 6"},
      {uv({6, 2, 4, 4, 1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6}),
       "\"UV  \" polygon list is not ascending at entry 1"},
      {uv({6, 2, 4, 1, 1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6}),
       "\"UV  \" polygon list is not ascending at entry 1"},
      {uv({3, 1, 2, 1, 2, 3, 4, 5}), "\"UV  \" pairs of polygon 2 run past its 3 pairs"},
      {uv({2, 1, 2, 1, 2, 3, 4, 5, 6}), "\"UV  \" pairs of polygon 2 run past its 2 pairs"},
      {uv({3, 0x40000000}), "\"UV  \" lists 1073741824 polygons, more than it holds"},
      {uv({3}), "\"UV  \" holds no pair and list counts"},
      {ModelChunkData(big), "20481 points: more than 20480"},
  };
  // Each case loads under its own chunk number, and the log must read exactly the reason line
  // followed by the loader's refusal line.
  for (uint16_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].reason);
    EXPECT_EQ(LoadModel(uint16_t(10 + i), cases[i].data), nullptr);
    const std::string chunk = "game/win95/art/test.pak chunk " + std::to_string(10 + i);
    EXPECT_EQ(Messages(), chunk + ": \"GM3D\" " + cases[i].reason + "\n" + chunk +
                              ": \"GM3D\" chunk refused by its loader\n");
  }
}

}  // namespace
}  // namespace hm
