// The action states that put the ball in the air and those that prepare a
// player to take it: the forward pass, the scripted hand-off or pitch, the
// pitch, the toss, the pump fake, the hand-off of a script, the kick-off,
// the place kick with its holder, the punt, the snapper's set, and watching,
// catching and diving for the ball. KickTarget is the point a kick aims at.
#pragma once

#include "field/on_field.h"

namespace hm {

inline constexpr Fixed kShortPassSpeed = 0x4888;
inline constexpr Fixed kLongPassSpeed = 0x7333;
inline constexpr Fixed kLongPassDistance = 15 * kYard;
inline constexpr Fixed kPitchSpeed = 27306;
inline constexpr Fixed kKickMaxSpeed = 0x1A666;
inline constexpr Fixed kLowKickMaxSpeed = 0x7333;
inline constexpr Fixed kKickOffHeight = 0x1000;  // the ball on its tee or in the holder's hand
inline constexpr Fixed kDiveContactRadius = 0x18000;
inline constexpr Heading kDiveMaxTurn = 8193;
inline constexpr int16_t kDiveLyingTicks = 15;
inline constexpr int32_t kReleaseFromHands = 2;
inline constexpr int32_t kReleaseFromGround = 0;
inline constexpr uint8_t kKickKindPlaceKick = 6;
inline constexpr uint8_t kKickKindPunt = 7;

// The highlighted receiver's record, 0 when the list is empty.
int HighlightedReceiver();

bool StartThrow(OnFieldObject& p);
void StartScriptedThrow(OnFieldObject& p);
void StartPitch(OnFieldObject& p, int slot);  // slot 0 or below: the highlighted receiver
void StartToss(OnFieldObject& p);
void StartPumpFake(OnFieldObject& p);
void StartKickOff(OnFieldObject& p);
void StartPlaceKick(OnFieldObject& p);
void StartPunt(OnFieldObject& p);
void StartSnapSet(OnFieldObject& p);
void HandOffToSlot(OnFieldObject& p, int slot);
void StartWatchBall(OnFieldObject& p);
void StartCatch(OnFieldObject& p);
bool TryDive(OnFieldObject& p);

void KickTarget(const OnFieldObject& kicker, int kind, Fixed* x, Fixed* y);
void KeepBehindLine(OnFieldObject& p);

}  // namespace hm
