// The rules of the yearly draft that do not depend on the screen: the order
// of picks and rounds, each club's needs at the starting places, the
// computer's choice of a prospect, the rookies' jersey numbers and the
// writing of the results into the team and free-agent files.
//
// Thirty clubs pick in seven rounds of 30 (210 picks) from the 250 prospects
// of the draft pool, which is ordered best first.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "league/free_agent_pool.h"
#include "league/league_records.h"
#include "league/player_valuation.h"

namespace hm {

inline constexpr int kDraftPicks = kDraftRounds * kClubCount;  // 210
inline constexpr uint8_t kDraftOver = kDraftRounds + 1;        // the round after the last pick
// A prospect's pick and round while he is still available.
inline constexpr uint16_t kUndrafted = 255;
inline constexpr uint8_t kNoProspect = 255;
inline constexpr uint8_t kNoNeed = 255;  // the group of an empty need or candidate

// The 25 places of a starting line-up: the position code of each.
inline constexpr int kStarterPlaces = 25;
inline constexpr std::array<uint8_t, kStarterPlaces> kStarterPlaceCodes = {
    0, 10, 20, 30, 40, 41, 50, 51, 52, 53, 54, 60, 61, 70, 71,
    80, 81, 90, 91, 100, 110, 120, 121, 130, 140};
// The starter place of a position code; -1 when the code is none.
int StarterPlaceOf(int pos);

struct DraftPosition {
  uint8_t round = 1;  // 1-7; kDraftOver once the last pick is made
  uint8_t pick = 1;   // overall, 1-210
};
// The next pick: the round changes after every 30th.
DraftPosition AdvancePick(DraftPosition at);

// How deep into the pool the computer looks in a round: the first 40
// prospects in round 1, 70, 100, 140, and from round 5 all of them.
int DraftRoundRange(int round);

using ClubNeedTable = std::array<ClubNeedRecord, kClubCount>;

// One club's needs: its coaches' style bytes and, for every starter place a
// player of the first 60 slots fills below the place's benchmark, the group
// and the shortfall (the first such player of a place sets it).
ClubNeedRecord ComputeClubNeed(const TeamRecord& team, const DraftBenchmarks& benchmarks);

// A place the computer wants to fill: group kNoNeed for none.
struct DraftCandidate {
  uint8_t group = kNoNeed;
  uint8_t gap = 0;
  uint8_t place = 0;
};
using DraftCandidates = std::array<DraftCandidate, 6>;

// Up to three needed places from the offensive coach's style row and three
// from the defensive coach's, the largest gap first. Only the low 8 bits of
// a need's gap count. A style byte outside its table gives no candidates of
// that side.
DraftCandidates ChooseDraftCandidates(const ClubNeedRecord& need);
// The order of the candidates: for each position, any later candidate with a
// strictly larger gap is swapped in.
void SortDraftCandidates(DraftCandidates& candidates);

// The pool index the computer takes for the candidates in `round`, and the
// candidate that found him (-1 when no candidate did and he is the first
// available prospect of the whole pool). kNoProspect when nobody is left.
struct ComputerChoice {
  uint8_t prospect = kNoProspect;
  int candidate = -1;
};
ComputerChoice ChooseProspect(const DraftCandidates& candidates, int round,
                              const PlayerPoolFile& pool);

// The prospect a club below a group's minimum takes before any need of its
// coaches: the first available prospect within the round's range of the
// group it lacks most (MostLackingGroup over `club_groups`, its players and
// its picks so far, among the groups the range holds). kNoProspect when it
// lacks nothing the range holds.
uint8_t ProspectForLackingGroup(const GroupCounts& club_groups, int round,
                                const PlayerPoolFile& pool);

// A rookie's jersey number, free among `taken` (indexed by number): from his
// group's first number upwards; at 100 a tight end goes on from 40, a wide
// receiver from 1, a lineman of the defensive front from 70, any other
// player from 1; a group that has wrapped goes on from 1 once more. 0 only
// when every number from 1 to 99 is taken.
uint8_t RookieJerseyNumber(int group, const std::array<bool, 100>& taken);
// Numbers every player with jersey 0, in slot order.
void NumberRookies(TeamRecord& team);

// The draft's outcome, written into the working team and free-agent files
// as one group: the prospects nobody took, and any drafted prospect whose
// club has no empty slot, go to the free-agent pool by its rules; every
// other drafted prospect joins his club in its first empty slot, with a
// rookie's number, and each club is re-ranked by position. `drafted_by`
// holds each prospect's club (kNoClub for none). A failure leaves both files
// as they were and says why.
bool WriteDraftResults(const PlayerPoolFile& prospects,
                       std::span<const uint8_t, kPoolPlayers> drafted_by,
                       std::string* error = nullptr);

}  // namespace hm
