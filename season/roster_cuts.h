// The computer's roster decisions on cut days and game days.
//
// On the three cut days of the pre-season a club's roster is cut to the
// day's limit: one at a time, the weakest player of the group most
// plentiful for its minimum (a fixed order of groups breaks ties) goes to
// the free-agent pool. From the last cut day on,
// and on every regular-season game day, players are marked inactive until at
// most 45 are active: the unfit first, then the weakest of each group above
// its minimum, a pass over the groups at a time.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "league/free_agent_pool.h"
#include "league/league_records.h"
#include "league/player_ratings.h"

namespace hm {

// The stage codes are the calendar's event codes of those days.
enum class CutStage : uint8_t {
  kFirstCut = 40,   // limit 65
  kSecondCut = 41,  // limit 57
  kThirdCut = 42,   // limit 53, then inactive marks
  kGameDay = 43,    // no cuts, inactive marks only
};

inline constexpr int kMaxActivePlayers = 45;

// The order in which groups give up players: the activation's passes
// follow it, and it settles which of two equally plentiful groups is cut.
inline constexpr std::array<PositionGroup, kPositionGroups> kCutGroupOrder = {
    PositionGroup::kP,   PositionGroup::kK,   PositionGroup::kCB,  PositionGroup::kOL,
    PositionGroup::kWR,  PositionGroup::kFS,  PositionGroup::kQB,  PositionGroup::kTE,
    PositionGroup::kSS,  PositionGroup::kILB, PositionGroup::kOLB, PositionGroup::kFB,
    PositionGroup::kDE,  PositionGroup::kHB,  PositionGroup::kDT};
// Players a group always keeps; they sum to the 45 active players.
inline constexpr std::array<uint8_t, kPositionGroups> kCutGroupMinima = {
    2, 2, 2, 4, 4, 7, 4, 4, 3, 3, 2, 2, 4, 1, 1};

// A club's players of each group.
GroupCounts RosterGroupCounts(const TeamRecord& team);
// The group a club most lacks among those `offered` holds players of: of
// the groups below their minimum, the one with the fewest players for its
// minimum (the first in group order among equals); -1 when every group
// offered holds its minimum. The computer's signings and draft fill such a
// group first, as cuts never refill one and players leave by age.
int MostLackingGroup(const GroupCounts& counts, const GroupCounts& offered);

// The roster limit of a stage (53 on game days).
int CutStageLimit(CutStage stage);

// Unfit to play: some key rating reduced by more than 30 per cent.
inline bool IsPlayerUnfit(const PlayerRecord& p) { return KeyRatingReducedBeyond(p, 30); }

// What a cut-down did.
struct CutResult {
  int cut = 0;             // players released and their slots emptied
  int markedInactive = 0;
  bool changed = false;    // false: the record is exactly as it was
};
// Cuts and marks one club's record in memory for a stage. Every inactive
// mark is cleared first. The players cut are released into `pool` (no one
// is cut without one) and their slots emptied; everyone else keeps his slot.
// On the first two cut days a roster within the limit is left exactly as it
// was, marks and all.
CutResult CutRoster(TeamRecord& team, CutStage stage, PlayerPoolFile* pool);

// CutRoster over club `club` of the working team file and the working pool:
// both files are replaced together, or neither when anything fails. False,
// with a message naming the file, on a failure or a club index outside 0-29.
bool ComputerRosterCut(int club, CutStage stage, std::string* error = nullptr);

// The same over every club `cuts` picks, from one reading of the two files,
// each replaced at most once: the rosters and pool come out as if the clubs
// were cut one after another in index order.
bool ComputerRosterCuts(const std::function<bool(int club)>& cuts, CutStage stage,
                        std::string* error = nullptr);

}  // namespace hm
