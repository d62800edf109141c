// The 2D resource types of the art packs: bitmaps ("PMAP", with the variants
// "RLPM" and "WSPM"), picture sets ("PIXS"), palettes ("CMAP" chunks that load
// as "RGBA" resources), tile grids ("MAP "), "CCAT" records and bitmap fonts
// ("DFNT").
//
// Every number in a chunk read from a pack file is big-endian; each Load reads
// its chunk into a record of its own in machine order, after checking every
// size, count and offset against the chunk's length. A chunk that does not
// hold what its header promises is refused with a message that names it (the
// cache then drops the resource and the request gives null). Bitmaps and
// picture sets may also lie in memory (media 2 and 3), built by the program in
// the records below; the other types take file data only.
//
// Chunk layouts, after the 8-byte tag and length (offsets from the data):
//   PMAP/WSPM  0 width, 2 height, 4 hot-spot x, 6 hot-spot y (signed), 8 flags
//              byte (2: "RLPM", 4: "WSPM"), 9 unused, 10 width × height pixels
//   PIXS       0 rows R, 2 entries per row N, 4 flags, 6 R × N entries of
//              {image chunk index, x, y (signed), extra}, 8 bytes each
//   CMAP       L / 3 triples red, green, blue (L the chunk length)
//   MAP        0 width, 2 height, 4 four bytes kept as stored, 8 a value,
//              10 width × height 16-bit cells
//   CCAT       0, 2, 4 three values, 6 the rest kept as stored
//   DFNT       0 unused, 2 strip width S, 4 glyph height, 6 unused,
//              8 129 glyph offsets, 266 129 glyph widths, 524 S × height pixels
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "framework/bitmap_font.h"
#include "framework/image.h"
#include "framework/pack_file.h"
#include "framework/palette.h"
#include "framework/resource.h"

namespace hm {

class Resources;

// Type tags the loaders set.
inline constexpr uint32_t kTagPMAP = ChunkTag("PMAP");
inline constexpr uint32_t kTagRLPM = ChunkTag("RLPM");
inline constexpr uint32_t kTagWSPM = ChunkTag("WSPM");
inline constexpr uint32_t kTagPIXS = ChunkTag("PIXS");
inline constexpr uint32_t kTagCMAP = ChunkTag("CMAP");  // the chunk of a palette
inline constexpr uint32_t kTagRGBA = ChunkTag("RGBA");  // the resource it loads as
inline constexpr uint32_t kTagMAP = ChunkTag("MAP ");
inline constexpr uint32_t kTagCCAT = ChunkTag("CCAT");
inline constexpr uint32_t kTagDFNT = ChunkTag("DFNT");

// Registers every type above with the resource cache's type registry. The
// program calls it once at start-up, before any art is loaded.
void RegisterFrameworkResourceTypes();

// Names the chunk a request loads, for messages: "game/win95/art/x.pak chunk
// 3", or "data in memory".
std::string ChunkName(const ResourceRef& request);

// ---------------------------------------------------------------------------
// Bitmaps

// Flags byte of a bitmap chunk.
inline constexpr uint8_t kBitmapRunLength = 2;  // loads as "RLPM"
inline constexpr uint8_t kBitmapWSPM = 4;       // loads as "WSPM"

// A loaded bitmap. For a "PMAP" the pixels are width × height palette indexes,
// row after row; the pixel layout of the other two kinds is not read here, so
// only pixel_bytes says how far their data goes.
struct Bitmap {
  uint16_t width = 0;
  uint16_t height = 0;
  int16_t hot_x = 0;
  int16_t hot_y = 0;
  uint8_t flags = 0;
  uint8_t* pixels = nullptr;
  size_t pixel_bytes = 0;
};

// A bitmap built in memory: the four tag characters, then the record.
struct BitmapInMemory {
  char tag[4] = {'P', 'M', 'A', 'P'};
  Bitmap bitmap;
};

class PMAPResource : public Resource {
 public:
  // The type follows the flags byte whatever the chunk's own tag: "RLPM" when
  // the value 2 is set, else "WSPM" when 4 is, else "PMAP". A "PMAP" chunk
  // must hold all its pixels; every kind must hold its header.
  const void* Load(ResourceData& chunk, const ResourceRef& request) override;

  const Bitmap& GetBitmap() const { return bitmap_; }

 private:
  Bitmap bitmap_;
  ChunkBuffer kept_;  // the chunk of file data, which holds the pixels
};

// The bitmap of a resource whose type tag is `type`; null for no resource,
// another type, or a resource that is not a bitmap.
const Bitmap* BitmapOf(const Resource* resource, uint32_t type = kTagPMAP);

// An image over the pixels of a cached "PMAP" bitmap. The cache may free the
// bitmap while the image is still held (every screen frees all art when it
// leaves); the image then reads as null instead of dangling, and the first
// use that finds it so says so in the log.
class ResourceImage {
 public:
  ResourceImage(const Resource& owner, const Bitmap& bitmap, bool with_hot_spot);

  // The image while its bitmap is cached; null once it has been freed.
  const Image* Get() const;
  // The image whatever became of its pixels: size and hot spot only.
  const Image& Shape() const { return image_; }

 private:
  Image image_;
  ResourceView<uint8_t> pixels_;
  std::string name_;
  mutable bool reported_ = false;
};

// An image of a "PMAP" resource, with or without its hot spot; null for no
// resource or another type.
std::unique_ptr<ResourceImage> MakeResourceImage(const Resource* resource, bool with_hot_spot);

// ---------------------------------------------------------------------------
// Picture sets

struct PictureEntry {
  const Bitmap* bitmap = nullptr;  // null when the image was missing
  int16_t x = 0;
  int16_t y = 0;
  uint16_t extra = 0;
};

// A picture set built in memory: the tag, then a ready table of rows × per_row
// entries.
struct PictureSetInMemory {
  char tag[4] = {'P', 'I', 'X', 'S'};
  const PictureEntry* entries = nullptr;
  uint16_t rows = 0;
  uint16_t per_row = 0;
  uint16_t flags = 0;
};

class PIXSResource : public Resource {
 public:
  // File data: fetches each entry's bitmap from the same pack file (a missing
  // one is reported and left null, and loading goes on); refuses a chunk
  // shorter than its entries or with more than 65535 of them. Data in
  // memory: takes its table as it is. The data is the resource itself.
  const void* Load(ResourceData& chunk, const ResourceRef& request) override;

  uint16_t Rows() const { return rows_; }
  uint16_t PerRow() const { return per_row_; }
  uint16_t Count() const { return count_; }
  uint16_t Flags() const { return flags_; }
  // The first entry of row i; null past the last row.
  const PictureEntry* Row(int i) const;
  std::span<const PictureEntry> Entries() const { return {entries_, count_}; }

  // Chunk image_id of the request's pack file as a "PMAP" or "WSPM" bitmap,
  // acquired through manager; null, with "PIXS GetImage() - Bad Resource",
  // for anything else.
  static const Bitmap* GetImage(Resources& manager, const ResourceRef& request, uint16_t image_id);

 private:
  uint16_t rows_ = 0;
  uint16_t per_row_ = 0;
  uint16_t count_ = 0;
  uint16_t flags_ = 0;
  const PictureEntry* entries_ = nullptr;
  std::vector<PictureEntry> owned_;
};

// ---------------------------------------------------------------------------
// Palettes

class RGBAResource : public Resource {
 public:
  // A palette of L / 3 entries, entry i the i-th triple with flags 0. Refuses
  // data that does not begin with "CMAP", a file chunk shorter than L, and a
  // count that does not fit the palette's 16 bits. The chunk is not kept.
  const void* Load(ResourceData& chunk, const ResourceRef& request) override;

  const Palette* GetPalette() const { return palette_.get(); }

 private:
  std::unique_ptr<Palette> palette_;
};

// Copies the palette of an "RGBA" resource into target (as far as both
// reach). False, with "Display::LoadPalette - Type is not ID_RGBA" in the
// log and target unchanged, for no resource or another type.
bool CopyPaletteResource(const Resource* resource, Palette& target);

// ---------------------------------------------------------------------------
// Tile grids and CCAT records: loaded with their packs, read by nothing yet.

struct TileGrid {
  uint16_t width = 0;
  uint16_t height = 0;
  uint8_t stored[4] = {};  // kept as the chunk has them
  uint16_t value = 0;
  std::vector<uint16_t> cells;  // width × height, row after row

  uint16_t Cell(int x, int y) const { return cells[size_t(y) * width + x]; }
};

class MAPResource : public Resource {
 public:
  // File data only; refuses a chunk shorter than its cells.
  const void* Load(ResourceData& chunk, const ResourceRef& request) override;
  const TileGrid& Grid() const { return grid_; }

 private:
  TileGrid grid_;
};

struct CcatRecord {
  uint16_t values[3] = {};
  std::vector<uint8_t> rest;  // kept as the chunk has it
};

class CCATResource : public Resource {
 public:
  // File data only; refuses a chunk shorter than its three values.
  const void* Load(ResourceData& chunk, const ResourceRef& request) override;
  const CcatRecord& Record() const { return record_; }

 private:
  CcatRecord record_;
};

// ---------------------------------------------------------------------------
// Fonts

class DFNTResource : public Resource {
 public:
  // File data beginning with "DFNT" only. Refuses a chunk shorter than its
  // strip, and one with a glyph cell reaching past the strip's width.
  const void* Load(ResourceData& chunk, const ResourceRef& request) override;
  const BitmapFont& Font() const { return font_; }

 private:
  BitmapFont font_;
};

// The font of a "DFNT" resource; null for no resource or another type.
const BitmapFont* FontOf(const Resource* resource);

// ---------------------------------------------------------------------------
// Shared by the loaders of file chunks (also the 3D library's).

// The data of a chunk read from a file, after its 8-byte header: as long as
// its length field says, cut to what the buffer holds. Empty for data in
// memory.
std::span<const uint8_t> FileChunkData(ResourceData& chunk);

// Acquires chunk chunk_index of the same pack file (or memory) as request,
// through manager: how sets fetch their bitmaps. Null when it cannot be had.
const Resource* AcquireSibling(Resources& manager, const ResourceRef& request,
                               uint16_t chunk_index);

// Logs why the chunk of request was refused: "<chunk>: "<tag>" <reason>".
void RefuseChunk(const ResourceRef& request, uint32_t tag, const std::string& reason);

// Whether data holds the `size` bytes of a header; otherwise refuses the chunk
// ("<what> needs <size> bytes, the chunk holds <n>").
bool ChunkHolds(const ResourceRef& request, uint32_t tag, std::span<const uint8_t> data,
                size_t size, const char* what);

// Whether a set of rows × per_row entries of entry_size bytes, standing after
// a header of header bytes, fits the set's 16-bit count and the data;
// otherwise refuses the chunk.
bool EntryTableFits(const ResourceRef& request, uint32_t tag, std::span<const uint8_t> data,
                    size_t header, uint16_t rows, uint16_t per_row, size_t entry_size);

}  // namespace hm
