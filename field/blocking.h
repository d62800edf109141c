// Blocking: the engagement (approach the target, lunge within 2 yd, hold),
// the run blocks (fire out, escort the carrier, the timed chip) and pass
// protection (set, slide, stay between the rusher and the passer).
#pragma once

#include "field/on_field.h"

namespace hm {

inline constexpr Fixed kLungeRange = 2 * kYard;
inline constexpr Fixed kPassBlockRange = 3 * kYard;
inline constexpr Fixed kBlockNearRadius = 5 * kYard;
inline constexpr Fixed kEscortFarNearRadius = 10 * kYard;
inline constexpr Fixed kEscortLead = 15 * kYard;
inline constexpr Fixed kEscortStandOff = 3 * kYard;
inline constexpr Fixed kFireOutSpeed = 8192;
inline constexpr int16_t kFireOutTicks = 15;
inline constexpr int16_t kReapproachTicks = 45;
inline constexpr int16_t kChipEngageTicks = 3;
inline constexpr int16_t kLostContactEnd = 150;
inline constexpr Heading kSquareUpAngle = 4096;

void StartBlockApproach(OnFieldObject& p);
// What follows a run-block engagement: approach the same target again.
inline constexpr ObjectFn BlockAfterEngage = StartBlockApproach;

void EngageOpponent(OnFieldObject& p, ObjectFn after, int16_t ticks);
void EngagePassRusher(OnFieldObject& p);
void BehaviourBlockApproach(OnFieldObject& p);
// 0 approaching, 1 the target is behind, 2 within lunge range.
int ApproachBlockTarget(OnFieldObject& p);
void BehaviourBlockEngaged(OnFieldObject& p);

void BehaviourFireOutWait(OnFieldObject& p);
void BehaviourFireOutTurn(OnFieldObject& p);
void BehaviourFireOut(OnFieldObject& p);

void BehaviourEscortStart(OnFieldObject& p);
void BehaviourEscort(OnFieldObject& p);

void BehaviourChip(OnFieldObject& p);
void BehaviourChipEnd(OnFieldObject& p);

void BehaviourPassSet(OnFieldObject& p);
void BehaviourPassSetWait(OnFieldObject& p);
void BehaviourPassBlock(OnFieldObject& p);
void BehaviourPassBlockEngaged(OnFieldObject& p);
// Moves p onto the line from the carrier to the rusher, at his own distance
// from the carrier.
void PositionBetween(OnFieldObject& p, const OnFieldObject& rusher, const OnFieldObject& carrier);

}  // namespace hm
