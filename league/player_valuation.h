// The rating arithmetic behind the computer's roster decisions: a player's
// rank entry within his position group, the league-wide group rankings and
// the draft benchmarks taken from them, the position value, the overall
// rating 0-100 of a released player, and the sorts of the draft's needs and
// of the season's club ranking.
//
// Everything here is computed on demand from the raw ratings and their
// adjustment and reduction bytes; nothing is stored in a record. The
// operations that work on a roster take the team record they work on, so no
// two of them share a buffer.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "framework/bytes.h"
#include "league/league_records.h"
#include "league/player_ratings.h"

namespace hm {

// One player in a group rank list.
struct RankEntry {
  uint16_t ratingSum = 0;
  uint8_t rosterSlot = 0;  // 0-79 in the team record the entry was made from
};

// One list per position group. A list names slots only within the team
// record (or, for the league ranking, the club's record) it was filled from.
struct GroupRankLists {
  std::array<std::vector<RankEntry>, kPositionGroups> groups;
};

// Keys of the rank entry and of the position value.
extern const KeyRatingTable kRankEntryKeys;
extern const KeyRatingTable kPositionValueKeys;

// The rank entry of the player in `slot` of `team` within `group`: the five
// adjusted key ratings plus the five raw ones (for quarterbacks only QU and
// AGIL raw). Each adjusted term is held to 0..255, so a reduction larger than
// the rating counts as nothing rather than as a star's rating.
RankEntry FillRankEntry(int group, int slot, const TeamRecord& team);

// The order of every rank list: the larger rating sum first.
inline bool CompareRankEntries(const RankEntry& a, const RankEntry& b) {
  return a.ratingSum > b.ratingSum;
}
// Sorts a list in that order; equal sums keep the order they came in.
void SortRankList(std::span<RankEntry> list);

// The rank lists of one club, in roster-slot order, unsorted.
GroupRankLists BuildGroupRankLists(const TeamRecord& team);

// The 15 league-wide group lists from the 30 records of the working team
// file, each sorted. False, with a message naming the file, when it cannot
// be read.
bool RankLeaguePlayers(GroupRankLists& out, std::string* error = nullptr);

// The rating sums found at fixed places of the league-wide lists.
inline constexpr int kDraftBenchmarkCount = 25;
struct DraftBenchmarkPlace {
  PositionGroup group;
  int place;  // 0-based place in the group's sorted league list
};
extern const std::array<DraftBenchmarkPlace, kDraftBenchmarkCount> kDraftBenchmarkPlaces;
using DraftBenchmarks = std::array<uint16_t, kDraftBenchmarkCount>;

// A league whose group list is shorter than a benchmark's place gives that
// benchmark the sum of the group's weakest player, and 0 when the group has
// no player at all.
bool ComputeDraftBenchmarks(DraftBenchmarks& out, std::string* error = nullptr);

// The sum of the adjusted values of the player's five key ratings (a sum
// below 0 counts as 0); 0 for an empty slot.
uint16_t PlayerPositionValue(const PlayerRecord& p);

// The weight classes, reference ratings and sum divisors of the overall
// rating, by group; the columns are the 15 ratings from QU to PBLOCK in
// record order.
extern const std::array<std::array<uint8_t, 15>, kPositionGroups> kRatingWeightTable;
extern const std::array<std::array<uint16_t, 15>, kPositionGroups> kRatingReferenceTable;
extern const std::array<uint16_t, kPositionGroups> kRatingSumDivisors;

// Adds 0.5 to a positive value and -0.5 to any other, then truncates.
int RoundToNearest(double value);

// The 0-100 score of the plain sum of a player's 15 ratings for a position
// code; 0 for a position past the punters.
uint8_t RatingSumScore(int pos, int ratingSum);

// The overall rating 0-100 of the first player of `players`, from his raw
// ratings: the average of a weighted part against the group's reference
// player and the sum score. 0 for an empty span, an empty slot or a position
// past the punters.
uint8_t OverallRating(std::span<const PlayerRecord> players);
inline uint8_t OverallRating(const PlayerRecord& p) { return OverallRating({&p, 1}); }

// The draft's needs of one club: its two coach style bytes, then one entry
// per starter place.
struct ClubNeed {
  u8 group{};
  le16 gap;
};
static_assert(sizeof(ClubNeed) == 3 && alignof(ClubNeed) == 1);
struct ClubNeedRecord {
  u8 offenseStyle{};
  u8 defenseStyle{};
  ClubNeed needs[25];
};
static_assert(sizeof(ClubNeedRecord) == 77 && alignof(ClubNeedRecord) == 1);

// Sorts the 25 needs by gap, the largest first.
void SortPositionNeeds(ClubNeedRecord& record);

// One club's line of the season's rank table.
struct TeamRankEntry {
  u8 club{};
  le32 score;
  u8 preWins{}, preLosses{};
  u8 regWins{}, regLosses{};
  u8 playoffWins{}, playoffLosses{};
};
static_assert(sizeof(TeamRankEntry) == 11 && alignof(TeamRankEntry) == 1);

// Sorts the rank table by score, the largest first.
void SortTeamRankScores(std::span<TeamRankEntry> table);

}  // namespace hm
