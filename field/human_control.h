// Human control of players: steering by the stick, the guard that keeps a
// human off a kick being set up, and the ways control passes from player to
// player (switching, the nearest man to the ball, the pass's apex, a catch).
#pragma once

#include <cstdint>

#include "field/on_field.h"

namespace hm {

inline constexpr Fixed kNearestStart = 200 * kYard;
inline constexpr Fixed kThrowNotPitch = 10 * kYard;
inline constexpr Fixed kPitchBehind = 2 * kYard;

// True while a kick may still be made and this player must be left alone.
bool KickGuard(const OnFieldObject& p);
void HumanMovement(OnFieldObject& p);

void TakeOverPlayer(OnFieldObject& p, int controller);
void NextPlayer(OnFieldObject& p, uint8_t roleBits);
void PreviousPlayer(OnFieldObject& p, uint8_t roleBits);
void TakeNearestToBall(OnFieldObject& p);
void PassApexHandOver();
void ThrowToHighlighted(OnFieldObject& carrier);

// The buttons of a human player, by the phase of the play.
void HumanButtons(OnFieldObject& p);
// An audible changes the offence's call; the match, which owns the snap
// set-up, supplies what the change does. Nothing is called without one.
using AudibleCall = void (*)(int kind);
void SetAudibleCall(AudibleCall call);
void HumanAudible(OnFieldObject& p);
void HumanSnap(const OnFieldObject& p);
// A two-button joystick's buttons as action bits of the controller's word.
void MapControllerButtons(int controller, bool stickActive, uint32_t* actions, int deviceKind, bool b1, bool b2);

}  // namespace hm
