// The art packs of the front-office pages, and the pictures every page
// shares (its cursors). Chunk numbers and what they hold are listed in the
// art manifest, content/art/.
#pragma once

#include "framework/art_use.h"
#include "framework/resource_ref.h"

namespace hm::office_art {

inline constexpr char kLeaguePak[] = "game/win95/art/league.pak";
inline constexpr char kGpeditPak[] = "game/win95/art/gpedit.pak";
inline constexpr char kCoachOfficePak[] = "game/win95/art/coachoff.pak";
inline constexpr char kGMOfficePak[] = "game/win95/art/gmoffice.pak";
inline constexpr char kTrophyPak[] = "game/win95/art/trophy.pak";
inline constexpr char kCalendarPak[] = "game/win95/art/calendar.pak";
inline constexpr char kGMNewsPak[] = "game/win95/art/gmnews.pak";
inline constexpr char kGMLogosPak[] = "game/win95/art/gmlogos.pak";
inline constexpr char kFrontOfficePak[] = "game/win95/art/foffice.pak";

// The mouse cursors: the arrow by default, the hand over a choice, the
// stopwatch while a slow action is under way.
inline constexpr ResourceRef kArrowCursor{ResourceRef::kOneChunk, 2, kCoachOfficePak};
inline constexpr ResourceRef kHandCursor{ResourceRef::kOneChunk, 4, kGMOfficePak};
inline constexpr ResourceRef kWaitCursor{ResourceRef::kOneChunk, 23, kTrophyPak};
// At the edges of the office views that turn the view.
inline constexpr ResourceRef kTurnLeftCursor{ResourceRef::kOneChunk, 5, kCoachOfficePak};
inline constexpr ResourceRef kTurnRightCursor{ResourceRef::kOneChunk, 6, kCoachOfficePak};

// The strip along the bottom of the office rooms (date box, room buttons,
// game menu), drawn at (0, 400).
inline constexpr ResourceRef kRoomStrip{ResourceRef::kOneChunk, 2, kGMOfficePak};

// The uses of the pages' art (framework/art_use.h).
using ArtUse = hm::ArtUse;

}  // namespace hm::office_art
