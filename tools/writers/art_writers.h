// Writes the data of the art chunks the game loads (bitmaps, picture sets,
// sprite sets, palettes, tile grids, CCAT records, fonts, models), big-endian, for
// the data generator and tests. Each function gives a chunk's data without
// its 8-byte header; hand it to PackWriter::SetChunk with the chunk's tag.
//
// The writers write what they are given, also when it breaks the rules (a
// pixel run of the wrong size, a glyph past the strip), so that tests can
// build damaged chunks; the loaders are the ones that check.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "framework/bitmap_font.h"
#include "framework/palette.h"
#include "framework/resource_types.h"

namespace hm {

// A "PMAP" chunk ("WSPM" with the same layout).
struct BitmapArt {
  uint16_t width = 0;
  uint16_t height = 0;
  int16_t hot_x = 0;
  int16_t hot_y = 0;
  uint8_t flags = 0;
  std::vector<uint8_t> pixels;  // width × height, row after row
};
std::vector<uint8_t> BitmapChunkData(const BitmapArt& bitmap);

// A "PIXS" chunk: rows × per_row entries, row after row.
struct PictureSetEntryArt {
  uint16_t image = 0;  // chunk index of a bitmap in the same pack
  int16_t x = 0;
  int16_t y = 0;
  uint16_t extra = 0;
};
struct PictureSetArt {
  uint16_t rows = 0;
  uint16_t per_row = 0;
  uint16_t flags = 0;
  std::vector<PictureSetEntryArt> entries;
};
std::vector<uint8_t> PictureSetChunkData(const PictureSetArt& set);

// An "SPR3" chunk: rows × per_row entries, row after row.
struct SpriteEntryArt {
  uint16_t image = 0;  // chunk index of a bitmap in the same pack
  uint16_t flags = 0;  // 8 mirror, 0x10 flip
  int16_t anchor_x = 0;
  int16_t anchor_y = 0;
  uint16_t word4 = 0;
  uint16_t word5 = 0;
};
struct SpriteSetArt {
  uint16_t per_row = 0;
  uint16_t rows = 0;
  uint16_t flags = 0;       // 0x40: anchors from the bitmaps' hot spots
  int32_t world_width = 0;  // 16.16; -1.0 (0xFFFF0000): from the bitmap and scale
  int32_t world_height = 0;
  int32_t scale = 0;
  std::vector<SpriteEntryArt> entries;
};
std::vector<uint8_t> SpriteSetChunkData(const SpriteSetArt& set);

// A "CMAP" chunk: red, green and blue of every entry.
std::vector<uint8_t> PaletteChunkData(const Palette& palette);

// A "MAP " chunk and a "CCAT" chunk.
std::vector<uint8_t> TileGridChunkData(const TileGrid& grid);
std::vector<uint8_t> CcatChunkData(const CcatRecord& record);

// A "DFNT" chunk.
std::vector<uint8_t> FontChunkData(const BitmapFont& font);

// A "GM3D" chunk: sub-chunks one after the other, each padded to an even
// length.
struct ModelSubChunkArt {
  uint32_t tag = 0;
  std::vector<uint8_t> data;
};
struct ModelPolygonArt {
  uint16_t surface = 0;
  std::vector<uint16_t> points;  // 3 or 4 point indexes
};
struct ModelPairsArt {
  uint32_t polygon = 0;                       // polygon number
  std::vector<std::array<int32_t, 2>> pairs;  // (u, v) per point, 16.16
};
struct ModelSurfaceArt {
  uint16_t kind = 0;   // 0 flat colour, else textured
  uint16_t image = 0;  // chunk index of a bitmap in the same pack
  uint8_t red = 0, green = 0, blue = 0, fourth = 0;
};
struct ModelArt {
  std::vector<std::array<int32_t, 3>> points;  // x, y, z, 16.16
  std::vector<ModelPolygonArt> polygons;
  std::vector<ModelPairsArt> pairs;       // in list order; no "UV  " when empty
  std::vector<ModelSurfaceArt> surfaces;  // no "SURF" when empty
};
// "PNTS", "POLS", then "UV  " and "SURF" when the model has them.
std::vector<ModelSubChunkArt> ModelSubChunks(const ModelArt& model);
std::vector<uint8_t> ModelChunkData(std::span<const ModelSubChunkArt> sub_chunks);
std::vector<uint8_t> ModelChunkData(const ModelArt& model);

}  // namespace hm
