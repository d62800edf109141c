// The 3D library as a whole: its start and stop, its allocation wrappers,
// its assertions, and the one record that holds all its state.
//
// The library runs on the main thread only. Its state is the global g_q3d;
// tests call g_q3d.Reset() to start from nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "q3d/src/q3dlight.h"
#include "q3d/src/q3dmath.h"
#include "q3d/src/q3dmodel.h"
#include "q3d/src/q3dpipe.h"
#include "q3d/src/q3drastr.h"

namespace hm {

// Prints the banner "Q3D V1.0" and makes the pipeline buffers, the matrix
// stacks, the light table and the dither table (each only when it is not made yet).
void Q3DInit();
// Frees what Q3DInit made.
void Q3DShutdown();
// Starts and stops the library with the display; the program calls it once.
void RegisterQ3DDisplayHooks();

void* Q3DMalloc(size_t bytes);
void* Q3DRealloc(void* block, size_t bytes);
void Q3DFree(void* block);

// A broken precondition inside the library: a programming error, not bad
// art (the loaders check art before the library sees it). Prints
// "Assertion failed: <expression>, file <module>, line <n>" and ends the
// program.
[[noreturn]] void Q3DAssertFailed(const char* expression, const char* module, int line);
#define Q3D_ASSERT(expression, module) \
  ((expression) ? void(0) : ::hm::Q3DAssertFailed(#expression, module, __LINE__))

struct Q3DState {
  // Matrix stacks: the current one is stacks[current].
  std::unique_ptr<Q3DMatrixStack> stacks[2];  // 0xACED, 0xACEE
  int current = 0;

  Q3DMatrix view;  // the projection

  // The preparation's per-vertex counters, grown to the largest mesh so far.
  int32_t* scratch32 = nullptr;
  int scratch_count = 0;

  // The pipeline's work buffers (empty until made).
  std::unique_ptr<Q3DClipVertex[]> transformed;  // kQ3DMaxVertices
  std::unique_ptr<uint32_t[]> done_bits;         // kQ3DMaxVertices bits
  std::unique_ptr<Q3DScreenVertex[]> screen;     // kQ3DMaxScreenVertices
  std::unique_ptr<Q3DQueuedPolygon[]> queue;     // kQ3DMaxQueuedPolygons
  int screen_count = 0;
  int queue_count = 0;
  int dropped = 0;
  Q3DFixed depth_cue = kQ3DDefaultDepthCue;

  // Lights.
  std::unique_ptr<Q3DLight[]> lights;  // Q3D_MAX_LIGHTS
  int nextTL = 0;
  Q3DFixed ambient = 0;

  // The rasterizer: the dither table (8 rows of 8), its per-polygon state
  // and the flush's drawing order.
  std::unique_ptr<int32_t[]> dither;
  Q3DRasterState raster;
  std::vector<int32_t> draw_order;

  Q3DState() = default;
  ~Q3DState();
  Q3DState(const Q3DState&) = delete;
  Q3DState& operator=(const Q3DState&) = delete;

  // Frees everything and returns every value to its start.
  void Reset();
};

extern Q3DState g_q3d;

}  // namespace hm
