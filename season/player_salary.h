// What a player asks to be paid: the sum of five salary ratings of his
// position group, raised by a factor of the group for the higher sums.
//
// The same five ratings per group are what a trade weighs a player by, so
// the table is shared.
#pragma once

#include "league/league_records.h"
#include "league/player_ratings.h"

namespace hm {

// The five salary ratings of each group, QB to P.
extern const KeyRatingTable kSalaryRatingKeys;

// The plain sum of the player's five salary ratings of `group` (raw rating
// bytes); 0 for a group outside 0-14.
int SalaryRatingSum(int group, const PlayerRecord& player);

// The salary in thousands a player of `group` asks. The band of the sum s
// is trunc(s x 0.01) with 0.01 at its single-precision value, so a sum of
// exactly 100, 200, 300 or 400 stays in the lower band: up to 100 the sum
// itself; 201-300 and 301-400 the group's second and third factor; 101-200
// and beyond 400 its top factor. Groups without factors ask the plain sum.
// 0 for a group outside 0-14.
int ComputePlayerSalary(int group, const PlayerRecord& player);

}  // namespace hm
