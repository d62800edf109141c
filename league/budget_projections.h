// The money the budget and personnel pages show: the projection of the
// current month and of the rest of the season, last month's statement, and
// one list of amounts a page. The operations are members of FrontOfficeData;
// this header holds what they print.
#pragma once

#include <array>
#include <string_view>

#include "league/season_event_grid.h"

namespace hm {

// Month names of the projection page, by season month.
inline constexpr std::array<std::string_view, kSeasonMonths> kProjectionMonthNames = {
    "MARCH",     "APRIL",   "MAY",      "JUNE",     "JULY",    "AUGUST",
    "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER", "JANUARY", "FEBUARY"};

// Month lengths the projections walk; February always has 28 days here.
inline constexpr std::array<int, kSeasonMonths> kProjectionMonthLengths = {31, 30, 31, 30, 31, 31,
                                                                           30, 31, 30, 31, 31, 28};

// Statement labels: the nine lines of a pay period, then one label for each
// other ledger code from 2 to 10.
inline constexpr std::array<std::string_view, 9> kPayPeriodLabels = {
    "DEF COACH SAL",  "COACH SAL", "ORTHO. SAL", "PERSONNEL DIR", "TRAVEL COORD.",
    "EQUIP. MANAGER", "TRAINERS",  "PROSCOUT",   "COLLEGESCOUT"};
inline constexpr std::array<std::string_view, 9> kLedgerLabels = {
    "SHARED REV",      "PLAYER'S SAL",  "TRAVEL",          "ACCOMODATION", "TICKETSSALES",
    "ADVTICKETSSALES", "TRAINING CAMP", "LUXURY BOX REV.", "SIGNING BONUS"};

}  // namespace hm
