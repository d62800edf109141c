// Text for the generated art, rasterised with FreeType from the DejaVu faces:
// smooth lines of text for pictures, and the game's bitmap fonts.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "framework/bitmap_font.h"
#include "tools/mkdata/art_canvas.h"

namespace hm {

// Where the DejaVu faces are installed.
inline constexpr const char* kDejaVuFolder = "/usr/share/fonts/truetype/dejavu";

// The first and last character of a generated font.
inline constexpr int kFirstFontCode = 32;
inline constexpr int kLastFontCode = 126;

// The characters a bitmap font draws as something other than themselves
// (0: none).
struct FontMarks {
  char caret = 0;
  char left_arrow = 0;
  char right_arrow = 0;
  // Blank rows above every glyph's cell (a font written where a box drawn
  // after it covers the top of its line).
  int lead = 0;
};

// One rendered line of text: its coverage, with the baseline at row
// `baseline` and the top of the capitals at row `cap_top`.
struct TextLine {
  ArtMask mask;
  int baseline = 0;
  int cap_top = 0;
  int width = 0;  // the pen's advance over the whole line
  int CapHeight() const { return baseline - cap_top; }
};

class ArtFonts {
 public:
  explicit ArtFonts(std::filesystem::path folder = kDejaVuFolder);
  ~ArtFonts();
  ArtFonts(const ArtFonts&) = delete;
  ArtFonts& operator=(const ArtFonts&) = delete;

  // Anti-aliased text (printable ASCII), with `margin` blank pixels on every
  // side of the mask. False with a message when the face cannot be loaded.
  bool Render(const std::string& face, int pixel_size, std::string_view text, int margin,
              TextLine& out, std::string* error);

  // The game's bitmap font: codes 32 to 126 rendered without smoothing,
  // glyph pixels 1, every other code without a glyph. The cell of each code
  // is its advance wide (wider when the glyph overhangs) and as high as the
  // tallest glyph over the deepest one, under the marks' lead of blank rows. The marks' characters (each when not
  // 0) are drawn as something else: the caret as a text cursor, a bar two
  // pixels wide from the top of the capitals to just under the baseline; the
  // arrows as solid triangles as high as the capitals, pointing left or
  // right, two pixels clear of the glyph before them and one of the glyph after.
  bool MakeBitmapFont(const std::string& face, int pixel_size, const FontMarks& marks, BitmapFont& out,
                      std::string* error);

 private:
  struct Library;
  // The face at the pixel size, or null with a message.
  void* Face(const std::string& face, int pixel_size, std::string* error);

  std::filesystem::path folder_;
  std::unique_ptr<Library> library_;
};

}  // namespace hm
