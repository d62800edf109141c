// Jersey numbers: the number range each position group draws from, and the
// search for a number nobody of a club wears.
//
// The search is the one every move of a player into a club uses (a signing,
// a trade): it keeps the player's number when it is free, and otherwise
// walks numbers from the start of his number's decade, jumping to another
// range whenever a decade is used up.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "league/league_records.h"

namespace hm {

struct JerseyRange {
  uint8_t first;
  uint8_t size;
};
// By position group, QB to P.
inline constexpr std::array<JerseyRange, kPositionGroups> kJerseyRanges = {{
    {1, 15},
    {25, 15},
    {30, 10},
    {80, 10},
    {80, 10},
    {60, 10},
    {89, 10},
    {89, 10},
    {45, 15},
    {45, 15},
    {20, 10},
    {20, 10},
    {20, 10},
    {1, 10},
    {1, 10},
}};

// The result of FreeJerseyNumber when the player may keep his number.
inline constexpr int kKeepJerseyNumber = 101;

// True when some slot of `team` (empty slots included) holds `number`.
bool JerseyWorn(const TeamRecord& team, int number);

// A number from the range of the player's group, drawn with GameRand(). A
// player outside the groups keeps his number.
int RandomJerseyNumber(const PlayerRecord& player);

// A number that no slot of `team` (empty slots included) holds, for
// `player` moving in: kKeepJerseyNumber when his own number is free.
// Otherwise the search starts at his number's decade (1 for the numbers
// below 10) and moves up one at a time; a decade ending in 9 continues at
// the next range's start (10, 1, 30, 40, 10, 60, 70, 50, 40, 60 by decade;
// 1 from 100 up). The search runs in a cycle (1-19 or 50-79): once every
// number of it is taken, the lowest number from 1 to 99 nobody holds is the
// result. Callers change the number only for a result below 100.
int FreeJerseyNumber(const TeamRecord& team, const PlayerRecord& player);
// The same search with `also_taken` counted as worn besides the club's own
// numbers: the numbers other players moving in at once have been given.
int FreeJerseyNumber(const TeamRecord& team, const PlayerRecord& player,
                     std::span<const uint8_t> also_taken);

}  // namespace hm
