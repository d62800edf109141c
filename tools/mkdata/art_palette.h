// The generated palettes and the mapping of painted pictures onto them.
//
// Every palette the generator writes has the same shared entries: 0 black
// (the see-through colour of transparent pictures and cursors), 1 white
// (text drawn in the font's own pixels), 2-15 the cursors' colours, and 255
// black (the outline of the display's built-in arrow). So the cursors look the
// same whatever screen shows them. A palette's manifest entry then fixes the
// entries the code writes text with or draws with, and reserves the ranges
// the program overwrites while it runs. The remaining entries are chosen
// for the pictures made for that palette, by median cut over their colours.
// Pictures use only the shared and the chosen entries, never a fixed or
// reserved one, so a colour the program changes never shows up inside them.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "tools/mkdata/art_manifest.h"

namespace hm {

inline constexpr int kSharedLow = 15;  // entries 0..15 are shared
inline constexpr int kSharedHigh = 255;

// The colours of the shared entries; index 0-15 then 255 at [16].
const std::array<ArtColour, 17>& SharedPaletteColours();
bool IsSharedEntry(int index);

// Cursor colours among the shared entries.
namespace cursor_colour {
inline constexpr uint8_t kOutline = 2;
inline constexpr uint8_t kWhite = 3;
inline constexpr uint8_t kLight = 4;
inline constexpr uint8_t kMid = 5;
inline constexpr uint8_t kDark = 6;
inline constexpr uint8_t kGold = 7;
inline constexpr uint8_t kDarkGold = 8;
inline constexpr uint8_t kSkin = 9;
inline constexpr uint8_t kSkinShade = 10;
inline constexpr uint8_t kRed = 11;
}  // namespace cursor_colour

// 0xRRGGBB.
using Rgb24 = uint32_t;
inline constexpr Rgb24 ToRgb24(ArtColour c) { return Rgb24(c.r) << 16 | Rgb24(c.g) << 8 | c.b; }

// A colour 0x0102nn painted into a picture stands for palette entry nn
// itself: the lamps and arrows the code lights by rewriting that entry.
inline constexpr Rgb24 kEntryKey = 0x010200;

struct BuiltPalette {
  std::array<ArtColour, 256> colours{};
  std::array<bool, 256> for_pictures{};  // entries a picture may use

  // The nearest entry a picture may use (never 0).
  uint8_t Nearest(Rgb24 colour) const;
};

// The palette of a manifest entry, its free entries fitted to the colour
// counts of the pictures made for it.
BuiltPalette BuildPalette(const ArtEntry& entry, const std::map<Rgb24, uint32_t>& histogram);

}  // namespace hm
