// The two pools of 250 players outside the clubs: the draft pool (.DP0),
// the prospects of the next draft, and the free-agent pool (.FAP).
//
// League creation generates both; the season turnover generates a new draft
// pool every year. Each player gets a position group by the pool's quotas,
// ratings around a strength draw, a body, an age, a college, a face and a
// name; a pool rating (0-100, kept in the status word) orders the pool.
//
// The pools are written to the files the league's path buffers name: during
// creation those of the new league, while a league is being played its
// working copies, so a new draft pool never touches the saved league before
// the user saves.
//
// The single-player draws serve the random players of league creation and
// the free-agent refill of the turnover too. They draw from GameRand() and
// from RandomNormal.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "framework/bytes.h"
#include "league/league_records.h"
#include "league/person_name.h"

namespace hm {

class StagedFileSet;

enum class PoolKind : char { kDraft = ',', kFreeAgent = '7' };

using PoolQuotas = std::array<int, kPositionGroups>;

// Names are drawn from the first this many surnames of the list.
inline constexpr int kPoolNameSurnames = 335;

// A free-agent pool's players per group: always the same, the caps its
// groups keep.
PoolQuotas FreeAgentPoolQuotas();
// A draft pool's players per group, drawn anew each time; they sum to 250.
PoolQuotas DraftPoolQuotas();

// Single draws by position group (0-14); other groups give 0 and draw
// nothing.
int RandomHeightCode(int group);
int RandomWeightCode(int group);
int RandomCollegeIndex();
uint16_t RandomFaceCode();

// The draws of a new pool player of the group, in order: NUM 0, POS, IQ,
// DUR, the three personal values, POT, years as a professional (0 for a
// rookie, else 1-7), age, height, weight, college and face; healthy, fresh
// and without injuries. Name and ratings are drawn by the caller.
void DrawPoolPlayerBody(PlayerRecord& p, int group, bool rookie);

// The rating adjustment of a truncated strength draw (0-50): -14 to 26,
// higher for stronger draws. A draw of 0 counts with the lowest class.
int PoolStrengthAdjustment(int strength);

// Sets a player's 15 ratings: the group's base ratings, `adjustment` points
// spread over its key ratings (none above 100), a small change of each
// fluctuating rating, and a few points moved among the key ratings.
void FillPoolPlayerRatings(PlayerRecord& player, int adjustment, int group);

// A percentage 1-100: r mod 100 + 1.
int RandomPercent();
// Changes all 15 ratings by the player's college class (a top college,
// index above 73; a middle one, 49-73; the others) and one draw of r mod
// 100: a raise of 1-20, 1-10 or 1-5 percent (draws below 10, 20 and 10),
// no change (below 60, 80 and 70), or a cut of 1-15 percent. Each rating
// draws its own percentage and is rounded half away from zero, and a raise
// never takes a rating past 100. An empty slot is left alone and draws
// nothing. Offered with the pool draws; the league's own pools do not use it.
void AdjustRatingsByCollege(PlayerRecord& player);

// The pool rating of each record, in its status word.
void ComputePoolRating(std::span<PlayerRecord> records);
// Best pool rating first; equal ratings keep their order.
void SortPoolByRating(std::span<PlayerRecord> records);
// Raises the main ratings of the 10 to 25 best prospects of a sorted pool.
void BoostTopProspects(std::span<PlayerRecord> records);

// "X.SURNAME" from the first 335 surnames of `surnames`, which must hold
// them; the initial is never I, Q, U or V.
void MakePoolPlayerName(const SurnameList& surnames, Bytes<30>& name);

// The surname list, refused with a message when it is missing or holds too
// few names for the pools.
bool LoadPoolSurnames(SurnameList& surnames, std::string* error);

// Draws a whole pool of the kind in memory.
void BuildPlayerPool(PoolKind kind, const SurnameList& surnames, PlayerPoolFile& pool);

// Stage a pool as the file named by the league's .DP0 or .FAP path buffer.
bool WriteDraftPool(StagedFileSet& staged, const PlayerPoolFile& pool, std::string* error);
bool WriteFreeAgentPool(StagedFileSet& staged, const PlayerPoolFile& pool, std::string* error);

// Draws one pool and replaces its file (the season turnover's new draft
// pool). On a failure the old file stays as it was.
bool GeneratePlayerPool(PoolKind kind, std::string* error = nullptr);

// League creation: seeds RandomUniform with `seed`, draws the draft pool and
// then the free-agent pool, and writes both files, or, on a failure,
// neither.
bool GeneratePlayerPools(int32_t seed, std::string* error = nullptr);

}  // namespace hm
