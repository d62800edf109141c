#include "q3d/src/q3drastr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "q3d/src/q3d.h"
#include "tests/q3d/raster_target.h"
#include "tests/q3d/test_mesh.h"

namespace hm {
namespace {


Q3DMaterial Flat(uint8_t colour, uint32_t flags = 0) {
  Q3DMaterial m;
  m.type = kQ3DFlat;
  m.colour = colour;
  m.flags = flags;
  return m;
}

// A quad with its corners in target pixels, clockwise on the screen (the
// way a front face reaches the rasterizer).
std::vector<Q3DScreenVertex> Rectangle(const Q3DBitmap& t, double x0, double y0, double x1,
                                       double y1, Q3DFixed w = kQ3DOne, Q3DFixed intensity = kQ3DOne) {
  return {PixelVertex(t, x0, y0, 0, 0, w, intensity), PixelVertex(t, x1, y0, kQ3DOne, 0, w, intensity),
          PixelVertex(t, x1, y1, kQ3DOne, kQ3DOne, w, intensity),
          PixelVertex(t, x0, y1, 0, kQ3DOne, w, intensity)};
}

std::vector<int> Range(int first, int last) {
  std::vector<int> v;
  for (int i = first; i <= last; ++i) v.push_back(i);
  return v;
}

TEST(Q3DScanlineTest, WholePositiveNumbersAreTheirOwnScanline) {
  struct Case {
    Q3DFixed y;
    int32_t scanline, ceiling;
  };
  const Case cases[] = {
      {10 * kQ3DOne, 10, 10},      {10 * kQ3DOne + 0x8000, 10, 11}, {kQ3DOne / 2, 0, 1},
      {0, -1, 0},               {-kQ3DOne / 2, -1, 0},           {-kQ3DOne, -2, -1},
      {20 * kQ3DOne - 1, 19, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    EXPECT_EQ(Q3DScanline(c.y), c.scanline);
    EXPECT_EQ(Q3DCeil(c.y), c.ceiling);
  }
}

// Which scanlines a polygon covers, in the edges and in the pixels.
TEST_F(RasterTest, ScanlinesCoveredFollowTheRuleForWholeAndHalfCoordinates) {
  GuardedTarget probe(65, 65);
  struct Case {
    const char* name;
    std::vector<Q3DScreenVertex> vertices;
    int first, last;
    int painted_first;  // a pointed top has no pixel on its first scanline
  };
  const Q3DBitmap& t = probe.bitmap;
  const Case cases[] = {
      {"10.5 20.5 30.5", {PixelVertex(t, 10, 10.5), PixelVertex(t, 40, 20.5), PixelVertex(t, 5, 30.5)},
       11, 30, 11},
      {"top at 10.0", {PixelVertex(t, 10, 10), PixelVertex(t, 40, 20.5), PixelVertex(t, 5, 30.5)},
       10, 30, 11},
      {"edges 10.0-20.0", Rectangle(t, 5, 10, 40, 20), 10, 20, 10},
      {"edges 9.5-19.5", Rectangle(t, 5, 9.5, 40, 19.5), 10, 19, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Q3DScreenVertex> v = c.vertices;
    for (Q3DScreenVertex& s : v) {
      s.x = Q3DFixed(uint32_t(s.x) * 64u);
      s.y = Q3DFixed(uint32_t(s.y) * 64u);
    }
    Q3DEdge edges[8];
    const Q3DMaterial flat = Flat(1);
    const int m = Q3DBuildEdges(v.data(), int(v.size()), flat, edges);
    ASSERT_GE(m, 2);
    EXPECT_EQ(std::min(edges[0].first, edges[1].first), c.first);
    EXPECT_EQ(std::max(edges[0].last, edges[1].last), c.last);

    GuardedTarget target(65, 65);
    QueuePolygon(&flat, c.vertices, kQ3DOne);
    Q3DFlushPolygons(target.bitmap, 1);
    EXPECT_EQ(target.PaintedRows(), Range(c.painted_first, c.last));
    EXPECT_TRUE(target.GuardsIntact());
  }
}

// A side of two edges meeting at a whole scanline: both cover it, and the
// lower edge must still be at the right place on the rows after it.
TEST_F(RasterTest, AnEdgeTakenUpAfterASharedScanlineIsInStep) {
  GuardedTarget target(65, 65);
  const Q3DMaterial flat = Flat(7);
  const Q3DBitmap& t = target.bitmap;
  QueuePolygon(&flat,
               {PixelVertex(t, 20, 9), PixelVertex(t, 50, 9), PixelVertex(t, 50, 41),
                PixelVertex(t, 20, 41), PixelVertex(t, 4, 25)},
               kQ3DOne);
  Q3DFlushPolygons(t, 1);
  for (int y = 9; y <= 41; ++y) {
    SCOPED_TRACE(y);
    // The left boundary runs from (20, 9) to (4, 25) and back to (20, 41),
    // a pixel a row.
    const int first = 4 + std::abs(y - 25);
    EXPECT_EQ(target.At(first, y), 7);
    if (first > 0) {
      EXPECT_EQ(target.At(first - 1, y), 0);
    }
  }
}

// Through the whole pipeline: a quad larger than the view is clipped at all
// four sides and covers the target exactly.
TEST_F(RasterTest, AFlatQuadClippedAtAllFourEdgesFillsTheTarget) {
  Q3DSetProjection(60 * kQ3DOne, kQ3DOne, kQ3DOne, 100 * kQ3DOne);
  TestMesh quad({{-50 * kQ3DOne, 50 * kQ3DOne, 10 * kQ3DOne},
                 {50 * kQ3DOne, 50 * kQ3DOne, 10 * kQ3DOne},
                 {50 * kQ3DOne, -50 * kQ3DOne, 10 * kQ3DOne},
                 {-50 * kQ3DOne, -50 * kQ3DOne, 10 * kQ3DOne}},
                {{0, 1, 2, 3}});
  quad.material.colour = 0x1234;  // the low byte is the colour
  quad.Draw();
  ASSERT_EQ(Q3DQueuedPolygonCount(), 1);
  ASSERT_GE(Q3DQueuedPolygons()[0].count, 4);  // cut to the corners of the view
  GuardedTarget target(80, 60, 9);
  Q3DFlushPolygons(target.bitmap, 1);
  EXPECT_EQ(target.PaintedRows(0x34).size(), 0u) << target.Picture(0x34);
  EXPECT_TRUE(target.GuardsIntact());
  EXPECT_EQ(Q3DQueuedPolygonCount(), 0);
}

// Rounding can put a clipped vertex a little past an edge of the target: the
// rows and spans stay on it.
TEST_F(RasterTest, RoundingPastTheEdgesStaysOnTheTarget) {
  GuardedTarget target(33, 17, 0);
  const Q3DMaterial flat = Flat(5);
  const Q3DFixed past = 40;  // a few 16.16 units beyond 0 and 1.0
  auto at = [](Q3DFixed x, Q3DFixed y) {
    Q3DScreenVertex s;
    s.x = x;
    s.y = y;
    s.w = kQ3DOne;
    return s;
  };
  QueuePolygon(&flat,
               {at(-past, -past), at(kQ3DOne + past, -past), at(kQ3DOne + past, kQ3DOne + past),
                at(-past, kQ3DOne + past)},
               kQ3DOne);
  Q3DFlushPolygons(target.bitmap, 1);
  EXPECT_EQ(target.PaintedRows(5).size(), 0u) << target.Picture(5);
  EXPECT_TRUE(target.GuardsIntact());

  // Wildly outside (a bad coordinate): still nothing off the target.
  GuardedTarget other(33, 17, 0);
  QueuePolygon(&flat,
               {at(-3 * kQ3DOne, -2 * kQ3DOne), at(4 * kQ3DOne, -kQ3DOne), at(3 * kQ3DOne, 5 * kQ3DOne),
                at(-2 * kQ3DOne, 3 * kQ3DOne)},
               kQ3DOne);
  Q3DFlushPolygons(other.bitmap, 1);
  EXPECT_TRUE(other.GuardsIntact());
}

TEST_F(RasterTest, NearerPolygonsAreDrawnOverFartherOnesAndTiesInQueueOrder) {
  GuardedTarget target(65, 65);
  const Q3DBitmap& t = target.bitmap;
  const Q3DMaterial near = Flat(1), middle = Flat(2), far = Flat(3), tie = Flat(4);
  // Queued out of depth order.
  QueuePolygon(&middle, Rectangle(t, 10, 10, 40, 40), 20 * kQ3DOne);
  QueuePolygon(&near, Rectangle(t, 30, 30, 60, 60), 10 * kQ3DOne);
  QueuePolygon(&far, Rectangle(t, 0, 0, 50, 50), 30 * kQ3DOne);
  // Two at the same depth: the one queued later lies on top.
  QueuePolygon(&far, Rectangle(t, 0, 52, 20, 64), 5 * kQ3DOne);
  QueuePolygon(&tie, Rectangle(t, 10, 52, 30, 64), 5 * kQ3DOne);
  Q3DFlushPolygons(t, 1);
  EXPECT_EQ(target.At(5, 5), 3);
  EXPECT_EQ(target.At(20, 20), 2);
  EXPECT_EQ(target.At(35, 35), 1);
  EXPECT_EQ(target.At(45, 45), 1);
  EXPECT_EQ(target.At(45, 20), 3);
  EXPECT_EQ(target.At(5, 58), 3);
  EXPECT_EQ(target.At(15, 58), 4);
  EXPECT_EQ(target.At(25, 58), 4);

  // The same queue again draws the same frame.
  const std::vector<uint8_t> first = target.bytes;
  QueuePolygon(&far, Rectangle(t, 0, 52, 20, 64), 5 * kQ3DOne);
  QueuePolygon(&tie, Rectangle(t, 10, 52, 30, 64), 5 * kQ3DOne);
  Q3DFlushPolygons(t, 1);
  EXPECT_EQ(target.bytes, first);
  EXPECT_EQ(Q3DQueuedPolygonCount(), 0);
  EXPECT_EQ(Q3DScreenVertexCount(), 0);
}

uint8_t Mark(int x, int y) { return uint8_t(1 + (x * 7 + y * 13) % 250); }

// Head-on, one texel per pixel: a 65 x 65 texture on a 64-pixel quad steps
// (pitch - 1) texels across it, exactly one a pixel.
TEST_F(RasterTest, AHeadOnTextureIsDrawnTexelForTexel) {
  TestTexture texture(65, 65, Mark);
  // Any w works alike; far ones once overflowed 4 * w_max.
  for (Q3DFixed w : {kQ3DOne, 100 * kQ3DOne, 10000 * kQ3DOne, 30000 * kQ3DOne}) {
    SCOPED_TRACE(w >> 16);
    GuardedTarget target(129, 129);
    QueuePolygon(&texture.material, Rectangle(target.bitmap, 32, 32, 96, 96, w), kQ3DOne);
    Q3DFlushPolygons(target.bitmap, 1);
    int wrong = 0;
    for (int y = 0; y < 129; ++y) {
      for (int x = 0; x < 129; ++x) {
        const bool inside = x >= 32 && x < 96 && y >= 32 && y <= 96;
        wrong += target.At(x, y) != (inside ? Mark(x - 32, y - 32) : 0);
      }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_TRUE(target.GuardsIntact());
  }
}

// Receding along x: texels farther away get narrower, and the texture is
// still drawn in order without gaps.
TEST_F(RasterTest, APerspectiveQuadStepsThroughItsTextureInOrder) {
  TestTexture texture(65, 2, [](int x, int) { return uint8_t(x + 1); });
  GuardedTarget target(129, 65);
  const Q3DBitmap& t = target.bitmap;
  // Near side (w 1.0) on the left, far side (w 4.0) on the right.
  QueuePolygon(&texture.material,
               {PixelVertex(t, 0, 0, 0, 0, kQ3DOne), PixelVertex(t, 128, 16, kQ3DOne, 0, 4 * kQ3DOne),
                PixelVertex(t, 128, 48, kQ3DOne, kQ3DOne, 4 * kQ3DOne),
                PixelVertex(t, 0, 64, 0, kQ3DOne, kQ3DOne)},
               kQ3DOne);
  Q3DFlushPolygons(t, 1);
  int last = 0, width_first = 0, width_last = 0;
  for (int x = 0; x < 128; ++x) {
    const int texel = target.At(x, 32);
    ASSERT_GE(texel, last) << x;
    ASSERT_LE(texel - last, 2) << x;
    if (texel == 2) ++width_first;
    if (texel == 60) ++width_last;
    last = texel;
  }
  EXPECT_GT(width_first, width_last * 3);
}

// Records each segment a span hands to the loop.
struct SegmentRecord {
  int count;
  Q3DFixed u, v, du, dv;
};
std::vector<SegmentRecord> g_segments;
void RecordSegment(Q3DSpanSegment& s) {
  g_segments.push_back({s.count, s.u, s.v, s.du, s.dv});
  Q3DSpanPlain(s);
}

// A span of `width` pixels whose u runs from u0 to u1 texels at an even q.
struct FlatSpan {
  Q3DEdge left, right;
  std::vector<uint8_t> row;
  Q3DSpan span;

  FlatSpan(int width, double u0, double u1, int pitch) : row(size_t(width) + 8, 0) {
    const Q3DFixed q = 4 * kQ3DOne;
    auto uq = [&](double u) { return Q3DFixed(u / 16.0 * 4.0 * 65536.0); };
    left.q = right.q = q;
    left.uq = uq(u0);
    right.uq = uq(u1);
    left.duqdx = right.duqdx = Q3DFixed((uq(u1) - uq(u0)) / width);
    span.left = &left;
    span.right = &right;
    span.width = width;
    span.visible = width;
    span.row = row.data();
    (void)pitch;
  }
};

TEST_F(RasterTest, SpansAreCutIntoSegmentsOfTwoToTheShift) {
  TestTexture texture(256, 1, [](int x, int) { return uint8_t(x); });
  struct Case {
    int width, shift;
    std::vector<int> counts;
  };
  const Case cases[] = {
      {3, 7, {3}},
      {300, 6, {64, 64, 64, 64, 44}},
      {128, 7, {128}},
      {129, 7, {128, 1}},
      {40, 4, {16, 16, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    FlatSpan span(c.width, 0.0, 0.75 * c.width, 256);
    g_q3d.raster.shift = c.shift;
    g_q3d.raster.loop = RecordSegment;
    g_segments.clear();
    Q3DPerspectiveSpan(span.span, texture.bitmap);
    std::vector<int> counts;
    for (const SegmentRecord& s : g_segments) counts.push_back(s.count);
    EXPECT_EQ(counts, c.counts);
    // The last segment ends at the right edge's texel coordinate.
    const SegmentRecord& last = g_segments.back();
    const Q3DFixed end = Q3DFixed(uint32_t(Q3DDiv(span.right.uq, span.right.q)) << 4);
    EXPECT_LE(std::abs(int64_t(last.u) + int64_t(last.du) * last.count - end), last.count);
    // The pixels follow u = 0.75 a pixel.
    for (int x = 0; x < c.width; ++x) ASSERT_NEAR(span.row[size_t(x)], 0.75 * x, 1.0) << x;
    EXPECT_EQ(span.row[size_t(c.width)], 0);
  }
}

TEST_F(RasterTest, ATiledSegmentCrossingItsEdgeWraps) {
  TestTexture texture(64, 64, [](int x, int y) { return uint8_t(1 + x + (y % 3)); });
  texture.material.type = kQ3DTiled;
  // Sets the wrap shift and masks as the scan does.
  g_q3d.raster.wrapShift = 6;
  g_q3d.raster.wrapMaskU = 64u * 65536u - 1;
  g_q3d.raster.wrapMaskV = 64u * 65536u - 1;
  g_q3d.raster.shift = 7;
  g_q3d.raster.loop = Q3DSpanPlain;
  FlatSpan across(10, 60.0, 70.0, 64);
  Q3DTiledSpan(across.span, texture.bitmap);
  for (int x = 0; x < 10; ++x) EXPECT_EQ(across.row[size_t(x)], 1 + ((60 + x) & 63)) << x;
  EXPECT_EQ(across.row[10], 0);

  // Within one tile (the second one) the chosen loop draws it.
  g_segments.clear();
  g_q3d.raster.loop = RecordSegment;
  FlatSpan within(10, 66.0, 76.0, 64);
  Q3DTiledSpan(within.span, texture.bitmap);
  ASSERT_EQ(g_segments.size(), 1u);
  for (int x = 0; x < 10; ++x) EXPECT_EQ(within.row[size_t(x)], 1 + 2 + x) << x;
}

TEST_F(RasterTest, ScanWrapsTiledTexturesThroughAWholePolygon) {
  TestTexture texture(4, 4, [](int x, int y) { return uint8_t(1 + x + 4 * y); });
  texture.material.type = kQ3DTiled;
  GuardedTarget target(65, 65);
  // u and v run 0 .. 3 texels over 24 pixels: one texel every 8 pixels.
  QueuePolygon(&texture.material, Rectangle(target.bitmap, 8, 8, 32, 32), kQ3DOne);
  Q3DFlushPolygons(target.bitmap, 1);
  for (int y = 8; y < 32; ++y) {
    for (int x = 8; x < 32; ++x) {
      ASSERT_EQ(target.At(x, y), 1 + (x - 8) / 8 + 4 * ((y - 8) / 8)) << x << "," << y;
    }
  }
  EXPECT_TRUE(target.GuardsIntact());
}

TEST_F(RasterTest, TheDitherTableIsTheBayerMatrixInFractionsOfALevel) {
  const int32_t row0[8] = {0, 32, 8, 40, 2, 34, 10, 42};
  for (int j = 0; j < 8; ++j) EXPECT_EQ(Q3DDitherRow(0)[j], row0[j] * 1024);
  std::vector<bool> seen(64);
  for (int i = 0; i < 8; ++i) {
    for (int j = 0; j < 8; ++j) {
      const int32_t e = Q3DDitherRow(i)[j];
      ASSERT_EQ(e % 1024, 0);
      seen[size_t(e / 1024)] = true;
    }
  }
  EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 64);
  EXPECT_EQ(Q3DDitherRow(9), Q3DDitherRow(1));
}

// Eight shade maps; map l turns every texel into 100 + l (texel 0 too).
struct ShadeMaps {
  ShadeMaps() {
    for (int l = 0; l < 8; ++l) {
      maps[l].fill(uint8_t(100 + l));
      rows[l] = maps[l].data();
    }
  }
  std::array<std::array<uint8_t, 256>, 8> maps;
  uint8_t* rows[8];
};

TEST_F(RasterTest, ShadedSpansAtHalfIntensityUseLevelThreeOrDitherToFour) {
  ShadeMaps maps;
  TestTexture texture(8, 8, [](int, int) { return uint8_t(9); });
  struct Case {
    uint32_t flags;
    bool dithered;
  };
  for (const Case& c : {Case{kQ3DShaded, false}, Case{kQ3DShaded | kQ3DDithered, true},
                        Case{kQ3DDithered, false}}) {
    SCOPED_TRACE(c.flags);
    Q3DMaterial m = texture.material;
    m.flags = c.flags;
    m.shadeTbl = {8, maps.rows};
    GuardedTarget target(65, 65);
    QueuePolygon(&m, Rectangle(target.bitmap, 3, 5, 60, 50, kQ3DOne, kQ3DOne / 2), kQ3DOne);
    Q3DFlushPolygons(target.bitmap, 1);
    for (int y = 5; y <= 50; ++y) {
      for (int x = 3; x < 60; ++x) {
        int expected = 9;  // not shaded: the dither flag alone does nothing
        if (c.flags & kQ3DShaded) {
          expected = 103;
          if (c.dithered && Q3DDitherRow(y)[x & 3] >= 32 * 1024) expected = 104;
        }
        ASSERT_EQ(target.At(x, y), expected) << x << "," << y;
      }
    }
  }
}

TEST_F(RasterTest, TransparentTexelsLeaveTheTargetAndOthersArePainted) {
  ShadeMaps maps;
  TestTexture zeros(16, 16, [](int, int) { return uint8_t(0); });
  TestTexture holes(16, 16, [](int x, int y) { return uint8_t((x + y) % 2 ? 0 : 50); });
  for (uint32_t flags : {kQ3DTransparent, kQ3DTransparent | kQ3DShaded,
                         kQ3DTransparent | kQ3DShaded | kQ3DDithered}) {
    SCOPED_TRACE(flags);
    GuardedTarget target(65, 65, 33);
    const std::vector<uint8_t> before = target.bytes;
    Q3DMaterial m = zeros.material;
    m.flags = flags;
    m.shadeTbl = {8, maps.rows};
    QueuePolygon(&m, Rectangle(target.bitmap, 0, 0, 64, 64), kQ3DOne);
    Q3DFlushPolygons(target.bitmap, 1);
    EXPECT_EQ(target.bytes, before);

    // Every other texel painted, the others left: 15 texels over 60 pixels.
    Q3DMaterial h = holes.material;
    h.flags = flags;
    h.shadeTbl = {8, maps.rows};
    QueuePolygon(&h, Rectangle(target.bitmap, 4, 4, 64, 64), kQ3DOne);
    Q3DFlushPolygons(target.bitmap, 1);
    for (int y = 4; y < 64; ++y) {
      for (int x = 4; x < 64; ++x) {
        const bool hole = ((x - 4) / 4 + (y - 4) / 4) % 2 != 0;
        const int painted = (flags & kQ3DShaded) ? 107 : 50;
        ASSERT_EQ(target.At(x, y), hole ? 33 : painted) << x << "," << y;
      }
    }
  }
}

// The packed stepping: the texel pointer moves one row down at exactly the
// pixel whose v passes a whole texel.
TEST_F(RasterTest, ASegmentMovesDownARowWhereVPassesAWholeTexel) {
  TestTexture texture(8, 8, [](int x, int y) { return uint8_t(10 * y + x); });
  std::vector<uint8_t> row(16, 0);
  Q3DSpanSegment s;
  s.count = 7;
  s.destination = row.data();
  s.texture = &texture.bitmap;
  // From (1.0, 2.5) by (1.0, 0.125) a pixel: v reaches 3.0 at the fifth.
  s.tu = 1;
  s.tv = 2;
  s.fractions = uint32_t(0x8000) >> 1;
  s.step = uint32_t(0x2000) >> 1;
  s.wholeU = 1;
  s.wholeV = 0;
  Q3DSpanPlain(s);
  EXPECT_EQ(std::vector<uint8_t>(row.begin(), row.begin() + 8),
            (std::vector<uint8_t>{21, 22, 23, 24, 35, 36, 37, 0}));
  EXPECT_EQ(s.destination, row.data() + 7);
}

TEST_F(RasterTest, TheSegmentShiftFollowsTheFractionOfDqDx) {
  struct Case {
    Q3DFixed dqdx;
    int shift;
  };
  const Case cases[] = {{0, 7},       {0x7F, 7},     {0x80, 7},  {0x100, 6},
                        {-0x200, 6},  {0x2FF, 5},    {0x380, 4}, {0xFFFF, 4},
                        {kQ3DOne, 7},    {kQ3DOne + 0x100, 6}};
  for (const Case& c : cases) EXPECT_EQ(Q3DSegmentShift(c.dqdx), c.shift) << c.dqdx;
}

}  // namespace
}  // namespace hm
