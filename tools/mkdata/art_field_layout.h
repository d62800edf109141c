// What the match's 3D art looks like: the match palettes' ramps, the
// textures painted in palette entries, and the models' shapes. Distances
// are in yards: x along the field (goal lines at -50 and 50, end lines at
// -60 and 60), z across it (sidelines at -26.667 and 26.667), y up.
#pragma once

#include <array>
#include <cstdint>

#include "framework/palette.h"
#include "tools/mkdata/art_field.h"
#include "tools/mkdata/art_manifest.h"
#include "tools/writers/art_writers.h"

namespace hm::field_art {

// Ranges of the match palette.
inline constexpr int kStadiumFirst = 32;   // 32-39 the home club's main colour, 40-47 its trim
inline constexpr int kClubFirst = 48;      // 48-63 jersey, 64-79 trim, 80-95 helmet
inline constexpr int kClubLast = 95;
inline constexpr int kLightingFirst = 144; // 144-159 grass, 160-175 sky
inline constexpr int kSkyFirst = 160;
inline constexpr int kLightingLast = 175;
inline constexpr int kBaseFirst = 176;     // the base palette's own entries
// Entries of the base palette the art draws with.
inline constexpr uint8_t kLineWhite = 250;
inline constexpr uint8_t kShadowGrey = 178;
inline constexpr uint8_t kMarkerGold = 214;
inline constexpr uint8_t kMarkerPlain = 186;
inline constexpr uint8_t kDigitDark = 177;

// Surfaces of the field: end zone, a plain five-yard strip, then the strips
// of the numbered lines 10 to 50; of the stadium: sky, stands, wall, the
// ground around the field, the sky's top.
inline constexpr int kFieldSurfaces = 7;
inline constexpr int kStadiumSurfaces = 5;

inline constexpr float kHalfLength = 60.0f;      // end lines
inline constexpr float kGoalLine = 50.0f;
inline constexpr float kSideline = 80.0f / 3.0f;  // 26.667
inline constexpr float kHash = 3.0833f;
inline constexpr float kFieldHalfWidth = 30.0f;   // the field model, sidelines and a margin

// Sprite sets: anchors from the bitmaps' hot spots, the row by the yaw.
inline constexpr uint16_t kSpriteFlags = 0x42;

// The colours of the match's base palette, by entry.
std::array<ArtColour, 256> BaseColours();

// The colours of a "colours" entry: a range filled, every other entry 0
// (the base palette fills them all).
bool MatchColours(const ArtFieldLines& lines, Palette& out, std::string& why);
// A texture painted in palette entries.
bool PaintTexture(const ArtFieldLines& lines, BitmapArt& out, std::string& why);
// A model of its shape with the entry's surfaces.
bool BuildModel(const ArtFieldLines& lines, ModelArt& out, std::string& why);

}  // namespace hm::field_art
