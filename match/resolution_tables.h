// The constant tables of the statistical play resolution: the run kind of
// each running play, the run column of each defensive play, the run matrix
// and its gain ranges, the standard league's club run adjustments, the
// designated pass rushers of each defensive set, and the route targets.
#pragma once

#include <array>
#include <cstdint>

#include "playbook/play_tables.h"

namespace hm {

inline constexpr int kRunKinds = 42;
inline constexpr int kRunColumns = 72;
inline constexpr int kGainRanges = 73;
inline constexpr int kRunningPlays = 60;   // offensive plays 0-59 are runs
inline constexpr int kDefensePlays = 110;  // defensive plays 0-109

struct GainRange {
  int8_t low;
  int8_t high;
};

extern const std::array<uint8_t, kRunningPlays> kRunKindByPlay;
extern const std::array<std::array<uint8_t, kRunColumns>, kRunKinds> kRunMatrix;
extern const std::array<GainRange, kGainRanges> kGainRangeTable;
extern const std::array<int16_t, 30> kClubRunAdjustmentOffense;
extern const std::array<int16_t, 30> kClubRunAdjustmentDefense;
// Two defensive slots for each defensive set 0-7.
extern const std::array<std::array<uint8_t, 2>, 8> kDesignatedRushers;

// The run kind of an offensive play (plays outside 0-59 count as the
// nearest of them).
int RunKindOf(int offensePlay);
// The run column of a defensive play. Plays without a column of their own
// take the column of the nearest lower play that has one (88 takes 87's);
// plays outside 0-109 count as the nearest of them.
int RunColumnOf(int defensePlay);
// The gain range the matrix gives a run kind against a run column.
GainRange RunGainRange(int runKind, int runColumn);

// The target of a route script 200-511; null for any other id.
const RouteTarget* RouteTargetOfScript(int scriptId);

}  // namespace hm
