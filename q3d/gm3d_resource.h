// Mesh models for the 3D view ("GM3D" chunks): points, polygons of 3 or 4
// points, optional texture coordinates per polygon, and surfaces that are
// flat colours (matched against the display's palette) or textures (bitmaps
// of the same pack file).
//
// Chunk layout after the tag and length: sub-chunks (sub_chunk_reader.h) in
// any order, looked up by tag, other tags skipped. All numbers big-endian.
//   "PNTS" required: points of 12 bytes, x, y, z signed 16.16
//   "POLS" required: polygon count P (16 bits), then per polygon: surface
//          index, point count v (3 or 4), v point indexes (16 bits each)
//   "UV  " optional: total pairs A (32 bits), count B (32 bits), B polygon
//          numbers (32 bits, ascending), then for each listed polygon in
//          list order its v pairs (u, v) of signed 16.16
//   "SURF" optional: surfaces of 8 bytes: kind (16 bits, 0 flat, else
//          textured), image (16 bits, a "PMAP" chunk index of the same pack),
//          red, green, blue and a fourth byte
//
// Every count, index and length is checked before the model is built; a
// chunk that breaks one is refused with a message naming the pack file, the
// chunk and what is wrong.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/resource.h"
#include "framework/resource_types.h"
#include "q3d/model_blocks.h"
#include "q3d/src/q3dmodel.h"

namespace hm {

inline constexpr uint32_t kTagGM3D = ChunkTag("GM3D");

class GM3DResource : public Resource {
 public:
  // The most points a model may have: what the pipeline transforms at once.
  static constexpr uint32_t kMaxPoints = 20480;
  // A polygon without its own texture coordinates gets the four corners.
  static constexpr Q3DTexCoord kDefaultCorners[4] = {
      {0, 0}, {kQ3DOne, 0}, {kQ3DOne, kQ3DOne}, {0, kQ3DOne}};
  // The built-in material: every polygon's when the chunk has no surfaces,
  // and a textured surface's when its bitmap is missing.
  static constexpr uint32_t kDefaultColourIndex = 10;
  static constexpr uint32_t kDefaultColour = 0xA0000000;  // red 160
  // Attribute of every surface read from a chunk: texel 0 is not drawn.
  static constexpr uint32_t kSurfaceFlags = kQ3DTransparent;

  // File data: builds and prepares the mesh. Data in memory that is already
  // a mesh model (its first word kQ3DMeshModel) is prepared again and taken
  // as it is; other data in memory is refused.
  const void* Load(ResourceData& chunk, const ResourceRef& request) override;
  // Matches every surface's colour against the palette again; the built-in
  // material keeps its index.
  void RemapColors(const Palette& palette) override;

  // The model; null once a bitmap it is textured with has been freed.
  const Q3DModel* Model() const;
  int SurfaceCount() const { return int(surfaces_.size()); }
  const Q3DMaterial& Surface(int i) const { return surfaces_[size_t(i)]; }

  // Chunk image_id of the request's pack file as a "PMAP" bitmap: fills
  // header as its texture; null with "GM3D GetImage() - Bad Resource" for
  // anything else.
  static const Bitmap* GetImage(Resources& manager, const ResourceRef& request, uint16_t image_id,
                                Q3DBitmap& header, const Resource** owner = nullptr);

 private:
  struct Parsed;
  bool Parse(std::span<const uint8_t> data, const ResourceRef& request, uint32_t tag,
             Parsed& parsed);
  // False when the mesh block cannot be allocated.
  bool Build(const Parsed& parsed, const ResourceRef& request, uint32_t tag);

  // The mesh built from file data: points, polygons, point indexes and
  // texture pairs in one block of the library.
  Q3DBlockPtr<Q3DModel> mesh_;
  Q3DModel* memory_model_ = nullptr;
  std::vector<Q3DMaterial> surfaces_;
  std::vector<Q3DBitmap> textures_;  // one per surface, filled for textured ones
  std::vector<bool> remap_;          // surfaces matched from the chunk's colours
  std::vector<ResourceHandle> texture_owners_;
  Q3DMaterial default_surface_;
  Q3DTexCoord default_corners_[4] = {};
};

}  // namespace hm
