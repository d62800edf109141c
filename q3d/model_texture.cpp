/*
 * Looks up a model's texture chunk in the request's pack file as a bitmap and copies its size and
 * pixel pointer into the library's texture header, without copying the pixels. On failure it logs
 * the chunk with the caller's name and leaves the header as it was.
 */
#include "q3d/model_texture.h"

#include <string>

#include "framework/log.h"
#include "framework/resources.h"

namespace hm {

const Bitmap* AcquireModelTexture(Resources& manager, const ResourceRef& request, uint16_t image_id,
                                  Q3DBitmap& header, const Resource** owner, const char* who) {
  const Resource* resource = AcquireSibling(manager, request, image_id);
  const Bitmap* bitmap = BitmapOf(resource, kTagPMAP);
  if (bitmap == nullptr) {
    LogError(std::string(who) + " GetImage() - Bad Resource: " +
             ChunkName({request.medium, image_id, request.pointer}));
    return nullptr;
  }
  header.tag = kQ3DBitmapTag;
  header.width = bitmap->width;
  header.height = bitmap->height;
  header.pitch = bitmap->width;
  header.pixels = bitmap->pixels;
  if (owner != nullptr) *owner = resource;
  return bitmap;
}

}  // namespace hm
