// The geometry stage: a model's polygons become the frame's queue of
// clipped polygons in screen fractions, ready for the rasterizer.
//
// For one model, Q3DTransformPolygons rejects back faces, transforms each
// vertex a front face uses once into clip space, gives it an intensity
// (lights, else the depth cue), clips each polygon against the six planes of
// the view, divides by w and appends it to the queue. The queue and its
// screen vertices fill during a frame and are emptied after it is drawn.
//
// Clip space: a vertex is in view when -w <= x <= w, -w <= y <= w and
// 0 <= z <= w (z = 0 at the near plane, z = w at the far one).
#pragma once

#include <cstdint>

#include "q3d/src/q3dmodel.h"

namespace hm {

// The work buffers' capacities: vertices of one model, and per frame the
// queued polygons and their screen vertices.
inline constexpr int kQ3DMaxVertices = 20480;
inline constexpr int kQ3DMaxQueuedPolygons = 5120;
inline constexpr int kQ3DMaxScreenVertices = 20480;

// The most vertices a clipped polygon can have: each of the three clipping
// stages at most doubles a quad's four.
inline constexpr int kQ3DMaxClipVertices = 32;

struct Q3DClipVertex {
  Q3DFixed x = 0, y = 0, z = 0, w = 0;
  Q3DFixed u = 0, v = 0;   // textured polygons only
  Q3DFixed intensity = 0;  // 0 .. 1.0
};

struct Q3DScreenVertex {
  // Fractions of the target: 0 the left (top) edge, 1.0 the right (bottom).
  Q3DFixed x = 0, y = 0;
  Q3DFixed w = 0;  // the clip w, proportional to the view depth
  Q3DFixed u = 0, v = 0;
  Q3DFixed intensity = 0;
};

struct Q3DQueuedPolygon {
  Q3DFixed depth = 0;  // the largest clip z of its vertices before clipping
  const Q3DMaterial* material = nullptr;
  const Q3DScreenVertex* vertices = nullptr;
  int32_t count = 0;
};

// The intensity of a vertex without lights falls from 1.0 at the near plane
// to 0 at this clip depth.
inline constexpr Q3DFixed kQ3DDefaultDepthCue = Q3DInt(100);

// Makes the buffers not made yet (dropping the preparation's counters) and
// empties the queue.
void Q3DCreatePipelineBuffers();
// Frees the buffers and the preparation's counters.
void Q3DFreePipelineBuffers();

// Appends the model's visible, clipped polygons to the queue. Polygons that
// would overfill the queue or its screen vertices are dropped for the frame
// and counted.
void Q3DTransformPolygons(const Q3DPolygon* polygons, uint16_t count, const Q3DVertex* vertices,
                          const Q3DMatrix& mv, const Q3DMatrix& projection);

// Clip a polygon whose vertices are in the transformed buffer (indexed by
// its vertex indexes) into out; the vertex count left, 0 when nothing is.
// The textured clipper carries the polygon's texture coordinates along.
uint16_t Q3DClipFlat(const Q3DPolygon& polygon, const Q3DClipVertex* transformed,
                     Q3DClipVertex* out);
uint16_t Q3DClipTextured(const Q3DPolygon& polygon, const Q3DClipVertex* transformed,
                         const Q3DTexCoord* coords, Q3DClipVertex* out);

// The frame's queue, for the rasterizer.
int Q3DQueuedPolygonCount();
const Q3DQueuedPolygon* Q3DQueuedPolygons();
int Q3DScreenVertexCount();
// Polygons dropped since the queue was last emptied because it was full.
int Q3DDroppedPolygonCount();
// Empties the queue and its screen vertices and forgets the lights, once a
// frame has been drawn.
void Q3DEmptyPolygonQueue();

void Q3DSetDepthCueDistance(Q3DFixed distance);

}  // namespace hm
