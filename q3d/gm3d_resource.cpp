/*
 * Turns a "GM3D" chunk into a prepared mesh model in two passes: Parse walks the PNTS, POLS, UV
 * and SURF sub-chunks, checks every count, index and offset, and records where each polygon's
 * texture pairs start; Build then allocates one mesh block sized from those counts and fills
 * vertices, materials and polygons with no further checks. Surfaces are built before polygons so
 * that polygon material pointers can point into surfaces_. Textured surfaces keep their bitmap
 * owners' handles, and Model returns null once any of them has expired. Chunks already in memory
 * skip both passes and are taken only if their type word marks a mesh.
 */
#include "q3d/gm3d_resource.h"

#include <algorithm>
#include <string>

#include "framework/bytes.h"
#include "framework/display.h"
#include "framework/palette.h"
#include "framework/resources.h"
#include "q3d/model_texture.h"
#include "q3d/sub_chunk_reader.h"

namespace hm {

namespace {

constexpr uint32_t kPNTS = ChunkTag("PNTS");
constexpr uint32_t kPOLS = ChunkTag("POLS");
constexpr uint32_t kUV = ChunkTag("UV  ");
constexpr uint32_t kSURF = ChunkTag("SURF");
constexpr size_t kPointSize = 12;
constexpr size_t kSurfaceSize = 8;
constexpr size_t kPairSize = 8;
// Marks a polygon with no pairs in pair_start.
constexpr size_t kNoPairs = SIZE_MAX;

// Quoted tag for refusal messages.
std::string Text(uint32_t tag) { return "\"" + ChunkTagText(tag) + "\""; }

// Colours are matched against the palette the display is about to show.
const Palette& MatchPalette() {
  // Without a display, colours are matched against an empty palette that lasts for the program's
  // life.
  static const Palette kNone(0);
  return g_display != nullptr ? g_display->GamePalette().Target() : kNone;
}

}  // namespace

// What the checks found, for building.
struct GM3DResource::Parsed {
  std::span<const uint8_t> points;
  std::span<const uint8_t> polygons;  // after the count
  std::span<const uint8_t> pairs;     // the texture pairs, after the list
  std::span<const uint8_t> surfaces;
  size_t point_count = 0;
  size_t polygon_count = 0;
  size_t index_count = 0;
  size_t pair_count = 0;
  size_t surface_count = 0;
  bool has_surfaces = false;
  // Per polygon: where its pairs start in `pairs`, kNoPairs for none.
  std::vector<size_t> pair_start;
};

const Bitmap* GM3DResource::GetImage(Resources& manager, const ResourceRef& request,
                                     uint16_t image_id, Q3DBitmap& header, const Resource** owner) {
  // The "GM3D" label names this caller in the shared texture loader's messages.
  return AcquireModelTexture(manager, request, image_id, header, owner, "GM3D");
}

bool GM3DResource::Parse(std::span<const uint8_t> data, const ResourceRef& request, uint32_t tag,
                         Parsed& parsed) {
  auto refuse = [&](const std::string& why) {
    RefuseChunk(request, tag, why);
    return false;
  };
  SubChunkReader reader;
  // On a sub-chunk that overruns the chunk, BrokenAt gives its offset.
  if (!reader.Init(data)) {
    return refuse("sub-chunk at offset " + std::to_string(reader.BrokenAt()) +
                  " runs past the end of the chunk");
  }

  if (!reader.Find(kPNTS)) return refuse("has no " + Text(kPNTS));
  parsed.points = reader.Data();
  // Trailing bytes are ignored: 50 bytes give 4 points.
  parsed.point_count = parsed.points.size() / kPointSize;
  if (parsed.point_count > kMaxPoints) {
    return refuse(std::to_string(parsed.point_count) + " points: more than " +
                  std::to_string(kMaxPoints));
  }

  // Sub-chunks may come in any order, so each lookup starts again from the first.
  reader.Rewind();
  if (!reader.Find(kPOLS)) return refuse("has no " + Text(kPOLS));
  std::span<const uint8_t> pols = reader.Data();
  if (pols.size() < 2) return refuse(Text(kPOLS) + " holds no polygon count");
  // The count is 16 bits, so at most 65535 polygons.
  parsed.polygon_count = LoadBe16(pols.data());
  parsed.polygons = pols.subspan(2);
  // Walk the polygons once: their counts and point indexes.
  std::vector<uint8_t> sizes(parsed.polygon_count);
  size_t at = 0;
  for (size_t i = 0; i < parsed.polygon_count; ++i) {
    const std::string which = "polygon " + std::to_string(i);
    // Every earlier advance was checked against the size, so at never exceeds it and this
    // subtraction cannot wrap.
    if (parsed.polygons.size() - at < 4) return refuse(which + " runs past " + Text(kPOLS));
    // The surface index is checked below, once it is known whether SURF exists.
    const uint16_t surface = LoadBe16(&parsed.polygons[at]);
    const uint16_t count = LoadBe16(&parsed.polygons[at + 2]);
    (void)surface;
    if (count != 3 && count != 4) {
      return refuse(which + " has " + std::to_string(count) + " points, not 3 or 4");
    }
    at += 4;
    if (parsed.polygons.size() - at < size_t(count) * 2) {
      return refuse(which + " runs past " + Text(kPOLS));
    }
    for (int k = 0; k < count; ++k) {
      const uint16_t index = LoadBe16(&parsed.polygons[at + 2 * k]);
      // Indexes must be below point_count, which Build's vertex array is sized to.
      if (index >= parsed.point_count) {
        return refuse(which + " uses point " + std::to_string(index) + " of " +
                      std::to_string(parsed.point_count));
      }
    }
    at += size_t(count) * 2;
    sizes[i] = uint8_t(count);
    parsed.index_count += count;
  }

  // Polygons the UV list does not name keep kNoPairs.
  parsed.pair_start.assign(parsed.polygon_count, kNoPairs);
  reader.Rewind();
  // A missing or empty UV sub-chunk leaves every polygon on the default corners.
  if (reader.Find(kUV) && !reader.Data().empty()) {
    std::span<const uint8_t> uv = reader.Data();
    if (uv.size() < 8) return refuse(Text(kUV) + " holds no pair and list counts");
    const uint32_t total = LoadBe32(&uv[0]);
    const uint32_t listed = LoadBe32(&uv[4]);
    // Division bounds the list length without overflow.
    if (listed > (uv.size() - 8) / 4) {
      return refuse(Text(kUV) + " lists " + std::to_string(listed) + " polygons, " +
                    "more than it holds");
    }
    // Pair data begins right after the polygon list.
    parsed.pairs = uv.subspan(8 + size_t(listed) * 4);
    size_t offset = 0;
    for (uint32_t j = 0; j < listed; ++j) {
      const uint32_t polygon = LoadBe32(&uv[8 + 4 * size_t(j)]);
      if (polygon >= parsed.polygon_count) {
        return refuse(Text(kUV) + " names polygon " + std::to_string(polygon) + " of " +
                      std::to_string(parsed.polygon_count));
      }
      // The list must be strictly ascending, which also refuses a polygon listed twice.
      if (j > 0 && polygon <= LoadBe32(&uv[8 + 4 * size_t(j - 1)])) {
        return refuse(Text(kUV) + " polygon list is not ascending at entry " + std::to_string(j));
      }
      // Pairs are packed in list order; listing polygon 0 (4 points), then polygon 2 (3 points),
      // gives starts 0 and 32 and needs 56 bytes and a total of at least 7.
      const size_t needed = offset + sizes[polygon] * kPairSize;
      if (needed > parsed.pairs.size() || (needed / kPairSize) > total) {
        return refuse(Text(kUV) + " pairs of polygon " + std::to_string(polygon) +
                      " run past its " + std::to_string(total) + " pairs");
      }
      parsed.pair_start[polygon] = offset;
      offset = needed;
    }
    // Counts only the pairs of listed polygons, which is what Build allocates for.
    parsed.pair_count = offset / kPairSize;
  }

  reader.Rewind();
  // Without SURF, surface indexes stay unchecked, because Build then gives every polygon the
  // default material.
  if (reader.Find(kSURF)) {
    parsed.has_surfaces = true;
    parsed.surfaces = reader.Data();
    parsed.surface_count = parsed.surfaces.size() / kSurfaceSize;
    at = 0;
    for (size_t i = 0; i < parsed.polygon_count; ++i) {
      const uint16_t surface = LoadBe16(&parsed.polygons[at]);
      if (surface >= parsed.surface_count) {
        return refuse("polygon " + std::to_string(i) + " uses surface " + std::to_string(surface) +
                      " of " + std::to_string(parsed.surface_count));
      }
      // Steps over the header and v indexes using the saved sizes.
      at += 4 + size_t(sizes[i]) * 2;
    }
  }
  return true;
}

bool GM3DResource::Build(const Parsed& parsed, const ResourceRef& request, uint32_t tag) {
  // One block sized from the parse results; a null result means it could not be allocated.
  mesh_ = NewMeshModel(int32_t(parsed.point_count), int32_t(parsed.polygon_count),
                       int32_t(parsed.index_count), int32_t(parsed.pair_count));
  if (mesh_ == nullptr) {
    RefuseChunk(request, tag, "does not fit in memory");
    return false;
  }
  Q3DModel& mesh = *mesh_;
  // The areas are found before the polygons' pointers are written: the pair
  // area is known by where the first polygon's pairs start.
  int32_t* const indexes = MeshIndexArea(mesh);
  Q3DTexCoord* const pairs = MeshPairArea(mesh);

  // The default material is reset on every build.
  default_surface_ = {};
  default_surface_.type = kQ3DFlat;
  default_surface_.colour = kDefaultColourIndex;
  default_surface_.source_colour = kDefaultColour;
  std::copy(std::begin(kDefaultCorners), std::end(kDefaultCorners), default_corners_);

  for (size_t i = 0; i < parsed.point_count; ++i) {
    const uint8_t* p = &parsed.points[i * kPointSize];
    mesh.vertices[i].x = Q3DFixed(LoadBe32(p));
    mesh.vertices[i].y = Q3DFixed(LoadBe32(p + 4));
    mesh.vertices[i].z = Q3DFixed(LoadBe32(p + 8));
  }

  // Surfaces first, so that polygons can point at them.
  const size_t surface_count = parsed.surface_count;
  surfaces_.assign(surface_count, Q3DMaterial{});
  textures_.assign(surface_count, Q3DBitmap{});
  // Only surfaces that fall back to the default material are excluded from later remapping.
  remap_.assign(surface_count, true);
  const Palette& palette = MatchPalette();
  for (size_t i = 0; i < surface_count; ++i) {
    const uint8_t* s = &parsed.surfaces[i * kSurfaceSize];
    const uint16_t kind = LoadBe16(s);
    const uint16_t image = LoadBe16(s + 2);
    Q3DMaterial& surface = surfaces_[i];
    surface.source_colour = MakePaletteEntry(s[4], s[5], s[6], s[7]);
    surface.flags = kSurfaceFlags;
    // Kind 0 is flat; any other kind is textured.
    if (kind == 0) {
      surface.type = kQ3DFlat;
      surface.colour = uint32_t(palette.FindNearest(surface.source_colour));
      continue;
    }
    const Resource* owner = nullptr;
    const Bitmap* bitmap =
        Manager() ? GetImage(*Manager(), request, image, textures_[i], &owner) : nullptr;
    // A zero-width or zero-height bitmap is treated as missing.
    if (bitmap == nullptr || bitmap->width == 0 || bitmap->height == 0) {
      // Nothing to texture with: the built-in flat material stands in.
      surface = default_surface_;
      remap_[i] = false;
      continue;
    }
    surface.type = kQ3DTextured;
    surface.colour = uint32_t(palette.FindNearest(surface.source_colour));
    surface.texture = &textures_[i];
    texture_owners_.push_back(owner->Handle());
  }

  // Indexes and pairs are handed out in polygon order; since the UV list is ascending, that is
  // also the order the pairs sit in the chunk.
  size_t at = 0, next_index = 0, next_pair = 0;
  for (size_t i = 0; i < parsed.polygon_count; ++i) {
    const uint16_t surface = LoadBe16(&parsed.polygons[at]);
    const int count = LoadBe16(&parsed.polygons[at + 2]);
    Q3DPolygon& polygon = mesh.polygons[i];
    polygon.numPV = count;
    // Each polygon points at its own run of the shared index area.
    polygon.indices = &indexes[next_index];
    for (int k = 0; k < count; ++k) {
      indexes[next_index++] = LoadBe16(&parsed.polygons[at + 4 + 2 * size_t(k)]);
    }
    at += 4 + size_t(count) * 2;
    if (parsed.pair_start[i] != kNoPairs) {
      polygon.texCoords = &pairs[next_pair];
      const uint8_t* p = &parsed.pairs[parsed.pair_start[i]];
      for (int k = 0; k < count; ++k, p += kPairSize) {
        pairs[next_pair++] = {Q3DFixed(LoadBe32(p)), Q3DFixed(LoadBe32(p + 4))};
      }
    } else {
      // The member copy holds four corners, enough for both triangles and quads.
      polygon.texCoords = default_corners_;
    }
    // Without SURF, the stored surface index is not used.
    polygon.material = parsed.has_surfaces ? &surfaces_[surface] : &default_surface_;
  }

  Q3DPrepareModel(&mesh, uint16_t(kQ3DMeshModel));
  return true;
}

const void* GM3DResource::Load(ResourceData& chunk, const ResourceRef& request) {
  SetType(kTagGM3D);
  const uint32_t tag = chunk.Tag();
  if (!chunk.IsFromFile()) {
    // A mesh the program built: its first field is the type word.
    Q3DModel* model = reinterpret_cast<Q3DModel*>(const_cast<uint8_t*>(chunk.Bytes()));
    if (model->type != kQ3DMeshModel) {
      RefuseChunk(request, tag, "lies in memory and is not a mesh model");
      return nullptr;
    }
    // memory_model_ makes Model return this mesh without any texture-owner check.
    Q3DPrepareModel(model, uint16_t(kQ3DMeshModel));
    memory_model_ = model;
    SetData(model);
    return Data();
  }
  if (tag != kTagGM3D) {
    RefuseChunk(request, tag, "is not a model");
    return nullptr;
  }
  Parsed parsed;
  // Nothing is allocated unless the whole chunk passes Parse.
  if (!Parse(FileChunkData(chunk), request, tag, parsed)) return nullptr;
  if (!Build(parsed, request, tag)) return nullptr;
  SetData(mesh_.get());
  return Data();
}

void GM3DResource::RemapColors(const Palette& palette) {
  for (size_t i = 0; i < surfaces_.size(); ++i) {
    // Surfaces on the default material keep its fixed index.
    if (remap_[i]) surfaces_[i].colour = uint32_t(palette.FindNearest(surfaces_[i].source_colour));
  }
}

const Q3DModel* GM3DResource::Model() const {
  if (memory_model_ != nullptr) return memory_model_;
  // Null until a load has succeeded.
  if (Data() == nullptr) return nullptr;
  for (const ResourceHandle& owner : texture_owners_) {
    // One freed texture makes the whole model unavailable.
    if (owner.Expired()) return nullptr;
  }
  return mesh_.get();
}

}  // namespace hm
