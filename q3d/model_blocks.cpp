/*
 * Builds the 3D library's art records (mesh models, sprite models, textures and slot tables), each
 * inside one zeroed block from Q3DMalloc. The header comes first, and its variable areas are
 * packed after it at offsets aligned to max_align_t. Every builder sizes its block in 64 bits,
 * lets ZeroBlock refuse an empty or oversized request, placement-constructs the header and points
 * its members into the block. It returns the block in a Q3DBlockPtr, so one Q3DFree releases
 * everything, and MeshIndexArea and MeshPairArea find a mesh's later areas again.
 */
#include "q3d/model_blocks.h"

#include <bit>
#include <cstring>
#include <new>
#include <utility>

#include "framework/bytes.h"
#include "q3d/src/q3d.h"

namespace hm {

namespace {

// No art comes near this; a count from a file that asks for more is bad.
constexpr uint64_t kMaxBlockBytes = 64u << 20;

// Rounds n up to a multiple of the strictest fundamental alignment, so every area can hold any of
// these records; with an alignment of 16, 20 becomes 32 and 32 stays 32.
constexpr uint64_t RoundUp(uint64_t n) {
  constexpr uint64_t kAlign = alignof(std::max_align_t);
  return (n + kAlign - 1) / kAlign * kAlign;
}

// A zeroed block of `bytes`, or null. The records built in it have trivial
// destructors, so Q3DFree alone releases them.
void* ZeroBlock(uint64_t bytes) {
  // Each builder's header is non-empty, so a zero size never arrives from them. The cap rejects
  // totals that a bad count inflates, and the 64-bit sizes keep those totals from wrapping before
  // this check.
  if (bytes == 0 || bytes > kMaxBlockBytes) return nullptr;
  void* block = Q3DMalloc(size_t(bytes));
  if (block != nullptr) std::memset(block, 0, size_t(bytes));
  return block;
}

struct MeshLayout {
  uint64_t points, polygons, indexes, pairs, total;
};
// Each area starts at the rounded end of the one before, so the index offset depends only on
// points and polygons. Total is left to the caller because no offset needs the pair area's size.
MeshLayout LayOut(int32_t points, int32_t polygons, int32_t indexes) {
  MeshLayout l{};
  l.points = RoundUp(sizeof(Q3DModel));
  l.polygons = RoundUp(l.points + uint64_t(points) * sizeof(Q3DVertex));
  l.indexes = RoundUp(l.polygons + uint64_t(polygons) * sizeof(Q3DPolygon));
  l.pairs = RoundUp(l.indexes + uint64_t(indexes) * sizeof(int32_t));
  return l;
}

bool TextureSideOk(int32_t side) { return side >= 0 && side <= kMaxBlockTextureSide; }

}  // namespace

void Q3DBlockDeleter::operator()(void* block) const { Q3DFree(block); }

Q3DBlockPtr<Q3DModel> NewMeshModel(int32_t points, int32_t polygons, int32_t indexes, int32_t pairs) {
  // Only points have a count cap of their own; the other counts are bounded by the block cap in
  // ZeroBlock.
  if (points < 0 || polygons < 0 || indexes < 0 || pairs < 0 || points > kQ3DMaxVertices) return nullptr;
  MeshLayout l = LayOut(points, polygons, indexes);
  l.total = l.pairs + uint64_t(pairs) * sizeof(Q3DTexCoord);
  auto* bytes = static_cast<uint8_t*>(ZeroBlock(l.total));
  if (bytes == nullptr) return nullptr;
  Q3DBlockPtr<Q3DModel> mesh(new (bytes) Q3DModel);
  auto* vertices = reinterpret_cast<Q3DVertex*>(bytes + l.points);
  auto* polys = reinterpret_cast<Q3DPolygon*>(bytes + l.polygons);
  // The records are constructed over zeroed memory. A count of 0 leaves the matching model pointer
  // null rather than pointing at an empty area, and only the first polygon's pointers are set
  // below.
  for (int32_t i = 0; i < points; ++i) new (vertices + i) Q3DVertex;
  for (int32_t i = 0; i < polygons; ++i) new (polys + i) Q3DPolygon;
  mesh->vertices = points > 0 ? vertices : nullptr;
  mesh->polygons = polygons > 0 ? polys : nullptr;
  mesh->mesh.numVertices = points;
  mesh->mesh.numPolygons = polygons;
  if (polygons > 0) {
    polys[0].indices = reinterpret_cast<int32_t*>(bytes + l.indexes);
    polys[0].texCoords = reinterpret_cast<Q3DTexCoord*>(bytes + l.pairs);
  }
  return mesh;
}

int32_t* MeshIndexArea(Q3DModel& mesh) {
  // Passing 0 indexes is enough: the index area's offset comes from the point and polygon counts
  // alone, and the model keeps both.
  const MeshLayout l = LayOut(mesh.mesh.numVertices, mesh.mesh.numPolygons, 0);
  return reinterpret_cast<int32_t*>(reinterpret_cast<uint8_t*>(&mesh) + l.indexes);
}

Q3DTexCoord* MeshPairArea(Q3DModel& mesh) {
  // The pair area follows the indexes the polygons' first pointer leaves
  // room for: found from the first polygon, which NewMeshModel points there.
  return mesh.mesh.numPolygons > 0 ? mesh.polygons[0].texCoords : nullptr;
}

Q3DBlockPtr<Q3DSpriteModel> NewSpriteModel(Q3DFixed world_width, Q3DFixed world_height,
                                           int32_t texture_width, int32_t texture_height) {
  // Sides of 0 pass this check and give a sprite with no pixel area. There is one byte per texel,
  // so a 64 by 32 texture adds 2048 bytes after the header.
  if (!TextureSideOk(texture_width) || !TextureSideOk(texture_height)) return nullptr;
  const bool pixels = texture_width > 0 && texture_height > 0;
  const uint64_t header = RoundUp(sizeof(Q3DSpriteModel));
  const uint64_t area = pixels ? uint64_t(texture_width) * uint64_t(texture_height) : 0;
  auto* bytes = static_cast<uint8_t*>(ZeroBlock(header + area));
  if (bytes == nullptr) return nullptr;
  Q3DBlockPtr<Q3DSpriteModel> sprite(new (bytes) Q3DSpriteModel);
  sprite->sprite.width = world_width;
  sprite->sprite.height = world_height;
  Q3DBitmap& t = sprite->bitmap;
  t.tag = kQ3DBitmapTag;
  t.width = texture_width;
  t.height = texture_height;
  t.pitch = texture_width;
  t.pixels = pixels ? bytes + header : nullptr;
  return sprite;
}

Q3DBlockPtr<Q3DBitmap> NewTexture(int32_t width, int32_t height) {
  if (width < 1 || height < 1 || !TextureSideOk(width) || !TextureSideOk(height)) return nullptr;
  const uint64_t header = RoundUp(sizeof(Q3DBitmap));
  auto* bytes = static_cast<uint8_t*>(ZeroBlock(header + uint64_t(width) * uint64_t(height)));
  if (bytes == nullptr) return nullptr;
  Q3DBlockPtr<Q3DBitmap> texture(new (bytes) Q3DBitmap);
  texture->tag = kQ3DBitmapTag;
  texture->width = width;
  texture->height = height;
  texture->pitch = width;
  texture->pixels = bytes + header;
  return texture;
}

Q3DBlockPtr<Q3DSlotTable> NewSlotTable(uint16_t count, uint16_t value) {
  const uint64_t header = RoundUp(sizeof(Q3DSlotTable));
  // A count of 0 still yields a header-only block with null slots; 65535 slots take under 256 KiB,
  // far below the cap.
  auto* bytes = static_cast<uint8_t*>(ZeroBlock(header + uint64_t(count) * sizeof(uint32_t)));
  if (bytes == nullptr) return nullptr;
  Q3DBlockPtr<Q3DSlotTable> table(new (bytes) Q3DSlotTable);
  table->count = count;
  table->value = value;
  table->slots = count > 0 ? reinterpret_cast<uint32_t*>(bytes + header) : nullptr;
  return table;
}

void SwapTextureCorners(Q3DSpriteModel& model, int a, int b) {
  if (a < 0 || a > 3 || b < 0 || b > 3) return;
  std::swap(model.texCoords[a], model.texCoords[b]);
}

float ReadFloatBE(std::span<const uint8_t> bytes) {
  if (bytes.size() < 4) return 0.0f;
  return std::bit_cast<float>(LoadBe32(bytes.data()));
}

}  // namespace hm
