// Pass coverage. A man defender shadows one receiver, steering at the point
// where he can meet him and matching his speed when the receiver comes back
// at him; a zone defender drops to his spot, takes any free receiver whose
// zone code falls into his zone and hands him on when he leaves it. Both
// break on a thrown ball after a delay, and both give way to containment and
// pursuit once the play turns out to be a run or the ball changes hands.
#pragma once

#include <array>
#include <cstdint>

#include "field/on_field.h"

namespace hm {

// The speed a shadowing defender keeps over the receiver's own when the
// receiver turns back at him, by their distance in whole yards (at most 15):
// running apart, and running the same way.
inline constexpr std::array<Fixed, 16> kMatchSpeedApart = {3754,  4505,  5632,  5632,  7040,  8448,  9856,  11264,
                                                           14080, 16896, 19712, 22528, 22528, 22528, 22528, 22528};
inline constexpr std::array<Fixed, 16> kMatchSpeedSameWay = {0,    512,  1024, 1536, 2048, 2560, 3072, 3584,
                                                             3584, 3584, 3584, 3584, 3584, 3584, 3584, 3584};
inline constexpr int16_t kCoverReplanTicks = 16;
inline constexpr int16_t kCoverStartTicks = 11;
inline constexpr int16_t kZoneDropTicks = 30;
inline constexpr int32_t kCoverRunGiveUpTick = 60;
inline constexpr int32_t kManHandOffGrace = 30;
inline constexpr int32_t kBreakTargetDelay = 30;
inline constexpr int32_t kBreakOtherDelay = 60;
inline constexpr int32_t kBreakReactionTicks = 7;
inline constexpr int32_t kZoneDropBreakDelay = 15;
inline constexpr int32_t kZoneSettledBreakDelay = 7;
inline constexpr Fixed kZoneSettledPursuit = 12 * kYard;
inline constexpr Fixed kCoverNearRadius = 2 * kYard;
inline constexpr int32_t kZoneHandOffPause = 30;

// Script starts: a man on the receiver of slot `slot` of the other side, and
// a zone given by its mask and code.
void StartManCoverage(OnFieldObject& p, int slot);
void StartZoneCoverage(OnFieldObject& p, uint8_t zoneMask, uint8_t zoneCode);

bool ShouldLeaveCoverage(const OnFieldObject& p);
bool CoverageTriggered();
// The break delay for p's man: sooner on the receiver the ball is thrown to,
// at once on one who goes for the ball or stands still.
int32_t BreakDelay(const OnFieldObject& p);
bool BreakOnBall(OnFieldObject& p, int32_t t);
bool ZoneBreakOnBall(OnFieldObject& p, int32_t t);
void ShadowReceiver(OnFieldObject& p);

void StartManWait(OnFieldObject& p);
void StartManPress(OnFieldObject& p);
void StartManCover(OnFieldObject& p);
void BehaviourManWait(OnFieldObject& p);
void BehaviourManPress(OnFieldObject& p);
void BehaviourManCover(OnFieldObject& p);
void BehaviourManBreak(OnFieldObject& p);
void BehaviourManAfterBreak(OnFieldObject& p);

void StartZoneWait(OnFieldObject& p);
void StartZoneDrop(OnFieldObject& p);
void StartZoneSettled(OnFieldObject& p);
void StartZoneMan(OnFieldObject& p, int receiver);
void BehaviourZoneWait(OnFieldObject& p);
void BehaviourZoneDrop(OnFieldObject& p);
void BehaviourZoneSettled(OnFieldObject& p);
void BehaviourZoneMan(OnFieldObject& p);
void BehaviourZoneBreak(OnFieldObject& p);
void BehaviourZoneAfterBreak(OnFieldObject& p);

}  // namespace hm
