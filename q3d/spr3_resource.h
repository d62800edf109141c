// Sprite sets for the 3D view ("SPR3" chunks): rows of view directions, each
// a run of animation frames, every element a sprite model textured with a
// bitmap of the same pack file. The 3D view picks an element by its row and
// column and draws its model.
//
// Chunk layout after the tag and length (big-endian):
//   0  entries per row N (the frames)    2  rows R (the view directions)
//   4  flags: 0x40 takes the anchors from the bitmaps' hot spots, scaled
//   6  world width W, 10 world height H, 14 scale S: signed 16.16; when W or
//      H is -1.0 every sprite is its bitmap's size times S
//   18 R × N entries of six 16-bit words: bitmap chunk index, entry flags
//      (8 mirrors left to right, 0x10 flips the texture top to bottom),
//      anchor x, anchor y (signed, whole world units), two words kept
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/resource.h"
#include "framework/resource_types.h"
#include "q3d/model_blocks.h"
#include "q3d/src/q3dmodel.h"

namespace hm {

inline constexpr uint32_t kTagSPR3 = ChunkTag("SPR3");

// Registers the 3D library's art types (sprite sets and models) with the
// resource cache's registry; the program calls it once at start-up.
void RegisterQ3DResourceTypes();

struct SpriteElement {
  Q3DBlockPtr<Q3DSpriteModel> model;
  uint16_t flags = 0;  // the entry's flags
  uint16_t word4 = 0;
  uint16_t word5 = 0;
  // The bitmap resource the model's texture lies in (none when it was missing).
  ResourceHandle texture_owner;

  // Whether the model has a texture: an element whose bitmap was missing has
  // none, and its anchor is (0, 0).
  bool HasTexture() const { return model && model->bitmap.pixels != nullptr; }
  // The model; null once the bitmap it is textured with has been freed.
  const Q3DSpriteModel* Model() const;
};

class SPR3Resource : public Resource {
 public:
  static constexpr uint16_t kHotSpotAnchors = 0x40;
  static constexpr uint16_t kMirror = 8;
  static constexpr uint16_t kFlip = 0x10;
  static constexpr Q3DFixed kSizeFromBitmap = -kQ3DOne;

  // File data only. Refuses a chunk shorter than its entries or with more
  // than 65535 of them; a missing bitmap is reported and gives an element
  // without a texture. The data is the element array.
  const void* Load(ResourceData& chunk, const ResourceRef& request) override;

  uint16_t Rows() const { return rows_; }
  uint16_t PerRow() const { return per_row_; }
  uint16_t Count() const { return uint16_t(elements_.size()); }
  uint16_t Flags() const { return flags_; }
  // The first element of row i; null past the last row.
  const SpriteElement* Row(int i) const;
  // The element of a view direction and frame; null outside the set.
  const SpriteElement* Element(int row, int column) const;

  // Chunk image_id of the request's pack file as a "PMAP" bitmap, acquired
  // through manager: fills header as its texture (pitch = width) and, when
  // asked, gives the resource. Null, with "SPR3 GetImage() - Bad Resource"
  // and header untouched, for anything else.
  static const Bitmap* GetImage(Resources& manager, const ResourceRef& request, uint16_t image_id,
                                Q3DBitmap& header, const Resource** owner = nullptr);

 private:
  uint16_t rows_ = 0;
  uint16_t per_row_ = 0;
  uint16_t flags_ = 0;
  std::vector<SpriteElement> elements_;
};

}  // namespace hm
