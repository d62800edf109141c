// The season's calendar of events: one code a day, by season month and date.
// The season calendar builds it for each season year; the money pages read
// it to see which days bring games.
#pragma once

#include <array>
#include <cstdint>

namespace hm {

// The code of one day of the season; 0 is a day without event.
using CalendarEventCode = uint16_t;

inline constexpr int kSeasonMonths = 12;      // 0 March ... 11 February
inline constexpr int kEventGridColumns = 32;  // dates 1-31; column 0 is unused

// Game days: pre-season weeks 0-3 and regular-season weeks from 4, the week
// being the code minus kFirstGameDayCode.
inline constexpr CalendarEventCode kFirstGameDayCode = 100;
inline constexpr CalendarEventCode kFirstRegularSeasonCode = 104;
inline constexpr CalendarEventCode kLastRegularSeasonCode = 120;

struct SeasonEventGrid {
  std::array<std::array<CalendarEventCode, kEventGridColumns>, kSeasonMonths> codes{};

  // The code of a date (1-31) of a season month; 0 outside the grid.
  CalendarEventCode At(int month, int date) const {
    if (month < 0 || month >= kSeasonMonths || date < 0 || date >= kEventGridColumns) return 0;
    return codes[static_cast<size_t>(month)][static_cast<size_t>(date)];
  }
};

}  // namespace hm
