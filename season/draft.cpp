/*
 * Keeps the draft's rules apart from any screen. A club's needs come from comparing the position
 * value of each starter in its first 60 slots with the benchmark for that place.
 * ChooseDraftCandidates turns those needs into six candidate slots ranked by gap, using the
 * coaches' style rows. ChooseProspect then searches the best-first pool no deeper than the round
 * allows. RookieJerseyNumber and NumberRookies hand out numbers, and WriteDraftResults applies the
 * whole outcome to both working files at once.
 */
#include "season/draft.h"

#include <algorithm>
#include <memory>

#include "framework/game_path.h"
#include "league/free_agent_pool.h"
#include "league/front_office_data.h"
#include "league/league_tables.h"
#include "league/player_ratings.h"
#include "league/record_file.h"
#include "league/staged_file_set.h"
#include "league/style_needs.h"
#include "season/roster_cuts.h"

namespace hm {

namespace {

// Needs are looked for among the players of the first 60 slots.
constexpr int kNeedSlots = 60;

struct NumberRule {
  uint8_t first;
  uint8_t wrap;  // where the count goes on after 99
};
// Indexed by the position group that a player's Group() gives, so the rows must stay in group
// order.
constexpr std::array<NumberRule, kPositionGroups> kRookieNumbers = {{
    {1, 1},    // QB
    {25, 1},   // HB
    {30, 1},   // FB
    {80, 40},  // TE
    {80, 1},   // WR
    {60, 1},   // OL
    {89, 70},  // DT
    {89, 70},  // DE
    {45, 1},   // ILB
    {45, 1},   // OLB
    {20, 1},   // FS
    {20, 1},   // SS
    {20, 1},   // CB
    {1, 1},    // K
    {1, 1},    // P
}};

// Numbering starts at 1 even when from is 0 or less. -1 means every number from there to 99 is
// taken, for example from 80 with 80-99 all taken.
int FirstFree(int from, const std::array<bool, 100>& taken) {
  for (int n = std::max(from, 1); n < 100; ++n) {
    if (!taken[size_t(n)]) return n;
  }
  return -1;
}

// The file receives the object's in-memory bytes exactly as they lie.
template <typename T>
std::span<const uint8_t> BytesOf(const T& value) {
  return {reinterpret_cast<const uint8_t*>(&value), sizeof(T)};
}

}  // namespace

int StarterPlaceOf(int pos) {
  const auto it = std::find(kStarterPlaceCodes.begin(), kStarterPlaceCodes.end(), pos);
  return it == kStarterPlaceCodes.end() ? -1 : int(it - kStarterPlaceCodes.begin());
}

// Pick 30 closes round 1: 30 % 30 == 0 moves the round to 2 and the pick to 31. After pick 210 the
// round becomes kDraftOver.
DraftPosition AdvancePick(DraftPosition at) {
  if (at.pick % kClubCount == 0) ++at.round;
  ++at.pick;
  return at;
}

int DraftRoundRange(int round) {
  switch (round) {
    case 1: return 40;
    case 2: return 70;
    case 3: return 100;
    case 4: return 140;
    default: return kPoolPlayers;
  }
}

ClubNeedRecord ComputeClubNeed(const TeamRecord& team, const DraftBenchmarks& benchmarks) {
  ClubNeedRecord need;
  need.offenseStyle = team.offense_coach.style;
  need.defenseStyle = team.defense_coach.philosophy;
  for (ClubNeed& n : need.needs) {
    n.group = kNoNeed;
    n.gap = 0;
  }
  for (int s = 0; s < kNeedSlots; ++s) {
    const PlayerRecord& p = team.players[s];
    const int place = StarterPlaceOf(p.pos);
    if (p.IsEmpty() || place < 0) continue;
    // The position value and the benchmark are 16-bit figures; the gap is
    // their difference in 16 bits.
    const auto gap = int16_t(uint16_t(PlayerPositionValue(p) - benchmarks[size_t(place)]));
    ClubNeed& n = need.needs[place];
    // Only the first player of a place who falls below the benchmark counts; later ones are
    // skipped even if they fall further below. Example: a value of 500 against a benchmark of 520
    // gives a gap of -20, so a player at code 52 stores group 5 and a shortfall of 20.
    if (gap < 0 && n.group == kNoNeed) {
      n.group = uint8_t(p.pos / 10);
      n.gap = uint16_t(-gap);
    }
  }
  return need;
}

void SortDraftCandidates(DraftCandidates& candidates) {
  for (size_t i = 0; i < candidates.size(); ++i) {
    for (size_t j = i + 1; j < candidates.size(); ++j) {
      if (candidates[j].gap > candidates[i].gap) std::swap(candidates[i], candidates[j]);
    }
  }
}

DraftCandidates ChooseDraftCandidates(const ClubNeedRecord& need) {
  DraftCandidates out{};
  size_t next = 0;
  // Each side owns a block of three slots starting at next. Slots it cannot fill keep group
  // kNoNeed, and next jumps to the end of the block either way.
  auto walk = [&](const StyleNeedRow& row) {
    const size_t end = next + 3;
    for (uint8_t code : row) {
      if (next == end) break;
      const int place = StarterPlaceOf(code);
      if (place < 0 || need.needs[place].group == kNoNeed) continue;
      out[next++] = {need.needs[place].group, uint8_t(need.needs[place].gap.Get() & 0xFF),
                     uint8_t(place)};
    }
    next = end;
  };
  if (need.offenseStyle < kOffenceStyleNeeds.size()) walk(kOffenceStyleNeeds[need.offenseStyle]);
  // The defence block always starts at slot 3, even when the offence row was skipped because its
  // style was outside the table.
  next = 3;
  if (need.defenseStyle < kDefenceStyleNeeds.size()) walk(kDefenceStyleNeeds[need.defenseStyle]);
  SortDraftCandidates(out);
  return out;
}

ComputerChoice ChooseProspect(const DraftCandidates& candidates, int round,
                              const PlayerPoolFile& pool) {
  const int range = DraftRoundRange(round);
  // Candidates are tried in sorted order, and the first one with an available prospect of its
  // group within range wins. An empty candidate matches any available prospect, so reaching one
  // takes the best prospect left in range.
  for (size_t k = 0; k < candidates.size(); ++k) {
    const DraftCandidate& c = candidates[k];
    for (int i = 0; i < range; ++i) {
      const PlayerRecord& p = pool[size_t(i)];
      if (p.draft_pick != kUndrafted) continue;
      if (c.group == kNoNeed || p.Group() == c.group) return {uint8_t(i), int(k)};
    }
  }
  // No candidate matched within range, so this takes the first available prospect of the whole
  // pool, tagged with no candidate.
  for (int i = 0; i < kPoolPlayers; ++i) {
    if (pool[size_t(i)].draft_pick == kUndrafted) return {uint8_t(i), -1};
  }
  return {};
}

uint8_t ProspectForLackingGroup(const GroupCounts& club_groups, int round,
                                const PlayerPoolFile& pool) {
  const int range = DraftRoundRange(round);
  GroupCounts offered{};
  for (int i = 0; i < range; ++i) {
    const PlayerRecord& p = pool[size_t(i)];
    if (p.draft_pick == kUndrafted && p.Group() < kPositionGroups) ++offered[size_t(p.Group())];
  }
  const int group = MostLackingGroup(club_groups, offered);
  // A negative group skips the search.
  for (int i = 0; group >= 0 && i < range; ++i) {
    const PlayerRecord& p = pool[size_t(i)];
    if (p.draft_pick == kUndrafted && p.Group() == group) return uint8_t(i);
  }
  return kNoProspect;
}

uint8_t RookieJerseyNumber(int group, const std::array<bool, 100>& taken) {
  const NumberRule rule =
      group >= 0 && group < kPositionGroups ? kRookieNumbers[size_t(group)] : NumberRule{1, 1};
  // Example for a tight end: with 80-99 taken the search goes on from 40; with 40-99 taken too, it
  // goes on from 1. A group outside the table uses 1 for all three starts.
  for (int from : {int(rule.first), int(rule.wrap), 1}) {
    const int n = FirstFree(from, taken);
    if (n > 0) return uint8_t(n);
  }
  return 0;
}

void NumberRookies(TeamRecord& team) {
  std::array<bool, 100> taken{};
  for (const PlayerRecord& p : team.players) {
    // Players wearing 0 mark entry 0, which FirstFree never offers anyway.
    if (!p.IsEmpty() && p.num < taken.size()) taken[p.num] = true;
  }
  for (PlayerRecord& p : team.players) {
    if (p.IsEmpty() || p.num != 0) continue;
    p.num = RookieJerseyNumber(p.Group(), taken);
    // Marking the number at once keeps two rookies of one club from sharing it.
    taken[p.num] = true;
  }
}

bool WriteDraftResults(const PlayerPoolFile& prospects,
                       std::span<const uint8_t, kPoolPlayers> drafted_by, std::string* error) {
  const std::string tms = g_league.block.Path(LeaguePath::kTms);
  auto teams = std::make_unique<TeamFile>();
  auto pool = std::make_unique<PlayerPoolFile>();
  if (!ReadLeagueFile(tms, *teams, error) || !ReadFreeAgentPool(*pool, error)) return false;

  // A player the pool has no entry for leaves the league, as the pool's
  // rules have it.
  for (int i = 0; i < kPoolPlayers; ++i) {
    // Prospects nobody drafted go to the pool before any club is filled.
    if (drafted_by[size_t(i)] != kNoClub) continue;
    PlayerRecord released = prospects[size_t(i)];
    ReleaseIntoPool(*pool, released);
  }
  for (int c = 0; c < kClubCount; ++c) {
    TeamRecord& team = (*teams)[size_t(c)];
    for (int i = 0; i < kPoolPlayers; ++i) {
      if (drafted_by[size_t(i)] != c) continue;
      PlayerRecord rookie = prospects[size_t(i)];
      // While the draft ran the status word held his round; on a roster it
      // holds the inactive flag and injuries, and a rookie has neither.
      rookie.status = 0;
      // Number 0 marks him for NumberRookies, which runs after all of this club's rookies are
      // placed.
      rookie.num = 0;
      PlayerRecord* slot = std::find_if(std::begin(team.players), std::end(team.players),
                                        [](const PlayerRecord& p) { return p.IsEmpty(); });
      if (slot == std::end(team.players)) {
        ReleaseIntoPool(*pool, rookie);
        continue;
      }
      *slot = rookie;
    }
    NumberRookies(team);
    RankPlayersByPosition(team.players);
  }

  StagedFileSet staged;
  if (!staged.Stage(ResolveGamePath(tms), BytesOf(*teams), error) ||
      !staged.Stage(ResolveGamePath(g_league.block.Path(LeaguePath::kFap)), BytesOf(*pool),
                    error) ||
      !staged.Commit(error)) {
    return false;
  }
  RefreshUserPayroll();  // the user's club drafts too
  return true;
}

}  // namespace hm
