/*
 * Helpers the office pages share for drawing and input. The fax logo references come from one
 * pack: the logos first and their palettes after them. Pictures are drawn opaque, with colour 0
 * left out, or with one palette range moved by an offset. Palette changes write both the display's
 * current and target palettes and then mark them dirty. The pointer, click and typed-key readers
 * return 0 or false when the display or input manager is absent. Message text is wrapped and
 * placed upward from its last line.
 */
#include "office/page_art.h"

#include <algorithm>

#include "framework/application.h"
#include "framework/display.h"
#include "framework/input_manager.h"
#include "framework/message_text.h"
#include "framework/palette.h"
#include "league/league_records.h"

namespace hm::page {

namespace {

constexpr char kFaxLogoPak[] = "game/win95/art/faxlogos.pak";
constexpr int kFaxLogoPalettes = 30;

// Built once on first use. Index t holds club t's logo and index kFaxLogoPalettes + t holds its
// palette, so club must lie in 0..kClubCount-1 for either lookup to stay in the array.
const std::array<ResourceRef, kFaxLogoPalettes + kClubCount>& FaxLogoRefs() {
  static const auto refs = ChunkRefs<kFaxLogoPalettes + kClubCount>(kFaxLogoPak);
  return refs;
}

}  // namespace

const ResourceRef& FaxLogo(int club) { return FaxLogoRefs()[size_t(club)]; }
const ResourceRef& FaxLogoPalette(int club) { return FaxLogoRefs()[size_t(kFaxLogoPalettes + club)]; }

void Draw(const std::unique_ptr<ResourceImage>& picture, Image& target, int x, int y, bool opaque) {
  const Image* image = picture ? picture->Get() : nullptr;
  if (image == nullptr) return;
  if (opaque) {
    image->Blit(target, x, y);
  } else {
    image->BlitTransparent(target, x, y);
  }
}

void DrawShifted(const std::unique_ptr<ResourceImage>& picture, Image& target, int x, int y, int first,
                 int last, int shift) {
  const Image* image = picture ? picture->Get() : nullptr;
  if (image == nullptr) return;
  // Copies pixel by pixel so each value can be remapped. Colour 0 is skipped, so it stays
  // see-through.
  for (int py = 0; py < image->Height(); ++py) {
    for (int px = 0; px < image->Width(); ++px) {
      uint8_t c = image->GetPixel(px, py);
      if (c == 0) continue;
      // For example, with first 16, last 31 and shift 100, a pixel of 20 is drawn as 120 and a
      // pixel of 40 as 40. A sum above 255 wraps when cast to uint8_t.
      if (c >= first && c <= last) c = uint8_t(c + shift);
      target.SetPixel(x + px, y + py, c);
    }
  }
}

void ShowPalette(const ResourceRef* palette) {
  if (g_display == nullptr) return;
  g_display->LoadPalette(palette);
  DisplayPalette& shown = g_display->GamePalette();
  // Copying the target into the current palette shows the new colours at once rather than leaving
  // the two apart.
  shown.Current().CopyFrom(shown.Target());
  shown.MarkDirty();
}

bool CopyPaletteEntries(const ResourceRef* palette, int first, int last, int shift) {
  if (g_display == nullptr) return false;
  // The resource is read into a full 256-entry palette, and the copy stops with false when
  // CopyPaletteResource rejects it.
  Palette source(256);
  if (!CopyPaletteResource(g_display->GetResource(palette), source)) return false;
  DisplayPalette& shown = g_display->GamePalette();
  // For example, first 0, last 15 and shift 224 fill entries 224 to 239 of both palettes from
  // source entries 0 to 15.
  for (int i = first; i <= last; ++i) {
    shown.Current().SetEntry(i + shift, source.GetEntry(i));
    shown.Target().SetEntry(i + shift, source.GetEntry(i));
  }
  shown.MarkDirty();
  return true;
}

void SetPaletteEntry(int index, uint8_t red, uint8_t green, uint8_t blue) {
  if (g_display == nullptr) return;
  DisplayPalette& shown = g_display->GamePalette();
  shown.Current().SetRGB(index, red, green, blue, 0);
  shown.Target().SetRGB(index, red, green, blue, 0);
  shown.MarkDirty();
}

int PointerX() { return g_display != nullptr ? g_display->GetCursorX() : 0; }
int PointerY() { return g_display != nullptr ? g_display->GetCursorY() : 0; }

// The mask is cut to eight bits. Any of its buttons pressed gives true.
bool Clicked(int mask) { return ApplicationBase::InputRecord(2).Pressed(uint8_t(mask)) != 0; }

// Needs both a nonzero count and a non-null text before reading the first character.
uint8_t TypedKey() {
  if (g_input_manager == nullptr || g_input_manager->TypedCount() == 0 ||
      g_input_manager->TypedText() == nullptr) {
    return 0;
  }
  return uint8_t(g_input_manager->TypedText()[0]);
}

void StepListUp(int& row, int& offset) {
  if (row > 0) {
    --row;
  } else if (offset > 0) {
    --offset;
  }
}

// Example with count 10 and visible 6: the row climbs from 0 to 5, then the offset from 0 to 4
// (count - visible). With count 3 the row stops at 2 and the offset never grows, since count -
// visible is negative.
void StepListDown(int& row, int& offset, int count, int visible) {
  if (row < visible - 1 && row < count - 1) {
    ++row;
  } else if (offset < count - visible) {
    ++offset;
  }
}

void DrawMessageLines(TextWriter& writer, std::string_view message, int centre_x, int last_y,
                      int line_height, int width, uint8_t colour, int top_y) {
  const std::vector<std::string> lines =
      WrapText(message, [&writer, width](std::string_view line) { return writer.TextWidth(line) <= width; });
  // Three lines with last_y 400 and line_height 12 start at 376. With top_y 390 they start at 390
  // instead and the last lands at 414, below last_y.
  int y = std::max(last_y - (int(lines.size()) - 1) * line_height, top_y);
  for (const std::string& line : lines) {
    writer.DrawColorTextCentered(line, centre_x, y, colour);
    y += line_height;
  }
}

}  // namespace hm::page
