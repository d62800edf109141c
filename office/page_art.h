// What the front-office pages share to draw their art and read the user:
// pictures over the back buffer, the page's palette put on screen, single
// palette entries lit, the pointer, the clicks and the typed key of the
// frame.
#pragma once

#include <array>
#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "framework/image.h"
#include "framework/resource_ref.h"
#include "framework/resource_types.h"
#include "framework/text_writer.h"

namespace hm::page {

// References to chunks 0 to N - 1 of one pack (a run of pictures).
template <size_t N>
std::array<ResourceRef, N> ChunkRefs(const char* pack) {
  std::array<ResourceRef, N> refs{};
  for (size_t i = 0; i < N; ++i) refs[i] = {ResourceRef::kOneChunk, uint16_t(i), pack};
  return refs;
}

// A page's report (a failed load, save or write), whole: `message` broken
// into lines no wider than `width` (WrapText), each centred on `centre_x`,
// the last one at `last_y` and the others above it, `line_height` apart;
// none above `top_y`: a report too long for that runs down from there.
void DrawMessageLines(TextWriter& writer, std::string_view message, int centre_x, int last_y,
                      int line_height, int width, uint8_t colour, int top_y = INT_MIN);

// The fax logos (faxlogos.pak) the contract and trade pages show: club t's
// picture at chunk t, its palette at chunk 30 + t.
const ResourceRef& FaxLogo(int club);
const ResourceRef& FaxLogoPalette(int club);

// The picture at (x, y): colour 0 see-through unless opaque. Nothing when it
// is not loaded.
void Draw(const std::unique_ptr<ResourceImage>& picture, Image& target, int x, int y,
          bool opaque = false);

// The picture at (x, y), colour 0 see-through, its pixels of entries
// first..last moved `shift` entries on (a logo whose colours were copied
// there, clear of the entries the page's other pictures use).
void DrawShifted(const std::unique_ptr<ResourceImage>& picture, Image& target, int x, int y, int first,
                 int last, int shift);

// Loads the palette as the display's target and shows it at once.
void ShowPalette(const ResourceRef* palette);

// Entries first to last of the palette resource into both the current and
// the target palette (each `shift` entries further on), marked to be sent;
// false when it is not a palette.
bool CopyPaletteEntries(const ResourceRef* palette, int first, int last, int shift = 0);

// One entry in both palettes, marked to be sent (a lamp or an arrow lit).
void SetPaletteEntry(int index, uint8_t red, uint8_t green, uint8_t blue);

int PointerX();
int PointerY();
// The buttons of the mask (1 left, 2 right, 3 either) that went down in
// this frame's input.
bool Clicked(int mask);
// The first character typed in this frame's input; 0 when none.
uint8_t TypedKey();

// A list's up and down buttons: the cursor row moves within the `visible`
// rows, and at their edge the list scrolls by one while there is more.
void StepListUp(int& row, int& offset);
void StepListDown(int& row, int& offset, int count, int visible);

}  // namespace hm::page
