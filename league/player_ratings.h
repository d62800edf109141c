// Ratings of a player as the depth charts see them: the position rating of a
// group, the hurt test, the ranking of a roster by position, and the five
// composite ratings kept in every player record.
//
// The key-rating tables here, and the adjusted sum over them, are shared with
// the valuations of the roster decisions (player_valuation.h), which use the
// same arithmetic over tables of their own.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "league/league_records.h"

namespace hm {

// Five ratings of a position group.
using KeyRatings = std::array<Rating, 5>;
// One row per position group, QB to P.
using KeyRatingTable = std::array<KeyRatings, kPositionGroups>;

// The group of a player, or -1 for an empty slot and any POS past the punters.
int ValidGroup(const PlayerRecord& p);

// The sum of the adjusted values (rating + adjustment - reduction) of five
// ratings. A sum below 0 counts as 0: a badly hurt player is worth nothing,
// never (as a 16-bit value would make him) the most valuable man on the
// roster.
uint16_t AdjustedKeySum(const PlayerRecord& p, const KeyRatings& keys);

// Keys of the position rating of the depth charts.
extern const KeyRatingTable kDepthRatingKeys;
// Keys of the hurt test, in test order.
extern const KeyRatingTable kHurtTestKeys;

// The position rating of a player for a group: the adjusted sum of the
// group's keys. 0 for a group past the punters.
uint16_t DepthPositionRating(const PlayerRecord& p, int group);

// True when a reduction has taken more than `percent` per cent of one of the
// raw key ratings of the player's group (reduction x 100 / rating, whole
// numbers). A rating of 0 counts as over the limit when it carries any
// reduction and as sound when it carries none. False for an empty slot.
bool KeyRatingReducedBeyond(const PlayerRecord& p, int percent);
// Too hurt to play: some key rating reduced by more than 35 per cent.
bool IsPlayerHurt(const PlayerRecord& p);

// Ranks a roster: each player's POS becomes his group x 10 plus his place
// among the players of his group by position rating (0 for the best, 9 from
// the tenth on); players rated 0 keep their POS. The records are then sorted
// by POS, empty slots last. Players of equal rating keep their roster order.
void RankPlayersByPosition(std::span<PlayerRecord> players);

// The five composite ratings of every slot, from the raw ratings.
void ComputeCompositeRatings(TeamRecord& team);

}  // namespace hm
