// What a player's body is doing, tick by tick.
//
// Each player's actionTick slot holds one action state: an entry operation
// (Start...) sets the animation and whatever the state needs and installs the
// state's tick, which then runs once per play tick. The tick is the player's
// per-tick driver: contacts and pushes first (the prelude), then the step,
// the locomotion and the movement command or human control. States wait for
// animation thresholds or the end of an animation before they move on, and
// they are the only code that changes a player's animation.
//
// This file holds the framework (animation ids and their timing, the
// prelude, the players' part of the play tick with the offside check) and
// the states of an upright player: standing, running, turning, backpedalling,
// the ready pose and the sequence before the snap (waiting, walking to the
// start spot, the stance).
#pragma once

#include <cstdint>

#include "field/on_field.h"

namespace hm {

// Animation ids of OnFieldObject::animId.
enum AnimationId : uint8_t {
  kAnimRun = 1,
  kAnimBackpedalWithBall = 2,
  kAnimBackpedal = 3,
  kAnimEngaged = 4,
  kAnimTurnNegative = 5,
  kAnimTurnPositive = 6,
  kAnimStand = 8,
  kAnimStandWithBall = 9,
  kAnimBlockLunge = 10,
  kAnimThrow = 11,
  kAnimWatchBall = 12,
  kAnimLieFront = 13,
  kAnimLieBack = 14,
  kAnimFallForward = 15,
  kAnimFallBackward = 16,
  kAnimTacklingDive = 17,
  kAnimTackledForward = 18,
  kAnimTackledBackward = 19,
  kAnimGetUpFront = 20,
  kAnimGetUpBack = 21,
  kAnimDive = 22,
  kAnimJump = 23,
  kAnimCoverUp = 24,
  kAnimCatchAhead = 25,
  kAnimCatchPositive = 26,
  kAnimCatchNegative = 27,
  kAnimHandOff = 28,
  kAnimPitchPositive = 29,
  kAnimPitchNegative = 30,
  kAnimLateralPositive = 31,
  kAnimLateralNegative = 32,
  kAnimTossPositive = 33,
  kAnimTossNegative = 34,
  kAnimKick = 35,
  kAnimPunt = 36,
  kAnimSnap = 37,
  kAnimSnapperStance = 38,
  kAnimStanceA = 39,
  kAnimStanceB = 40,
};
inline constexpr uint8_t kAnimationCount = 40;
// Ids below this loop; the rest stop on their last frame.
inline constexpr uint8_t kFirstStoppingAnimation = 7;
inline constexpr uint16_t kAnimationFrameStep = 0x2000;
inline constexpr uint16_t kAnimationEnd = 0xFFFF;

inline constexpr Fixed kWalkToSpotSpeed = 6144;
inline constexpr Fixed kAtSpotDistance = 0x4000;  // 0.25 yd
inline constexpr int16_t kOffenceWaitTicks = 15;
inline constexpr int16_t kDefenceWaitTicks = 20;
inline constexpr Heading kStartBackpedal = 0x6100;  // more than this away: backpedal
inline constexpr Heading kKeepBackpedal = 0x60FF;   // more than this away: keep backpedalling
inline constexpr Fixed kUprightReach = 2 * kYard;
inline constexpr Fixed kOpeningBackpedalSpeed = 0x3000;

// The animation player: one displayed frame of every player's animation.
// Ids below 7 loop; the others stop at 0xFFFF and set animEnded.
void AdvanceAnimation(OnFieldObject& p);
void AdvanceAnimations();

// The players' part of the play tick: records 1 to 22 in order.
void UpdatePlayers();
void UpdatePlayer(OnFieldObject& p);
void UpdatePlayerCounters(OnFieldObject& p);

// The prelude of a state's tick: contacts, then the push. `honoured` holds
// bit n for each push result n (1 overpowered, 2 block contact, 3 tackle
// contact) the state leaves by; true when the tick ended in such an exit.
inline constexpr int kExitFall = 1 << 1;
inline constexpr int kExitEngaged = 1 << 2;
inline constexpr int kExitTackled = 1 << 3;
inline constexpr int kExitAll = kExitFall | kExitEngaged | kExitTackled;
bool ActionPrelude(OnFieldObject& p, int honoured);

// Entry operations.
void StartIdle(OnFieldObject& p);
void StartWait(OnFieldObject& p);
void StartWalkToSpot(OnFieldObject& p);
void ArriveAtSpot(OnFieldObject& p);
void StartStance(OnFieldObject& p);
void StartPreSnap(OnFieldObject& p);
void StartStand(OnFieldObject& p);
void ChooseRunOrBackpedal(OnFieldObject& p);
void StartRun(OnFieldObject& p);
void StartBackpedal(OnFieldObject& p);
void StartTurn(OnFieldObject& p);
void StartReady(OnFieldObject& p);

// The stance animation of a player's role on this set-up.
uint8_t StanceAnimation(uint16_t roleCode);

}  // namespace hm
