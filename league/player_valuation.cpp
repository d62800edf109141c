/*
 * Constant tables of key ratings, benchmark places, weights, references and divisors drive
 * computations over raw ratings and their adjustment and reduction bytes. Rank entries are filled
 * per roster slot, gathered per club into group lists, then concatenated across the team file and
 * stable-sorted, and the draft benchmarks read fixed places of those sorted lists. The overall
 * rating averages a weighted ratio against the group's reference row with a score of the plain
 * 15-rating sum. The need and rank-table sorts are stable descending sorts on values read through
 * Get().
 */
#include "league/player_valuation.h"

#include <algorithm>
#include <memory>

#include "league/league_tables.h"
#include "league/record_file.h"

namespace hm {

namespace {
using R = Rating;
using G = PositionGroup;

// The 15 ratings from QU on, in record order: the columns of the overall
// rating's tables.
inline constexpr int kFirstRatedByte = static_cast<int>(Rating::kQu);
// ratings[kFirstRatedByte + k] for k 0-14 is column k of the weight and reference tables, so both
// tables must keep the record's column order.
inline constexpr int kRatedCount = 15;
}  // namespace

// FillRankEntry only sums each row, adjusted and then raw, so the order within a row does not
// change a sum.
const KeyRatingTable kRankEntryKeys = {{
    {R::kPassAcc, R::kArmStr, R::kRush, R::kQu, R::kAgil},        // QB
    {R::kRush, R::kSpd, R::kHands, R::kQu, R::kAgil},             // HB
    {R::kRush, R::kStr, R::kHands, R::kRBlock, R::kAgil},         // FB
    {R::kStr, R::kRBlock, R::kPBlock, R::kHands, R::kSpd},        // TE
    {R::kSpd, R::kHands, R::kRush, R::kQu, R::kAgil},             // WR
    {R::kPBlock, R::kRBlock, R::kStr, R::kQu, R::kAgil},          // OL
    {R::kTkling, R::kPassRush, R::kStr, R::kQu, R::kAgil},        // DT
    {R::kTkling, R::kPassRush, R::kStr, R::kSpd, R::kAgil},       // DE
    {R::kTkling, R::kPassRush, R::kPassCover, R::kStr, R::kSpd},  // ILB
    {R::kTkling, R::kPassRush, R::kPassCover, R::kStr, R::kSpd},  // OLB
    {R::kTkling, R::kPassCover, R::kHands, R::kSpd, R::kStr},     // FS
    {R::kTkling, R::kPassCover, R::kHands, R::kSpd, R::kStr},     // SS
    {R::kTkling, R::kPassCover, R::kHands, R::kSpd, R::kAgil},    // CB
    {R::kLegStr, R::kKickAcc, R::kSpd, R::kQu, R::kAgil},         // K
    {R::kLegStr, R::kKickAcc, R::kArmStr, R::kQu, R::kAgil},      // P
}};

// Read through AdjustedKeySum by PlayerPositionValue, so a sum below 0 is 0 there.
const KeyRatingTable kPositionValueKeys = {{
    {R::kPassAcc, R::kArmStr, R::kRush, R::kQu, R::kAgil},        // QB
    {R::kSpd, R::kHands, R::kRush, R::kQu, R::kAgil},             // HB
    {R::kHands, R::kStr, R::kRush, R::kRBlock, R::kAgil},         // FB
    {R::kSpd, R::kStr, R::kRBlock, R::kPBlock, R::kHands},        // TE
    {R::kHands, R::kSpd, R::kRush, R::kQu, R::kAgil},             // WR
    {R::kPBlock, R::kStr, R::kRBlock, R::kQu, R::kAgil},          // OL
    {R::kPassRush, R::kStr, R::kTkling, R::kQu, R::kAgil},        // DT
    {R::kPassRush, R::kStr, R::kTkling, R::kSpd, R::kAgil},       // DE
    {R::kPassRush, R::kStr, R::kTkling, R::kSpd, R::kPassCover},  // ILB
    {R::kPassRush, R::kStr, R::kTkling, R::kSpd, R::kPassCover},  // OLB
    {R::kPassCover, R::kStr, R::kHands, R::kTkling, R::kSpd},     // FS
    {R::kPassCover, R::kStr, R::kHands, R::kTkling, R::kSpd},     // SS
    {R::kPassCover, R::kSpd, R::kTkling, R::kHands, R::kAgil},    // CB
    {R::kKickAcc, R::kLegStr, R::kSpd, R::kQu, R::kAgil},         // K
    {R::kPassAcc, R::kLegStr, R::kKickAcc, R::kQu, R::kAgil},     // P
}};

// Places are 0-based into the league-wide sorted list: {QB, 12} reads the 13th-best quarterback's
// sum, and the five OL places step by 12 from 72 to 120.
const std::array<DraftBenchmarkPlace, kDraftBenchmarkCount> kDraftBenchmarkPlaces = {{
    {G::kQB, 12},  {G::kHB, 15},  {G::kFB, 15},  {G::kTE, 48},  {G::kWR, 54},
    {G::kWR, 72},  {G::kOL, 72},  {G::kOL, 84},  {G::kOL, 96},  {G::kOL, 108},
    {G::kOL, 120}, {G::kDT, 30},  {G::kDT, 54},  {G::kDE, 42},  {G::kDE, 48},
    {G::kILB, 30}, {G::kILB, 54}, {G::kOLB, 42}, {G::kOLB, 48}, {G::kSS, 18},
    {G::kFS, 15},  {G::kCB, 30},  {G::kCB, 36},  {G::kK, 15},   {G::kP, 15},
}};

// Columns: QU SPD STR HANDS RUSH PASSACC RBLOCK TKLING LEGSTR AGIL ARMSTR
// KICKACC PASSRUSH PASSCOVER PBLOCK.
const std::array<std::array<uint8_t, 15>, kPositionGroups> kRatingWeightTable = {{
    {1, 2, 1, 0, 2, 3, 0, 0, 0, 2, 3, 0, 0, 0, 0},  // QB
    {3, 3, 2, 2, 3, 1, 0, 0, 0, 3, 1, 0, 0, 0, 0},  // HB
    {2, 2, 2, 2, 3, 1, 2, 0, 0, 3, 1, 0, 0, 0, 2},  // FB
    {2, 2, 3, 3, 1, 0, 3, 0, 0, 2, 0, 0, 0, 0, 3},  // TE
    {3, 3, 1, 3, 1, 0, 1, 0, 0, 2, 0, 0, 0, 0, 0},  // WR
    {1, 1, 3, 1, 0, 0, 3, 0, 0, 1, 0, 0, 0, 0, 3},  // OL
    {2, 1, 3, 0, 0, 0, 0, 3, 0, 1, 0, 0, 3, 1, 0},  // DT
    {2, 1, 3, 0, 0, 0, 0, 3, 0, 1, 0, 0, 3, 1, 0},  // DE
    {2, 2, 3, 1, 0, 0, 0, 3, 0, 2, 0, 0, 2, 2, 0},  // ILB
    {2, 2, 3, 1, 0, 0, 0, 3, 0, 2, 0, 0, 2, 2, 0},  // OLB
    {3, 3, 2, 2, 0, 0, 0, 3, 0, 2, 0, 0, 2, 3, 0},  // FS
    {3, 3, 2, 2, 0, 0, 0, 3, 0, 2, 0, 0, 2, 3, 0},  // SS
    {3, 3, 2, 3, 0, 0, 0, 3, 0, 2, 0, 0, 2, 3, 0},  // CB
    {0, 0, 0, 1, 0, 1, 0, 0, 3, 0, 1, 3, 0, 0, 0},  // K
    {0, 0, 0, 1, 0, 1, 0, 0, 3, 0, 1, 3, 0, 0, 0},  // P
}};

// Weighted by kRatingWeightTable in OverallRating: for QB the products total 1280, so a
// quarterback rated exactly as this row gets a weighted part of 100. Every row pairs some positive
// weight with a positive reference, so that divisor is never 0.
const std::array<std::array<uint16_t, 15>, kPositionGroups> kRatingReferenceTable = {{
    {70, 90, 70, 30, 90, 100, 40, 40, 50, 90, 100, 30, 20, 20, 30},     // QB
    {90, 100, 80, 90, 100, 60, 80, 40, 50, 100, 70, 30, 20, 20, 60},    // HB
    {80, 90, 90, 80, 100, 50, 100, 40, 30, 90, 60, 30, 20, 20, 80},     // FB
    {70, 85, 100, 100, 75, 30, 100, 40, 30, 85, 30, 30, 20, 40, 100},   // TE
    {100, 100, 80, 100, 90, 30, 80, 40, 30, 100, 30, 30, 20, 50, 30},   // WR
    {60, 70, 100, 30, 40, 30, 100, 40, 30, 80, 30, 30, 40, 30, 100},    // OL
    {80, 70, 100, 30, 30, 30, 50, 100, 30, 80, 30, 30, 100, 80, 50},    // DT
    {80, 70, 100, 30, 30, 30, 50, 100, 30, 80, 30, 30, 100, 80, 50},    // DE
    {80, 85, 95, 80, 30, 30, 40, 100, 30, 90, 30, 30, 95, 90, 50},      // ILB
    {80, 85, 95, 80, 30, 30, 40, 100, 30, 90, 30, 30, 95, 90, 50},      // OLB
    {90, 100, 90, 100, 30, 30, 40, 100, 30, 100, 30, 30, 90, 100, 30},  // FS
    {90, 100, 90, 100, 30, 30, 40, 100, 30, 100, 30, 30, 90, 100, 30},  // SS
    {100, 95, 90, 90, 30, 30, 50, 100, 30, 95, 30, 30, 90, 100, 40},    // CB
    {30, 60, 60, 40, 30, 50, 20, 30, 100, 70, 40, 100, 15, 15, 20},     // K
    {30, 60, 60, 40, 30, 50, 20, 30, 100, 70, 40, 100, 15, 15, 20},     // P
}};

// Each divisor is the sum of its group's reference row (QB 870, K 680), so a player whose 15
// ratings add up to the reference player's total also scores 100 in RatingSumScore.
const std::array<uint16_t, kPositionGroups> kRatingSumDivisors = {
    870, 990, 960, 935, 910, 810, 890, 890, 955, 955, 990, 990, 1000, 680, 680};

// Example: a non-quarterback with adjusted values of 70 and raw values of 80 on all five keys sums
// 350 + 400 = 750. The largest possible sum, 2550, fits 16 bits. An out-of-range group or slot
// returns the slot with a sum of 0.
RankEntry FillRankEntry(int group, int slot, const TeamRecord& team) {
  RankEntry entry;
  entry.rosterSlot = static_cast<uint8_t>(slot);
  if (group < 0 || group >= kPositionGroups || slot < 0 || slot >= kRosterSlots) return entry;
  const PlayerRecord& p = team.players[slot];
  int sum = 0;
  for (Rating r : kRankEntryKeys[group]) sum += std::clamp(AdjustedRating(p, r), 0, 255);
  if (group == static_cast<int>(G::kQB)) {
    sum += p.RatingByte(R::kQu) + p.RatingByte(R::kAgil);
  } else {
    for (Rating r : kRankEntryKeys[group]) sum += p.RatingByte(r);
  }
  entry.ratingSum = static_cast<uint16_t>(sum);
  return entry;
}

void SortRankList(std::span<RankEntry> list) {
  std::stable_sort(list.begin(), list.end(), CompareRankEntries);
}

GroupRankLists BuildGroupRankLists(const TeamRecord& team) {
  GroupRankLists lists;
  for (int slot = 0; slot < kRosterSlots; ++slot) {
    int group = ValidGroup(team.players[slot]);
    if (group >= 0) lists.groups[group].push_back(FillRankEntry(group, slot, team));
  }
  return lists;
}

bool RankLeaguePlayers(GroupRankLists& out, std::string* error) {
  // The team file is read into a heap buffer and the lists are built locally; out is assigned only
  // after the read succeeds, so a failure leaves it as it was. Clubs are appended in file order,
  // so ties fall to club order, then slot order.
  auto teams = std::make_unique<TeamFile>();
  if (!ReadLeagueFile(g_league.block.Path(LeaguePath::kTms), *teams, error)) return false;
  GroupRankLists lists;
  for (const TeamRecord& team : *teams) {
    GroupRankLists club = BuildGroupRankLists(team);
    for (int g = 0; g < kPositionGroups; ++g) {
      lists.groups[g].insert(lists.groups[g].end(), club.groups[g].begin(), club.groups[g].end());
    }
  }
  for (auto& list : lists.groups) SortRankList(list);
  out = std::move(lists);
  return true;
}

bool ComputeDraftBenchmarks(DraftBenchmarks& out, std::string* error) {
  GroupRankLists lists;
  if (!RankLeaguePlayers(lists, error)) return false;
  for (int i = 0; i < kDraftBenchmarkCount; ++i) {
    const auto& list = lists.groups[static_cast<int>(kDraftBenchmarkPlaces[i].group)];
    size_t place = static_cast<size_t>(kDraftBenchmarkPlaces[i].place);
    // A place beyond the list reads its last, weakest entry: OL place 120 in a league of 100
    // linemen reads index 99.
    if (list.empty()) {
      out[i] = 0;
    } else {
      out[i] = list[std::min(place, list.size() - 1)].ratingSum;
    }
  }
  return true;
}

uint16_t PlayerPositionValue(const PlayerRecord& p) {
  int group = ValidGroup(p);
  return group < 0 ? uint16_t{0} : AdjustedKeySum(p, kPositionValueKeys[group]);
}

// 2.5 gives 3, -2.5 gives -3 and 0.4 gives 0; 0 itself takes the -0.5 branch and still truncates
// to 0.
int RoundToNearest(double value) {
  return static_cast<int>(value > 0 ? value + 0.5 : value - 0.5);
}

// The group is the code's tens digit: pos 52 is group 5 (OL, divisor 810), and a sum of 600 there
// gives 60000 / 810 = 74.07, rounded to 74.
uint8_t RatingSumScore(int pos, int ratingSum) {
  int group = pos / 10;
  if (pos < 0 || group >= kPositionGroups) return 0;
  int score = RoundToNearest(ratingSum * 100.0 / kRatingSumDivisors[group]);
  return static_cast<uint8_t>(std::clamp(score, 0, 100));
}

uint8_t OverallRating(std::span<const PlayerRecord> players) {
  if (players.empty()) return 0;
  const PlayerRecord& p = players.front();
  int group = ValidGroup(p);
  if (group < 0) return 0;
  int weighted = 0;
  int reference = 0;
  int plain = 0;
  for (int k = 0; k < kRatedCount; ++k) {
    int rating = p.ratings[kFirstRatedByte + k];
    weighted += kRatingWeightTable[group][k] * rating;
    reference += kRatingWeightTable[group][k] * kRatingReferenceTable[group][k];
    plain += rating;
  }
  // The weighted part may pass 100 (a kicker strong everywhere); only the
  // average is held to 100. It is kept in a byte, which only ratings far
  // beyond 100 could overflow: those count as 255.
  int weightedPart = std::min(RoundToNearest(static_cast<double>(weighted) / reference * 100), 255);
  int sumPart = RatingSumScore(p.pos, plain);
  // The shift halves and truncates, so 99 and 100 give 99; a weighted part of 120 with a sum score
  // of 70 gives 95, and only averages over 100 are cut to 100.
  return static_cast<uint8_t>(std::min((weightedPart + sumPart) >> 1, 100));
}

// Stable, so needs of equal gap keep their record order; the two style bytes stay in place.
void SortPositionNeeds(ClubNeedRecord& record) {
  std::stable_sort(std::begin(record.needs), std::end(record.needs),
                   [](const ClubNeed& a, const ClubNeed& b) { return a.gap.Get() > b.gap.Get(); });
}

// Stable, so clubs of equal score keep their table order; the win and loss bytes play no part.
void SortTeamRankScores(std::span<TeamRankEntry> table) {
  std::stable_sort(table.begin(), table.end(), [](const TeamRankEntry& a, const TeamRankEntry& b) {
    return a.score.Get() > b.score.Get();
  });
}

}  // namespace hm
