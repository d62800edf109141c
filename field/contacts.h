// What happens when two records touch: a tackle, a block or a push between
// two players, and a player reaching the ball, catching it or letting it
// glance off. The contact pass of the pair cache calls PairContact once per
// touching pair and tick; the effects are marks and pushes in the records,
// which the players' action states act on at their next push check.
#pragma once

#include "field/on_field.h"

namespace hm {

inline constexpr Fixed kEngagedContactRange = 0xC000;  // 0.75 yd
inline constexpr int32_t kDeflectionLockTicks = 15;
inline constexpr Fixed kGlanceLaunchSpeed = 0x300;

// a is the lower-indexed record.
void PairContact(OnFieldObject& a, OnFieldObject& b);
// gBA: heading from b to a; gAB: from a to b.
bool TryTackle(OnFieldObject& a, OnFieldObject& b, Heading gBA, Heading gAB, Fixed closing);
bool TryBlock(OnFieldObject& a, OnFieldObject& b, Heading gBA, Heading gAB);
void BallContact(OnFieldObject& p);
bool CatchChance(OnFieldObject& p);
// The break chance of a tackle shrinks as the play goes on.
Fixed TackleTimeFactor();

}  // namespace hm
