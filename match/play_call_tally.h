// The league's play-call tallies (.SRT): how often each club called each
// kind of play, in each offensive situation, on offence and on defence. The
// scouting report reads them.
//
// A club's record is 1,826 16-bit counters: the offensive half (0..912) is
// a total of the calls counted, then 57 words per category (the category's
// total and its 56 situations); the defensive half (913..1825) is laid out
// the same way.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "league/league_records.h"

namespace hm {

inline constexpr int kTallyWordsPerClub = static_cast<int>(kPlayCallTallySize / 2);  // 1,826
inline constexpr int kTallyWords = kTallyWordsPerClub * kClubCount;               // 54,780
inline constexpr int kDefenseTallyHalf = kTallyWordsPerClub / 2;                   // 913
inline constexpr int kTallyRowWords = 57;
inline constexpr int kOffenseTallyCategories = 14;
inline constexpr int kDefenseTallyCategories = 16;
// Defensive plays with a category: 0..109.
inline constexpr int kTalliedDefensePlays = 110;

// The category of an offensive play (the first of the fourteen lists that
// holds it), or -1 for a play in none of them (kicks among them).
int OffenseTallyCategory(int play);
// The category of a defensive play 0..109, or -1 for any other play.
int DefenseTallyCategory(int play);

// The whole file in memory, as little-endian words by club.
using TallyWords = std::array<le16s, kTallyWords>;

// Counts one snap: the offence's call for club `offenseClub` and the
// defence's for `defenseClub`, both in offensive situation `situation`
// (0..55). A play without a category, a club outside 0..29 or a situation
// outside 0..55 counts nothing for that side.
void TallyCalls(TallyWords& tally, int offenseClub, int offensePlay, int defenseClub, int defensePlay,
                int situation);

// A word of one club's record (for readers and tests); 0 out of range.
int TallyWord(const TallyWords& tally, int club, int word);

}  // namespace hm
