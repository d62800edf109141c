/*
 * Maps backdrop indexes to picture and palette resources in the backdrop pak, and builds the panel
 * with a club's colours laid into the display's game palette. Club i's picture is chunk
 * kBackdropChunk[i] and its palette the chunk after it. Index 30 has the chalkboard picture and no
 * palette.
 */
#include "playbook/team_backdrop_panel.h"

#include <array>

#include "framework/display.h"
#include "framework/palette.h"
#include "framework/resource_types.h"
#include "playbook/playbook_art.h"

namespace hm {

namespace {

using playbook_art::kBackdropPak;

constexpr int kClubs = 30;
// The picture chunk of each club's backdrop; its palette is the next chunk.
constexpr std::array<uint16_t, kClubs> kBackdropChunk = {
    2, 4, 8, 10, 12, 14, 16, 18, 20, 24, 28, 22, 42, 52, 30,
    32, 36, 34, 38, 40, 44, 0, 46, 50, 48, 58, 54, 56, 26, 6};

// Offset 0 builds the picture refs and 1 the palette refs. For example, club 0 gets picture chunk
// 2 and palette chunk 3, and club 21 gets chunks 0 and 1.
template <int Offset>
constexpr std::array<ResourceRef, kClubs> MakeRefs() {
  std::array<ResourceRef, kClubs> refs{};
  for (int i = 0; i < kClubs; ++i) {
    refs[size_t(i)] = {ResourceRef::kOneChunk, uint16_t(kBackdropChunk[size_t(i)] + Offset), kBackdropPak};
  }
  return refs;
}

constexpr std::array<ResourceRef, kClubs> kPictures = MakeRefs<0>();
constexpr std::array<ResourceRef, kClubs> kPalettes = MakeRefs<1>();

}  // namespace

bool IsClubBackdropEntry(int index) {
  // Entry 0, the cursor entries 8-15 and the club entries 32-79; any other index, negative ones
  // included, gives false.
  return index == 0 || (index >= kCursorColourFirst && index <= kCursorColourLast) ||
         (index >= kClubColourFirst && index <= kClubColourLast);
}

const ResourceRef* TeamBackdropPanel::BackdropPicture(int backdrop) {
  if (backdrop >= 0 && backdrop < kClubs) return &kPictures[size_t(backdrop)];
  if (backdrop == kChalkboardBackdrop) return &playbook_art::kChalkboard;
  return nullptr;
}

const ResourceRef* TeamBackdropPanel::BackdropPalette(int backdrop) {
  return backdrop >= 0 && backdrop < kClubs ? &kPalettes[size_t(backdrop)] : nullptr;
}

TeamBackdropPanel::TeamBackdropPanel(int backdrop, const ResourceRef* palette)
    : PicturePanel(BackdropPicture(backdrop), palette) {
  // The chalkboard and any other non-club index skip the overlay.
  if (backdrop >= 0 && backdrop < kClubs) OverlayClubColours(backdrop);
}

void TeamBackdropPanel::OverlayClubColours(int club) {
  const ResourceRef* ref = BackdropPalette(club);
  // Without a display, or for a club without a palette, nothing changes. A palette resource that
  // fails to copy also leaves the fader untouched.
  if (g_display == nullptr || ref == nullptr) return;
  Palette club_palette(Palette::DefaultSize);
  if (!CopyPaletteResource(g_display->GetResource(ref), club_palette)) return;
  DisplayPalette& fader = g_display->GamePalette();
  // Current starts as a copy of the target, so every entry the club does not bring keeps the
  // target's colour. Making the target a copy of the result leaves the two palettes equal.
  fader.Current().CopyFrom(fader.Target());
  for (int i = 0; i < Palette::DefaultSize; ++i) {
    if (IsClubBackdropEntry(i)) fader.Current().SetEntry(i, club_palette.GetEntry(i));
  }
  fader.Target().CopyFrom(fader.Current());
  fader.MarkDirty();
}

}  // namespace hm
