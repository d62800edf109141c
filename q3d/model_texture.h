// Textures of the 3D art: a model or sprite names a "PMAP" bitmap of its own
// pack file by chunk index, and its texture header points at that bitmap's
// pixels.
#pragma once

#include <cstdint>

#include "framework/resource.h"
#include "framework/resource_ref.h"
#include "framework/resource_types.h"
#include "q3d/src/q3dmodel.h"

namespace hm {

// Chunk image_id of the request's pack file as a "PMAP" bitmap, acquired
// through manager: fills header as its texture (pitch = width) and, when
// asked, gives the resource. Null, with "<who> GetImage() - Bad Resource:
// <chunk>" in the log and header untouched, for anything else.
const Bitmap* AcquireModelTexture(Resources& manager, const ResourceRef& request, uint16_t image_id,
                                  Q3DBitmap& header, const Resource** owner, const char* who);

}  // namespace hm
