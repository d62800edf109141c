/*
 * Builds computer depth charts from player ratings, fields each side's eleven players before a
 * play, and backs the depth chart pages. BuildDepthLists takes roster slots from a pool made by
 * EligiblePlayers, using TakeSpecialist and TakeBest, and fills one slot for each DepthPlace.
 * BuildComputerDepthChart then turns those places into the side block's unit, formation and
 * substitute rows through the place tables. Before a play, the pick functions turn a stored row
 * into a PlayLineUp, and PickPlayers fills it through the side's onFieldMarks, which the two picks
 * and the substitute searches all share. The page helpers read those rows back and change them one
 * slot at a time.
 */
#include "playbook/depth_chart.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <vector>

#include "framework/random.h"
#include "league/league_tables.h"
#include "league/player_ratings.h"
#include "league/record_file.h"

namespace hm {

namespace {

using G = PositionGroup;
// Bounds of the group ranges TakeBest falls back to: groups 0 through kLastOffenseGroup for the
// offensive places, kFirstDefenseGroup through the last group for the defensive ones.
constexpr int kGroupK = static_cast<int>(G::kK);
constexpr int kGroupP = static_cast<int>(G::kP);
constexpr int kLastOffenseGroup = static_cast<int>(G::kOL);
constexpr int kFirstDefenseGroup = static_cast<int>(G::kDT);

// Indexed by DepthPlace, so its 27 offensive and 24 defensive entries must follow the enum's order
// exactly; DepthPlaceGroup reads it directly.
constexpr std::array<G, kDepthPlaceCount> kPlaceGroups = {
    // Offensive list.
    G::kOL, G::kOL, G::kOL, G::kOL, G::kOL, G::kQB, G::kQB, G::kHB, G::kHB, G::kFB, G::kFB,
    G::kWR, G::kWR, G::kWR, G::kWR, G::kTE, G::kTE, G::kTE, G::kTE, G::kOL, G::kOL, G::kOL,
    G::kWR, G::kWR, G::kHB, G::kK, G::kP,
    // Defensive list.
    G::kDT, G::kDT, G::kDE, G::kDE, G::kILB, G::kILB, G::kILB, G::kILB, G::kOLB, G::kOLB,
    G::kOLB, G::kOLB, G::kFS, G::kFS, G::kSS, G::kSS, G::kCB, G::kCB, G::kCB, G::kCB,
    G::kDE, G::kDE, G::kDT, G::kDT};

// The order in which the builder fills the places.
constexpr std::array<DepthPlace, 25> kOffenseFillOrder = {
    kOL1, kOL2, kOL3, kOL4, kOL5, kQB1, kHB1, kFB1, kWR1, kWR2, kTE1, kTE2, kWR3,
    kQB2, kHB2, kFB2, kWR4, kTE3, kTE4, kOL6, kOL7, kOL8, kWR5, kWR6, kHB3};
// All 24 defensive places, starters first, so each group's best man lands at place 1 before the
// backups are chosen.
constexpr std::array<DepthPlace, kDefenseDepthPlaces> kDefenseFillOrder = {
    kDT1, kDT2, kDE1, kDE2, kCB1, kCB2, kFS1, kSS1, kILB1, kILB2, kOLB1, kOLB2,
    kCB3, kFS2, kSS2, kCB4, kILB3, kOLB3, kDT3, kDE3, kILB4, kOLB4, kDT4, kDE4};

// Unused entries stay kNoPlace, which is where the loops over alternatives and substitutes stop.
template <size_t N>
constexpr std::array<DepthPlace, N> Places(std::initializer_list<DepthPlace> list) {
  std::array<DepthPlace, N> places{};
  places.fill(kNoPlace);
  size_t i = 0;
  for (DepthPlace p : list) places[i++] = p;
  return places;
}
constexpr UnitSlotAlternatives Alt(std::initializer_list<DepthPlace> list) {
  return Places<6>(list);
}
constexpr std::array<DepthPlace, 10> Subs(std::initializer_list<DepthPlace> list) {
  return Places<10>(list);
}

// One player the builder may still place.
struct Candidate {
  // Roster index into team.players.
  uint8_t slot;
  // The player's own group from ValidGroup; TakeBest ranks candidates by it.
  int group;
};

// Candidates come out in roster-slot order, and TakeBest and TakeSpecialist rely on that order to
// give ties to the lower slot.
std::vector<Candidate> EligiblePlayers(const TeamRecord& team) {
  std::vector<Candidate> out;
  for (int slot = 0; slot < kRosterSlots; ++slot) {
    const PlayerRecord& p = team.players[slot];
    int group = ValidGroup(p);
    if (group >= 0 && !p.IsInactive() && !IsPlayerHurt(p)) {
      out.push_back({static_cast<uint8_t>(slot), group});
    }
  }
  return out;
}

// Takes the candidate with the best rating for `group`: one of that group
// when there is one, else one of the groups first..last, else anyone. Equal
// ratings go to the lower roster slot. kEmptyDepthSlot when nobody is left.
uint8_t TakeBest(std::vector<Candidate>& candidates, const TeamRecord& team, int group, int first,
                 int last) {
  // bestRank starts above every real rank (0-2), so the first candidate always becomes best.
  auto best = candidates.end();
  int bestRank = 3;
  int bestRating = -1;
  for (auto it = candidates.begin(); it != candidates.end(); ++it) {
    // Rank beats rating: a DE rated 40 (rank 0) wins a DE place over a DT rated 80 (rank 1). The
    // rating is always for the wanted group, not the candidate's own.
    int rank = it->group == group ? 0 : (it->group >= first && it->group <= last ? 1 : 2);
    int rating = DepthPositionRating(team.players[it->slot], group);
    if (rank < bestRank || (rank == bestRank && rating > bestRating)) {
      best = it;
      bestRank = rank;
      bestRating = rating;
    }
  }
  if (best == candidates.end()) return kEmptyDepthSlot;
  uint8_t slot = best->slot;
  // Erasing the winner keeps a player to one place per pass.
  candidates.erase(best);
  return slot;
}

// The best player of a kicking group becomes its specialist; every player
// of that group then leaves the candidates.
uint8_t TakeSpecialist(std::vector<Candidate>& candidates, const TeamRecord& team, int group) {
  uint8_t chosen = kEmptyDepthSlot;
  int bestRating = -1;
  for (const Candidate& c : candidates) {
    int rating = DepthPositionRating(team.players[c.slot], group);
    // Only the group's own players count, and the strict comparison keeps the lower slot on a tie.
    if (c.group == group && rating > bestRating) {
      chosen = c.slot;
      bestRating = rating;
    }
  }
  // This erases every player of the group, chosen or not, so backup kickers or punters never fill
  // offensive places. When the group has nobody, nothing is erased and kEmptyDepthSlot is
  // returned.
  std::erase_if(candidates, [group](const Candidate& c) { return c.group == group; });
  return chosen;
}

bool IsPlayerAt(const TeamRecord& team, int slot) {
  // A negative or too-large slot, such as the empty markers or -1, counts as nobody here.
  return slot >= 0 && slot < kRosterSlots && !team.players[slot].IsEmpty();
}

// The players of one play for a side: slots of a formation or positions of a
// special-teams unit, with the group each is for.
struct PlayLineUp {
  // Roster slots as stored, possibly empty markers.
  std::array<int, kSlotsPerUnit> slots{};
  // The group whose substitutes fill the slot; it can be -1 for a place with no group.
  std::array<int, kSlotsPerUnit> groups{};
};

PlayLineUp FormationLineUp(const le16s (&depth)[kSlotsPerUnit],
                           const std::array<DepthPlace, kSlotsPerUnit>& places) {
  PlayLineUp line;
  for (int k = 0; k < kSlotsPerUnit; ++k) {
    line.slots[k] = depth[k];
    // The group comes from the formation's depth place, not from the player standing there.
    line.groups[k] = DepthPlaceGroup(places[k]);
  }
  return line;
}

PlayLineUp UnitLineUp(const TeamRecord& team, const TeamPlaybook& side, int unit) {
  PlayLineUp line;
  for (int k = 0; k < kSlotsPerUnit; ++k) {
    int slot = side.specialDepth[unit][k];
    line.slots[k] = slot;
    // A position nobody holds is filled for the group its unit slot names
    // first.
    line.groups[k] = IsPlayerAt(team, slot) ? team.players[slot].Group()
                                            : DepthPlaceGroup(kSpecialUnitPlaces[unit][k][0]);
  }
  return line;
}

// The first substitute of the group who is not on the field, fresher than
// `freshness` and not hurt; -1 when there is none.
int FindSubstitute(const TeamRecord& team, const TeamPlaybook& side, const PlaySideState& state,
                   int group, int freshness) {
  // Guards the groupDepth index, because line.groups can hold -1.
  if (group < 0 || group >= kPositionGroups) return -1;
  for (uint8_t slot : side.groupDepth[group]) {
    if (!IsPlayerAt(team, slot) || state.onFieldMarks[slot]) continue;
    const PlayerRecord& p = team.players[slot];
    // Fatigue must be strictly below the threshold. A substitute counts even if his own group
    // differs from the slot's, since the list mixes places.
    if (p.fatigue < freshness && !IsPlayerHurt(p)) return slot;
  }
  return -1;
}

// The best player for the group who is not on the field: first among the
// active and sound, then among anyone left. -1 when everyone plays.
int FindAnyPlayer(const TeamRecord& team, const PlaySideState& state, int group) {
  // The second pass lets in inactive and hurt players, so a slot stays empty only when every
  // roster player is empty or already on the field.
  for (bool demanding : {true, false}) {
    int best = -1;
    int bestRating = -1;
    for (int slot = 0; slot < kRosterSlots; ++slot) {
      const PlayerRecord& p = team.players[slot];
      if (p.IsEmpty() || state.onFieldMarks[slot]) continue;
      if (demanding && (p.IsInactive() || IsPlayerHurt(p))) continue;
      int rating = DepthPositionRating(p, group);
      // Strict comparison: on equal ratings the lower roster slot wins.
      if (rating > bestRating) {
        best = slot;
        bestRating = rating;
      }
    }
    if (best >= 0) return best;
  }
  return -1;
}

std::array<uint8_t, kSlotsPerUnit> PickPlayers(const PlayLineUp& line, const TeamRecord& team,
                                               const TeamPlaybook& side, PlaySideState& state,
                                               std::array<PlayAssignment, kPlayerSlots>& records) {
  // Every player the chart names once is on the field; a slot whose player
  // is missing or already taken waits to be filled.
  std::array<int, kSlotsPerUnit> chosen{};
  // The first pass claims every named player before any substitution. This way a substitute search
  // can never take a starter named in a later slot, and a player named twice fills only his first
  // slot.
  for (int k = 0; k < kSlotsPerUnit; ++k) {
    int slot = line.slots[k];
    bool usable = IsPlayerAt(team, slot) && !state.onFieldMarks[slot];
    chosen[k] = usable ? slot : -1;
    if (usable) state.onFieldMarks[slot] = 1;
  }
  for (int k = 0; k < kSlotsPerUnit; ++k) {
    // A new threshold is drawn for each slot. A starter stays when his fatigue equals it, while a
    // substitute must be strictly below it.
    int freshness = 50 - GameRand().Below(10);
    int slot = chosen[k];
    if (slot < 0) {
      int sub = FindSubstitute(team, side, state, line.groups[k], freshness);
      // Only an empty slot falls back to FindAnyPlayer. A tired or hurt starter stays on when his
      // group has no fresh substitute.
      if (sub < 0) sub = FindAnyPlayer(team, state, line.groups[k]);
      if (sub >= 0) state.onFieldMarks[sub] = 1;
      chosen[k] = sub;
      continue;
    }
    const PlayerRecord& p = team.players[slot];
    if (p.fatigue > freshness || IsPlayerHurt(p)) {
      int sub = FindSubstitute(team, side, state, line.groups[k], freshness);
      if (sub >= 0) {
        // The benched starter is unmarked, so a later slot's search may pick him again if his
        // fatigue is under that slot's threshold.
        state.onFieldMarks[slot] = 0;
        state.onFieldMarks[sub] = 1;
        chosen[k] = sub;
      }
    }
  }
  std::array<uint8_t, kSlotsPerUnit> out{};
  for (int k = 0; k < kSlotsPerUnit; ++k) {
    if (chosen[k] >= 0) {
      // Records are written in unit-slot order, matching the formation's positions.
      records[k].player = team.players[chosen[k]];
      out[k] = static_cast<uint8_t>(chosen[k]);
    } else {
      // Fewer than eleven players on the whole roster.
      records[k].player = PlayerRecord{};
      records[k].player.pos = kEmptySlot;
      out[k] = kEmptyUnitSlot;
    }
  }
  return out;
}

std::string JerseyLine(const PlayerRecord& p) {
  char number[16];
  // Width-2 number between spaces, e.g. " 7 " becomes "  7 ", then the name.
  std::snprintf(number, sizeof(number), " %2d ", p.num);
  return number + p.name.Str();
}

}  // namespace

// One row per offensive formation. Each column's place decides which player
// BuildComputerDepthChart puts there and which group substitutes for it; every row opens with OL5
// to OL1 and then QB1.
const std::array<std::array<DepthPlace, kSlotsPerUnit>, kOffenseDepthFormations>
    kOffenseFormationPlaces = {{
        {kOL5, kOL4, kOL3, kOL2, kOL1, kQB1, kTE1, kWR1, kWR2, kHB1, kFB1},
        {kOL5, kOL4, kOL3, kOL2, kOL1, kQB1, kTE1, kTE2, kWR2, kHB1, kFB1},
        {kOL5, kOL4, kOL3, kOL2, kOL1, kQB1, kTE1, kWR1, kTE2, kHB1, kFB1},
        {kOL5, kOL4, kOL3, kOL2, kOL1, kQB1, kWR3, kWR1, kWR2, kHB1, kFB1},
        {kOL5, kOL4, kOL3, kOL2, kOL1, kQB1, kTE1, kTE2, kTE3, kHB1, kFB1},
        {kOL5, kOL4, kOL3, kOL2, kOL1, kQB1, kTE1, kWR1, kWR2, kTE2, kHB1},
        {kOL5, kOL4, kOL3, kOL2, kOL1, kQB1, kTE1, kTE2, kWR2, kTE3, kHB1},
        {kOL5, kOL4, kOL3, kOL2, kOL1, kQB1, kTE1, kWR1, kTE2, kTE3, kHB1},
        {kOL5, kOL4, kOL3, kOL2, kOL1, kQB1, kTE1, kTE2, kTE3, kTE4, kFB1},
        {kOL5, kOL4, kOL3, kOL2, kOL1, kQB1, kTE1, kWR1, kWR2, kWR3, kHB1},
        {kOL5, kOL4, kOL3, kOL2, kOL1, kQB1, kWR4, kWR1, kWR2, kWR3, kHB1},
    }};

// One row per defensive formation; the first five rows field two DTs and the last five one.
const std::array<std::array<DepthPlace, kSlotsPerUnit>, kDefenseDepthFormations>
    kDefenseFormationPlaces = {{
        {kDT2, kDT1, kDE2, kDE1, kILB1, kILB2, kOLB1, kOLB2, kFS1, kCB2, kCB1},
        {kDT2, kDT1, kDE2, kDE1, kILB1, kOLB1, kOLB2, kFS1, kSS1, kCB2, kCB1},
        {kDT2, kDT1, kDE2, kDE1, kILB1, kOLB1, kCB3, kFS1, kSS1, kCB2, kCB1},
        {kDT2, kDT1, kDE2, kDE1, kILB1, kFS2, kCB3, kFS1, kSS1, kCB2, kCB1},
        {kDT2, kDT1, kDE2, kDE1, kSS2, kFS2, kCB3, kFS1, kSS1, kCB2, kCB1},
        {kDT1, kDE2, kDE1, kILB1, kILB2, kOLB1, kOLB2, kFS1, kSS1, kCB2, kCB1},
        {kDT1, kDE2, kDE1, kILB1, kILB2, kOLB1, kCB3, kFS1, kSS1, kCB2, kCB1},
        {kDT1, kDE2, kDE1, kILB1, kILB2, kCB4, kCB3, kFS1, kSS1, kCB2, kCB1},
        {kDT1, kDE2, kDE1, kILB1, kFS2, kCB4, kCB3, kFS1, kSS1, kCB2, kCB1},
        {kDT1, kDE2, kDE1, kSS2, kFS2, kCB4, kCB3, kFS1, kSS1, kCB2, kCB1},
    }};

// Row u is special unit u, which the pick and page functions reach as formation 11+u. Rows 3-5 are
// the receiving units that LoadDepthChartUnit counts as defence. Each position's alternatives are
// tried in order.
const std::array<std::array<UnitSlotAlternatives, kSlotsPerUnit>, kSpecialUnits>
    kSpecialUnitPlaces = {{
    // Punt.
    {Alt({kOL1, kOL2, kOL3}), Alt({kOLB3, kOLB1}), Alt({kOLB4, kOLB2}),
     Alt({kOL8, kOL7, kOL6, kOL4, kOL2}), Alt({kOL7, kOL6, kOL5, kOL3}),
     Alt({kPunter, kKicker, kQB2, kQB1}), Alt({kTE4, kTE3, kTE2}),
     Alt({kTE3, kTE2, kHB1, kQB2, kQB1}), Alt({kCB3, kCB1}), Alt({kCB4, kCB2}),
     Alt({kILB3, kILB2, kILB1, kFB1})},
    // Kickoff.
    {Alt({kCB3, kCB1}), Alt({kOLB3, kOLB1}), Alt({kILB4, kILB2, kILB1}),
     Alt({kDE3, kOL7, kDE1, kOL4}), Alt({kFS2, kFS1}), Alt({kKicker, kPunter, kQB2, kQB1}),
     Alt({kSS2, kSS1}), Alt({kDE4, kOL6, kDE2, kOL3}), Alt({kILB3, kTE4, kTE3, kTE2, kILB1}),
     Alt({kOLB4, kOLB2, kFB1}), Alt({kCB4, kCB2})},
    // Field goal and extra point.
    {Alt({kOL1, kOL4, kOL3}), Alt({kOL2, kOL3, kOL4}), Alt({kOL6, kOL3}), Alt({kOL7, kOL4}),
     Alt({kOL8, kOL5}), Alt({kTE4, kTE3, kTE2, kTE1}), Alt({kTE3, kTE2, kOLB4}),
     Alt({kFB2, kFB1, kOLB3}), Alt({kFB1, kHB3, kHB2, kILB3, kILB2}),
     Alt({kQB2, kPunter, kQB1}), Alt({kKicker, kPunter, kQB1})},
    // Field goal defence.
    {Alt({kDT3, kDT2, kDT1}), Alt({kDE3, kDE1}), Alt({kDE4, kDE2}), Alt({kILB3, kILB1}),
     Alt({kILB4, kILB2}), Alt({kOLB3, kOLB1}), Alt({kOLB4, kOLB2}), Alt({kSS2, kSS1}),
     Alt({kFS2, kFS1}), Alt({kCB3, kCB1}), Alt({kCB4, kCB2})},
    // Punt return.
    {Alt({kILB3, kDT3, kILB1, kDT1}), Alt({kILB4, kDT4, kILB2, kDT2}), Alt({kOLB3, kOLB1}),
     Alt({kOLB4, kOLB2}), Alt({kDE3, kDE1}), Alt({kDE4, kDE2}), Alt({kFS2, kFS1}),
     Alt({kSS2, kSS1}), Alt({kCB3, kCB1}), Alt({kWR4, kWR3, kWR2}), Alt({kCB4, kCB3, kCB2})},
    // Kickoff return.
    {Alt({kOL8, kOL7, kOL6, kOL5}), Alt({kOL7, kOL6, kOL5, kOL4}), Alt({kOL6, kOL5, kTE2}),
     Alt({kILB3, kDT3, kILB1, kDT1}), Alt({kILB4, kDT4, kILB2, kDT2}),
     Alt({kTE4, kOLB4, kOLB2}), Alt({kTE3, kTE2, kOLB3, kOLB1}),
     Alt({kFB2, kHB3, kHB2, kSS2, kSS1, kFS2}), Alt({kHB3, kHB2, kSS2, kSS1, kFS2}),
     Alt({kWR5, kWR4, kWR3, kWR2}), Alt({kWR4, kWR3, kWR2, kWR1})},
}};

// Indexed by position group like groupDepth, and listed in the order FindSubstitute tries them; a
// list may borrow places from other groups, such as FS2 for a QB.
const std::array<std::array<DepthPlace, 10>, kPositionGroups> kSubstitutePlaces = {{
    Subs({kQB1, kQB2, kFS2, kFS1, kWR6, kWR4}),
    Subs({kHB1, kHB2, kHB3, kFB2, kSS2, kCB3, kCB4}),
    Subs({kFB1, kFB2, kHB3, kTE3, kOLB3, kOLB4}),
    Subs({kTE1, kTE2, kTE3, kTE4, kOLB3, kOLB4}),
    Subs({kWR1, kWR2, kWR3, kWR4, kWR6, kCB4, kCB3, kFS2}),
    Subs({kOL1, kOL2, kOL3, kOL4, kOL5, kOL6, kOL7, kOL8, kWR5, kDT2}),
    Subs({kDT1, kDT2, kDT3, kDT4, kDE3, kDE4}),
    Subs({kDE1, kDE2, kDE3, kDE4, kDT3, kDT4}),
    Subs({kILB1, kILB2, kILB3, kILB4, kOLB3, kOLB4}),
    Subs({kOLB1, kOLB2, kOLB3, kOLB4, kILB3, kILB4}),
    Subs({kFS1, kFS2, kSS2, kCB3, kCB4, kWR4}),
    Subs({kSS1, kSS2, kFS2, kCB3, kCB4, kWR4}),
    Subs({kCB1, kCB2, kCB3, kCB4, kFS2, kSS2}),
    Subs({kKicker, kPunter, kOL2}),
    Subs({kPunter, kKicker, kOL2}),
}};

int DepthPlaceGroup(DepthPlace place) {
  // kNoPlace, and anything past the table, maps to -1.
  return place < kDepthPlaceCount ? static_cast<int>(kPlaceGroups[place]) : -1;
}

DepthLists BuildDepthLists(const TeamRecord& team) {
  DepthLists lists;
  std::vector<Candidate> candidates = EligiblePlayers(team);
  // Specialists are taken first so that TakeSpecialist's removal of both kicking groups happens
  // before any offensive place is filled.
  lists[kKicker] = TakeSpecialist(candidates, team, kGroupK);
  lists[kPunter] = TakeSpecialist(candidates, team, kGroupP);
  for (DepthPlace place : kOffenseFillOrder) {
    lists[place] = TakeBest(candidates, team, DepthPlaceGroup(place), 0, kLastOffenseGroup);
  }

  // A fresh pool lets a player hold both an offensive and a defensive place. Only the chosen
  // kicker and punter leave it; other kicking-group players stay eligible.
  candidates = EligiblePlayers(team);
  std::erase_if(candidates, [&lists](const Candidate& c) {
    return c.slot == lists[kKicker] || c.slot == lists[kPunter];
  });
  for (DepthPlace place : kDefenseFillOrder) {
    lists[place] = TakeBest(candidates, team, DepthPlaceGroup(place), kFirstDefenseGroup,
                            kPositionGroups - 1);
  }

  // No kicker or punter of his own: the best foot among the eligible.
  bool rebuilt = false;
  // The fallback pool holds every eligible player, whatever places he already has. With no kicking
  // group player left, everyone ranks 1, so the best kicking rating wins.
  if (lists[kKicker] == kEmptyDepthSlot) {
    candidates = EligiblePlayers(team);
    rebuilt = true;
    lists[kKicker] = TakeBest(candidates, team, kGroupK, 0, kPositionGroups - 1);
  }
  if (lists[kPunter] == kEmptyDepthSlot) {
    // When the kicker was found normally, this fresh pool still holds him, so he may also become
    // the punter. After a rebuilt pool, the fallback kicker has been taken out and cannot punt as
    // well.
    if (!rebuilt) candidates = EligiblePlayers(team);
    lists[kPunter] = TakeBest(candidates, team, kGroupP, 0, kPositionGroups - 1);
  }
  return lists;
}

void BuildComputerDepthChart(TeamPlaybook& side, const TeamRecord& team) {
  DepthLists lists = BuildDepthLists(team);

  for (int u = 0; u < kSpecialUnits; ++u) {
    std::array<uint8_t, kSlotsPerUnit> unit;
    unit.fill(kEmptyUnitSlot);
    int filled = 0;
    // Alternatives are tried in order, and the first present player not already in this unit takes
    // the position.
    for (const UnitSlotAlternatives& alternatives : kSpecialUnitPlaces[u]) {
      for (DepthPlace place : alternatives) {
        if (place == kNoPlace) break;
        uint8_t slot = lists[place];
        if (slot == kEmptyDepthSlot) continue;
        if (std::find(unit.begin(), unit.begin() + filled, slot) != unit.begin() + filled) continue;
        // Players are packed by `filled`: a position with no usable alternative leaves no gap, so
        // later players move up one position and the empties gather at the end.
        unit[filled++] = slot;
        break;
      }
    }
    for (int k = 0; k < kSlotsPerUnit; ++k) {
      side.specialDepth[u][k] = unit[k];
      // Empty positions keep whatever jersey number the block already held.
      if (unit[k] != kEmptyUnitSlot) side.specialJerseys[u][k] = team.players[unit[k]].num;
    }
  }

  auto fill = [&](le16s(&depth)[kSlotsPerUnit], le16s(&jerseys)[kSlotsPerUnit],
                  const std::array<DepthPlace, kSlotsPerUnit>& places) {
    for (int k = 0; k < kSlotsPerUnit; ++k) {
      uint8_t slot = lists[places[k]];
      // Empty places are stored as kEmptyDepthSlot; IsPlayerAt treats that as nobody when the row
      // is read back.
      depth[k] = slot;
      if (slot != kEmptyDepthSlot) jerseys[k] = team.players[slot].num;
    }
  };
  for (int f = 0; f < kOffenseDepthFormations; ++f) {
    fill(side.offenseDepth[f], side.offenseJerseys[f], kOffenseFormationPlaces[f]);
  }
  for (int f = 0; f < kDefenseDepthFormations; ++f) {
    fill(side.defenseDepth[f], side.defenseJerseys[f], kDefenseFormationPlaces[f]);
  }

  for (int g = 0; g < kPositionGroups; ++g) {
    for (int k = 0; k < 10; ++k) {
      DepthPlace place = kSubstitutePlaces[g][k];
      // A place can still hold kEmptyDepthSlot here, which FindSubstitute skips.
      side.groupDepth[g][k] = place == kNoPlace ? kEmptyDepthSlot : lists[place];
    }
  }
}

std::array<uint8_t, kSlotsPerUnit> PickOffensePlayers(int formation, const TeamRecord& team,
                                                      const TeamPlaybook& side,
                                                      PlaySideState& state) {
  // Formations from the table's size up to two past it are kicking units 0-2, reached through
  // UnitLineUp.
  if (formation < 0 || formation > kOffenseDepthFormations + 2) formation = 0;
  PlayLineUp line =
      formation < kOffenseDepthFormations
          ? FormationLineUp(side.offenseDepth[formation], kOffenseFormationPlaces[formation])
          : UnitLineUp(team, side, formation - kOffenseDepthFormations);
  return PickPlayers(line, team, side, state, Playbooks().offense);
}

std::array<uint8_t, kSlotsPerUnit> PickDefensePlayers(int formation, const TeamRecord& team,
                                                      const TeamPlaybook& side,
                                                      PlaySideState& state) {
  bool unit = formation >= 11 && formation <= 16;
  // Out-of-range defensive formations fall back to formation 1, not 0.
  if (!unit && (formation < 0 || formation >= kDefenseDepthFormations)) formation = 1;
  PlayLineUp line =
      unit ? UnitLineUp(team, side, formation - 11)
           : FormationLineUp(side.defenseDepth[formation], kDefenseFormationPlaces[formation]);
  return PickPlayers(line, team, side, state, Playbooks().defense);
}

DepthChartUnit LoadDepthChartUnit(int formation, char unit, const TeamRecord& team,
                                  const TeamPlaybook& side) {
  DepthChartUnit shown;
  shown.jerseys.fill(kEmptyUnitSlot);
  const le16s* slots = nullptr;
  bool defence = unit == 'M';
  // For special units, `unit` is ignored: units 3-5 are defensive and 0-2 offensive.
  if (formation >= 11 && formation <= 16) {
    slots = side.specialDepth[formation - 11];
    defence = formation >= 14;
  } else if (defence && formation >= 0 && formation < kDefenseDepthFormations) {
    slots = side.defenseDepth[formation];
  } else if (!defence && formation >= 0 && formation < kOffenseDepthFormations) {
    slots = side.offenseDepth[formation];
  }
  auto& records = defence ? Playbooks().defense : Playbooks().offense;
  for (int k = 0; k < kSlotsPerUnit; ++k) {
    // A null table, from an out-of-range formation, clears all eleven records and leaves every
    // jersey at 255.
    int slot = slots ? static_cast<int>(slots[k]) : -1;
    if (!IsPlayerAt(team, slot)) {
      records[k].player = PlayerRecord{};
      records[k].player.pos = kEmptySlot;
      continue;
    }
    const PlayerRecord& p = team.players[slot];
    records[k].player = p;
    shown.jerseys[k] = p.num;
    shown.lines[k] = JerseyLine(p);
  }
  return shown;
}

DepthChartLists BuildDepthChartLists(const std::array<int, kSlotsPerUnit>& onFieldJerseys,
                                     const TeamRecord& team) {
  DepthChartLists lists;
  for (auto& places : lists.places) places.fill(kEmptyUnitSlot);
  for (int slot = 0; slot < kRosterSlots; ++slot) {
    const PlayerRecord& p = team.players[slot];
    int group = ValidGroup(p);
    if (group < 0 || p.IsInactive()) continue;
    // Players are matched to the field by jersey number, so anyone sharing a number with a man on
    // the field is left off both lists.
    if (std::find(onFieldJerseys.begin(), onFieldJerseys.end(), p.num) != onFieldJerseys.end()) {
      continue;
    }
    // List index 0 holds players whose pos is below 60 or who are in the kicking group; the rest
    // go to index 1.
    int list = (p.pos < 60 || group == kGroupK) ? 0 : 1;
    int n = lists.counts[list]++;
    lists.lines[list][n] = kPositionLabels[group] + JerseyLine(p);
    lists.places[list][n] = static_cast<uint8_t>(slot);
  }
  return lists;
}

bool SetDepthChartSlot(TeamPlaybook& side, int slot, int index1, int index2, int formation,
                       char unit, int source, const DepthChartLists& lists) {
  if (slot < 0 || slot >= kSlotsPerUnit || (source != 1 && source != 2)) return false;
  int index = source == 1 ? index1 : index2;
  if (index < 0 || index >= kRosterSlots) return false;
  // Entries past the list's count still hold 255, so an index beyond the shown candidates fails
  // here.
  uint8_t place = lists.places[source - 1][index];
  if (place == kEmptyUnitSlot) return false;
  switch (unit) {
    case 'B':
      if (formation < 0 || formation >= kOffenseDepthFormations) return false;
      side.offenseDepth[formation][slot] = place;
      return true;
    case 'M':
      if (formation < 0 || formation >= kDefenseDepthFormations) return false;
      side.defenseDepth[formation][slot] = place;
      return true;
    case 'X':
      if (formation < 0 || formation >= kSpecialUnits) return false;
      side.specialDepth[formation][slot] = place;
      return true;
    default:
      return false;
  }
}

bool LoadGameTeams(int clubA, TeamRecord& teamA, int clubB, TeamRecord& teamB, std::string* error) {
  // Both indices are checked before anything is read.
  for (int club : {clubA, clubB}) {
    if (club < 0 || club >= kClubCount) {
      if (error) *error = "club index " + std::to_string(club) + " is out of range";
      return false;
    }
  }
  auto a = std::make_unique<TeamRecord>();
  auto b = std::make_unique<TeamRecord>();
  // Records are read into heap temporaries and copied only after both reads succeed, so a failed
  // read leaves teamA and teamB untouched.
  if (!ReadTeamRecord(clubA, *a, error) || !ReadTeamRecord(clubB, *b, error)) return false;
  teamA = *a;
  teamB = *b;

  const LeagueHeader& header = g_league.block.header;
  // A nonzero league_kind marks a loaded league; without one, both sides get computer charts even
  // for the user's club.
  bool leagueLoaded = header.league_kind != 0;
  if (!leagueLoaded || clubA != header.user_club) {
    BuildComputerDepthChart(Playbooks().sides[0], teamA);
  }
  if (!leagueLoaded || clubB != header.user_club) {
    BuildComputerDepthChart(Playbooks().sides[1], teamB);
  }
  // Runs after the depth charts are built, on the copied buffers.
  ComputeCompositeRatings(teamA);
  ComputeCompositeRatings(teamB);
  return true;
}

bool RebuildDepthChart(int t, std::string* error) {
  std::string pbk = g_league.block.Path(LeaguePath::kPbk);
  auto side = std::make_unique<TeamPlaybook>();
  auto team = std::make_unique<TeamRecord>();
  // The block is read first, so only its depth-chart fields change before the whole file is
  // written back.
  if (!ReadTeamRecord(t, *team, error) || !ReadLeagueFile(pbk, *side, error)) return false;
  BuildComputerDepthChart(*side, *team);
  return WriteLeagueFile(pbk, *side, error);
}

}  // namespace hm
