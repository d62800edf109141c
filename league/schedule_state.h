// What every Schedule object shares: the header of the schedule file as last
// loaded, the playoff weeks it gives, and the two sides of the next game as
// the schedule's finders leave them.
#pragma once

#include <array>
#include <cstdint>

#include "framework/bytes.h"
#include "league/league_records.h"
#include "league/schedule_file.h"

namespace hm {

inline constexpr int kMatchSides = 2;  // side 0 the visiting club, side 1 the home club
inline constexpr size_t kMatchSideNameSize = 30;

struct MatchSide {
  uint8_t club = kNoClub;         // 255: no club
  Bytes<kMatchSideNameSize> name;  // NUL-terminated
};

struct ScheduleState {
  ScheduleHeader header;
  int wild_card_week = 0;  // W = P + R
  int divisional_week = 0;
  int conference_week = 0;
  int final_week = 0;
  std::array<MatchSide, kMatchSides> sides;
};

}  // namespace hm
