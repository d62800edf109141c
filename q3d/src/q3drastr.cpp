/*
 * Rasterizes the frame's queued polygons into an 8-bit target, drawing them from far to near.
 * Q3DFlushPolygons sorts the queue by depth, turns each polygon's screen fractions into pixels in
 * a local copy, and has Q3DBuildEdges build top-to-bottom edges. For textured materials,
 * Q3DBuildEdges also replaces u, v and w with u*q, v*q and q, which can be interpolated linearly
 * on screen. Q3DScanPolygon then walks two chains of edges down the scanlines and hands each row's
 * span to the flat, perspective or tiled span code. Textured spans are cut into segments with one
 * division each, and the segment loops step through the pixels in between. The shared g_q3d.raster
 * carries the chosen loop, shade tables, shift, wrap masks, dither row and per-span shade, so it
 * must be filled before any span is drawn.
 */
#include "q3d/src/q3drastr.h"

#include <algorithm>
#include <cstring>

#include "q3d/src/q3d.h"

namespace hm {

namespace {

constexpr const char* kModule = "q3drastr";

// Segment shifts by how fast q changes across the screen.
constexpr int kShiftTable[8] = {7, 7, 6, 6, 6, 5, 5, 4};

// Below this doubled area (1/256 square pixels, 128 square pixels) a polygon
// interpolates between its edges only.
constexpr Q3DFixed kSmallestArea = 0x8000;
// Gradients steeper than 2048.0 per pixel are not used.
constexpr Q3DFixed kSteepestGradient = 0x8000000;

// Keeps the low 32 bits, wrapping as two's complement; for example, 0x100000005 becomes 5.
Q3DFixed Wrap64(int64_t value) { return Q3DFixed(uint32_t(uint64_t(value))); }
// The product is formed in 64 bits and then truncated to 32, so a step times a scanline or segment
// count cannot overflow before the wrap.
Q3DFixed Times(Q3DFixed value, int64_t n) { return Wrap64(int64_t(value) * n); }
// Clamps to the int32 range instead of wrapping, for quotients that must keep their sign.
Q3DFixed Saturate(int64_t value) {
  return Q3DFixed(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

bool IsTextured(const Q3DMaterial& m) { return m.type == kQ3DTextured || m.type == kQ3DTiled; }

bool HasTexels(const Q3DBitmap* t) {
  return t != nullptr && t->pixels != nullptr && t->width > 0 && t->height > 0 && t->pitch > 0;
}

// A 16.16 texel coordinate from u*q (or v*q) and q: the quotient times 16
// undoes the sixteenth taken when u*q was formed.
Q3DFixed TexelCoordinate(Q3DFixed aq, Q3DFixed q) {
  // The shift is done on the unsigned value, so bits pushed out of the top are dropped rather than
  // shifting a negative signed number.
  return Q3DFixed(uint32_t(Q3DDiv(aq, q)) << 4);
}

// --- segment loops ------------------------------------------------------------

// Whether every texel a segment steps over lies on its texture. The packed
// stepping is exact: u in 16.16 and v in steps of 2/65536, both linear, so
// the first and the last pixel bound the rest.
bool SegmentOnTexture(const Q3DSpanSegment& s) {
  const Q3DBitmap& t = *s.texture;
  const int64_t n = s.count - 1;
  // u's fraction lives in the top half of fractions, so whole texel plus that half gives u in
  // 16.16.
  const int64_t u0 = int64_t(s.tu) * 65536 + (s.fractions >> 16);
  const int64_t du = int64_t(s.wholeU) * 65536 + (s.step >> 16);
  // v's fraction is stored halved in bits 0..14, so shifting left by one restores it with its
  // lowest bit lost; bit 15 is the row carry and is masked off.
  const int64_t v0 = int64_t(s.tv) * 65536 + ((s.fractions & 0x7FFF) << 1);
  const int64_t dv = int64_t(s.wholeV) * 65536 + ((s.step & 0x7FFF) << 1);
  // n is count - 1, so these are the coordinates at the last pixel; for example, tu = 3, du = 1.0
  // and count 4 end at u = 6.0, which needs a pitch above 6.
  const int64_t u1 = u0 + n * du;
  const int64_t v1 = v0 + n * dv;
  return std::min(u0, u1) >= 0 && (std::max(u0, u1) >> 16) < t.pitch && std::min(v0, v1) >= 0 &&
         (std::max(v0, v1) >> 16) < t.height;
}

// One segment: per pixel the texel, optionally through the shade map of the
// (dithered) shade level, optionally leaving texel 0 unpainted; then u and v
// advance together by one packed addition whose carry out of bit 31 moves a
// column and whose bit 15 moves a row. A segment that would step off its
// texture (coordinates from the art beyond its edges) reads the nearest
// texel on it instead.
template <bool kShaded, bool kDither, bool kTransparent, bool kClamped>
void RunSegment(Q3DSpanSegment& s) {
  const Q3DBitmap& t = *s.texture;
  const uint8_t* pixels = t.pixels;
  const int32_t pitch = t.pitch;
  int32_t tu = s.tu, tv = s.tv;
  int64_t offset = int64_t(tv) * pitch + tu;
  uint32_t fractions = s.fractions;
  const uint32_t step = s.step;
  // One pixel's whole step as a change in offset: wholeV rows of pitch bytes plus wholeU columns.
  const int64_t whole = int64_t(pitch) * s.wholeV + s.wholeU;
  uint8_t* dest = s.destination;
  int32_t x = s.x;
  Q3DFixed shade = s.shade;
  const int32_t top_level = s.numShades - 1;
  for (int32_t i = 0; i < s.count; ++i) {
    uint8_t texel;
    // The clamped path tracks tu and tv separately, so each read can be held to the texture's
    // edges.
    if constexpr (kClamped) {
      texel = pixels[size_t(std::clamp(tv, 0, t.height - 1)) * pitch +
                     size_t(std::clamp(tu, 0, pitch - 1))];
    } else {
      texel = pixels[offset];
    }
    if (!kTransparent || texel != 0) {
      if constexpr (kShaded) {
        Q3DFixed value = shade;
        // Only four of the row's eight dither entries are used, chosen by x & 3.
        if constexpr (kDither) value = Q3DAdd(value, s.ditherRow[x & 3]);
        // The integer part of the shade picks the shade map, clamped to 0 .. numShades - 1.
        const int32_t level = std::clamp(value >> 16, 0, top_level);
        texel = s.shades[level][texel];
      }
      dest[i] = texel;
    }
    if constexpr (kShaded) shade = Q3DAdd(shade, s.shadeStep);
    ++x;
    const uint32_t sum = fractions + step;
    // An unsigned sum smaller than its operand means u's 16-bit fraction wrapped past 1.0, which
    // moves one more column.
    const int32_t carry = sum < fractions ? 1 : 0;
    fractions = sum;
    int32_t row = 0;
    // v's 15-bit fractions add up to at most 0xFFFE, so a carry can reach bit 15 but never bit 16.
    // Bit 15 therefore means one more row, and clearing it keeps v from disturbing u's fraction in
    // the top half.
    if (fractions & 0x8000) {
      fractions &= ~uint32_t(0x8000);
      row = 1;
    }
    if constexpr (kClamped) {
      tu += s.wholeU + carry;
      tv += s.wholeV + row;
    } else {
      offset += whole + carry + (row ? pitch : 0);
    }
  }
  // Writing back destination, x and shade lets the next segment of the span continue exactly where
  // this one stopped.
  s.destination += s.count;
  s.x = x;
  s.shade = shade;
}

template <bool kShaded, bool kDither, bool kTransparent>
void Segment(Q3DSpanSegment& s) {
  // A count of zero or less draws nothing, and it would also make SegmentOnTexture's last-pixel
  // index negative.
  if (s.count <= 0) return;
  // The unclamped loop is used only when both end pixels fall on the texture, which the linear
  // stepping extends to every pixel in between.
  if (SegmentOnTexture(s)) {
    RunSegment<kShaded, kDither, kTransparent, false>(s);
  } else {
    RunSegment<kShaded, kDither, kTransparent, true>(s);
  }
}

// Points a segment at (u, v) with the steps (du, dv), all 16.16 texels.
void AimSegment(Q3DSpanSegment& s, Q3DFixed u, Q3DFixed v, Q3DFixed du, Q3DFixed dv) {
  s.tu = u >> 16;
  s.tv = v >> 16;
  // u's fraction fills the top 16 bits, and v's fraction is halved into bits 0..14 so that bit 15
  // is left free for RunSegment's row carry.
  s.fractions = (uint32_t(u) << 16) | ((uint32_t(v) & 0xFFFF) >> 1);
  s.step = (uint32_t(du) << 16) | ((uint32_t(dv) & 0xFFFF) >> 1);
  // The arithmetic shift floors, so negative steps work with a positive fraction; for example, du
  // = -0.25 (0xFFFFC000) gives wholeU = -1 and fraction 0xC000, which is -1 + 0.75.
  s.wholeU = du >> 16;
  s.wholeV = dv >> 16;
  // The plain 16.16 values are kept for Q3DSpanWrap, which steps whole coordinates instead of the
  // packed form.
  s.u = u;
  s.v = v;
  s.du = du;
  s.dv = dv;
}

// The perspective and tiled spans: one division per 2^shift pixels, the
// pixels in between stepped by the segment loops.
void TexturedSpan(const Q3DSpan& span, const Q3DBitmap& texture, bool tiled) {
  Q3DRasterState& r = g_q3d.raster;
  const Q3DEdge& left = *span.left;
  const Q3DEdge& right = *span.right;
  const int shift = r.shift;
  const int32_t length = int32_t(1) << shift;
  // span.sub is the distance from the edge's x to the first pixel drawn, so these are the values
  // at that pixel.
  Q3DFixed uq = Q3DAdd(left.uq, Q3DMul(span.sub, left.duqdx));
  Q3DFixed vq = Q3DAdd(left.vq, Q3DMul(span.sub, left.dvqdx));
  Q3DFixed q = Q3DAdd(left.q, Q3DMul(span.sub, left.dqdx));
  const Q3DFixed step_uq = Times(left.duqdx, length);
  const Q3DFixed step_vq = Times(left.dvqdx, length);
  const Q3DFixed step_q = Times(left.dqdx, length);
  Q3DFixed u = TexelCoordinate(uq, q);
  Q3DFixed v = TexelCoordinate(vq, q);

  Q3DSpanSegment s;
  s.destination = span.row + span.x;
  s.x = span.x;
  s.texture = &texture;
  s.shade = r.shade;
  s.shadeStep = r.shadeStep;
  s.shades = r.shades;
  s.numShades = r.numShades;
  s.ditherRow = r.ditherRow;

  int32_t remaining = span.width;
  int32_t visible = span.visible;
  while (remaining > 0 && visible > 0) {
    int32_t count;
    Q3DFixed u2, v2, du, dv;
    // A full segment divides at its far end and steps by a shift. The last segment instead ends on
    // the right edge's own values and divides by its count. For example, width 300 with shift 7
    // gives segments of 128, 128 and 44, and the last du is (u_right - u) / 44.
    if (remaining > length) {
      count = length;
      uq = Q3DAdd(uq, step_uq);
      vq = Q3DAdd(vq, step_vq);
      q = Q3DAdd(q, step_q);
      u2 = TexelCoordinate(uq, q);
      v2 = TexelCoordinate(vq, q);
      du = Q3DSub(u2, u) >> shift;
      dv = Q3DSub(v2, v) >> shift;
    } else {
      count = remaining;
      u2 = TexelCoordinate(right.uq, right.q);
      v2 = TexelCoordinate(right.vq, right.q);
      du = Q3DSub(u2, u) / count;
      dv = Q3DSub(v2, v) / count;
    }
    // Only the pixels inside the target are drawn, but remaining still drops by the full count so
    // that the texture coordinates stay in step.
    s.count = std::min(count, visible);
    if (!tiled) {
      AimSegment(s, u, v, du, dv);
      r.loop(s);
    } else {
      const uint32_t not_u = ~r.wrapMaskU, not_v = ~r.wrapMaskV;
      // When a segment starts and ends in the same tile (the same bits above the masks), its
      // coordinates are masked into the texture and the fast loop runs. Otherwise each pixel is
      // wrapped by Q3DSpanWrap.
      if ((uint32_t(u) & not_u) == (uint32_t(u2) & not_u) &&
          (uint32_t(v) & not_v) == (uint32_t(v2) & not_v)) {
        AimSegment(s, Q3DFixed(uint32_t(u) & r.wrapMaskU), Q3DFixed(uint32_t(v) & r.wrapMaskV),
                   du, dv);
        r.loop(s);
      } else {
        AimSegment(s, u, v, du, dv);
        Q3DSpanWrap(s);
      }
    }
    remaining -= count;
    visible -= s.count;
    // Each segment starts from the exact value where the previous one ended, so rounding in du and
    // dv does not pile up along the span.
    u = u2;
    v = v2;
  }
}

// Moves an edge's values on by n scanlines (the same as n single steps).
void Advance(Q3DEdge& e, int32_t n, bool textured) {
  e.x = Q3DAdd(e.x, Times(e.xStep, n));
  e.intensity = Q3DAdd(e.intensity, Times(e.intensityStep, n));
  if (textured) {
    e.uq = Q3DAdd(e.uq, Times(e.uqStep, n));
    e.vq = Q3DAdd(e.vq, Times(e.vqStep, n));
    e.q = Q3DAdd(e.q, Times(e.qStep, n));
  }
}

// An edge taken up at scanline y: where two edges meet at a whole scanline
// both cover it, so the next one starts a scanline behind the walk.
void CatchUp(Q3DEdge& e, int32_t y, bool textured) {
  if (e.first < y) Advance(e, y - e.first, textured);
}

// --- the dither table ---------------------------------------------------------

int32_t BayerEntry(int i, int j) {
  int32_t bits = 0;
  for (int k = 0; k < 3; ++k) {
    bits = (bits << 2) | ((((i >> k) ^ (j >> k)) & 1) << 1) | ((i >> k) & 1);
  }
  return bits * 1024;
}

}  // namespace

void Q3DSpanPlain(Q3DSpanSegment& s) { Segment<false, false, false>(s); }
void Q3DSpanShaded(Q3DSpanSegment& s) { Segment<true, false, false>(s); }
void Q3DSpanShadedDither(Q3DSpanSegment& s) { Segment<true, true, false>(s); }
void Q3DSpanTransparent(Q3DSpanSegment& s) { Segment<false, false, true>(s); }
void Q3DSpanShadedTransparent(Q3DSpanSegment& s) { Segment<true, false, true>(s); }
void Q3DSpanShadedDitherTransparent(Q3DSpanSegment& s) { Segment<true, true, true>(s); }

// Writes texels directly, without a shade map or transparency, and advances the shade only to keep
// later segments in step.
void Q3DSpanWrap(Q3DSpanSegment& s) {
  const Q3DRasterState& r = g_q3d.raster;
  const Q3DBitmap& t = *s.texture;
  // With a pitch that is no power of two the masks do not bound the index.
  const size_t last = size_t(t.pitch) * size_t(t.height) - 1;
  uint32_t u = uint32_t(s.u), v = uint32_t(s.v);
  for (int32_t i = 0; i < s.count; ++i) {
    // A texel's row is placed at column + row * 2^wrapShift, using the stride Q3DScanPolygon
    // derived from the pitch.
    const size_t index =
        size_t((u & r.wrapMaskU) >> 16) + (size_t((v & r.wrapMaskV) >> 16) << r.wrapShift);
    s.destination[i] = t.pixels[std::min(index, last)];
    u += uint32_t(s.du);
    v += uint32_t(s.dv);
  }
  s.destination += s.count;
  s.x += s.count;
  if (s.numShades > 0) s.shade = Q3DAdd(s.shade, Times(s.shadeStep, s.count));
}

// Dithering is chosen only together with shading; the transparent variants skip texel 0.
Q3DSegmentLoop Q3DChooseSegmentLoop(uint32_t flags) {
  const bool transparent = (flags & kQ3DTransparent) != 0;
  if (flags & kQ3DShaded) {
    if (flags & kQ3DDithered) {
      return transparent ? Q3DSpanShadedDitherTransparent : Q3DSpanShadedDither;
    }
    return transparent ? Q3DSpanShadedTransparent : Q3DSpanShaded;
  }
  return transparent ? Q3DSpanTransparent : Q3DSpanPlain;
}

void Q3DCreateDither() {
  // Building the table again is skipped, so repeated calls are harmless.
  if (g_q3d.dither) return;
  g_q3d.dither = std::make_unique<int32_t[]>(64);
  for (int i = 0; i < 8; ++i) {
    for (int j = 0; j < 8; ++j) g_q3d.dither[i * 8 + j] = BayerEntry(i, j);
  }
}

void Q3DFreeDither() { g_q3d.dither.reset(); }

const int32_t* Q3DDitherRow(int r) {
  static const int32_t kNoDither[8] = {};
  // Without a table every row is zeros, so the dithered loops add nothing to the shade.
  return g_q3d.dither ? g_q3d.dither.get() + (r & 7) * 8 : kNoDither;
}

int Q3DSegmentShift(Q3DFixed dqdx) {
  // The magnitude is taken in unsigned arithmetic, so INT32_MIN does not overflow.
  const uint32_t magnitude = dqdx < 0 ? 0u - uint32_t(dqdx) : uint32_t(dqdx);
  // Only bits 7..15 of the fraction choose the entry, capped at 7. For example, dqdx = 0x0300
  // gives 768 >> 7 = 6, shift 5 and 32-pixel segments, while dqdx = 0 gives 128-pixel segments.
  return kShiftTable[std::min<uint32_t>(7, (magnitude & 0xFFFF) >> 7)];
}

int Q3DCompareDepth(const Q3DQueuedPolygon& a, const Q3DQueuedPolygon& b) {
  return a.depth < b.depth ? -1 : a.depth > b.depth ? 1 : 0;
}

void Q3DTextureGradients(const Q3DScreenVertex* v, int n, Q3DFixed* duqdx, Q3DFixed* dvqdx,
                         Q3DFixed* dqdx) {
  *duqdx = *dvqdx = *dqdx = 0;
  auto area = [&](int i) {
    const Q3DScreenVertex &a = v[0], &b = v[i], &c = v[i + 1];
    // Each difference is shifted down by 4 before multiplying, so the doubled area comes out in
    // units of 1/256 of a square pixel and stays within range.
    return Q3DSub(Q3DMul(Q3DSub(a.y, c.y) >> 4, Q3DSub(b.x, c.x) >> 4),
                  Q3DMul(Q3DSub(b.y, c.y) >> 4, Q3DSub(a.x, c.x) >> 4));
  };
  int best = 1;
  Q3DFixed best_area = 0;
  // The fan triangle from v[0] with the largest area gives the steadiest gradients.
  for (int i = 1; i <= n - 2; ++i) {
    const Q3DFixed a = area(i);
    if (std::abs(int64_t(a)) > std::abs(int64_t(best_area))) {
      best = i;
      best_area = a;
    }
  }
  if (std::abs(int64_t(best_area)) < kSmallestArea) return;
  const Q3DScreenVertex &p0 = v[0], &p1 = v[best], &p2 = v[best + 1];
  const Q3DFixed y02 = Q3DSub(p0.y, p2.y) >> 4;
  const Q3DFixed y12 = Q3DSub(p1.y, p2.y) >> 4;
  auto gradient = [&](Q3DFixed a0, Q3DFixed a1, Q3DFixed a2) {
    // This is the plane gradient d(a)/dx = ((y0 - y2)(a1 - a2) + (y1 - y2)(a2 - a0)) / area. Its
    // numerator is scaled by the same 1/256 as the area, so the scale cancels.
    return Q3DDiv(
        Q3DAdd(Q3DMul(y02, Q3DSub(a1, a2) >> 4), Q3DMul(y12, Q3DSub(a2, a0) >> 4)), best_area);
  };
  const Q3DFixed g[3] = {gradient(p0.u, p1.u, p2.u), gradient(p0.v, p1.v, p2.v),
                         gradient(p0.w, p1.w, p2.w)};
  for (Q3DFixed value : g) {
    if (std::abs(int64_t(value)) > kSteepestGradient) return;
  }
  *duqdx = g[0];
  *dvqdx = g[1];
  *dqdx = g[2];
}

int Q3DBuildEdges(Q3DScreenVertex* v, int n, const Q3DMaterial& material, Q3DEdge* edges) {
  // Fewer than three vertices enclose no area, so no edges are built.
  if (n < 3) return 0;
  int top = 0;
  Q3DFixed w_max = v[0].w;
  for (int i = 1; i < n; ++i) {
    if (v[i].y < v[top].y) top = i;
    w_max = std::max(w_max, v[i].w);
  }
  Q3DFixed duqdx = 0, dvqdx = 0, dqdx = 0;
  const bool textured = IsTextured(material) && HasTexels(material.texture);
  if (textured) {
    const int64_t pitch1 = material.texture->pitch - 1;
    const int64_t height1 = material.texture->height - 1;
    // 4 * w_max in 64 bits: far polygons have w beyond 8192.0.
    const int64_t four_w = int64_t(w_max) * 4 * 65536;
    for (int i = 0; i < n; ++i) {
      // q = 4 * w_max / w in 16.16, so the farthest vertex gets 4.0 and a vertex at half that w
      // gets 8.0. A w of 0 gets the largest q.
      const Q3DFixed q = v[i].w == 0 ? INT32_MAX : Saturate(four_w / v[i].w);
      // The texture fraction times pitch - 1 gives texel units; the >> 4 is the sixteenth that
      // TexelCoordinate puts back. The vertices are rewritten in place, which is why
      // Q3DFlushPolygons passes a copy.
      v[i].u = Q3DMul(Wrap64((pitch1 * v[i].u) >> 4), q);
      v[i].v = Q3DMul(Wrap64((height1 * v[i].v) >> 4), q);
      v[i].w = q;
    }
    Q3DTextureGradients(v, n, &duqdx, &dvqdx, &dqdx);
  }
  int m = 0;
  // Edges are gathered around the polygon starting at the top vertex and oriented top to bottom.
  // Edges that start and end on the same scanline are skipped.
  for (int k = 0; k < n; ++k) {
    const Q3DScreenVertex& a = v[(top + k) % n];
    const Q3DScreenVertex& b = v[(top + k + 1) % n];
    const Q3DScreenVertex& upper = a.y <= b.y ? a : b;
    const Q3DScreenVertex& lower = a.y <= b.y ? b : a;
    if (Q3DScanline(upper.y) >= Q3DScanline(lower.y)) continue;
    Q3DEdge& e = edges[m++];
    e = {};
    e.first = Q3DCeil(upper.y);
    e.last = Q3DScanline(lower.y);
    // A dy of at least 0.5 pixel bounds the steps of nearly horizontal edges.
    const Q3DFixed dy = Saturate(std::max<int64_t>(int64_t(lower.y) - upper.y, 0x8000));
    // pre is the distance from the upper vertex down to the first scanline, so the stored values
    // are those at e.first.
    const Q3DFixed pre = Q3DSub(Q3DInt(e.first), upper.y);
    auto along = [&](Q3DFixed from, Q3DFixed to, Q3DFixed* value, Q3DFixed* step) {
      *step = Q3DDiv(Q3DSub(to, from), dy);
      *value = Q3DAdd(from, Q3DMul(*step, pre));
    };
    along(upper.x, lower.x, &e.x, &e.xStep);
    along(upper.intensity, lower.intensity, &e.intensity, &e.intensityStep);
    if (textured) {
      along(upper.u, lower.u, &e.uq, &e.uqStep);
      along(upper.v, lower.v, &e.vq, &e.vqStep);
      along(upper.w, lower.w, &e.q, &e.qStep);
      e.duqdx = duqdx;
      e.dvqdx = dvqdx;
      e.dqdx = dqdx;
    }
  }
  return m;
}

void Q3DScanPolygon(const Q3DBitmap& target, const Q3DMaterial& material, Q3DEdge* edges, int m) {
  // At least two edges are needed to bound a span.
  if (m < 2 || target.pixels == nullptr) return;
  Q3DRasterState& r = g_q3d.raster;
  enum { kFlat, kPerspective, kTiled } kind = kFlat;
  if (IsTextured(material) && HasTexels(material.texture)) {
    kind = material.type == kQ3DTiled ? kTiled : kPerspective;
  } else if (IsTextured(material)) {
    return;  // a texture without texels shows nothing
  }
  if (kind == kTiled) {
    const int32_t pitch = material.texture->pitch;
    // wrapShift becomes log2 of the pitch for pitches of 4 .. 256 that are powers of two, and 1
    // otherwise.
    r.wrapShift = 1;
    for (int s = 2; s <= 8; ++s) {
      if (pitch == (1 << s)) r.wrapShift = s;
    }
    r.wrapMaskU = uint32_t(pitch) * 65536u - 1;
    r.wrapMaskV = uint32_t(material.texture->height) * 65536u - 1;
  }
  const bool textured = kind != kFlat;
  // intensity 0 .. 1.0 times top_level gives the shade in 16.16 levels; for example, 0.5 with 16
  // shades gives 7.5.
  const int64_t top_level = int64_t(material.shadeTbl.numShades) - 1;

  // The right chain walks forward from edge 0, and the left chain walks backward from the last
  // edge.
  int li = m - 1, ri = 0;
  int32_t y = edges[0].first;
  CatchUp(edges[li], y, textured);
  CatchUp(edges[ri], y, textured);
  // Each pass ends when one chain's current edge runs out, and the loop makes at most m - 1
  // passes.
  for (int pass = 0; pass < m - 1; ++pass) {
    Q3DEdge& left = edges[li];
    Q3DEdge& right = edges[ri];
    const int32_t end = std::min(left.last, right.last);
    if (y < 0) {
      // Rows above the target are stepped over at once.
      const int32_t skip = std::min(end + 1, 0) - y;
      if (skip > 0) {
        Advance(left, skip, textured);
        Advance(right, skip, textured);
        y += skip;
      }
    }
    for (; y <= end; ++y) {
      // Rows below the target end the polygon.
      if (y >= target.height) return;
      r.ditherRow = Q3DDitherRow(y);
      int32_t width = Q3DScanline(right.x) - Q3DScanline(left.x);
      if (width > 0) {
        Q3DFixed shade = Wrap64(top_level * left.intensity);
        // The shade runs linearly from the left edge's intensity to the right edge's across the
        // width.
        const Q3DFixed shade_step = Wrap64((top_level * right.intensity - shade) / width);
        int32_t start = Q3DCeil(left.x);
        Q3DFixed sub = Q3DSub(Q3DInt(start), left.x);
        if (start < 0) {
          // Rounding put the span's start left of the target.
          const int32_t skip = -start;
          width -= skip;
          start = 0;
          sub = Q3DAdd(sub, Q3DInt(skip));
          shade = Q3DAdd(shade, Times(shade_step, skip));
        }
        const int32_t visible = std::min(width, target.width - start);
        // The visible count stops the span at the target's right edge.
        if (width > 0 && visible > 0) {
          r.shade = shade;
          r.shadeStep = shade_step;
          Q3DSpan span;
          span.left = &left;
          span.right = &right;
          span.width = width;
          span.visible = visible;
          span.row = target.pixels + size_t(y) * size_t(target.pitch);
          span.x = start;
          span.sub = sub;
          switch (kind) {
            case kFlat: Q3DFlatSpan(span, material.colour); break;
            case kPerspective: Q3DPerspectiveSpan(span, *material.texture); break;
            case kTiled: Q3DTiledSpan(span, *material.texture); break;
          }
        }
      }
      Advance(left, 1, textured);
      Advance(right, 1, textured);
    }
    if (left.last < y) {
      // When the two chains meet, the polygon is done.
      if (--li < ri) return;
      CatchUp(edges[li], y, textured);
    }
    if (right.last < y) {
      if (++ri > li) return;
      CatchUp(edges[ri], y, textured);
    }
  }
}

void Q3DFlatSpan(const Q3DSpan& span, uint32_t colour) {
  // Only the low byte of the colour is used.
  std::memset(span.row + span.x, int(colour & 0xFF), size_t(span.visible));
}

void Q3DPerspectiveSpan(const Q3DSpan& span, const Q3DBitmap& texture) {
  TexturedSpan(span, texture, false);
}

void Q3DTiledSpan(const Q3DSpan& span, const Q3DBitmap& texture) {
  TexturedSpan(span, texture, true);
}

void Q3DSortPolygons() {
  const int n = g_q3d.queue_count;
  const Q3DQueuedPolygon* queue = g_q3d.queue.get();
  std::vector<int32_t>& order = g_q3d.draw_order;
  order.resize(size_t(n));
  for (int i = 0; i < n; ++i) order[size_t(i)] = i;
  // Drawn from the back of this order: far to near, and equal depths in the
  // order they were queued.
  std::sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
    const int c = Q3DCompareDepth(queue[a], queue[b]);
    return c != 0 ? c < 0 : a > b;
  });
}

void Q3DFlushPolygons(const Q3DBitmap& target, uint8_t clear) {
  Q3DRasterState& r = g_q3d.raster;
  const int n = g_q3d.queue_count;
  const Q3DQueuedPolygon* queue = g_q3d.queue.get();
  Q3DSortPolygons();
  const std::vector<int32_t>& order = g_q3d.draw_order;
  Q3DScreenVertex vertices[kQ3DMaxClipVertices];
  Q3DEdge edges[kQ3DMaxClipVertices];
  for (int k = n - 1; k >= 0; --k) {
    const Q3DQueuedPolygon& polygon = queue[order[size_t(k)]];
    Q3D_ASSERT(polygon.count <= kQ3DMaxClipVertices, kModule);
    // The queue keeps its fractions; the pixels are worked out in a copy.
    for (int i = 0; i < polygon.count; ++i) {
      vertices[i] = polygon.vertices[i];
      // A fraction times width - 1 gives the pixel coordinate; for example, 0.5 with width 320
      // gives 159.5.
      vertices[i].x = Q3DFixed(uint32_t(vertices[i].x) * uint32_t(target.width - 1));
      vertices[i].y = Q3DFixed(uint32_t(vertices[i].y) * uint32_t(target.height - 1));
    }
    const Q3DMaterial material = *polygon.material;
    // The shade tables are set only for shaded materials, since only the shaded loops read them.
    if (material.flags & kQ3DShaded) {
      Q3D_ASSERT(material.shadeTbl.shades != nullptr, kModule);
      Q3D_ASSERT(material.shadeTbl.numShades != 0, kModule);
      r.shades = material.shadeTbl.shades;
      r.numShades = material.shadeTbl.numShades;
    }
    r.loop = Q3DChooseSegmentLoop(material.flags);
    const int m = Q3DBuildEdges(vertices, polygon.count, material, edges);
    if (m > 0) {
      // Every edge carries the same dqdx, so edge 0 sets the shift for the whole polygon.
      r.shift = Q3DSegmentShift(edges[0].dqdx);
      Q3DScanPolygon(target, material, edges, m);
    }
  }
  // Only a clear value of 1 empties the queue, along with its lights and counters.
  if (clear == 1) Q3DEmptyPolygonQueue();
}

}  // namespace hm
