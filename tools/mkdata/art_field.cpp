/*
 * Parses, checks and writes the manifest entries for the match's 3D art: palettes, painted
 * textures, models and sprite sets. ParseFieldArtHeader reads the words after an entry's chunk
 * index into ArtFieldLines, and ParseFieldArtLine adds its surface and cell lines. CheckFieldArt
 * then checks across the pack that each texture a model or sprite set names is a texture chunk
 * standing before it. WriteFieldArt hands the lines to the field_art painters and stores the
 * result under its tag. Every step reports failure through `why`, and number words may be decimal
 * or "0x" hexadecimal.
 */
#include "tools/mkdata/art_field.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "framework/palette.h"
#include "framework/resource_types.h"
#include "league/club_identities.h"
#include "tools/mkdata/art_field_layout.h"
#include "tools/mkdata/art_manifest.h"
#include "tools/writers/art_writers.h"

namespace hm {

namespace {


constexpr uint32_t kTagModel = ChunkTag("GM3D");
constexpr uint32_t kTagSprites = ChunkTag("SPR3");
// The largest width or height a texture header accepts.
constexpr int kMaxTextureSide = 1024;

// A "0x" or "0X" prefix switches to base 16; the whole rest must be consumed, so "12a" and the
// empty string fail, and "0x" alone is read as decimal and fails at the 'x'.
bool Number(const std::string& s, int& v) {
  int base = 10;
  std::string_view t = s;
  if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
    base = 16;
    t.remove_prefix(2);
  }
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v, base);
  return ec == std::errc() && end == t.data() + t.size();
}

bool Colour(const std::string& s, uint8_t& r, uint8_t& g, uint8_t& b) {
  // Exactly '#' and six hex digits; the value splits into its high, middle and low bytes as red,
  // green and blue.
  if (s.size() != 7 || s[0] != '#') return false;
  unsigned v = 0;
  const auto [end, ec] = std::from_chars(s.data() + 1, s.data() + 7, v, 16);
  if (ec != std::errc() || end != s.data() + 7) return false;
  r = uint8_t(v >> 16);
  g = uint8_t(v >> 8);
  b = uint8_t(v);
  return true;
}

// "<a>x<b>" as two positive numbers.
bool Pair(const std::string& s, char sep, int& a, int& b) {
  // Splits at the first separator and reads each side with Number; the range of each number is
  // left to the callers.
  const size_t at = s.find(sep);
  return at != std::string::npos && Number(s.substr(0, at), a) && Number(s.substr(at + 1), b);
}

// A decimal as 16.16, rounded.
bool Fixed(const std::string& s, int& out) {
  // "1.5" gives whole 1, frac 5, scale 10, so 65536 + (327680 + 5) / 10 = 98304; adding scale / 2
  // rounds to nearest. Up to nine fractional digits keep frac * 65536 within int64, and whole at
  // most 1000 keeps the result within int. With no dot the whole string is the integer part, and
  // ".5" fails there.
  const size_t dot = s.find('.');
  int whole = 0;
  if (!Number(s.substr(0, dot), whole) || whole < 0 || whole > 1000) return false;
  int64_t frac = 0, scale = 1;
  if (dot != std::string::npos) {
    for (size_t i = dot + 1; i < s.size(); ++i) {
      if (s[i] < '0' || s[i] > '9' || scale > 100000000) return false;
      frac = frac * 10 + (s[i] - '0');
      scale *= 10;
    }
  }
  out = int(int64_t(whole) * 65536 + (frac * 65536 + scale / 2) / scale);
  // A result of zero is refused, so "0" and "0.000001" both fail.
  return out > 0;
}

constexpr std::string_view kColourRoles[] = {"base", "away", "home", "stadium", "lighting"};
constexpr std::string_view kPatterns[] = {"turf", "endzone", "sky", "stands", "wall", "apron",
                                          "ceiling", "shadow", "cursor", "marker"};
constexpr std::string_view kShapes[] = {"field", "stadium", "ball", "goal", "ring"};

template <size_t N>
bool In(const std::string& w, const std::string_view (&list)[N]) {
  return std::find(std::begin(list), std::end(list), w) != std::end(list);
}

// The textures each model shape is built with, in order; 0 when its
// surfaces are one or more flat colours.
int TexturedSurfaces(const std::string& shape) {
  // Field and stadium surface counts come from the layout; every other shape is built from flat
  // colours.
  if (shape == "field") return field_art::kFieldSurfaces;
  if (shape == "stadium") return field_art::kStadiumSurfaces;
  return 0;
}

}  // namespace

bool IsFieldArtKind(int kind) {
  // Relies on the four kinds standing together in ArtKind, from kColours to kSprites.
  return kind >= int(ArtKind::kColours) && kind <= int(ArtKind::kSprites);
}

bool ParseFieldArtHeader(const std::string& kind, const std::vector<std::string>& w,
                         ArtFieldLines& out, std::string& why) {
  // Appends each word from k on as a number and stops at the first that is not one, leaving those
  // before it already pushed.
  auto numbers_from = [&](size_t k) {
    for (; k < w.size(); ++k) {
      int n = 0;
      if (!Number(w[k], n)) return false;
      out.numbers.push_back(n);
    }
    return true;
  };
  if (kind == "colours") {
    out.shape = w[0];
    if (!In(w[0], kColourRoles)) return (why = "unknown colours \"" + w[0] + "\"", false);
    // "base" takes no further words; the comma expression sets the reason and yields false.
    if (w[0] == "base") return w.size() == 1 || (why = "expected: colours <chunk> base", false);
    if (w[0] == "lighting") {
      int look = 0;
      if (w.size() != 4 || !Number(w[1], look) || look < 0 || look > 1 ||
          (w[2] != "fair" && w[2] != "rain" && w[2] != "snow") ||
          (w[3] != "early" && w[3] != "late")) {
        why = "expected: colours <chunk> lighting 0|1 fair|rain|snow early|late";
        return false;
      }
      // Look in numbers, weather and time of day in words, in the order MatchColours reads them.
      out.numbers = {look};
      out.words = {w[2], w[3]};
      return true;
    }
    // Away, home and stadium take one club index from 0 up to kClubCount - 1.
    if (w.size() != 2 || !numbers_from(1) || out.numbers[0] < 0 ||
        out.numbers[0] >= kClubCount) {
      why = "expected: colours <chunk> " + w[0] + " <club 0-29>";
      return false;
    }
    return true;
  }
  if (kind == "texture") {
    int width = 0, height = 0;
    if (w.size() < 2 || !Pair(w[0], 'x', width, height) || width <= 0 || height <= 0 ||
        width > kMaxTextureSide || height > kMaxTextureSide) {
      why = "expected: texture <chunk> <width>x<height> <pattern> [numbers] [hot <x>,<y>]";
      return false;
    }
    out.numbers = {width, height};
    out.shape = w[1];
    if (!In(w[1], kPatterns)) return (why = "unknown texture pattern \"" + w[1] + "\"", false);
    // Words after the pattern are sorted until "hot": "64x64 marker 3 bright hot 1,2" gives
    // numbers {64, 64, 3}, words {bright} and hot spot (1, 2).
    size_t k = 2;
    for (; k < w.size() && w[k] != "hot"; ++k) {
      int n = 0;
      if (Number(w[k], n)) {
        out.numbers.push_back(n);
      } else {
        out.words.push_back(w[k]);
      }
    }
    // "hot" must be the second-to-last word, followed only by its x,y pair.
    if (k < w.size() && (k + 2 != w.size() || !Pair(w[k + 1], ',', out.hot_x, out.hot_y))) {
      why = "\"hot\" takes <x>,<y>";
      return false;
    }
    return true;
  }
  if (kind == "model") {
    out.shape = w[0];
    if (w.size() != 1 || !In(w[0], kShapes)) {
      why = "expected: model <chunk> field|stadium|ball|goal|ring";
      return false;
    }
    return true;
  }
  // sprites <chunk> figure: a set of the players' figure, drawn and laid
  // out by the generator (art_players.h).
  if (w.size() == 1 && w[0] == "figure") {
    out.shape = w[0];
    return true;
  }
  // sprites <chunk> <rows>x<cells> scale <units per texel>
  if (w.size() != 3 || !Pair(w[0], 'x', out.rows, out.per_row) || out.rows <= 0 ||
      out.per_row <= 0 || out.rows * out.per_row > 4096 || w[1] != "scale" ||
      !Fixed(w[2], out.scale)) {
    why = "expected: sprites <chunk> <rows>x<cells> scale <world units per texel>, or sprites "
          "<chunk> figure";
    return false;
  }
  return true;
}

bool ParseFieldArtLine(const std::vector<std::string>& w, int kind, ArtFieldLines& out,
                       std::string& why) {
  // A surface is tried as a flat colour first; failing that it is marked textured and tried as a
  // texture chunk, and pushed only if that parses.
  if (kind == int(ArtKind::kModel) && w[0] == "surface" && w.size() == 3) {
    ArtSurfaceLine s;
    if (w[1] == "flat" && Colour(w[2], s.r, s.g, s.b)) {
      out.surfaces.push_back(s);
      return true;
    }
    s.textured = true;
    // Chunk indices stop at 65535, as the model and sprite writers store them in 16 bits.
    if (w[1] == "texture" && Number(w[2], s.image) && s.image >= 0 && s.image <= 65535) {
      out.surfaces.push_back(s);
      return true;
    }
  }
  // "until" is optional; without it the cell keeps the default 0xFFFF.
  if (kind == int(ArtKind::kSprites) && w[0] == "cell" && (w.size() == 2 || w.size() == 4)) {
    ArtCellLine c;
    if (Number(w[1], c.image) && c.image >= 0 && c.image <= 65535 &&
        (w.size() == 2 || (w[2] == "until" && Number(w[3], c.until) && c.until > 0 &&
                           c.until <= 0xFFFF))) {
      out.cells.push_back(c);
      return true;
    }
  }
  // Any line not matched above falls through to a reason chosen by the entry's kind.
  if (kind == int(ArtKind::kModel)) {
    why = "a model takes \"surface flat #rrggbb\" and \"surface texture <chunk>\"";
  } else if (kind == int(ArtKind::kSprites)) {
    why = "a sprite set takes \"cell <chunk> [until <frame>]\"";
  } else {
    why = "this entry takes only \"purpose\"";
  }
  return false;
}

bool CheckFieldArt(const ArtPackSpec& pack, const ArtEntry& entry, std::string& why) {
  const std::string where = pack.file + " chunk " + std::to_string(entry.chunk);
  // The named chunk must exist, be a texture and have a lower index than this entry.
  auto texture_before = [&](int image) {
    const ArtEntry* t = pack.Find(image);
    if (t == nullptr || t->kind != ArtKind::kTexture) {
      why = where + ": chunk " + std::to_string(image) + " is not a texture of the pack";
      return false;
    }
    if (image >= entry.chunk) {
      why = where + ": its texture " + std::to_string(image) +
            " must stand before it, as a pack loaded whole reads it first";
      return false;
    }
    return true;
  };
  const ArtFieldLines& f = entry.field;
  if (entry.kind == ArtKind::kModel) {
    const int textured = TexturedSurfaces(f.shape);
    // Field and stadium models want exactly their texture count; any other shape wants one flat
    // colour.
    const size_t wanted = textured > 0 ? size_t(textured) : 1;
    if (f.surfaces.size() != wanted) {
      why = where + ": a " + f.shape + " model takes " + std::to_string(wanted) + " surface" +
            (wanted > 1 ? "s" : "");
      return false;
    }
    for (const ArtSurfaceLine& s : f.surfaces) {
      // Mixed surfaces are refused: all textured for field and stadium, all flat for the rest.
      if (s.textured != (textured > 0)) {
        why = where + ": a " + f.shape + " model's surfaces are " +
              (textured > 0 ? "textures" : "flat colours");
        return false;
      }
      if (s.textured && !texture_before(s.image)) return false;
    }
  }
  // Figure sets list no cells here, so only the other sets are counted.
  if (entry.kind == ArtKind::kSprites && f.shape != "figure") {
    // The cell count must fill the grid: a 2x4 set wants 8.
    if (int(f.cells.size()) != f.rows * f.per_row) {
      why = where + ": " + std::to_string(f.rows * f.per_row) + " cells wanted, " +
            std::to_string(f.cells.size()) + " given";
      return false;
    }
    for (const ArtCellLine& c : f.cells) {
      if (!texture_before(c.image)) return false;
    }
  }
  return true;
}

bool WriteFieldArt(const ArtEntry& entry, PackWriter& writer, std::string& why) {
  const ArtFieldLines& f = entry.field;
  switch (entry.kind) {
    case ArtKind::kColours: {
      // Entries MatchColours leaves alone stay black, since it clears all 256 first.
      Palette palette(256);
      if (!field_art::MatchColours(f, palette, why)) return false;
      return writer.SetChunk(uint32_t(entry.chunk), kTagCMAP, PaletteChunkData(palette), false,
                             &why);
    }
    case ArtKind::kTexture: {
      BitmapArt art;
      if (!field_art::PaintTexture(f, art, why)) return false;
      return writer.SetChunk(uint32_t(entry.chunk), kTagPMAP, BitmapChunkData(art), true, &why);
    }
    case ArtKind::kModel: {
      ModelArt model;
      if (!field_art::BuildModel(f, model, why)) return false;
      return writer.SetChunk(uint32_t(entry.chunk), kTagModel, ModelChunkData(model), true, &why);
    }
    case ArtKind::kSprites: {
      // The figure's sets are written with their bitmaps, all at once.
      if (f.shape == "figure") return true;
      SpriteSetArt set;
      set.rows = uint16_t(f.rows);
      set.per_row = uint16_t(f.per_row);
      set.flags = field_art::kSpriteFlags;
      // -65536 is -1.0 in 16.16.
      set.world_width = set.world_height = -65536;
      set.scale = f.scale;
      for (const ArtCellLine& c : f.cells) {
        // Each cell carries only its texture chunk and its `until` frame; the other fields are
        // zero.
        set.entries.push_back({uint16_t(c.image), 0, 0, 0, 0, uint16_t(c.until)});
      }
      return writer.SetChunk(uint32_t(entry.chunk), kTagSprites, SpriteSetChunkData(set), false,
                             &why);
    }
    // Any kind outside the four ends with the reason below.
    default:
      break;
  }
  why = "not an entry of the 3D art";
  return false;
}

}  // namespace hm
