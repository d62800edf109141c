// Writes the data of the art chunks the game loads (bitmaps, picture sets,
// sprite sets, palettes, tile grids, CCAT records, fonts), big-endian, for
// the data generator and tests. Each function gives a chunk's data without
// its 8-byte header; hand it to PackWriter::SetChunk with the chunk's tag.
//
// The writers write what they are given, also when it breaks the rules (a
// pixel run of the wrong size, a glyph past the strip), so that tests can
// build damaged chunks; the loaders are the ones that check.
#pragma once

#include <cstdint>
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

}  // namespace hm
