// The whistle and what follows it at once: the penalties of a play, delay of
// game, and the resolution of the play (the spot, the down and the
// first-down line, possession, the next play's kind and the referee's
// signal), with the scoreboard values kept in step.
#pragma once

#include <array>
#include <cstdint>

#include "field/on_field.h"

namespace hm {

// Referee signal codes of MatchState.
enum RefereeSignal : int32_t {
  kSignalNone = 0,
  kSignalFirstDown = 1,
  kSignalOffside = 2,
  kSignalEncroachment = 3,
  kSignalSafety = 4,
  kSignalTimeOut = 5,
  kSignalKickGood = 6,
  kSignalKickNoGood = 7,
  kSignalTouchdown = 8,
  kSignalDelayOfGame = 9,
};

enum PenaltyId : uint8_t {
  kPenaltyNone = 0,
  kPenaltyOffside = 1,
  kPenaltyEncroachment = 2,
  kPenaltyDelayOfGame = 3,
};

// One record of the penalty table: id, a byte kept as 1, the down change
// and the yards in the offence's frame (positive favours the offence).
struct PenaltyRecord {
  uint8_t id;
  uint8_t kept;
  uint8_t downChange;
  Fixed yards;
};
inline constexpr uint8_t kPenaltyTableEnd = 0xFF;
extern const std::array<PenaltyRecord, 4> kPenaltyTable;

inline constexpr int32_t kAfterPlayPause = 120;
inline constexpr Fixed kGoalToGo = static_cast<Fixed>(0x80000000u);
inline constexpr Fixed kHashMarkY = 202066;
inline constexpr Fixed kMissedKickLimitX = 0x31C000;  // 49.75 yd

void BlowWhistle();
bool HasPenalty();
void ApplyPenalty(Fixed x, Fixed y);
void CallDelayOfGame();

void ResolvePlay();
void SetNextSpot(Fixed x, Fixed y);
void SetSpotFromOwnGoal(Fixed yards);
void NewFirstDown();
bool AdvanceDown(Fixed x);
void ResetPlaySpot();
void SetUpKickoff();
void SwitchEnds();
void SetPlayOffenseSide();
void UpdateMatchFromPlay();

// 16.16 yards to whole yards, half a yard rounded up for gains.
int RoundYards(Fixed v);
// A player's slot on his side: record index - 1 or - 12 (0 for the ball).
int SlotOfIndex(int index);
int SlotOfObject(const OnFieldObject& o);

}  // namespace hm
