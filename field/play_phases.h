// The phases of a play and the per-tick update that drives them.
//
// A play runs through phases 0 to 9 (2 is not used): 0 formation shown,
// 1 pre-snap (every player walks to his start spot), 3 waiting for the
// snap, 4 ball live, 5 whistle blown, 6 after the play, 7 post-play pause,
// 8 next play being set up, 9 idle. The match screen calls PlayTick once
// per simulation tick and starts phases 0 and 1; the referee starts 5.
//
// Also here: the snap itself, which controller drives which player, and the
// wind of each play.
#pragma once

#include <cstdint>

#include "field/on_field.h"

namespace hm {

enum PlayPhase : uint8_t {
  kPhaseFormation = 0,
  kPhasePreSnap = 1,
  kPhaseAwaitSnap = 3,
  kPhaseLive = 4,
  kPhaseWhistle = 5,
  kPhaseAfterPlay = 6,
  kPhasePause = 7,
  kPhaseNextPlay = 8,
  kPhaseIdle = 9,
};

// readyMask with all 22 players at their start spots.
inline constexpr uint32_t kAllPlayersReady = 0x7FFFFE;
// A human offence's snap count: only the snap button snaps.
inline constexpr int32_t kHumanSnapCount = 0x7FFFFFFF;
// playKind bits.
inline constexpr uint8_t kPlayKindKickPending = 0x01;
inline constexpr uint8_t kPlayKindKickersKeep = 0x02;
inline constexpr uint8_t kPlayKindKick = 0x04;
inline constexpr int kFirstKickFormation = 11;

void PlayTick();
// A carrier whom opponents hold in place, upright, for this many ticks is
// down where he stands: his forward progress has stopped.
inline constexpr int32_t kHeldCarrierTicks = 120;
inline constexpr Fixed kHeldCarrierRoom = kYard / 2;
// A computer-run carrier who gets no further than this toward the goal for
// this many ticks is down where he stands, touched or not: wedged among his
// own blockers nothing else would end the play.
inline constexpr int32_t kStalledCarrierTicks = 600;
inline constexpr Fixed kStalledCarrierRoom = kYard;
void WatchForwardProgress();
void BeginPlaySetUp();
void BeginPreSnap();
void ResetBallForSnap();
void SetSnapCount();
void SetPlayKind();
void Snap();

// The human mask of the side on offence.
uint8_t OffenseHumanMask();

void AssignControllerSides();
void AssignControllers();
int PickPlayerForController(int current, int controller);
int NthSetBit(int n, uint8_t mask);

void RollWind();
int WindStrengthClass();
void UpdateControllerEdges();

}  // namespace hm
