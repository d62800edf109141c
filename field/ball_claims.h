// Ball claims: each side's one player who is to reach the loose ball (or the
// carrier) first, the run to a loose or kicked ball, and whether an offensive
// player chases the new carrier after a turnover.
#pragma once

#include "field/on_field.h"

namespace hm {

// Registers the player for the ball and decides whether he is (now) his
// side's claimant.
bool UpdateBallClaim(OnFieldObject& p);
// The claim becomes the player's when his leg arrives before the claimant's.
bool TakeBallClaimIfSooner(OnFieldObject& p, int32_t* claim);

void StartChaseBall(OnFieldObject& p);
void BehaviourChaseBall(OnFieldObject& p);

bool ShouldPursueAfterTurnover(const OnFieldObject& p);

}  // namespace hm
