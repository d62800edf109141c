#include "q3d/spr3_resource.h"

#include <utility>

#include "framework/bytes.h"
#include "framework/resources.h"
#include "q3d/cluster_resources.h"
#include "q3d/gm3d_resource.h"
#include "q3d/model_blocks.h"
#include "q3d/model_texture.h"

namespace hm {

namespace {

constexpr size_t kHeader = 18;
constexpr size_t kEntrySize = 12;

// 16.16 arithmetic that wraps at 32 bits as the library's does, whatever the
// file holds.
Q3DFixed Wrap(int64_t value) { return Q3DFixed(uint32_t(uint64_t(value))); }
Q3DFixed WholeUnits(int16_t value) { return Wrap(int64_t(value) * kQ3DOne); }

// value × world size / pixels: a hot spot in pixels scaled to world units. A
// bitmap without pixels on that axis has nothing to scale by.
Q3DFixed Scaled(int16_t value, Q3DFixed world, uint16_t pixels) {
  return pixels == 0 ? 0 : Wrap(int64_t(value) * world / pixels);
}

}  // namespace

void RegisterQ3DResourceTypes() {
  RegisterResourceType(kTagSPR3, [] { return std::make_unique<SPR3Resource>(); });
  auto model = [] { return std::make_unique<GM3DResource>(); };
  RegisterResourceType(kTagGM3D, model);
  // A mesh built in memory reads as its type word.
  RegisterResourceType(MemoryWordTag(kQ3DMeshModel), model);
  RegisterClusterResourceTypes();
}

const Q3DSpriteModel* SpriteElement::Model() const {
  if (HasTexture() && texture_owner.Expired()) return nullptr;
  return model.get();
}

const SpriteElement* SPR3Resource::Row(int i) const {
  if (i < 0 || i >= rows_) return nullptr;
  return elements_.data() + size_t(i) * per_row_;
}

const SpriteElement* SPR3Resource::Element(int row, int column) const {
  if (column < 0 || column >= per_row_) return nullptr;
  const SpriteElement* first = Row(row);
  return first ? first + column : nullptr;
}

const Bitmap* SPR3Resource::GetImage(Resources& manager, const ResourceRef& request,
                                     uint16_t image_id, Q3DBitmap& header, const Resource** owner) {
  return AcquireModelTexture(manager, request, image_id, header, owner, "SPR3");
}

const void* SPR3Resource::Load(ResourceData& chunk, const ResourceRef& request) {
  SetType(kTagSPR3);
  const uint32_t tag = chunk.Tag();
  if (!chunk.IsFromFile()) {
    RefuseChunk(request, tag, "lies in memory; only pack files hold this type");
    return nullptr;
  }
  const std::span<const uint8_t> data = FileChunkData(chunk);
  if (!ChunkHolds(request, tag, data, kHeader, "sprite-set header")) return nullptr;
  const uint16_t per_row = LoadBe16(&data[0]);
  const uint16_t rows = LoadBe16(&data[2]);
  if (!EntryTableFits(request, tag, data, kHeader, rows, per_row, kEntrySize)) return nullptr;
  const size_t count = size_t(rows) * per_row;
  rows_ = rows;
  per_row_ = per_row;
  flags_ = LoadBe16(&data[4]);
  const Q3DFixed set_width = Q3DFixed(LoadBe32(&data[6]));
  const Q3DFixed set_height = Q3DFixed(LoadBe32(&data[10]));
  Q3DFixed scale = Q3DFixed(LoadBe32(&data[14]));
  // The scale counts only for a set that takes its size from the bitmaps.
  if (set_width != kSizeFromBitmap && set_height != kSizeFromBitmap) scale = 0;

  elements_.resize(count);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* e = &data[kHeader + i * kEntrySize];
    SpriteElement& element = elements_[i];
    element.flags = LoadBe16(e + 2);
    element.word4 = LoadBe16(e + 8);
    element.word5 = LoadBe16(e + 10);
    // Its texture is the bitmap's pixels: the block carries none of its own.
    Q3DBlockPtr<Q3DSpriteModel> model = NewSpriteModel(0, 0, 0, 0);
    if (!model) {
      RefuseChunk(request, tag, "needs more memory than there is");
      elements_.clear();
      return nullptr;
    }

    const Resource* owner = nullptr;
    const Bitmap* bitmap =
        Manager() ? GetImage(*Manager(), request, LoadBe16(e), model->bitmap, &owner) : nullptr;
    Q3DFixed width = set_width;
    Q3DFixed height = set_height;
    if (scale != 0) {
      width = Wrap(int64_t(bitmap ? bitmap->width : 0) * scale);
      height = Wrap(int64_t(bitmap ? bitmap->height : 0) * scale);
    }
    model->sprite.width = width;
    model->sprite.height = height;

    // Without its bitmap an element has no texture to mirror or flip and no
    // size to scale a hot spot by: its anchor stays at the origin.
    if (bitmap != nullptr) {
      Q3DFixed ax, ay;
      if (flags_ & kHotSpotAnchors) {
        ax = Scaled(bitmap->hot_x, width, bitmap->width);
        ay = Scaled(bitmap->hot_y, height, bitmap->height);
      } else {
        ax = WholeUnits(int16_t(LoadBe16(e + 4)));
        ay = WholeUnits(int16_t(LoadBe16(e + 6)));
      }
      if (element.flags & kMirror) {
        ax = Wrap(int64_t(width) - ax);
        SwapTextureCorners(*model, 0, 1);
        SwapTextureCorners(*model, 2, 3);
      }
      if (element.flags & kFlip) {
        SwapTextureCorners(*model, 0, 3);
        SwapTextureCorners(*model, 1, 2);
      } else {
        ay = Wrap(int64_t(height) - ay);  // the anchor counts from the bottom
      }
      model->hotX = ax;
      model->hotY = ay;
      element.texture_owner = owner->Handle();
    }
    Q3DPrepareModel(model.get(), uint16_t(kQ3DSpriteModel));
    // Texel 0 is not drawn.
    model->material.flags = kQ3DTransparent;
    element.model = std::move(model);
  }
  SetData(elements_.empty() ? static_cast<const void*>(this) : elements_.data());
  return Data();
}

}  // namespace hm
