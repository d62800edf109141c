// The rules of a live ball: the play-result bits that say what kind of ball
// is in the air and who may take it, the recorders that set them at each
// kick and pass, the catch and recovery rule, the landing and rest rules,
// the boundary and line checks made every tick on the carrier or the loose
// ball, the goal posts, and the change of possession.
#pragma once

#include "field/on_field.h"

namespace hm {

inline constexpr ResultBit kResultUntouchable{1, 2};  // never set; the ball contact honours it
inline constexpr Fixed kGoalLineX = 50 * kYard;
inline constexpr Fixed kDeadEndLineX = 0x3C4000;     // 60.25 yd
inline constexpr Fixed kPostsZoneY = 207530;          // 3.167 yd: a ball this near the middle meets the posts
inline constexpr Fixed kCrossbarZ = 0x35552;          // 10 ft
inline constexpr Fixed kUprightTopZ = 0xD5548;        // 13.333 yd
inline constexpr Fixed kUprightY = 3 * kYard;
inline constexpr Fixed kUprightInsideY = 0x2D556;     // 2.833 yd
inline constexpr Fixed kPostHalfWidth = 0x5555;
inline constexpr Fixed kPostBounceLowZ = 0x3AAA7;
// playEvents and playNotes bits the rules set.
inline constexpr uint8_t kEventPlaceKick = 0x02;
inline constexpr uint8_t kEventForwardPass = 0x04;
inline constexpr uint8_t kEventKickOff = 0x08;
inline constexpr uint8_t kEventPunt = 0x10;
inline constexpr uint8_t kEventCarrierDown = 0x20;
inline constexpr uint8_t kNoteUnderCrossbar = 0x08;

inline void SetResult(ResultBit b) { Play().playResult.Set(b.byte, b.bit); }
inline void ClearResult(ResultBit b) { Play().playResult.Clear(b.byte, b.bit); }
inline bool HasResult(ResultBit b) { return TestResult(Play().playResult, b); }

// Recorders of a new ball in the air.
void NewBallInAir();
void RecordKickOff(const OnFieldObject& kicker);
void RecordPunt(const OnFieldObject& punter);
void RecordPlaceKick(const OnFieldObject& kicker);
void ClassifyPass();
void RecordForwardPass();
void RecordBackwardPass();
// The ball glanced off a player.
void RecordTouch(const OnFieldObject& p);

// The catch and recovery rule.
void GiveBall(OnFieldObject& p);
bool CatchInBounds(OnFieldObject& p);

void BallLanded();
void BallAtRest();

void TrackBall();
void CheckBoundaries(OnFieldObject& o);
void OutOfBounds();
void BeyondEndLine(OnFieldObject& o);
void InEndZone(OnFieldObject& o);
void MarkReturn(const OnFieldObject& o);
void CrossedLine();
void TenYardsPast();
void MarkReturnDepth(const OnFieldObject& p);
void GoalPosts(const OnFieldObject& o);
bool PostBounce(Fixed postY);

// Controllers and possession. Side values: 1 the first side, 2 the second.
bool IsControllerOnDefence(uint8_t side);
bool IsControllerOnDefenceAfterPlay(uint8_t side);
void SetControllerDefenceFlags();
void SetControllerDefenceFlagsAfterPlay();
void SwitchPossession();

// The score is kept by the match after the play; these only name the side.
int AwardPoints(int side, int points);
int AwardTouchdown(int side);
int AwardSafety(int side);
int AwardTryOne(int side);
int AwardTryTwo(int side);
int AwardFieldGoal(int side);

}  // namespace hm
