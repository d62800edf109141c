// The schedule template game/data/SCHEDULE.QGL: the week rows every season
// after the first is laid out from, and the first season of a new league.
//
// A row pairs the 30 slots of the division line-ups (slot d*5+p is the club
// at place p of division d). Rows 0-15 make a fair season on their own:
//
//   * ten division rounds, two legs of a five-club round robin, so every
//     club meets each division rival twice, once at home and once away; the
//     club a round leaves idle meets the idle club of another division;
//   * six cross weeks between whole divisions, each division paired with
//     another and place p meeting a fixed shift of places;
//   * no club meets a club outside its division twice, and the games outside
//     the divisions are oriented so that every slot has 8 home and 8 away
//     games.
//
// Row 16 is one more cross week, played only by the first season, which has
// one regular week more than the later ones.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "league/schedule_file.h"

namespace hm {

inline constexpr int kTemplateRows = 17;
inline constexpr int kBalancedRows = 16;  // the rows a later season plays
inline constexpr int kFirstSeasonPreseasonWeeks = 4;
inline constexpr int kFirstSeasonRegularWeeks = kTemplateRows;

std::vector<WeekRow> DesignWeekRows();

// The first season: four pre-season weeks between the conferences, the 17
// rows over the line-ups of a new league (the extra row first), and the
// playoff weeks waiting for their pairing.
ScheduleLayout FirstSeasonSchedule(const std::vector<WeekRow>& rows);

std::vector<uint8_t> BuildScheduleTemplate();

// Writes root/game/data/SCHEDULE.QGL.
bool WriteScheduleTemplate(const std::filesystem::path& root, std::string* error);

}  // namespace hm
