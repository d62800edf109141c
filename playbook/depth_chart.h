// Depth charts: which players line up in each formation and special-teams
// unit, and who comes on for a tired or hurt man.
//
// The computer builds a club's chart from its ratings in two work lists (27
// offensive and 24 defensive depth places) and stores it in the side block:
// every formation slot and special-teams position names a roster slot, and
// each position group has a list of substitutes. Before each play the eleven
// players of a side are taken from the chart. The depth chart pages show a
// unit's players and the candidates for a slot, and change one slot at a
// time.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "league/league_records.h"
#include "playbook/play_setup.h"
#include "playbook/team_playbook.h"

namespace hm {

// The places of the two depth lists: the offensive list's 27 first, then
// the defensive list's 24.
enum DepthPlace : uint8_t {
  kOL1, kOL2, kOL3, kOL4, kOL5, kQB1, kQB2, kHB1, kHB2, kFB1, kFB2, kWR1, kWR2, kWR3,
  kWR4, kTE1, kTE2, kTE3, kTE4, kOL6, kOL7, kOL8, kWR5, kWR6, kHB3, kKicker, kPunter,
  kDT1, kDT2, kDE1, kDE2, kILB1, kILB2, kILB3, kILB4, kOLB1, kOLB2, kOLB3, kOLB4,
  kFS1, kFS2, kSS1, kSS2, kCB1, kCB2, kCB3, kCB4, kDE3, kDE4, kDT3, kDT4,
  kDepthPlaceCount,
  kNoPlace = 255,
};
inline constexpr int kOffenseDepthPlaces = 27;
inline constexpr int kDefenseDepthPlaces = 24;

// An empty special-teams position.
inline constexpr uint8_t kEmptyUnitSlot = 255;

// The position group each place is for.
int DepthPlaceGroup(DepthPlace place);

// The work lists of one build: the roster slot at each place, 222 for none.
struct DepthLists {
  std::array<uint8_t, kDepthPlaceCount> slot;
  DepthLists() { slot.fill(kEmptyDepthSlot); }
  uint8_t& operator[](DepthPlace p) { return slot[p]; }
  uint8_t operator[](DepthPlace p) const { return slot[p]; }
};

// Formation slots, special-teams alternatives and substitute lists by place.
extern const std::array<std::array<DepthPlace, kSlotsPerUnit>, kOffenseDepthFormations>
    kOffenseFormationPlaces;
extern const std::array<std::array<DepthPlace, kSlotsPerUnit>, kDefenseDepthFormations>
    kDefenseFormationPlaces;
// Up to six alternatives a slot, the rest kNoPlace.
using UnitSlotAlternatives = std::array<DepthPlace, 6>;
extern const std::array<std::array<UnitSlotAlternatives, kSlotsPerUnit>, kSpecialUnits>
    kSpecialUnitPlaces;
// Up to ten places a group, the rest kNoPlace.
extern const std::array<std::array<DepthPlace, 10>, kPositionGroups> kSubstitutePlaces;

// Steps 1 to 5 of the computer's build: the kicker and the punter, then the
// offensive and the defensive places, from the players who are neither
// inactive nor hurt. A player may play both ways; the kicker and the punter
// play neither.
DepthLists BuildDepthLists(const TeamRecord& team);

// The whole depth chart of a side from a team record: the depth lists, the
// special-teams units, every formation slot and the substitute lists. Only
// the depth-chart fields of the block change.
void BuildComputerDepthChart(TeamPlaybook& side, const TeamRecord& team);

// The eleven players of a side for one play, picked from its depth chart:
// marked on the field in `state`, their records copied in slot order into the
// offensive (or defensive) play records, their roster slots returned.
// Offensive formations are 0-10 and the kicking units 11-13 (anything else
// counts as 0); defensive formations are 0-9 and the units 11-16 (anything
// else counts as 1). A tired or hurt player gives way to the first fresh,
// sound substitute of his group not already on the field. No player is
// fielded twice: a slot whose player is missing, or already on the field, is
// filled from the group's substitutes, then from the best sound active
// player left. The caller clears the marks before the play.
std::array<uint8_t, kSlotsPerUnit> PickOffensePlayers(int formation, const TeamRecord& team,
                                                      const TeamPlaybook& side,
                                                      PlaySideState& state);
std::array<uint8_t, kSlotsPerUnit> PickDefensePlayers(int formation, const TeamRecord& team,
                                                      const TeamPlaybook& side,
                                                      PlaySideState& state);

// What the depth chart pages show of one unit: the jersey numbers of its 11
// positions (255 where nobody stands) and a line " %2d NAME" for each.
struct DepthChartUnit {
  std::array<int, kSlotsPerUnit> jerseys{};
  std::array<std::string, kSlotsPerUnit> lines;
};
// Copies the unit's players into the play records (the offensive records for
// an offensive formation or a kicking unit, the defensive ones for a
// defensive formation or a receiving unit) and gives their lines. `unit` 'M'
// is the defence and anything else the offence; formations 11-16 are the
// special-teams units 0-5.
DepthChartUnit LoadDepthChartUnit(int formation, char unit, const TeamRecord& team,
                                  const TeamPlaybook& side);

// The two candidate lists of the depth chart page: every active player not
// on the field, kickers and offensive players in list 1, defensive players
// and punters in list 2, each line the position label, " %2d " and the name.
struct DepthChartLists {
  std::array<std::array<std::string, kRosterSlots>, 2> lines;
  std::array<std::array<uint8_t, kRosterSlots>, 2> places;  // 255 past the end
  std::array<int, 2> counts{};
};
DepthChartLists BuildDepthChartLists(const std::array<int, kSlotsPerUnit>& onFieldJerseys,
                                     const TeamRecord& team);

// Puts the chosen candidate into one slot: `unit` 'B' an offensive formation
// slot, 'M' a defensive one, 'X' a special-teams position (formation is then
// the unit 0-5); `source` 1 takes the place from list 1 at index1, 2 from list
// 2 at index2. The slot's jersey number stays. False, with nothing changed,
// for a list entry of 255 or any argument out of range.
bool SetDepthChartSlot(TeamPlaybook& side, int slot, int index1, int index2, int formation,
                       char unit, int source, const DepthChartLists& lists);

// Before a game: reads both clubs' records from the working team file into
// the game's buffers, builds the computer's depth chart into side 0 for club
// A and side 1 for club B (except for the user's own club while a league is
// loaded) and works out both buffers' composite ratings. False, with nothing
// read, for a club index outside 0-29 or a file that cannot be read.
bool LoadGameTeams(int clubA, TeamRecord& teamA, int clubB, TeamRecord& teamB,
                   std::string* error = nullptr);

// After roster changes: rebuilds the computer's depth chart of club t in
// the user's saved side block (the .PBK file), which is replaced whole.
bool RebuildDepthChart(int t, std::string* error = nullptr);

}  // namespace hm
