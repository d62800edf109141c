#include "q3d/src/q3dpipe.h"

#include <algorithm>
#include <cstring>

#include "q3d/src/q3d.h"

namespace hm {

namespace {

constexpr const char* kModule = "q3dmodel";

// --- clipping -----------------------------------------------------------------

// The three clipping stages, in the order they run.
enum class Stage { kDepth, kSides, kHeight };

// Where a vertex lies against a stage's two planes.
constexpr int kInside = 0;
constexpr int kLow = 1;   // z <= 0, x < -w, y < -w
constexpr int kHigh = 2;  // z > w, x > w, y > w

// Whether a vertex lies outside one plane of a stage.
bool Outside(Stage stage, int plane, const Q3DClipVertex& v) {
  const int64_t w = v.w;
  switch (stage) {
    case Stage::kDepth:
      return plane == kLow ? v.z <= 0 : v.z > w;
    case Stage::kSides:
      return plane == kLow ? v.x < -w : v.x > w;
    case Stage::kHeight:
      return plane == kLow ? v.y < -w : v.y > w;
  }
  return false;
}

// The low plane first: behind the eye (w < 0) a vertex can be outside both.
int Classify(Stage stage, const Q3DClipVertex& v) {
  return Outside(stage, kLow, v) ? kLow : Outside(stage, kHigh, v) ? kHigh : kInside;
}

// Signed distance to one plane of a stage (positive inside), exact in 64
// bits so that its sign always agrees with Classify.
int64_t Distance(Stage stage, int plane, const Q3DClipVertex& v) {
  const int64_t w = v.w;
  switch (stage) {
    case Stage::kDepth:
      return plane == kLow ? int64_t(v.z) : w - v.z;
    case Stage::kSides:
      return plane == kLow ? w + v.x : w - v.x;
    case Stage::kHeight:
      return plane == kLow ? w + v.y : w - v.y;
  }
  return 0;
}

Q3DFixed Lerp(Q3DFixed a, Q3DFixed b, Q3DFixed t) { return Q3DAdd(a, Q3DMul(t, Q3DSub(b, a))); }

// Where the edge a-b crosses the plane.
Q3DClipVertex Crossing(Stage stage, int plane, const Q3DClipVertex& a, const Q3DClipVertex& b,
                       bool textured) {
  const int64_t da = Distance(stage, plane, a);
  const int64_t db = Distance(stage, plane, b);
  // The two lie on either side of the plane, so t is in 0 .. 1.0; the guard
  // is for the degenerate edges that w near 0 gives behind the eye.
  const int64_t t64 = da == db ? 0 : (da * 65536) / (da - db);
  const Q3DFixed t = Q3DFixed(std::clamp<int64_t>(t64, 0, kQ3DOne));
  Q3DClipVertex c;
  c.x = Lerp(a.x, b.x, t);
  c.y = Lerp(a.y, b.y, t);
  c.intensity = Lerp(a.intensity, b.intensity, t);
  if (textured) {
    c.u = Lerp(a.u, b.u, t);
    c.v = Lerp(a.v, b.v, t);
  }
  switch (stage) {
    case Stage::kDepth:
      // z only matters within this stage: the next vertex is classed
      // against the crossing.
      c.z = Lerp(a.z, b.z, t);
      c.w = Lerp(a.w, b.w, t);
      break;
    case Stage::kSides:
      c.w = plane == kLow ? Q3DNeg(c.x) : c.x;
      break;
    case Stage::kHeight:
      c.w = plane == kLow ? Q3DNeg(c.y) : c.y;
      // Between two vertices on a side plane the crossing stays on it, so a
      // corner of the view lands exactly on a corner of the screen (the
      // interpolated x would miss it by rounding, and leave the edge
      // column unpainted).
      if (a.x == Q3DNeg(a.w) && b.x == Q3DNeg(b.w)) c.x = Q3DNeg(c.w);
      if (a.x == a.w && b.x == b.w) c.x = c.w;
      break;
  }
  return c;
}

// One stage from `in` into `out`; the count left.
int ClipStage(Stage stage, const Q3DClipVertex* in, int n, Q3DClipVertex* out, bool textured) {
  int classes[kQ3DMaxClipVertices];
  bool any_out = false;
  for (int i = 0; i < n; ++i) {
    classes[i] = Classify(stage, in[i]);
    any_out = any_out || classes[i] != kInside;
  }
  if (!any_out) {
    std::copy(in, in + n, out);
    return n;
  }
  int count = 0;
  auto emit = [&](const Q3DClipVertex& v) {
    if (count < kQ3DMaxClipVertices) out[count++] = v;
  };
  Q3DClipVertex previous = in[n - 1];
  int previous_class = classes[n - 1];
  for (int i = 0; i < n;) {
    const Q3DClipVertex& current = in[i];
    const int current_class = classes[i];
    if (previous_class != kInside && Outside(stage, previous_class, current)) {
      // Both outside the previous vertex's plane: nothing of the edge shows.
      previous = current;
      ++i;
    } else if (previous_class != kInside) {
      // Back inside through the previous vertex's plane; look at this
      // vertex again from the crossing, which may leave through the other.
      previous = Crossing(stage, previous_class, previous, current, textured);
      previous_class = kInside;
      emit(previous);
      continue;
    } else if (current_class != kInside) {
      emit(Crossing(stage, current_class, previous, current, textured));
      previous = current;
      ++i;
    } else {
      emit(current);
      previous = current;
      ++i;
    }
    previous_class = current_class;
  }
  return count;
}

uint16_t Clip(const Q3DPolygon& polygon, const Q3DClipVertex* transformed,
              const Q3DTexCoord* coords, Q3DClipVertex* out) {
  Q3DClipVertex a[kQ3DMaxClipVertices];
  Q3DClipVertex b[kQ3DMaxClipVertices];
  int n = polygon.numPV;
  for (int i = 0; i < n; ++i) {
    a[i] = transformed[polygon.indices[i]];
    if (coords != nullptr) {
      a[i].u = coords[i].u;
      a[i].v = coords[i].v;
    }
  }
  const bool textured = coords != nullptr;
  n = ClipStage(Stage::kDepth, a, n, b, textured);
  if (n == 0) return 0;
  n = ClipStage(Stage::kSides, b, n, a, textured);
  if (n == 0) return 0;
  n = ClipStage(Stage::kHeight, a, n, out, textured);
  return uint16_t(n);
}

// --- transform ----------------------------------------------------------------

bool IsTextured(const Q3DMaterial* material) {
  return material->type == kQ3DTextured || material->type == kQ3DTiled;
}

Q3DFixed DepthCue(Q3DFixed z) {
  const Q3DFixed d = g_q3d.depth_cue;
  if (d <= 0 || z > d) return 0;
  return Q3DSub(kQ3DOne, Q3DDiv(z, d));
}

}  // namespace

namespace {

// Drops the preparation's counters and empties the queue.
void ForgetCountersAndQueue() {
  Q3DFree(g_q3d.scratch32);
  g_q3d.scratch32 = nullptr;
  g_q3d.scratch_count = 0;
  g_q3d.queue_count = 0;
  g_q3d.screen_count = 0;
  g_q3d.dropped = 0;
}

}  // namespace

void Q3DCreatePipelineBuffers() {
  if (!g_q3d.transformed) g_q3d.transformed = std::make_unique<Q3DClipVertex[]>(kQ3DMaxVertices);
  if (!g_q3d.done_bits) g_q3d.done_bits = std::make_unique<uint32_t[]>(kQ3DMaxVertices / 32);
  if (!g_q3d.screen) g_q3d.screen = std::make_unique<Q3DScreenVertex[]>(kQ3DMaxScreenVertices);
  if (!g_q3d.queue) g_q3d.queue = std::make_unique<Q3DQueuedPolygon[]>(kQ3DMaxQueuedPolygons);
  ForgetCountersAndQueue();
}

void Q3DFreePipelineBuffers() {
  g_q3d.transformed.reset();
  g_q3d.done_bits.reset();
  g_q3d.screen.reset();
  g_q3d.queue.reset();
  ForgetCountersAndQueue();
}

uint16_t Q3DClipFlat(const Q3DPolygon& polygon, const Q3DClipVertex* transformed,
                     Q3DClipVertex* out) {
  return Clip(polygon, transformed, nullptr, out);
}

uint16_t Q3DClipTextured(const Q3DPolygon& polygon, const Q3DClipVertex* transformed,
                         const Q3DTexCoord* coords, Q3DClipVertex* out) {
  return Clip(polygon, transformed, coords, out);
}

void Q3DTransformPolygons(const Q3DPolygon* polygons, uint16_t count, const Q3DVertex* vertices,
                          const Q3DMatrix& mv, const Q3DMatrix& projection) {
  Q3D_ASSERT(g_q3d.transformed != nullptr, kModule);
  // The eye in model space: the translation turned back through the rotation.
  const Q3DVector t{mv[12], mv[13], mv[14]};
  const Q3DVector eye{Q3DNeg(Q3DVecDot(t, {mv[0], mv[1], mv[2]})),
                      Q3DNeg(Q3DVecDot(t, {mv[4], mv[5], mv[6]})),
                      Q3DNeg(Q3DVecDot(t, {mv[8], mv[9], mv[10]}))};

  const int lights = g_q3d.nextTL;
  Q3DModelLight model_lights[Q3D_MAX_LIGHTS];
  if (lights > 0) Q3DLightsToModel(g_q3d.lights.get(), model_lights, lights, mv);

  uint32_t* done = g_q3d.done_bits.get();
  std::memset(done, 0, kQ3DMaxVertices / 8);
  Q3DClipVertex* buffer = g_q3d.transformed.get();

  // Model space to clip space, and the column terms of the two-multiply form.
  Q3DMatrix tm;
  Q3DMatMul(projection, mv, &tm);
  Q3DFixed k[4];
  for (int j = 0; j < 4; ++j) {
    k[j] = Q3DAdd(Q3DMul(tm[j], tm[4 + j]), Q3DMul(tm[8 + j], tm[12 + j]));
  }

  Q3DClipVertex clipped[kQ3DMaxClipVertices];
  for (int p = 0; p < count; ++p) {
    const Q3DPolygon& polygon = polygons[p];
    const Q3DMaterial* material = polygon.material;
    const Q3DVertex& first = vertices[polygon.indices[0]];
    const Q3DVector to_eye{Q3DSub(eye.x, first.x), Q3DSub(eye.y, first.y), Q3DSub(eye.z, first.z)};
    const Q3DFixed facing = Q3DVecDot(to_eye, {polygon.nx, polygon.ny, polygon.nz});
    const bool double_sided = (material->flags & kQ3DDoubleSided) != 0;
    if (!double_sided && facing <= 0) continue;

    Q3DFixed depth = 0;
    for (int i = 0; i < polygon.numPV; ++i) {
      const int index = polygon.indices[i];
      Q3DClipVertex& out = buffer[index];
      const uint32_t bit = uint32_t(1) << (index & 31);
      if ((done[index >> 5] & bit) == 0) {
        const Q3DVertex& v = vertices[index];
        Q3DFixed c[4];
        for (int j = 0; j < 4; ++j) {
          // x*T0j + y*T1j + z*T2j + T3j with two multiplies: the precomputed
          // x*y and the column term k cancel what the products add.
          const Q3DFixed a = Q3DMul(Q3DAdd(tm[j], v.y), Q3DAdd(tm[4 + j], v.x));
          const Q3DFixed b = Q3DMul(Q3DAdd(kQ3DOne, tm[8 + j]), Q3DAdd(tm[12 + j], v.z));
          c[j] = Q3DSub(Q3DSub(Q3DAdd(a, b), Q3DAdd(v.xy, v.z)), k[j]);
        }
        out.x = c[0];
        out.y = c[1];
        out.z = c[2];
        out.w = c[3];
        out.intensity = lights > 0 ? Q3DVertexLight(g_q3d.lights.get(), model_lights, lights, v)
                                   : DepthCue(out.z);
        done[index >> 5] |= bit;
      }
      depth = std::max(depth, out.z);
    }

    const uint16_t n = IsTextured(material)
                           ? Q3DClipTextured(polygon, buffer, polygon.texCoords, clipped)
                           : Q3DClipFlat(polygon, buffer, clipped);
    if (n == 0) continue;
    if (g_q3d.queue_count >= kQ3DMaxQueuedPolygons ||
        g_q3d.screen_count + n > kQ3DMaxScreenVertices) {
      ++g_q3d.dropped;
      continue;
    }

    Q3DScreenVertex* screen = g_q3d.screen.get() + g_q3d.screen_count;
    const bool reversed = double_sided && facing < 0;
    for (int i = 0; i < n; ++i) {
      const Q3DClipVertex& c = clipped[i];
      const Q3DFixed two_w = Q3DAdd(c.w, c.w);
      Q3DScreenVertex& s = screen[reversed ? n - 1 - i : i];
      s.x = Q3DDiv(Q3DAdd(c.x, c.w), two_w);
      s.y = Q3DDiv(Q3DSub(c.w, c.y), two_w);
      s.w = c.w;
      s.u = c.u;
      s.v = c.v;
      s.intensity = c.intensity;
    }
    Q3DQueuedPolygon& queued = g_q3d.queue[g_q3d.queue_count++];
    queued.depth = depth;
    queued.material = material;
    queued.vertices = screen;
    queued.count = n;
    g_q3d.screen_count += n;
  }
}

int Q3DQueuedPolygonCount() { return g_q3d.queue_count; }
const Q3DQueuedPolygon* Q3DQueuedPolygons() { return g_q3d.queue.get(); }
int Q3DScreenVertexCount() { return g_q3d.screen_count; }
int Q3DDroppedPolygonCount() { return g_q3d.dropped; }

void Q3DEmptyPolygonQueue() {
  g_q3d.queue_count = 0;
  g_q3d.screen_count = 0;
  g_q3d.dropped = 0;
  g_q3d.nextTL = 0;
}

void Q3DSetDepthCueDistance(Q3DFixed distance) { g_q3d.depth_cue = distance; }

}  // namespace hm
