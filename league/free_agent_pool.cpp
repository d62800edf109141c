/*
 * Puts a released player into the free-agent pool, either in memory or in the working pool file.
 * Per-group counts measured against each group's cap choose the entry. ReleaseIntoPool clears the
 * player's record and copies it there, and ReleaseToFreeAgentPool wraps this in a read of the file
 * and, only when the player was placed, a rewrite.
 */
#include "league/free_agent_pool.h"

#include <memory>

#include "league/league_tables.h"
#include "league/player_ratings.h"
#include "league/player_valuation.h"
#include "league/record_file.h"

namespace hm {

namespace {

bool IsAvailable(const PlayerRecord& entry) { return entry.num != kFreePoolSlot; }

bool PoolFileFailed(std::string* error) {
  if (error) *error = "Free Agent Pool Filename not known! " + *error;
  return false;
}

}  // namespace

GroupCounts CountFreeAgentsByGroup(const PlayerPoolFile& pool) {
  GroupCounts counts{};
  for (const PlayerRecord& entry : pool) {
    int group = ValidGroup(entry);
    if (IsAvailable(entry) && group >= 0) ++counts[group];
  }
  return counts;
}

GroupCounts CountFreeAgentsByGroupRuns(const PlayerPoolFile& pool) {
  GroupCounts counts{};
  int previous = -1;
  int run = 0;
  for (const PlayerRecord& entry : pool) {
    if (!IsAvailable(entry)) continue;
    int group = ValidGroup(entry);
    // Free slots were skipped above, so they do not break a run; an available entry of another
    // group, or of no valid group, starts a new one, so groups A, A, B, A give A 1 and B 1.
    run = group == previous ? run + 1 : 1;
    previous = group;
    if (group >= 0) counts[group] = static_cast<uint8_t>(run);
  }
  return counts;
}

int FindFreeAgentPoolEntry(const PlayerPoolFile& pool, const PlayerRecord& player,
                           const GroupCounts& counts) {
  int group = ValidGroup(player);
  if (group < 0) return -1;
  // With room, the group's first free slot is taken; when the group is full, its first entry rated
  // below the player is taken, so the player's rating is only needed then.
  bool room = counts[group] < kFreeAgentGroupCaps[group];
  uint8_t rating = room ? 0 : OverallRating(player);
  for (size_t i = 0; i < pool.size(); ++i) {
    const PlayerRecord& entry = pool[i];
    if (ValidGroup(entry) != group) continue;
    if (room ? !IsAvailable(entry) : OverallRating(entry) < rating) return static_cast<int>(i);
  }
  return -1;
}

void ClearContract(PlayerRecord& p) {
  p.salary = 0;
  p.bonus = 0;
  p.contract_years = 0;
  p.contract_counted = 0;
}

void ClearForFreeAgency(PlayerRecord& p) {
  p.num = 0;
  p.fatigue = 0;
  p.status = 0;
  ClearContract(p);
}

bool ReleaseIntoPool(PlayerPoolFile& pool, PlayerRecord& player) {
  if (ValidGroup(player) < 0) return false;
  int entry = FindFreeAgentPoolEntry(pool, player, CountFreeAgentsByGroup(pool));
  // The record is cleared before the result is checked, so a player who finds no entry leaves
  // cleared too; jersey number 0 is not the free-slot mark, so the placed copy counts as
  // available.
  ClearForFreeAgency(player);
  if (entry < 0) return false;
  pool[entry] = player;
  return true;
}

bool ReadFreeAgentPool(PlayerPoolFile& pool, std::string* error) {
  std::string local;
  // A local string stands in for a null error, so PoolFileFailed always has a reason to prefix.
  if (!error) error = &local;
  if (!ReadLeagueFile(g_league.block.Path(LeaguePath::kFap), pool, error)) {
    return PoolFileFailed(error);
  }
  return true;
}

NewRecord<PlayerPoolFile> ReadNewFreeAgentPool(std::string* error) {
  std::string local;
  if (!error) error = &local;
  NewRecord<PlayerPoolFile> pool = ReadNewLeagueFile<PlayerPoolFile>(g_league.block.Path(LeaguePath::kFap), error);
  if (!pool) PoolFileFailed(error);
  return pool;
}

bool WriteFreeAgentPool(const PlayerPoolFile& pool, std::string* error) {
  std::string local;
  if (!error) error = &local;
  if (!WriteLeagueFile(g_league.block.Path(LeaguePath::kFap), pool, error)) {
    return PoolFileFailed(error);
  }
  return true;
}

PoolRelease ReleaseToFreeAgentPool(PlayerRecord& player, std::string* error) {
  if (ValidGroup(player) < 0) return PoolRelease::kLeftLeague;
  const NewRecord<PlayerPoolFile> pool = ReadNewFreeAgentPool(error);
  if (!pool) return PoolRelease::kFailed;
  // Working on a copy leaves the caller's record unchanged when the write fails.
  PlayerRecord released = player;
  bool placed = ReleaseIntoPool(*pool, released);
  if (placed && !WriteFreeAgentPool(*pool, error)) return PoolRelease::kFailed;
  player = released;
  return placed ? PoolRelease::kPlaced : PoolRelease::kLeftLeague;
}

}  // namespace hm
