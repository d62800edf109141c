// The rasterizer: the frame's polygon queue becomes pixels of an 8-bit
// target, far to near, without a depth buffer.
//
// Each polygon is scan-converted from its edges with one rule for which
// scanline a coordinate belongs to (Q3DScanline), and each span is filled
// with a flat colour or a perspective-correct texture. Perspective is
// corrected by subdivision: u*q, v*q and q (q standing for 1/z) run linearly
// across a span, the true texel coordinate is divided out every 2^shift
// pixels, and a segment loop steps linearly in between, optionally through a
// shade map chosen by an interpolated (and optionally dithered) shade level,
// and optionally leaving texel 0 unpainted.
#pragma once

#include <cstdint>

#include "q3d/src/q3dmodel.h"
#include "q3d/src/q3dpipe.h"

namespace hm {

// The scanline of a 16.16 coordinate: the whole part of y when y > 0, and
// ceil(y) - 1 otherwise. A polygon covers scanline k when its top lies at or
// above k and its bottom at or below it, by this rule.
constexpr int32_t Q3DScanline(Q3DFixed y) {
  return y > 0 ? (y >> 16) : int32_t((int64_t(y) + 0xFFFF) >> 16) - 1;
}
// The smallest whole number not below y.
constexpr int32_t Q3DCeil(Q3DFixed y) { return int32_t((int64_t(y) + 0xFFFF) >> 16); }

// One edge of a polygon that covers at least one scanline: its values at the
// current scanline and their steps per scanline.
struct Q3DEdge {
  Q3DFixed x = 0;
  int32_t first = 0;  // first and last scanline
  int32_t last = 0;
  Q3DFixed uq = 0, vq = 0, q = 0;  // textured materials only
  Q3DFixed intensity = 0;
  Q3DFixed xStep = 0;
  // The polygon's screen-x gradients of u*q, v*q and q (the same in every edge).
  Q3DFixed duqdx = 0, dvqdx = 0, dqdx = 0;
  Q3DFixed uqStep = 0, vqStep = 0, qStep = 0;
  Q3DFixed intensityStep = 0;
};

// What a segment loop draws: `count` pixels from `destination`, at target
// column x, stepping through the texture linearly.
struct Q3DSpanSegment {
  int32_t count = 0;
  uint8_t* destination = nullptr;
  int32_t x = 0;  // the column of destination (its dither column is x & 3)
  const Q3DBitmap* texture = nullptr;
  // The first texel, whole texels.
  int32_t tu = 0, tv = 0;
  // u's fraction in the top 16 bits, the top 15 bits of v's in bits 0-14.
  uint32_t fractions = 0;
  uint32_t step = 0;  // the same of (du, dv)
  int32_t wholeU = 0, wholeV = 0;  // du >> 16, dv >> 16
  // The shade level (16.16) and its step per pixel, carried from segment to
  // segment of a span.
  Q3DFixed shade = 0;
  Q3DFixed shadeStep = 0;
  uint8_t* const* shades = nullptr;
  int32_t numShades = 0;
  const int32_t* ditherRow = nullptr;
  // The wrapping loop's own: 16.16 texel coordinates and their steps.
  Q3DFixed u = 0, v = 0, du = 0, dv = 0;
};

using Q3DSegmentLoop = void (*)(Q3DSpanSegment&);

// The seven segment loops.
void Q3DSpanPlain(Q3DSpanSegment& s);
void Q3DSpanShaded(Q3DSpanSegment& s);
void Q3DSpanShadedDither(Q3DSpanSegment& s);
void Q3DSpanTransparent(Q3DSpanSegment& s);
void Q3DSpanShadedTransparent(Q3DSpanSegment& s);
void Q3DSpanShadedDitherTransparent(Q3DSpanSegment& s);
// A tiled segment that crosses a tile edge: every pixel wrapped, texels
// copied as they are (no shade, no dither, texel 0 drawn).
void Q3DSpanWrap(Q3DSpanSegment& s);

// The loop for a material's flags; the dithered flag counts only with the
// shaded one.
Q3DSegmentLoop Q3DChooseSegmentLoop(uint32_t flags);

// The 8 x 8 ordered-dither table, each entry a fraction of one shade level
// (the Bayer value times 1024). Made once; freed at shut-down.
void Q3DCreateDither();
void Q3DFreeDither();
// Row r & 7 of the table (zeros before it is made).
const int32_t* Q3DDitherRow(int r);

// Rasterizer state set per polygon and per scanline (library globals).
struct Q3DRasterState {
  int shift = 7;  // segment length 2^shift
  Q3DSegmentLoop loop = Q3DSpanPlain;
  uint8_t* const* shades = nullptr;
  int32_t numShades = 0;
  int32_t wrapShift = 1;
  uint32_t wrapMaskU = 0, wrapMaskV = 0;
  const int32_t* ditherRow = nullptr;
  Q3DFixed shade = 0;
  Q3DFixed shadeStep = 0;
};

// The segment shift for a polygon whose q changes by dqdx per pixel.
int Q3DSegmentShift(Q3DFixed dqdx);

// Draws every queued polygon far to near into target; with clear = 1 then
// empties the queue, its screen vertices and the lights. Polygons of equal
// depth are drawn in the order they were queued, so a frame repeats exactly.
// The queue itself is not changed by drawing.
void Q3DFlushPolygons(const Q3DBitmap& target, uint8_t clear);

// The drawing order of the queue into g_q3d.draw_order, back to front from
// its last entry: ascending depth, equal depths by descending queue position.
void Q3DSortPolygons();

// Depth order for sorting: negative when a lies nearer than b.
int Q3DCompareDepth(const Q3DQueuedPolygon& a, const Q3DQueuedPolygon& b);

// Edge set-up of a polygon in target pixels (16.16). For a textured material
// the vertices' u, v and w become u*q, v*q and q. Returns the number of
// edges kept (at most n).
int Q3DBuildEdges(Q3DScreenVertex* vertices, int n, const Q3DMaterial& material, Q3DEdge* edges);

// The screen-x gradients of u*q, v*q and q from the polygon's largest
// triangle; all 0 for a polygon too small or too steep.
void Q3DTextureGradients(const Q3DScreenVertex* vertices, int n, Q3DFixed* duqdx,
                         Q3DFixed* dvqdx, Q3DFixed* dqdx);

// Walks the scanlines of the m edges and fills the spans. Rows and spans are
// kept on the target.
void Q3DScanPolygon(const Q3DBitmap& target, const Q3DMaterial& material, Q3DEdge* edges, int m);

// One span: `width` pixels from column x of row (the target's row pointer),
// of which the first `visible` are drawn; sub is the distance from the left
// edge's x to the first pixel (16.16).
struct Q3DSpan {
  const Q3DEdge* left = nullptr;
  const Q3DEdge* right = nullptr;
  int32_t width = 0;
  int32_t visible = 0;
  uint8_t* row = nullptr;
  int32_t x = 0;
  Q3DFixed sub = 0;
};
void Q3DFlatSpan(const Q3DSpan& span, uint32_t colour);
void Q3DPerspectiveSpan(const Q3DSpan& span, const Q3DBitmap& texture);
void Q3DTiledSpan(const Q3DSpan& span, const Q3DBitmap& texture);

}  // namespace hm
