// The kicking game's players: the punter who takes the snap, steps up and
// punts; the coverage team that runs downfield and closes on the ball; and
// the return teams that wait for the kick, send one man under it and block
// for him once he has it.
#pragma once

#include "field/on_field.h"

namespace hm {

inline constexpr Fixed kPunterStep = 2 * kYard;
inline constexpr Fixed kPunterStepSpeed = 0x1000;
inline constexpr Fixed kCoverNearBall = 25 * kYard;
inline constexpr int32_t kCoverReleaseTick = 90;
inline constexpr Fixed kCoverDownfieldRun = 60 * kYard;
inline constexpr Fixed kCoverStandOff = 7 * kYard;
inline constexpr Fixed kHardKickSpeed = 0x4CCC;
inline constexpr Fixed kFrontLineDepth = 15 * kYard;

// Script starts (opcodes 56, 49, 58, 57).
void StartPunter(OnFieldObject& p);
void StartKickCoverage(OnFieldObject& p);
void StartReturnTeam(OnFieldObject& p);
void StartPuntReturnTeam(OnFieldObject& p);
void StartReturnTeamHold(OnFieldObject& p);
void StartPuntReturnHold(OnFieldObject& p);

void BehaviourPunterStep(OnFieldObject& p);
void BehaviourPunterKick(OnFieldObject& p);
void BehaviourCoverRelease(OnFieldObject& p);
void BehaviourCoverDownfield(OnFieldObject& p);
void BehaviourCoverKick(OnFieldObject& p);
void BehaviourReturnWaitKick(OnFieldObject& p);
void BehaviourReturnTeam(OnFieldObject& p);
void BehaviourPuntReturnWait(OnFieldObject& p);
void BehaviourPuntReturnTeam(OnFieldObject& p);

}  // namespace hm
