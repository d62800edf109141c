/*
 * Renders text with FreeType in two ways: as one antialiased line in a coverage mask, or as a
 * one-bit bitmap font whose glyphs sit side by side in a strip. ArtFonts keeps the FreeType
 * library and a cache of opened faces, and Face opens a face and sets its pixel size before any
 * glyph is loaded. LoadGlyph turns FreeType's rendered bitmap into 0-255 coverage for both paths.
 * MakeBitmapFont can also draw its own caret and arrow glyphs in place of the face's glyphs.
 */
#include "tools/mkdata/art_text.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "framework/fail.h"

namespace hm {

// Faces are released before the library, which owns them.
struct ArtFonts::Library {
  FT_Library library = nullptr;
  std::map<std::string, FT_Face> faces;  // by file name

  ~Library() {
    for (auto& [name, face] : faces) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

ArtFonts::ArtFonts(std::filesystem::path folder)
    : folder_(std::move(folder)), library_(std::make_unique<Library>()) {
  // A failed start leaves the handle null, and every later Face call reports the failure instead
  // of the constructor.
  if (FT_Init_FreeType(&library_->library) != 0) library_->library = nullptr;
}

ArtFonts::~ArtFonts() = default;

// A face is opened from the folder on first use and cached by file name; a face that fails to open
// is not cached, so a later call tries again. The size is set on every call because all sizes
// share one cached face, so the handle keeps only the latest size.
void* ArtFonts::Face(const std::string& face, int pixel_size, std::string* error) {
  if (library_->library == nullptr) {
    if (error) *error = "FreeType could not be started";
    return nullptr;
  }
  FT_Face f = nullptr;
  auto it = library_->faces.find(face);
  if (it != library_->faces.end()) {
    f = it->second;
  } else {
    const std::string path = (folder_ / face).string();
    if (FT_New_Face(library_->library, path.c_str(), 0, &f) != 0) {
      if (error) *error = path + ": unable to load the font face (is fonts-dejavu-core installed?)";
      return nullptr;
    }
    library_->faces[face] = f;
  }
  if (FT_Set_Pixel_Sizes(f, 0, FT_UInt(pixel_size)) != 0) {
    if (error) *error = face + ": no size of " + std::to_string(pixel_size) + " pixels";
    return nullptr;
  }
  return f;
}

namespace {

// Offsets from the pen and the baseline, plus 8-bit coverage, so smooth and mono renders are
// handled the same way afterwards.
struct Glyph {
  int left = 0;
  int top = 0;  // rows above the baseline
  int width = 0;
  int rows = 0;
  int advance = 0;
  std::vector<uint8_t> coverage;  // width x rows, 0-255
};

bool LoadGlyph(FT_Face face, unsigned code, bool smooth, Glyph& g) {
  const FT_Int32 flags = smooth ? FT_LOAD_RENDER : FT_LOAD_RENDER | FT_LOAD_TARGET_MONO;
  if (FT_Load_Char(face, code, flags) != 0) return false;
  // With the mono target the glyph is hinted for, and rendered as, one bit
  // a pixel.
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bm = slot->bitmap;
  g.left = slot->bitmap_left;
  g.top = slot->bitmap_top;
  g.width = int(bm.width);
  g.rows = int(bm.rows);
  // The advance is in 26.6 fixed point, rounded to the nearest pixel: 672 becomes (672+32)>>6 =
  // 11.
  g.advance = int((slot->advance.x + 32) >> 6);
  g.coverage.assign(size_t(g.width) * g.rows, 0);
  for (int y = 0; y < g.rows; ++y) {
    // Rows are stepped by pitch, not width, because FreeType may pad each row.
    const uint8_t* row = bm.buffer + y * bm.pitch;
    for (int x = 0; x < g.width; ++x) {
      uint8_t v = 0;
      if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
        // In mono bitmaps bit 7 is the leftmost pixel: x=10 reads byte 1 with mask 0x80>>2 = 0x20.
        v = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
      } else {
        v = row[x];
      }
      g.coverage[size_t(y) * g.width + x] = v;
    }
  }
  return true;
}

}  // namespace

// The mask width covers both the advance and any ink past it, plus the margin on each side. 'H' is
// always measured so that cap_top is known even when the text has no capitals: with margin 2,
// ascent 12 and an 'H' top of 10, the baseline is 14 and cap_top is 4.
bool ArtFonts::Render(const std::string& face_name, int pixel_size, std::string_view text,
                      int margin, TextLine& out, std::string* error) {
  FT_Face face = static_cast<FT_Face>(Face(face_name, pixel_size, error));
  if (face == nullptr) return false;
  std::vector<Glyph> glyphs;
  int ascent = 0, descent = 0, pen = 0, right = 0;
  std::vector<int> at;
  for (char c : text) {
    Glyph g;
    // The byte is widened as unsigned so that bytes above 127 give codes 128-255.
    if (!LoadGlyph(face, static_cast<unsigned char>(c), true, g)) {
      return Fail(error, face_name + ": no glyph for '" + std::string(1, c) + "'");
    }
    ascent = std::max(ascent, g.top);
    descent = std::max(descent, g.rows - g.top);
    at.push_back(pen);
    right = std::max(right, pen + g.left + g.width);
    pen += g.advance;
    glyphs.push_back(std::move(g));
  }
  Glyph h;
  if (!LoadGlyph(face, 'H', true, h)) return Fail(error, face_name + ": no glyph for 'H'");
  ascent = std::max(ascent, h.top);
  out.width = pen;
  out.baseline = margin + ascent;
  out.cap_top = out.baseline - h.top;
  out.mask.w = std::max(pen, right) + 2 * margin;
  out.mask.h = ascent + descent + 2 * margin;
  out.mask.a.assign(size_t(out.mask.w) * out.mask.h, 0);
  for (size_t k = 0; k < glyphs.size(); ++k) {
    const Glyph& g = glyphs[k];
    for (int y = 0; y < g.rows; ++y) {
      for (int x = 0; x < g.width; ++x) {
        const int mx = margin + at[k] + g.left + x, my = out.baseline - g.top + y;
        // Ink left of the pen can fall outside the mask when the margin is small, so it is
        // clipped; glyphs that overlap keep the stronger coverage.
        if (mx < 0 || my < 0 || mx >= out.mask.w || my >= out.mask.h) continue;
        uint8_t& cell = out.mask.a[size_t(my) * out.mask.w + mx];
        cell = std::max(cell, g.coverage[size_t(y) * g.width + x]);
      }
    }
  }
  return true;
}

bool ArtFonts::MakeBitmapFont(const std::string& face_name, int pixel_size, const FontMarks& marks,
                              BitmapFont& out, std::string* error) {
  FT_Face face = static_cast<FT_Face>(Face(face_name, pixel_size, error));
  if (face == nullptr) return false;
  std::vector<Glyph> glyphs(kLastFontCode + 1);
  int ascent = 0, descent = 0;
  for (int code = kFirstFontCode; code <= kLastFontCode; ++code) {
    Glyph& g = glyphs[code];
    if (!LoadGlyph(face, unsigned(code), false, g)) {
      return Fail(error, face_name + ": no glyph for code " + std::to_string(code));
    }
    // Empty glyphs such as the space have no rows and do not change the line's extents.
    if (g.rows > 0) {
      ascent = std::max(ascent, g.top);
      descent = std::max(descent, g.rows - g.top);
    }
  }
  const Glyph& h = glyphs['H'];
  if (marks.caret != 0) {
    // A bar from the top of the capitals to a row under the baseline.
    Glyph bar;
    bar.left = 0;
    bar.width = 2;
    bar.top = h.top;
    // The bar runs one row below the baseline only when the face has any descent.
    bar.rows = h.top + std::min(descent, 1);
    bar.advance = 3;
    bar.coverage.assign(size_t(bar.width) * bar.rows, 255);
    glyphs[static_cast<unsigned char>(marks.caret)] = bar;
  }
  for (const bool left : {true, false}) {
    const char code = left ? marks.left_arrow : marks.right_arrow;
    if (code == 0) continue;
    // A triangle over the capitals' height, its point on their middle row
    // (two rows when the height is even).
    Glyph arrow;
    arrow.rows = h.top;
    arrow.top = h.top;
    arrow.width = (h.top + 1) / 2;
    arrow.left = 2;  // clear of the number it follows
    arrow.advance = arrow.width + 3;
    arrow.coverage.assign(size_t(arrow.width) * arrow.rows, 0);
    for (int y = 0; y < arrow.rows; ++y) {
      // With 7 rows and width 4, row 3 reaches 4 columns and row 0 reaches 1; with 8 rows, rows 3
      // and 4 both reach the full width.
      const int reach = arrow.width - std::abs(2 * y - (arrow.rows - 1)) / 2;
      for (int x = 0; x < reach; ++x) {
        const int col = left ? arrow.width - 1 - x : x;
        arrow.coverage[size_t(y) * arrow.width + col] = 255;
      }
    }
    glyphs[static_cast<unsigned char>(code)] = arrow;
  }
  BitmapFont font;
  font.glyph_height = uint16_t(marks.lead + ascent + descent);
  // Cells side by side; a glyph that starts left of its pen or reaches past
  // its advance widens its cell. In a monospaced face a glyph that would
  // reach past its advance but fits in it moves left instead: every cell
  // stays one advance wide, so that figures line up and a caret placed
  // after n digits lands after them.
  const bool monospaced = FT_IS_FIXED_WIDTH(face);
  std::vector<int> shift(kLastFontCode + 1, 0);
  int strip = 0;
  for (int code = kFirstFontCode; code <= kLastFontCode; ++code) {
    Glyph& g = glyphs[code];
    // In a monospaced face with advance 10, left 3 and width 8, the shift is -1, so the cell stays
    // 10 wide.
    shift[code] = g.left < 0 ? -g.left : 0;
    if (monospaced && g.left > 0 && g.left + g.width > g.advance && g.width <= g.advance) {
      shift[code] = g.advance - g.width - g.left;
    }
    const int width = std::max(g.advance + shift[code], shift[code] + g.left + g.width);
    font.offsets[code] = uint16_t(strip);
    font.widths[code] = uint16_t(width);
    strip += width;
  }
  font.strip_width = uint16_t(strip);
  font.strip.assign(size_t(strip) * font.glyph_height, 0);
  for (int code = kFirstFontCode; code <= kLastFontCode; ++code) {
    const Glyph& g = glyphs[code];
    for (int y = 0; y < g.rows; ++y) {
      // The lead's blank rows sit above the tallest glyph, and every glyph's top is aligned to the
      // common ascent.
      const int row = marks.lead + ascent - g.top + y;
      if (row < 0 || row >= font.glyph_height) continue;
      for (int x = 0; x < g.width; ++x) {
        // Only coverage of 128 or more sets a strip pixel to 1.
        if (g.coverage[size_t(y) * g.width + x] < 128) continue;
        const int col = font.offsets[code] + shift[code] + g.left + x;
        font.strip[size_t(row) * strip + col] = 1;
      }
    }
  }
  out = std::move(font);
  return true;
}

}  // namespace hm
