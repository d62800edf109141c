#include "season/roster_cuts.h"

#include <algorithm>
#include <memory>
#include <span>

#include "framework/game_path.h"
#include "league/free_agent_pool.h"
#include "league/front_office_data.h"
#include "league/league_tables.h"
#include "league/player_valuation.h"
#include "league/record_file.h"
#include "league/staged_file_set.h"

namespace hm {

namespace {

bool IsCutDay(CutStage stage) { return stage != CutStage::kGameDay; }
bool MarksInactive(CutStage stage) {
  return stage == CutStage::kThirdCut || stage == CutStage::kGameDay;
}

bool KnownStage(CutStage stage) {
  auto code = static_cast<int>(stage);
  return code >= static_cast<int>(CutStage::kFirstCut) &&
         code <= static_cast<int>(CutStage::kGameDay);
}

// The group the next cut takes from: the most plentiful for what it
// keeps (the largest count over minimum), the first in cut order among
// equals; -1 when every group is at its minimum. Taking always from the
// first group in the order would leave the last one, season after season,
// with every place above the minima.
int MostPlentifulGroup(const std::array<int, kPositionGroups>& counts) {
  int best = -1;
  for (PositionGroup g : kCutGroupOrder) {
    const int group = static_cast<int>(g);
    const int minimum = kCutGroupMinima[group];
    if (counts[group] <= minimum) continue;
    // counts[group] / minimum > counts[best] / minimum(best), in integers.
    if (best < 0 || counts[group] * kCutGroupMinima[best] > counts[best] * minimum) best = group;
  }
  return best;
}

// Marks players inactive until `excess` are marked: the unfit first, in
// slot order; then, a pass over the groups in cut order at a time, the
// weakest remaining player of every group above its minimum.
int MarkInactive(TeamRecord& team, GroupRankLists& lists, std::array<int, kPositionGroups>& counts,
                 int excess) {
  int marked = 0;
  for (PlayerRecord& p : team.players) {
    if (excess <= 0) break;
    if (!p.IsEmpty() && IsPlayerUnfit(p)) {
      p.SetInactive(true);
      --excess;
      ++marked;
    }
  }
  // Each pass must take the weakest, so every list is put in order first,
  // also those of groups that lost nobody to a cut.
  for (int g = 0; g < kPositionGroups; ++g) {
    SortRankList(std::span(lists.groups[g]).first(static_cast<size_t>(counts[g])));
  }
  int passMarked = 0;
  while (passMarked < excess) {
    bool took = false;
    for (PositionGroup group : kCutGroupOrder) {
      if (passMarked >= excess) break;
      int g = static_cast<int>(group);
      if (counts[g] <= kCutGroupMinima[g]) continue;
      took = true;
      PlayerRecord& p = team.players[lists.groups[g][--counts[g]].rosterSlot];
      if (!p.IsInactive()) {
        p.SetInactive(true);
        ++passMarked;
      }
    }
    if (!took) break;  // every group at its minimum: nobody left to mark
  }
  return marked + passMarked;
}

}  // namespace

GroupCounts RosterGroupCounts(const TeamRecord& team) {
  GroupCounts counts{};
  for (const PlayerRecord& p : team.players) {
    if (!p.IsEmpty() && p.Group() < kPositionGroups) ++counts[static_cast<size_t>(p.Group())];
  }
  return counts;
}

int MostLackingGroup(const GroupCounts& counts, const GroupCounts& offered) {
  int best = -1;
  for (int g = 0; g < kPositionGroups; ++g) {
    const int minimum = kCutGroupMinima[g];
    if (counts[g] >= minimum || offered[g] == 0) continue;
    // counts[g] / minimum < counts[best] / minimum(best), in integers.
    if (best < 0 || counts[g] * kCutGroupMinima[best] < counts[best] * minimum) best = g;
  }
  return best;
}

int CutStageLimit(CutStage stage) {
  switch (stage) {
    case CutStage::kFirstCut: return 65;
    case CutStage::kSecondCut: return 57;
    default: return 53;
  }
}

CutResult CutRoster(TeamRecord& team, CutStage stage, PlayerPoolFile* pool) {
  CutResult result;
  int total = PlayerCount(team);
  int limit = CutStageLimit(stage);
  if ((stage == CutStage::kFirstCut || stage == CutStage::kSecondCut) && total <= limit) {
    return result;
  }
  result.changed = true;
  for (PlayerRecord& p : team.players) {
    if (!p.IsEmpty()) p.SetInactive(false);
  }

  GroupRankLists lists = BuildGroupRankLists(team);
  std::array<int, kPositionGroups> counts{};
  for (int g = 0; g < kPositionGroups; ++g) counts[g] = static_cast<int>(lists.groups[g].size());

  if (IsCutDay(stage) && pool != nullptr) {
    while (total > limit) {
      int g = MostPlentifulGroup(counts);
      if (g < 0) break;
      auto remaining = std::span(lists.groups[g]).first(static_cast<size_t>(counts[g]));
      SortRankList(remaining);
      PlayerRecord& weakest = team.players[remaining.back().rosterSlot];
      ReleaseIntoPool(*pool, weakest);
      weakest.pos = kEmptySlot;
      --counts[g];
      --total;
      ++result.cut;
    }
  }

  if (MarksInactive(stage)) {
    int excess = std::max(0, total - kMaxActivePlayers);
    result.markedInactive = MarkInactive(team, lists, counts, excess);
  }
  return result;
}

bool ComputerRosterCut(int club, CutStage stage, std::string* error) {
  if (club < 0 || club >= kClubCount) {
    if (error) *error = "club index " + std::to_string(club) + " is out of range";
    return false;
  }
  return ComputerRosterCuts([club](int c) { return c == club; }, stage, error);
}

bool ComputerRosterCuts(const std::function<bool(int club)>& cuts, CutStage stage,
                        std::string* error) {
  if (!KnownStage(stage)) {
    if (error) *error = "unknown cut stage " + std::to_string(static_cast<int>(stage));
    return false;
  }
  std::string tms = g_league.block.Path(LeaguePath::kTms);
  auto teams = ReadNewLeagueFile<TeamFile>(tms, error);
  if (!teams) return false;
  NewRecord<PlayerPoolFile> pool;
  if (IsCutDay(stage)) {
    pool = ReadNewFreeAgentPool(error);
    if (!pool) return false;
  }

  bool changed = false;
  bool released = false;
  bool user_cut = false;
  for (int club = 0; club < kClubCount; ++club) {
    if (!cuts(club)) continue;
    const CutResult result = CutRoster((*teams)[club], stage, pool.get());
    changed = changed || result.changed;
    released = released || result.cut > 0;
    user_cut = user_cut || (result.cut > 0 && club == g_league.block.header.user_club);
  }
  if (!changed) return true;

  StagedFileSet staged;
  if (!staged.Stage(ResolveGamePath(tms),
                    {reinterpret_cast<const uint8_t*>(teams.get()), sizeof(TeamFile)}, error)) {
    return false;
  }
  if (released) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(pool.get());
    if (!staged.Stage(ResolveGamePath(g_league.block.Path(LeaguePath::kFap)),
                      {bytes, sizeof(PlayerPoolFile)}, error)) {
      return false;
    }
  }
  if (!staged.Commit(error)) return false;
  if (user_cut) RefreshUserPayroll();
  return true;
}

}  // namespace hm
