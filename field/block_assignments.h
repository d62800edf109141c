// The blocking assignments of the play scripts (opcodes 61-73): blocks on a
// named opponent, leads, pulls, trap and spot blocks, and the combination
// block in which two blockers share a defender and decide from the way he
// moves which of them climbs to a second one.
#pragma once

#include <cstdint>

#include "field/on_field.h"

namespace hm {

inline constexpr uint8_t kNoTarget = 99;
inline constexpr Fixed kLeadFarRadius = 25 * kYard;
inline constexpr Fixed kLeadNearRadius = 20 * kYard;
inline constexpr int16_t kTargetHoldTicks = 7;

// The record of slot v of the other side; values above 10 unchanged.
int OpponentOfSlot(int v, const OnFieldObject &p);
Fixed MirrorByDirection(Fixed v);

// Registers the blocker on the double team of his target; nothing when all
// the records are taken.
void RegisterComboBlock(OnFieldObject &p, bool first);
// 0 undecided (or no record of the target), else 1-4; fixed once made.
int ComboBlockDecision(const OnFieldObject &p);

void StartTargetBlock(OnFieldObject &p);
void BehaviourTargetBlockApproach(OnFieldObject &p);
void BehaviourTargetBlockTurn(OnFieldObject &p);
void BehaviourTargetBlockHold(OnFieldObject &p);
void BehaviourTrapBlockMove(OnFieldObject &p);
void BehaviourLeadBlock(OnFieldObject &p);
void BehaviourPullLeadFirst(OnFieldObject &p);
void BehaviourPullLeadSecond(OnFieldObject &p);
void BehaviourPullLeadEnd(OnFieldObject &p);
void BehaviourSpotBlockMove(OnFieldObject &p);
void BehaviourSpotBlockWait(OnFieldObject &p);
void BehaviourDoubleTeamPickup(OnFieldObject &p);
void BehaviourComboFirst(OnFieldObject &p);
void BehaviourComboSecond(OnFieldObject &p);
void BehaviourChipThenSwitch(OnFieldObject &p);
void BehaviourComboSwitch(OnFieldObject &p);
void BehaviourChipSwitch(OnFieldObject &p);

} // namespace hm
