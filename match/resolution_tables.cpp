/*
 * Holds the fixed data of the statistical resolution and the lookups over it. A run's gain range
 * takes two steps. RunKindOf turns the offensive play into a matrix row and RunColumnOf turns the
 * defensive play into a column. RunGainRange then reads the matrix byte there as an index into
 * kGainRangeTable. The three run lookups clamp their inputs, so any int gives an entry.
 */
#include "match/resolution_tables.h"

#include <algorithm>

namespace hm {

// The values run 0 to 41, one kRunMatrix row each, and neighbouring plays often share a kind.
const std::array<uint8_t, kRunningPlays> kRunKindByPlay = {
    0,  1,  1,  2,  3,  4,  4,  5,  5,  6,  7,  7,  8,  9,  10, 11, 12, 13, 14, 15,
    16, 17, 18, 19, 19, 20, 20, 20, 21, 21, 22, 22, 23, 23, 24, 25, 26, 26, 27, 27,
    28, 29, 29, 30, 31, 32, 32, 33, 34, 35, 35, 36, 37, 37, 38, 39, 39, 40, 40, 41};

const std::array<std::array<uint8_t, kRunColumns>, kRunKinds> kRunMatrix = {{
#include "content/match/run_matrix.txt"
}};

const std::array<GainRange, kGainRanges> kGainRangeTable = {{
    {-2, 2},  {-2, 3}, {0, 4},  {-1, 4},  {3, 5},  {4, 6},  {2, 4},  {-4, 2},  {2, 5},  {-1, 3},
    {-2, 4},  {1, 3},  {-1, 2}, {-2, 1},  {1, 4},  {-3, 2}, {3, 6},  {3, 7},   {4, 7},  {0, 4},
    {-3, 3},  {2, 6},  {-5, 2}, {-4, 1},  {-3, 4}, {-2, 5}, {-3, 1}, {1, 5},   {3, 8},  {-1, 5},
    {0, 3},   {0, 5},  {5, 8},  {0, 1},   {-4, 0}, {-5, 0}, {0, 2},  {-3, 0},  {-2, -1}, {-2, 0},
    {0, 6},   {-1, 6}, {-1, 7}, {1, 7},   {0, 7},  {-2, 6}, {-1, 1}, {-3, 5},  {-8, 2}, {0, 8},
    {1, 6},   {-1, 0}, {-4, 3}, {2, 7},   {4, 8},  {3, 8},  {2, 8},  {-6, 2},  {-2, 7}, {-1, 8},
    {-2, 9},  {-1, 9}, {-6, 3}, {-6, 1},  {2, 9},  {1, 8},  {-5, 3}, {-5, 4},  {1, 9},  {-7, 2},
    {-4, 4},  {-5, 1}, {-6, 0}}};

// These are added to the offense and defense run strengths by club index, and only in the standard
// league.
const std::array<int16_t, 30> kClubRunAdjustmentOffense = {
    645,  1311, 1410, 1113, 967,  1358, 2094, 1670, 2387, 1233, 1686, 1794, 1259, 553,  1952,
    1337, 883,  1440, 944,  635,  1880, 852,  2131, 1377, 1168, 1672, 1010, 1573, 1336, 1763};
const std::array<int16_t, 30> kClubRunAdjustmentDefense = {
    1546, 1347, 2230, 1772, 1438, 1705, 1714, 2013, 2193, 2002, 1822, 2554, 1502, 1872, 2280,
    1519, 1553, 2597, 1845, 1417, 1931, 1810, 2476, 1974, 1499, 2416, 1565, 1460, 1874, 2212};

// ResolvePass sets the first slot of a pair against offensive slot 4 and the second against slot
// 3.
const std::array<std::array<uint8_t, 2>, 8> kDesignatedRushers = {
    {{6, 5}, {3, 5}, {6, 3}, {2, 3}, {3, 6}, {7, 6}, {7, 6}, {7, 6}}};

namespace {

constexpr uint8_t kNoColumn = 99;

// Plays 0-32 give columns 0-32, 40-49 give 33-42, 60-73 give 43-56, 80-87
// give 57-64 and 100-106 give 65-71; the plays between have none, and take
// the column of the nearest lower play that has one.
constexpr std::array<uint8_t, kDefensePlays> BuildRunColumns() {
  std::array<uint8_t, kDefensePlays> t{};
  for (auto& c : t) c = kNoColumn;
  struct Band {
    int first, last, column;
  };
  constexpr Band bands[] = {{0, 32, 0}, {40, 49, 33}, {60, 73, 43}, {80, 87, 57}, {100, 106, 65}};
  for (const Band& b : bands) {
    // Inside a band the column counts up with the play: play 45 gets 33 + 45 - 40 = 38.
    for (int p = b.first; p <= b.last; ++p) t[static_cast<size_t>(p)] = static_cast<uint8_t>(b.column + p - b.first);
  }
  // The gap filling walks upward from play 1, so a run of plays without a column copies one value:
  // 33-39 take 32, 50-59 take 42, 88-99 take 64, 107-109 take 71.
  for (size_t p = 1; p < t.size(); ++p) {
    if (t[p] == kNoColumn) t[p] = t[p - 1];
  }
  return t;
}
constexpr std::array<uint8_t, kDefensePlays> kRunColumnByPlay = BuildRunColumns();
static_assert(kRunColumnByPlay[88] == 64 && kRunColumnByPlay[33] == 32 && kRunColumnByPlay[109] == 71);

}  // namespace

int RunKindOf(int offensePlay) {
  return kRunKindByPlay[static_cast<size_t>(std::clamp(offensePlay, 0, kRunningPlays - 1))];
}

int RunColumnOf(int defensePlay) {
  return kRunColumnByPlay[static_cast<size_t>(std::clamp(defensePlay, 0, kDefensePlays - 1))];
}

GainRange RunGainRange(int runKind, int runColumn) {
  const int k = std::clamp(runKind, 0, kRunKinds - 1);
  const int j = std::clamp(runColumn, 0, kRunColumns - 1);
  const int index = kRunMatrix[static_cast<size_t>(k)][static_cast<size_t>(j)];
  // A matrix byte above 72 is read as the last gain range instead of going past the table.
  return kGainRangeTable[static_cast<size_t>(std::min(index, kGainRanges - 1))];
}

const RouteTarget* RouteTargetOfScript(int scriptId) {
  const auto& table = BuiltInPlayTables().routeTargets;
  // Script ids are offset by kRouteTargetFirst; ids below it or beyond the table give null.
  const int k = scriptId - kRouteTargetFirst;
  if (k < 0 || static_cast<size_t>(k) >= table.size()) return nullptr;
  return &table[static_cast<size_t>(k)];
}

}  // namespace hm
