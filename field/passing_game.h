// The passing game: the highlighted receiver, the computer quarterback who
// stands in the pocket, ranks his receivers by who is open and throws once
// the best is good enough for the time he has held the ball, steps away
// from rushers and runs when passing is over; and the receivers, who run
// their routes, go under a ball thrown to them and look for open space.
#pragma once

#include <cstdint>

#include "field/on_field.h"

namespace hm {

inline constexpr int32_t kNoPassOption = -5000;
inline constexpr int32_t kPressuredThrowWeight = 175;
inline constexpr int32_t kPressuredStillWeight = 100;
inline constexpr int32_t kPressuredMovingWeight = 250;
inline constexpr Fixed kPocketSidelineY = 1288848;  // 7 yd inside a sideline
inline constexpr int32_t kHoldTicks = 150;
inline constexpr Heading kThreatCone = 0x3000;
inline constexpr Fixed kThreatSpeed = 0x1000;
inline constexpr int32_t kCatchApproachTicks = 30;
inline constexpr Fixed kOpenSpotLateralBase = 1747600;

// The receiver list's highlight.
void SetHighlightedReceiver(int listPosition);
void NextReceiver();

// The best receiver to throw to, left highlighted; with no receivers an
// entry for nobody that nothing throws to, and the highlight unchanged.
PassOption RankPassOptions(const OnFieldObject& p);
bool ShouldThrow(const PassOption& option, int32_t weight);
bool QuarterbackMustRun(const OnFieldObject& p);
uint32_t PassRushThreats(const OnFieldObject& p);

void StartQuarterback(OnFieldObject& p);
void BehaviourDropBackStart(OnFieldObject& p);
void BehaviourQuarterback(OnFieldObject& p);
void BehaviourQuarterbackPressured(OnFieldObject& p);
void StartPocketWatch(OnFieldObject& p);
void BehaviourPocketWatch(OnFieldObject& p);
void BehaviourPocketEscape(OnFieldObject& p);

void StartReceiver(OnFieldObject& p);
void BehaviourReceiver(OnFieldObject& p);
void BehaviourCatchApproach(OnFieldObject& p);
void StartGetOpen(OnFieldObject& p);

}  // namespace hm
