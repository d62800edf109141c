/*
 * Holds the library's single global state record and its start and stop. Q3DInit prints a banner,
 * then makes the pipeline buffers, matrix stacks, lights and dither table. Q3DShutdown frees them
 * in the same order, and the display hooks run both. Allocation goes through thin malloc wrappers,
 * and a failed assertion becomes a fatal error naming the expression, module and line.
 */
#include "q3d/src/q3d.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "framework/display.h"
#include "framework/fatal_error.h"

namespace hm {

Q3DState g_q3d;

// scratch32 is a raw block grown with Q3DRealloc, so it is freed here by hand; the unique_ptr
// fields free themselves.
Q3DState::~Q3DState() { std::free(scratch32); }

void Q3DState::Reset() {
  for (auto& stack : stacks) stack.reset();
  current = 0;
  view = {};
  // Nulling the pointer and zeroing its count makes the next GrowCounters allocate again from
  // null.
  std::free(scratch32);
  scratch32 = nullptr;
  scratch_count = 0;
  transformed.reset();
  done_bits.reset();
  screen.reset();
  queue.reset();
  screen_count = 0;
  queue_count = 0;
  dropped = 0;
  depth_cue = kQ3DDefaultDepthCue;
  lights.reset();
  nextTL = 0;
  ambient = 0;
  dither.reset();
  raster = {};
  draw_order.clear();
}

void Q3DInit() {
  std::fputs("Q3D V1.0\n", stdout);
  std::fflush(stdout);
  Q3DCreatePipelineBuffers();
  Q3DCreateMatrixStacks();
  Q3DCreateLights();
  Q3DCreateDither();
}

void Q3DShutdown() {
  Q3DFreePipelineBuffers();
  Q3DFreeMatrixStacks();
  Q3DFreeLights();
  Q3DFreeDither();
}

// Hands Init and Shutdown to the display so they run with it.
void RegisterQ3DDisplayHooks() { SetThreeDLibraryHooks({Q3DInit, Q3DShutdown}); }

void* Q3DMalloc(size_t bytes) { return std::malloc(bytes); }
void* Q3DRealloc(void* block, size_t bytes) { return std::realloc(block, bytes); }
void Q3DFree(void* block) { std::free(block); }

void Q3DAssertFailed(const char* expression, const char* module, int line) {
  FatalError(std::string("Assertion failed: ") + expression + ", file " + module + ", line " +
             std::to_string(line));
}

}  // namespace hm
