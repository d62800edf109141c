/*
 * Builds the art packs from the art manifest in stages. Each pack's fonts, cursors and match art
 * go straight into that pack's writer. Its pictures are painted to canvases and filed under the
 * (pack, chunk) of the palette they are made for, which may belong to another pack. The player
 * sets are written next. Then each palette that repeats no other is fitted to a histogram of its
 * pictures' opaque colours, and each palette entry writes its colours and maps the pictures filed
 * under it onto them, into each picture's own pack. Pack files reach the disk only after all of
 * that.
 */
#include "tools/mkdata/art_packs.h"

#include <cctype>
#include <algorithm>
#include <map>
#include <optional>
#include <system_error>
#include <memory>
#include <unordered_map>
#include <vector>

#include "framework/resource_types.h"
#include "tools/mkdata/art_canvas.h"
#include "tools/mkdata/art_cursors.h"
#include "tools/mkdata/art_field.h"
#include "tools/mkdata/art_manifest.h"
#include "tools/mkdata/art_painter.h"
#include "tools/mkdata/art_players.h"
#include "tools/mkdata/art_palette.h"
#include "tools/mkdata/art_text.h"
#include "tools/writers/art_writers.h"
#include "tools/writers/pack_writer.h"

namespace hm {

namespace fs = std::filesystem;

namespace {

// Coverage from which a pixel of a transparent picture is drawn.
constexpr int kOpaqueFrom = 128;

// A picture painted but not yet mapped to palette entries. entry points into the manifest and
// writer into WriteArtPacks' writers vector, so both must outlive the map this sits in, and that
// vector must not be resized.
struct Painted {
  const ArtEntry* entry;
  std::unique_ptr<ArtCanvas> canvas;
  PackWriter* writer;  // of the picture's own pack
};

// Always returns false, so a caller can set the message and fail in one return; error may be null.
bool Fail(std::string* error, const std::string& where, const std::string& why) {
  if (error) *error = where + ": " + why;
  return false;
}

// Maps a canvas onto palette entries row by row. For a transparent entry, a pixel with coverage
// below kOpaqueFrom (say 127) becomes entry 0. A colour whose upper 16 bits equal kEntryKey keeps
// its low byte as the entry, so low byte 0x2A gives entry 42. Any other colour takes
// palette.Nearest, cached per distinct colour so that each colour is looked up once per picture.
BitmapArt Quantise(const ArtEntry& entry, const ArtCanvas& canvas, const BuiltPalette& palette) {
  // Width and height are narrowed to 16 bits; the remaining fields start at zero and the pixels
  // empty.
  BitmapArt art{uint16_t(canvas.Width()), uint16_t(canvas.Height()), 0, 0, 0, {}};
  art.pixels.reserve(size_t(canvas.Width()) * canvas.Height());
  std::unordered_map<Rgb24, uint8_t> nearest;
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) {
      if (entry.transparent && canvas.Coverage(x, y) < kOpaqueFrom) {
        art.pixels.push_back(0);
        continue;
      }
      const Rgb24 c = canvas.At(x, y);
      if ((c & 0xFFFF00) == kEntryKey) {
        // Painted in one entry by number (a lamp the code lights).
        art.pixels.push_back(uint8_t(c & 0xFF));
        continue;
      }
      auto it = nearest.find(c);
      if (it == nearest.end()) it = nearest.emplace(c, palette.Nearest(c)).first;
      art.pixels.push_back(it->second);
    }
  }
  return art;
}

// The file of a pack without regard to case, as a key.
std::string PackKey(std::string_view file) {
  // Lower-cases byte by byte, so "ANIMS.OUT" and "anims.out" give one key; the cast to unsigned
  // char keeps tolower defined for bytes above 127.
  std::string key(file);
  for (char& c : key) c = char(std::tolower(static_cast<unsigned char>(c)));
  return key;
}

using PaletteKey = std::pair<std::string, int>;  // pack, chunk

// The fonts and cursors of a pack, and its pictures painted, each under the
// palette it is made for (which may be another pack's).
bool PaintPack(const ArtPackSpec& pack, ArtFonts& fonts, PackWriter& writer,
               std::map<PaletteKey, std::vector<Painted>>& by_palette, std::string* error) {
  for (const ArtEntry& entry : pack.entries) {
    const std::string where = pack.file + " chunk " + std::to_string(entry.chunk);
    std::string why;
    switch (entry.kind) {
      case ArtKind::kPicture: {
        auto canvas = std::make_unique<ArtCanvas>(entry.width, entry.height);
        if (!PaintPicture(entry, fonts, *canvas, &why)) return Fail(error, where, why);
        // A picture without palette_pack uses a palette of its own pack; the key is lower-cased so
        // differently cased pack names in the manifest meet under one palette.
        const std::string& palette_pack = entry.palette_pack.empty() ? pack.file : entry.palette_pack;
        by_palette[{PackKey(palette_pack), entry.palette_chunk}].push_back(
            {&entry, std::move(canvas), &writer});
        break;
      }
      case ArtKind::kFont: {
        BitmapFont font;
        if (!fonts.MakeBitmapFont(entry.face, entry.pixel_size,
                                  {entry.caret, entry.left_arrow, entry.right_arrow, entry.lead}, font, &why)) {
          return Fail(error, where, why);
        }
        if (!writer.SetChunk(entry.chunk, kTagDFNT, FontChunkData(font), true, &why)) {
          return Fail(error, where, why);
        }
        break;
      }
      case ArtKind::kCursor: {
        BitmapArt art;
        if (!DrawCursor(entry.shape, entry.hot_x, entry.hot_y, art, &why)) {
          return Fail(error, where, why);
        }
        if (!writer.SetChunk(entry.chunk, kTagPMAP, BitmapChunkData(art), false, &why)) {
          return Fail(error, where, why);
        }
        break;
      }
      // Palettes are deferred because their colours depend on pictures from every pack, and those
      // are all painted only once PaintPack has run for each pack.
      case ArtKind::kPalette:
        break;  // once every pack's pictures are painted
      case ArtKind::kColours:
      case ArtKind::kTexture:
      case ArtKind::kModel:
      case ArtKind::kSprites:
        if (!WriteFieldArt(entry, writer, why)) return Fail(error, where, why);
        break;
    }
  }
  return true;
}

// Skips exactly the pixels Quantise turns into entry 0, so see-through areas do not pull the
// palette's colours.
void CountColours(const std::vector<Painted>& pictures, std::map<Rgb24, uint32_t>& histogram) {
  for (const Painted& p : pictures) {
    for (int y = 0; y < p.canvas->Height(); ++y) {
      for (int x = 0; x < p.canvas->Width(); ++x) {
        if (p.entry->transparent && p.canvas->Coverage(x, y) < kOpaqueFrom) continue;
        ++histogram[p.canvas->At(x, y)];
      }
    }
  }
}

// The palette a palette entry repeats: its own key, or the one it is the
// same as (of its pack or another).
PaletteKey SourceOf(const ArtPackSpec& pack, const ArtEntry& entry) {
  // For example, same_as 3 with no same_pack gives (this pack's key, 3).
  if (entry.same_as < 0) return {PackKey(pack.file), entry.chunk};
  return {PackKey(entry.same_pack.empty() ? pack.file : entry.same_pack), entry.same_as};
}

// Every palette that pictures are made for, fitted to them.
void BuildPalettes(const ArtManifest& manifest, std::map<PaletteKey, std::vector<Painted>>& by_palette,
                   std::map<PaletteKey, BuiltPalette>& built) {
  for (const ArtPackSpec& pack : manifest.packs) {
    for (const ArtEntry& entry : pack.entries) {
      // Repeats are not built; WritePalettes looks up their source instead. by_palette[key]
      // inserts an empty list for a palette no picture uses, which then gets an empty histogram.
      if (entry.kind != ArtKind::kPalette || entry.same_as >= 0) continue;
      const PaletteKey key{PackKey(pack.file), entry.chunk};
      std::map<Rgb24, uint32_t> histogram;
      CountColours(by_palette[key], histogram);
      built[key] = BuildPalette(entry, histogram);
    }
  }
}

// A pack's palettes, and the pictures made for them mapped onto them.
bool WritePalettes(const ArtPackSpec& pack, PackWriter& writer,
                   std::map<PaletteKey, std::vector<Painted>>& by_palette,
                   const std::map<PaletteKey, BuiltPalette>& built_palettes, std::string* error) {
  for (const ArtEntry& entry : pack.entries) {
    if (entry.kind != ArtKind::kPalette) continue;
    const std::string where = pack.file + " chunk " + std::to_string(entry.chunk);
    // A repeat takes its source's colours. A source that is not a non-repeating palette of the
    // manifest has no built entry and fails here.
    const auto found = built_palettes.find(SourceOf(pack, entry));
    if (found == built_palettes.end()) return Fail(error, where, "the palette it repeats is not made");
    const BuiltPalette& built = found->second;
    Palette palette(256);
    for (int i = 0; i < 256; ++i) {
      palette.SetRGB(i, built.colours[i].r, built.colours[i].g, built.colours[i].b, 0);
    }
    std::string why;
    if (!writer.SetChunk(entry.chunk, kTagCMAP, PaletteChunkData(palette), false, &why)) {
      return Fail(error, where, why);
    }
    // Pictures are looked up under this entry's own key, not its source's, and each goes to its
    // own pack's writer, which differs from writer when the palette belongs to another pack.
    for (const Painted& p : by_palette[{PackKey(pack.file), entry.chunk}]) {
      const BitmapArt art = Quantise(*p.entry, *p.canvas, built);
      if (!p.writer->SetChunk(p.entry->chunk, kTagPMAP, BitmapChunkData(art), true, &why)) {
        // The message names only the picture's chunk, not its pack.
        return Fail(error, "chunk " + std::to_string(p.entry->chunk), why);
      }
    }
  }
  return true;
}

// The chunks of a pack's player sets ("sprites <chunk> figure").
std::vector<int> FigureSets(const ArtPackSpec& pack) {
  std::vector<int> chunks;
  for (const ArtEntry& entry : pack.entries) {
    if (entry.kind == ArtKind::kSprites && entry.field.shape == "figure") chunks.push_back(entry.chunk);
  }
  return chunks;
}

// The players' sets into every pack that names them: the first side's kit
// in anims.out, the second side's in any other. The pack must name exactly
// the sets the generator lays out.
bool WritePlayerPacks(const ArtManifest& manifest, std::vector<PackWriter>& writers,
                      std::string* error) {
  // wanted keeps the order PlayerSets gives while chunks is sorted, so the two compare equal only
  // when the generator lists its sets in ascending chunk order and the pack names each once.
  std::vector<int> wanted;
  for (const player_art::PlayerSet& s : player_art::PlayerSets()) wanted.push_back(s.chunk);
  std::optional<player_art::PlayerSprites> first;
  for (size_t i = 0; i < manifest.packs.size(); ++i) {
    const ArtPackSpec& pack = manifest.packs[i];
    std::vector<int> chunks = FigureSets(pack);
    if (chunks.empty()) continue;
    std::sort(chunks.begin(), chunks.end());
    if (chunks != wanted) {
      return Fail(error, pack.file, "its player sets are not the 30 the generator lays out");
    }
    std::string why;
    // The sprites are made once, at the first pack with figure sets, and reused for every later
    // pack.
    if (!first) {
      first.emplace();
      if (!player_art::MakePlayerSprites(*first, why)) return Fail(error, pack.file, why);
    }
    // Only anims.out, in any case, gets the first kit as made; every other pack gets SecondKit of
    // it.
    const bool second = PackKey(pack.file) != "anims.out";
    const player_art::PlayerSprites sprites = second ? player_art::SecondKit(*first) : *first;
    // writers[i] belongs to packs[i], as WriteArtPacks builds both in the same order.
    if (!player_art::WritePlayerSprites(sprites, writers[i], why)) return Fail(error, pack.file, why);
  }
  return true;
}

}  // namespace

// The stages must run in this order. Painting every pack before BuildPalettes lets a palette count
// pictures from other packs, and building every palette before any WritePalettes lets a repeat
// find a source in a later pack.
bool WriteArtPacks(const fs::path& root, const fs::path& content_folder, std::string* error) {
  ArtManifest manifest;
  if (!ReadArtManifest(content_folder / "art", manifest, error)) return false;
  const fs::path folder = root / "game" / "win95" / "art";
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return Fail(error, folder.string(), ec.message());
  ArtFonts fonts;
  // Sized once and never resized, so the writer pointers kept in Painted stay valid.
  std::vector<PackWriter> writers(manifest.packs.size());
  std::map<PaletteKey, std::vector<Painted>> by_palette;
  for (size_t i = 0; i < manifest.packs.size(); ++i) {
    if (!PaintPack(manifest.packs[i], fonts, writers[i], by_palette, error)) return false;
  }
  if (!WritePlayerPacks(manifest, writers, error)) return false;
  std::map<PaletteKey, BuiltPalette> built;
  BuildPalettes(manifest, by_palette, built);
  for (size_t i = 0; i < manifest.packs.size(); ++i) {
    if (!WritePalettes(manifest.packs[i], writers[i], by_palette, built, error)) return false;
  }
  // Files are written only here, after every chunk of every pack is set; a failure inside this
  // loop can still leave earlier packs written.
  for (size_t i = 0; i < manifest.packs.size(); ++i) {
    if (!writers[i].Write(folder / manifest.packs[i].file, error)) return false;
  }
  return true;
}

}  // namespace hm
