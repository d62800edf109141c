// The art of the match's 3D view in the art manifest: match palettes
// ("colours"), textures and sprite cells painted straight in palette entries
// ("texture"), mesh models ("model") and sprite sets ("sprites").
// content/art/README.md describes their lines.
#pragma once

#include <string>
#include <vector>

#include "tools/writers/pack_writer.h"

namespace hm {

struct ArtEntry;
struct ArtPackSpec;
struct ArtManifest;

// A model's surface: a flat colour, or a texture chunk of the same pack.
struct ArtSurfaceLine {
  bool textured = false;
  int image = 0;
  uint8_t r = 0, g = 0, b = 0;
};

// A sprite set's cell: a texture chunk of the same pack, shown while the
// actor's animation frame is below `until`.
struct ArtCellLine {
  int image = 0;
  int until = 0xFFFF;
};

// The lines of a colours, texture, model or sprites entry.
struct ArtFieldLines {
  std::string shape;          // colours role, texture pattern or model shape
  std::vector<int> numbers;   // the numbers after it
  std::vector<std::string> words;  // the words after it (weather, quarter, look)
  int hot_x = 0, hot_y = 0;   // a texture's hot spot
  int rows = 0, per_row = 0;  // a sprite set's rows and cells per row
  int scale = 0;              // 16.16: world units per texel of a sprite
  std::vector<ArtSurfaceLine> surfaces;
  std::vector<ArtCellLine> cells;
};

// Whether the kind is one of the four.
bool IsFieldArtKind(int kind);

// The header line of one of the four kinds (words after the chunk index):
// fills the entry's lines, or false with the reason.
bool ParseFieldArtHeader(const std::string& kind, const std::vector<std::string>& words,
                         ArtFieldLines& out, std::string& why);
// A line inside such an entry ("surface ...", "cell ..."): false with the
// reason.
bool ParseFieldArtLine(const std::vector<std::string>& words, int kind, ArtFieldLines& out,
                       std::string& why);

// Across the pack: every texture a model or sprite set names is a texture of
// the pack standing before it (a pack loaded whole builds each chunk from
// the ones before). False with the reason naming the pack and chunk.
bool CheckFieldArt(const ArtPackSpec& pack, const ArtEntry& entry, std::string& why);

// Paints and puts the entry's chunk into the pack: false with the reason.
bool WriteFieldArt(const ArtEntry& entry, PackWriter& writer, std::string& why);

}  // namespace hm
