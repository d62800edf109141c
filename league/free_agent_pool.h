// Releasing players into the free-agent pool (the working .FAP file).
//
// The pool holds 250 entries. Each entry keeps the position group it was
// generated for: when its player signs, the entry becomes a free slot of that
// group (NUM 250), and a released player only ever takes an entry of his own
// group. A group with room (fewer available players than its cap) gives him
// its first free slot; a full group lets him replace its first free agent
// rated below him; otherwise he leaves the league.
//
// Every change of the pool file replaces it whole through the atomic
// rewrite; a failure leaves the old file as it was and changes no record of
// the caller.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "league/league_records.h"
#include "league/record_file.h"

namespace hm {

// Entries of each group as the pool is generated (250 in all).
inline constexpr std::array<uint8_t, kPositionGroups> kFreeAgentGroupCaps = {
    24, 14, 14, 12, 38, 38, 13, 12, 12, 12, 16, 14, 19, 6, 6};

using GroupCounts = std::array<uint8_t, kPositionGroups>;

// Available free agents (NUM other than 250) of each group.
GroupCounts CountFreeAgentsByGroup(const PlayerPoolFile& pool);
// The same as the roster screen counts them: walking the occupied entries,
// each group's count is the length of its latest unbroken run. The pool keeps
// each group's entries together, so on a pool as generated this is the
// group's whole count.
GroupCounts CountFreeAgentsByGroupRuns(const PlayerPoolFile& pool);

// Where `player` goes in the pool: the index of the entry he takes, or -1
// when none qualifies. `counts` says whether his group has room.
int FindFreeAgentPoolEntry(const PlayerPoolFile& pool, const PlayerRecord& player,
                           const GroupCounts& counts);

// The fields a player loses when he leaves his club for the pool.
void ClearContract(PlayerRecord& p);
// ClearContract, and the jersey number, fatigue and status word too.
void ClearForFreeAgency(PlayerRecord& p);

// Releases `player` into an in-memory pool: clears his jersey number,
// fatigue, status word and contract in the caller's record and places a copy
// of it. False when no entry qualifies (he leaves the league). An empty slot
// or a position past the punters is neither changed nor placed.
bool ReleaseIntoPool(PlayerPoolFile& pool, PlayerRecord& player);

enum class PoolRelease {
  kPlaced,      // the player now has an entry of the pool
  kLeftLeague,  // no entry qualified: the player leaves the league
  kFailed,      // the pool file could not be read or replaced; nothing changed
};

// ReleaseIntoPool over the working .FAP file, which is replaced when the
// player is placed. The caller empties the roster slot itself.
PoolRelease ReleaseToFreeAgentPool(PlayerRecord& player, std::string* error = nullptr);

// The working .FAP file, read whole or replaced whole. ReadNewFreeAgentPool
// reads it into a pool of its own: the pool, or null with the message.
bool ReadFreeAgentPool(PlayerPoolFile& pool, std::string* error = nullptr);
NewRecord<PlayerPoolFile> ReadNewFreeAgentPool(std::string* error = nullptr);
bool WriteFreeAgentPool(const PlayerPoolFile& pool, std::string* error = nullptr);

}  // namespace hm
