// The art manifest: content/art/*.art names every pack and chunk index the
// game reads, with its kind, its size and place on screen, its caption or
// purpose, and for palettes the entries the program writes with or
// overwrites. The generator paints the art from it; tests hold the code's
// art references and hit areas against it. content/art/README.md describes
// the format.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tools/mkdata/art_field.h"

namespace hm {

struct ArtRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;

  bool operator==(const ArtRect&) const = default;
  bool Contains(const ArtRect& r) const {
    return r.x >= x && r.y >= y && r.x + r.w <= x + w && r.y + r.h <= y + h;
  }
};

struct ArtColour {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;

  bool operator==(const ArtColour&) const = default;
};

// One painted element of a picture, in screen coordinates.
struct ArtElement {
  std::string kind;     // "button", "choice", "label", ...
  ArtRect rect;         // the hit area or the place; a point has w = h = 0
  std::string text;     // caption or label text
  std::string word;     // arrow direction, icon or emblem name
  ArtRect box;          // a field's drawn box, when it differs from its hit area
  bool has_box = false;
  int number = 0;       // rows of a list; the text colour of a text zone; a sign's or button's caption size
  std::string purpose;  // what a text zone is for
  int line = 0;         // where it stands in its file
  std::vector<ArtColour> colours;  // a drawing's colours (helmet, crest)
  bool lit = false;                // a drawing's highlighted form
};

enum class ArtKind { kPalette, kPicture, kFont, kCursor, kColours, kTexture, kModel, kSprites };

// "palette", "picture", "font", "cursor", "colours", "texture", "model",
// "sprites".
const char* ArtKindName(ArtKind kind);

// A palette entry with a fixed colour: the entry a coloured text lands on
// (colour + 1, as the fonts' glyph pixels are 1) or one the code draws with.
struct ArtFixedEntry {
  int index = 0;
  ArtColour colour;
  bool text = false;  // declared by its text colour (index - 1)
  std::string purpose;
};

// Entries the program overwrites while it runs (lamps, club colours); no
// picture uses them.
struct ArtReservedRange {
  int first = 0;
  int last = 0;
  std::string purpose;
};

struct ArtEntry {
  ArtKind kind = ArtKind::kPicture;
  int chunk = 0;
  int line = 0;
  std::string purpose;

  // Pictures: size, where the code draws them, the palette chunk of the same
  // pack they are made for, and whether colour 0 is see-through.
  int width = 0;
  int height = 0;
  int x = 0;
  int y = 0;
  int palette_chunk = 0;
  // The pack of that palette when it is another pack's (pictures drawn on
  // another page's palette); empty for the picture's own pack.
  std::string palette_pack;
  bool transparent = false;
  std::string backdrop;
  std::vector<ArtElement> elements;

  // Palettes.
  std::vector<ArtFixedEntry> fixed;
  std::vector<ArtReservedRange> reserved;
  // A palette that repeats another palette of the pack (-1 none): the
  // pictures of both are fitted to one set of colours.
  int same_as = -1;
  std::string same_pack;  // the pack of that palette when it is another's
  // A palette whose pictures use only entry 1 and entries only_first to
  // only_last (which may be shared entries, then given over to them); 0 when
  // the pictures may use every free entry.
  int only_first = 0;
  int only_last = 0;
  // Shared entries a page overwrites while this palette shows (a club
  // logo's colours): its pictures do not use them. 0 when none.
  int lend_first = 0;
  int lend_last = 0;
  // Pictures of this palette use the shared entries only (1-15 and 255),
  // so they look alike on every palette: the navigation bar, the marks.
  bool shared_only = false;
  // An overlay of the match: entries 16-254 repeat the match's base palette
  // (stads.out 0), so loading it never changes the field's colours; its
  // pictures use the shared entries only.
  bool match_base = false;

  // Fonts: a DejaVu face file and its pixel size; the characters whose
  // glyphs are drawn as something else (0 for none): a text cursor, and
  // arrows pointing left and right (a mark after a number).
  std::string face;
  int pixel_size = 0;
  char caret = 0;
  char left_arrow = 0;
  char right_arrow = 0;
  int lead = 0;  // blank rows above the glyphs

  // Cursors: the drawn shape and its hot spot.
  std::string shape;
  int hot_x = 0;
  int hot_y = 0;

  // The match's 3D art (art_field.h).
  ArtFieldLines field;

  ArtRect Screen() const { return {x, y, width, height}; }
  // Whether a font draws character c as itself: false for its caret and
  // its arrows.
  bool OwnGlyph(char c) const { return c == 0 || (c != caret && c != left_arrow && c != right_arrow); }
  // The fixed entry of text colour c, or null.
  const ArtFixedEntry* TextColour(int c) const;
};

struct ArtPackSpec {
  std::string file;  // under game/win95/art/
  std::vector<ArtEntry> entries;

  const ArtEntry* Find(int chunk) const;
};

struct ArtManifest {
  std::vector<ArtPackSpec> packs;

  // The pack by its file name without regard to case, or null.
  const ArtPackSpec* FindPack(std::string_view file) const;
  const ArtEntry* Find(std::string_view file, int chunk) const;
};

// Adds the packs of one manifest text (named `source` in messages) to
// `into`. False with "source:line: reason" for anything malformed.
bool ParseArtManifest(std::string_view text, const std::string& source, ArtManifest& into,
                      std::string* error);

// Checks what spans entries and files: every picture's palette is a palette
// of its pack, every element lies inside its picture, every text zone's
// colour is a text colour of that palette.
bool CheckArtManifest(const ArtManifest& manifest, std::string* error);

// Reads every *.art file of the folder, in name order, and checks the whole.
bool ReadArtManifest(const std::filesystem::path& folder, ArtManifest& out, std::string* error);

}  // namespace hm
