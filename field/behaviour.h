// The frame every behaviour runs in: running the behaviour slot, the
// behaviours every player shares (idle, react, face the carrier, after the
// whistle, the walk to the huddle), the questions about the play that
// commands and behaviours ask, and the two reaction chains most behaviours
// begin their tick with.
#pragma once

#include "field/fixed_math.h"
#include "field/on_field.h"

namespace hm {

// Tuning of the behaviours; nothing else stands in their place.
inline constexpr int ThrowWeight = 100;
inline constexpr int16_t BlockEngageTicks = 0x7FFF;
inline constexpr int PitchCone = 0;  // 0: the default cone
inline constexpr int PitchPreference = 0;
inline constexpr int EngageCone = 0;
inline constexpr int EngagePreference = 0;
inline constexpr Fixed OpenSpotMargin = 0x18000;
inline constexpr int16_t PassBlockEngageTicks = 0x7FFF;

inline constexpr int16_t kReactDefenceTicks = 45;
inline constexpr Fixed kHuddleWalkSpeed = 0x1800;
inline constexpr Fixed kOffenceHuddleDepth = 13 * kYard;
inline constexpr Fixed kDefenceHuddleDepth = 8 * kYard;
inline constexpr Fixed kHuddleStandOff = 3 * kYard;

// Calls the player's behaviour slot (nothing when it is empty).
void RunBehaviour(OnFieldObject& p);
// Installs a behaviour; the Run form also runs it at once in this tick.
void InstallBehaviour(OnFieldObject& p, ObjectFn behaviour);
void InstallAndRunBehaviour(OnFieldObject& p, ObjectFn behaviour);
// Installed by the snap set-up; its first run installs BehaviourIdle.
void BehaviourInitial(OnFieldObject& p);
void BehaviourIdle(OnFieldObject& p);

bool IsPlayOver();
bool OwnSideHasBall(const OnFieldObject& p);
bool OpponentsHaveBall(const OnFieldObject& p);
// 0 when the player's side runs toward +x, 1 toward -x.
int AttacksTowardMinusX(const OnFieldObject& p);
// The ball claim of the player's own side and of the other side.
void BallClaimSlots(const OnFieldObject& p, int32_t** own, int32_t** other);
// The carrier whose script does not hold on to the ball (opcode 3).
bool ShouldRunWithBall(const OnFieldObject& p);
bool ShouldChaseBall(const OnFieldObject& p);
bool IsPassTarget(const OnFieldObject& p);
// A target index that names a player (1-22).
bool IsPlayerIndex(int index);

// The reaction chains: true when one fired and replaced the behaviour.
bool CheckOffenceReactions(OnFieldObject& p);
bool CheckDefenceReactions(OnFieldObject& p);

void BehaviourReactDefence(OnFieldObject& p);
void BehaviourReactOffence(OnFieldObject& p);
void BehaviourFaceCarrier(OnFieldObject& p);
void StartFaceCarrier(OnFieldObject& p);
void StartAfterWhistle(OnFieldObject& p);
void BehaviourAfterWhistle(OnFieldObject& p);
void StartWalkToHuddle(OnFieldObject& p);
void BehaviourHuddled(OnFieldObject& p);

}  // namespace hm
