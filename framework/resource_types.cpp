/*
 * Registers the framework's resource types and implements their loaders. The loaders parse
 * big-endian pack-file chunks, or adopt machine-order structures lying in memory, into bitmaps,
 * picture sets, palettes, tile grids, CCAT records and fonts. Each file loader measures the
 * chunk's data with FileChunkData and checks headers and tables against that size with ChunkHolds
 * or EntryTableFits. A chunk that fails is refused with a logged message naming the file and
 * chunk, instead of being read past its end. Picture sets fetch their bitmaps as sibling chunks of
 * the same file through the manager. BitmapOf and FontOf check the type tag before casting.
 */
#include "framework/resource_types.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

#include "framework/bytes.h"
#include "framework/log.h"
#include "framework/resources.h"

namespace hm {

namespace {

// Maps a chunk tag to a lambda that makes a new, empty T for its Load to fill.
template <typename T>
void Register(uint32_t tag) {
  RegisterResourceType(tag, [] { return std::make_unique<T>(); });
}

std::string Quoted(uint32_t tag) { return "\"" + ChunkTagText(tag) + "\""; }

std::string Holds(size_t bytes) { return "the chunk holds " + std::to_string(bytes); }

// Width, height, hot x and hot y as 16-bit fields, then the flags byte at offset 8; pixels start
// after all ten bytes.
constexpr size_t kBitmapHeader = 10;
constexpr size_t kPictureSetHeader = 6;
constexpr size_t kPictureEntrySize = 8;
constexpr size_t kPaletteTriple = 3;
constexpr size_t kTileGridHeader = 10;
constexpr size_t kCcatHeader = 6;
constexpr size_t kFontOffsets = 8;
// Offsets start at byte 8 and widths follow, two bytes per glyph each; the assert pins the pixel
// strip at byte 524, so 8 + 4 × kGlyphCount = 524 gives 129 glyphs.
constexpr size_t kFontWidths = kFontOffsets + 2 * BitmapFont::kGlyphCount;
constexpr size_t kFontStrip = kFontWidths + 2 * BitmapFont::kGlyphCount;
static_assert(kFontStrip == 524);

// The run-length flag wins over the WSPM flag, so a bitmap with both bits is RLPM; with neither it
// is a plain PMAP.
uint32_t TypeFromFlags(uint8_t flags) {
  if (flags & kBitmapRunLength) return kTagRLPM;
  if (flags & kBitmapWSPM) return kTagWSPM;
  return kTagPMAP;
}

}  // namespace

// PMAP and WSPM tags both load through PMAPResource, which takes its final type from the bitmap's
// flags. CMAP chunks load as RGBAResource, which records the type RGBA.
void RegisterFrameworkResourceTypes() {
  Register<PMAPResource>(kTagPMAP);
  Register<PMAPResource>(kTagWSPM);
  Register<PIXSResource>(kTagPIXS);
  Register<RGBAResource>(kTagCMAP);
  Register<MAPResource>(kTagMAP);
  Register<CCATResource>(kTagCCAT);
  Register<DFNTResource>(kTagDFNT);
}

// Only media 4 to 7 with a file name give "name chunk N", for example "file.pak chunk 3". Aliases,
// memory chunks and kLoaded descriptors all read as "data in memory".
std::string ChunkName(const ResourceRef& request) {
  if (request.NamesFile() && request.pointer != nullptr) {
    return std::string(request.FileName()) + " chunk " + std::to_string(request.chunk_index);
  }
  return "data in memory";
}

// The span starts after the stored header. Its length is the smaller of buffer.length() and the
// bytes actually held past the header, so a 100-byte buffer whose length() is 200 gives 92 bytes.
// A memory chunk, or a buffer shorter than the header, gives an empty span.
std::span<const uint8_t> FileChunkData(ResourceData& chunk) {
  const ChunkBuffer& buffer = chunk.Buffer();
  if (!chunk.IsFromFile() || buffer.size() < kChunkHeaderSize) return {};
  const size_t held = buffer.size() - kChunkHeaderSize;
  return {buffer.data() + kChunkHeaderSize, std::min<size_t>(buffer.length(), held)};
}

const Resource* AcquireSibling(Resources& manager, const ResourceRef& request,
                               uint16_t chunk_index) {
  // Same medium and file pointer with another chunk index, so the sibling comes from the same file
  // as the request.
  const ResourceRef ref{request.medium, chunk_index, request.pointer};
  return manager.Acquire(&ref);
}

void RefuseChunk(const ResourceRef& request, uint32_t tag, const std::string& reason) {
  LogError(ChunkName(request) + ": " + Quoted(tag) + " " + reason);
}

// A short chunk logs, for example, "bitmap header needs 10 bytes, the chunk holds 6" and returns
// false.
bool ChunkHolds(const ResourceRef& request, uint32_t tag, std::span<const uint8_t> data,
                size_t size, const char* what) {
  if (data.size() >= size) return true;
  RefuseChunk(
      request, tag,
      std::string(what) + " needs " + std::to_string(size) + " bytes, " + Holds(data.size()));
  return false;
}

bool EntryTableFits(const ResourceRef& request, uint32_t tag, std::span<const uint8_t> data,
                    size_t header, uint16_t rows, uint16_t per_row, size_t entry_size) {
  // Computed in size_t so rows × per_row cannot wrap before the 65535 check. For example, 300 ×
  // 300 = 90000 is refused, while 10 × 8 entries of 8 bytes after a 6-byte header need 646 bytes.
  const size_t count = size_t(rows) * per_row;
  if (count > std::numeric_limits<uint16_t>::max()) {
    RefuseChunk(
        request, tag,
        std::to_string(rows) + " x " + std::to_string(per_row) + " entries: more than 65535");
    return false;
  }
  const size_t needed = header + count * entry_size;
  if (needed > data.size()) {
    RefuseChunk(request, tag,
                std::to_string(count) + " entries need " + std::to_string(needed) + " bytes, " +
                    Holds(data.size()));
    return false;
  }
  return true;
}

// ---------------------------------------------------------------------------
// Bitmaps

const void* PMAPResource::Load(ResourceData& chunk, const ResourceRef& request) {
  // A memory chunk holds a machine-order BitmapInMemory that is copied as it stands; its pixel
  // pointer keeps pointing into that borrowed memory.
  if (!chunk.IsFromFile()) {
    if (chunk.Bytes() == nullptr) return nullptr;
    bitmap_ = reinterpret_cast<const BitmapInMemory*>(chunk.Bytes())->bitmap;
    SetType(TypeFromFlags(bitmap_.flags));
    SetData(&bitmap_);
    return Data();
  }

  const std::span<const uint8_t> data = FileChunkData(chunk);
  const uint32_t tag = chunk.Tag();
  if (!ChunkHolds(request, tag, data, kBitmapHeader, "bitmap header")) return nullptr;
  Bitmap b;
  b.width = LoadBe16(&data[0]);
  b.height = LoadBe16(&data[2]);
  b.hot_x = int16_t(LoadBe16(&data[4]));
  b.hot_y = int16_t(LoadBe16(&data[6]));
  b.flags = data[8];
  // Everything after the 10-byte header counts as pixel data, trailing bytes included.
  b.pixel_bytes = data.size() - kBitmapHeader;
  SetType(TypeFromFlags(b.flags));
  const size_t needed = size_t(b.width) * b.height;
  // Only a plain PMAP is checked against width × height; a 20 × 10 bitmap needs 200 pixel bytes.
  // Run-length and WSPM data get no size check here.
  if (Type() == kTagPMAP && needed > b.pixel_bytes) {
    RefuseChunk(request, tag,
                std::to_string(b.width) + " x " + std::to_string(b.height) + " pixels need " +
                    std::to_string(needed) + " bytes, " + Holds(b.pixel_bytes));
    return nullptr;
  }
  ChunkBuffer kept = chunk.Take();
  // Pixels begin past both the chunk header and the bitmap header in the buffer this resource
  // keeps.
  b.pixels = kept.data() + kChunkHeaderSize + kBitmapHeader;
  kept_ = std::move(kept);
  bitmap_ = b;
  SetData(&bitmap_);
  return Data();
}

// Both the tag and the dynamic type must match, so a bitmap whose flags gave another tag yields
// null.
const Bitmap* BitmapOf(const Resource* resource, uint32_t type) {
  if (resource == nullptr || resource->Type() != type) return nullptr;
  const PMAPResource* bitmap = dynamic_cast<const PMAPResource*>(resource);
  return bitmap ? &bitmap->GetBitmap() : nullptr;
}

// The pixel view ties the image to its resource's lifetime. The name is built now because the
// descriptor is gone once the resource is freed.
ResourceImage::ResourceImage(const Resource& owner, const Bitmap& bitmap, bool with_hot_spot)
    : image_(bitmap.width, bitmap.height, bitmap.pixels),
      pixels_(owner, bitmap.pixels),
      name_(ChunkName(owner.Descriptor())) {
  if (with_hot_spot) image_.SetHotSpot(bitmap.hot_x, bitmap.hot_y);
}

const Image* ResourceImage::Get() const {
  // The warning is logged only on the first use after the art is freed; reported_ keeps later
  // calls quiet.
  if (pixels_.Dangling()) {
    if (!reported_) LogWarning(name_ + ": picture used after the art was freed; not drawn");
    reported_ = true;
    return nullptr;
  }
  return &image_;
}

std::unique_ptr<ResourceImage> MakeResourceImage(const Resource* resource, bool with_hot_spot) {
  const Bitmap* bitmap = BitmapOf(resource);
  if (bitmap == nullptr) return nullptr;
  return std::make_unique<ResourceImage>(*resource, *bitmap, with_hot_spot);
}

// ---------------------------------------------------------------------------
// Picture sets

const void* PIXSResource::Load(ResourceData& chunk, const ResourceRef& request) {
  SetType(kTagPIXS);
  if (!chunk.IsFromFile()) {
    if (chunk.Bytes() == nullptr) return nullptr;
    const auto* set = reinterpret_cast<const PictureSetInMemory*>(chunk.Bytes());
    rows_ = set->rows;
    per_row_ = set->per_row;
    count_ = uint16_t(rows_ * per_row_);
    flags_ = set->flags;
    entries_ = set->entries;
    // An empty set may lack an entry table; a non-empty set without one is refused.
    if (count_ != 0 && entries_ == nullptr) return nullptr;
    SetData(this);
    return Data();
  }

  const std::span<const uint8_t> data = FileChunkData(chunk);
  const uint32_t tag = chunk.Tag();
  if (!ChunkHolds(request, tag, data, kPictureSetHeader, "picture-set header")) return nullptr;
  const uint16_t rows = LoadBe16(&data[0]);
  const uint16_t per_row = LoadBe16(&data[2]);
  // Guarantees every 8-byte entry lies inside the data before the loop reads it.
  if (!EntryTableFits(request, tag, data, kPictureSetHeader, rows, per_row, kPictureEntrySize)) {
    return nullptr;
  }
  const size_t count = size_t(rows) * per_row;
  rows_ = rows;
  per_row_ = per_row;
  count_ = uint16_t(count);
  flags_ = LoadBe16(&data[4]);
  owned_.resize(count);
  for (size_t i = 0; i < count; ++i) {
    // Each entry holds the bitmap's chunk index at bytes 0-1, then x, y and extra as 16-bit
    // values.
    const uint8_t* e = &data[kPictureSetHeader + i * kPictureEntrySize];
    PictureEntry& entry = owned_[i];
    entry.x = int16_t(LoadBe16(e + 2));
    entry.y = int16_t(LoadBe16(e + 4));
    entry.extra = LoadBe16(e + 6);
    // Without a manager the entry's bitmap stays as default-constructed.
    if (Manager() != nullptr) entry.bitmap = GetImage(*Manager(), request, LoadBe16(e));
  }
  entries_ = owned_.data();
  SetData(this);
  return Data();
}

// Rows are per_row_ entries wide, so row 2 of a set with 4 per row starts at entry 8. An
// out-of-range row, or a set with no entries, gives null.
const PictureEntry* PIXSResource::Row(int i) const {
  if (i < 0 || i >= rows_ || entries_ == nullptr) return nullptr;
  return entries_ + size_t(i) * per_row_;
}

// Tries PMAP, then WSPM. Any other sibling, RLPM included, is logged and gives null.
const Bitmap* PIXSResource::GetImage(Resources& manager, const ResourceRef& request,
                                     uint16_t image_id) {
  const Resource* resource = AcquireSibling(manager, request, image_id);
  const Bitmap* bitmap = BitmapOf(resource, kTagPMAP);
  if (bitmap == nullptr) bitmap = BitmapOf(resource, kTagWSPM);
  if (bitmap == nullptr) {
    LogError("PIXS GetImage() - Bad Resource: " +
             ChunkName({request.medium, image_id, request.pointer}));
  }
  return bitmap;
}

// ---------------------------------------------------------------------------
// Palettes

const void* RGBAResource::Load(ResourceData& chunk, const ResourceRef& request) {
  // The type is RGBA even though the chunk tag is CMAP; CopyPaletteResource checks for RGBA. A
  // non-CMAP chunk is refused, and logged only when it has bytes.
  SetType(kTagRGBA);
  const uint32_t tag = chunk.Tag();
  if (tag != kTagCMAP) {
    if (chunk.Bytes() != nullptr) RefuseChunk(request, tag, "is not a palette (\"CMAP\")");
    return nullptr;
  }
  std::span<const uint8_t> triples;
  if (chunk.IsFromFile()) {
    triples = FileChunkData(chunk);
  } else {
    uint32_t length = 0;
    // For a chunk in memory, the byte count sits in machine order at bytes 4-7, and the colour
    // triples follow the header.
    std::memcpy(&length, chunk.Bytes() + 4, sizeof length);
    triples = {chunk.Bytes() + kChunkHeaderSize, length};
  }
  // A trailing partial triple is ignored: 769 bytes give 256 colours.
  const size_t count = triples.size() / kPaletteTriple;
  if (count > std::numeric_limits<uint16_t>::max()) {
    RefuseChunk(request, tag, std::to_string(count) + " colours: more than 65535");
    return nullptr;
  }
  auto palette = std::make_unique<Palette>(uint16_t(count));
  // A palette that ends up with a different count is taken as a failed allocation.
  if (palette->Count() != count) return nullptr;  // out of memory
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* rgb = &triples[i * kPaletteTriple];
    palette->SetRGB(int(i), rgb[0], rgb[1], rgb[2], DefaultEntryFlags);
  }
  palette_ = std::move(palette);
  SetData(palette_.get());
  return Data();
}

bool CopyPaletteResource(const Resource* resource, Palette& target) {
  const RGBAResource* rgba = resource && resource->Type() == kTagRGBA
                                 ? dynamic_cast<const RGBAResource*>(resource)
                                 : nullptr;
  if (rgba == nullptr || rgba->GetPalette() == nullptr) {
    LogError("Display::LoadPalette - Type is not ID_RGBA");
    return false;
  }
  target.CopyFrom(*rgba->GetPalette());
  return true;
}

// ---------------------------------------------------------------------------
// Tile grids and CCAT records

namespace {

// The data of a file chunk for a type that takes nothing else; null data
// (refused) for a chunk in memory.
std::span<const uint8_t> FileOnly(ResourceData& chunk, const ResourceRef& request, bool& refused) {
  // The flag lets the caller tell a refusal apart from a chunk with no data.
  refused = !chunk.IsFromFile();
  if (refused) {
    RefuseChunk(request, chunk.Tag(), "lies in memory; only pack files hold this type");
    return {};
  }
  return FileChunkData(chunk);
}

}  // namespace

const void* MAPResource::Load(ResourceData& chunk, const ResourceRef& request) {
  SetType(kTagMAP);
  bool refused = false;
  const std::span<const uint8_t> data = FileOnly(chunk, request, refused);
  if (refused) return nullptr;
  const uint32_t tag = chunk.Tag();
  if (!ChunkHolds(request, tag, data, kTileGridHeader, "tile-grid header")) return nullptr;
  TileGrid grid;
  grid.width = LoadBe16(&data[0]);
  grid.height = LoadBe16(&data[2]);
  // These bytes are copied as stored, without byte-order conversion.
  std::memcpy(grid.stored, &data[4], sizeof grid.stored);
  grid.value = LoadBe16(&data[8]);
  const size_t cells = size_t(grid.width) * grid.height;
  // Each cell is 16 bits after the 10-byte header, so a 40 × 25 grid needs 2010 bytes.
  if (kTileGridHeader + 2 * cells > data.size()) {
    RefuseChunk(request, tag,
                std::to_string(grid.width) + " x " + std::to_string(grid.height) + " cells need " +
                    std::to_string(kTileGridHeader + 2 * cells) + " bytes, " + Holds(data.size()));
    return nullptr;
  }
  grid.cells.resize(cells);
  for (size_t i = 0; i < cells; ++i) grid.cells[i] = LoadBe16(&data[kTileGridHeader + 2 * i]);
  grid_ = std::move(grid);
  SetData(&grid_);
  return Data();
}

const void* CCATResource::Load(ResourceData& chunk, const ResourceRef& request) {
  SetType(kTagCCAT);
  bool refused = false;
  const std::span<const uint8_t> data = FileOnly(chunk, request, refused);
  if (refused) return nullptr;
  if (!ChunkHolds(request, chunk.Tag(), data, kCcatHeader, "record")) return nullptr;
  for (int i = 0; i < 3; ++i) record_.values[i] = LoadBe16(&data[2 * i]);
  // Everything after the three 16-bit values is kept raw.
  record_.rest.assign(data.begin() + kCcatHeader, data.end());
  SetData(&record_);
  return Data();
}

// ---------------------------------------------------------------------------
// Fonts

const void* DFNTResource::Load(ResourceData& chunk, const ResourceRef& request) {
  // The tag is checked before the type is set, so a refused chunk leaves the type unset.
  const uint32_t tag = chunk.Tag();
  if (tag != kTagDFNT) {
    if (chunk.Bytes() != nullptr) RefuseChunk(request, tag, "is not a font (\"DFNT\")");
    return nullptr;
  }
  SetType(kTagDFNT);
  bool refused = false;
  const std::span<const uint8_t> data = FileOnly(chunk, request, refused);
  if (refused) return nullptr;
  if (!ChunkHolds(request, tag, data, kFontStrip, "font header")) return nullptr;
  BitmapFont font;
  // The strip width comes from bytes 2-3 and the glyph height from bytes 4-5.
  font.strip_width = LoadBe16(&data[2]);
  font.glyph_height = LoadBe16(&data[4]);
  for (int c = 0; c < BitmapFont::kGlyphCount; ++c) {
    font.offsets[c] = LoadBe16(&data[kFontOffsets + 2 * c]);
    font.widths[c] = LoadBe16(&data[kFontWidths + 2 * c]);
    // The sum is taken in 32 bits so it cannot wrap. A glyph at offset 300 with width 10 is
    // refused in a 305-column strip.
    if (uint32_t(font.offsets[c]) + font.widths[c] > font.strip_width) {
      RefuseChunk(request, tag,
                  "glyph " + std::to_string(c) + " (columns " + std::to_string(font.offsets[c]) +
                      " + " + std::to_string(font.widths[c]) + ") reaches past the strip's " +
                      std::to_string(font.strip_width) + " columns");
      return nullptr;
    }
  }
  // The strip uses one byte per pixel, so 305 × 12 gives 3660 bytes, and 4184 in all with the
  // 524-byte header.
  const size_t strip = size_t(font.strip_width) * font.glyph_height;
  if (kFontStrip + strip > data.size()) {
    RefuseChunk(request, tag,
                std::to_string(font.strip_width) + " x " + std::to_string(font.glyph_height) +
                    " strip needs " + std::to_string(kFontStrip + strip) + " bytes, " +
                    Holds(data.size()));
    return nullptr;
  }
  // The strip is copied, so the font does not depend on the chunk buffer after Load.
  font.strip.assign(data.begin() + kFontStrip, data.begin() + kFontStrip + strip);
  font_ = std::move(font);
  SetData(&font_);
  return Data();
}

// Like BitmapOf, checks the tag before the cast and gives null on any mismatch.
const BitmapFont* FontOf(const Resource* resource) {
  if (resource == nullptr || resource->Type() != kTagDFNT) return nullptr;
  const DFNTResource* font = dynamic_cast<const DFNTResource*>(resource);
  return font ? &font->Font() : nullptr;
}

}  // namespace hm
