// The action states a player enters when a contact knocks him over, when a
// tackle or a block engages him, and when a human player jumps or covers up
// the ball: falling, lying and getting up; the tackler's dive and the
// tackled player's fall beside him; the block lunge and the two holds of a
// block. A ball carrier touched by an opponent who goes down ends the play
// (CheckCarrierDown).
#pragma once

#include "field/on_field.h"

namespace hm {

inline constexpr int16_t kLyingTicks = 20;
inline constexpr Fixed kDownReach = kYard;
inline constexpr Fixed kJumpReach = 3 * kYard;
inline constexpr Fixed kCoverUpSpeed = 4096;
inline constexpr Fixed kCoverUpSkill = 13107;
inline constexpr Fixed kLungeSpeed = 11263;
inline constexpr Fixed kStandingContactRadius = 0xC000;

// True when the animation has passed this fraction of its frames.
inline bool AnimationPast(const OnFieldObject& p, uint16_t frame) { return static_cast<uint16_t>(p.animFrame) >= frame; }

void CheckCarrierDown(OnFieldObject& p);
void StartFall(OnFieldObject& p);
void StartTackled(OnFieldObject& p);
void StartEngaged(OnFieldObject& p);
void ReleaseEngagement(OnFieldObject& p);
void StartGetUp(OnFieldObject& p);
void StartBlockLunge(OnFieldObject& p, int ticks);
void StartJump(OnFieldObject& p);
void StartCoverUp(OnFieldObject& p);
void AttachToTackler(OnFieldObject& p);
// The end of a dive on the ground: the rest of the animation, then lying
// for lyingTicks and getting up.
void GoDown(OnFieldObject& p, int16_t lyingTicks);

}  // namespace hm
