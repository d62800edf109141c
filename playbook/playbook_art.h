// The art packs of the play pages and of the computer's navigation bar.
// Chunk numbers and what they hold are listed in the art manifest,
// content/art/.
#pragma once

#include <array>
#include <cstdint>

#include "framework/resource_ref.h"

namespace hm::playbook_art {

inline constexpr char kBackdropPak[] = "game/win95/art/backdrop.pak";
inline constexpr char kPlayselPak[] = "game/win95/art/playsel.pak";
inline constexpr char kGmcompPak[] = "game/win95/art/gmcomp.pak";
inline constexpr char kCursorPak[] = "game/win95/art/cursor.pak";
inline constexpr char kStadPak[] = "game/win95/art/stad.pak";
inline constexpr char kSkylinupPak[] = "game/win95/art/skylinup.pak";
inline constexpr char kGpeditPak[] = "game/win95/art/gpedit.pak";
inline constexpr char kCoachOfficePak[] = "game/win95/art/coachoff.pak";

// The play-selection chalkboard and its palette.
inline constexpr ResourceRef kPlayselPalette{ResourceRef::kWholeFile, 0, kPlayselPak};
inline constexpr ResourceRef kChalkboard{ResourceRef::kWholeFile, 1, kPlayselPak};

// The play pages' palette, player marks and fonts.
inline constexpr ResourceRef kGpeditPalette{ResourceRef::kOneChunk, 0, kGpeditPak};
inline constexpr ResourceRef kLargeMark{ResourceRef::kOneChunk, 20, kGpeditPak};
inline constexpr ResourceRef kSmallMark{ResourceRef::kOneChunk, 21, kGpeditPak};
inline constexpr ResourceRef kNormalFont{ResourceRef::kOneChunk, 22, kGpeditPak};
inline constexpr ResourceRef kNarrowFont{ResourceRef::kOneChunk, 23, kGpeditPak};

// References to chunks 0 to N - 1 of a pack, each loaded alone.
template <size_t N>
constexpr std::array<ResourceRef, N> ChunkRefs(const char* pack) {
  std::array<ResourceRef, N> refs{};
  for (uint16_t i = 0; i < N; ++i) refs[i] = {ResourceRef::kOneChunk, i, pack};
  return refs;
}

}  // namespace hm::playbook_art
