// Blocks of the 3D library that the art loaders and the program allocate:
// mesh models, sprite models, textures and slot tables, each one allocation
// of the library (Q3DMalloc) with its areas after its header, released with
// Q3DFree (Q3DBlockPtr does so). Also the small readers of model art.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "q3d/src/q3dmodel.h"

namespace hm {

struct Q3DBlockDeleter {
  void operator()(void* block) const;
};
template <typename T>
using Q3DBlockPtr = std::unique_ptr<T, Q3DBlockDeleter>;

// The most texels on a side of a texture these allocators make.
inline constexpr int32_t kMaxBlockTextureSide = 4096;

// A mesh with room for `points` points, `polygons` polygons, `indexes` point
// indexes and `pairs` texture pairs, one area after another behind the model
// in the one block: the model's point and polygon pointers and counts set,
// the first polygon's index and pair pointers at the start of their areas,
// everything else zero. Null for a negative count, more points than the
// pipeline transforms, or a block past any art's size.
Q3DBlockPtr<Q3DModel> NewMeshModel(int32_t points, int32_t polygons, int32_t indexes, int32_t pairs);
// Where the areas of a mesh from NewMeshModel start.
int32_t* MeshIndexArea(Q3DModel& mesh);
Q3DTexCoord* MeshPairArea(Q3DModel& mesh);

// A sprite of the world size, anchored at 0 with the default corners, its
// texture header filled for a texture of the given size whose pixels
// (zero) follow the block; no pixels when either texture size is 0. Null
// for a negative size or a side past kMaxBlockTextureSide.
Q3DBlockPtr<Q3DSpriteModel> NewSpriteModel(Q3DFixed world_width, Q3DFixed world_height,
                                           int32_t texture_width, int32_t texture_height);

// A texture header with a pixel area of its own (zero), pitch = width; null
// for a side that is not 1 to kMaxBlockTextureSide.
Q3DBlockPtr<Q3DBitmap> NewTexture(int32_t width, int32_t height);

// A count, a value and a pointer to `count` 32-bit slots (zero) that follow
// the record in its block.
struct Q3DSlotTable {
  uint16_t count = 0;
  uint16_t value = 0;
  uint32_t* slots = nullptr;
};
Q3DBlockPtr<Q3DSlotTable> NewSlotTable(uint16_t count, uint16_t value);

// Exchanges texture corners a and b of a sprite (0-3: the corners in the
// order (0, 0), (1, 0), (1, 1), (0, 1)); other numbers change nothing. A
// mirror exchanges 0 with 1 and 2 with 3, a flip 0 with 3 and 1 with 2.
void SwapTextureCorners(Q3DSpriteModel& model, int a, int b);

// The big-endian 32-bit single-precision number at the start of `bytes`,
// bit for bit (infinities and NaNs included); 0 when fewer than 4 bytes.
float ReadFloatBE(std::span<const uint8_t> bytes);

}  // namespace hm
