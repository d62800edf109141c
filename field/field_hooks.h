// What the scripts, commands, states and the play tick start in the parts of
// the field that are still to come: falls, tackles and blocks, ball handling
// and catching, contacts, the live-ball rules and the whistle, ball claims,
// the players' behaviours, human control and the play's statistics.
//
// Every function here is declared with the signature its callers need and
// defined in field_hooks.cpp, where each does nothing (or gives the neutral
// answer) until its own part of the field replaces it there.
#pragma once

#include <cstdint>

#include "field/on_field.h"

namespace hm {

// Action states: falls, blocks and tackles.
void StartFall(OnFieldObject& p);
void StartEngaged(OnFieldObject& p);
void StartTackled(OnFieldObject& p);

// Contacts: one pair of records found touching this tick.
void PairContact(OnFieldObject& a, OnFieldObject& b);

// Ball handling and catching.
void HandOffToSlot(OnFieldObject& p, int slot);
void StartSnapSet(OnFieldObject& p);
void StartScriptedThrow(OnFieldObject& p);
void StartPitch(OnFieldObject& p, int slot);  // a negative slot: the highlighted receiver
void StartPumpFake(OnFieldObject& p);
void StartPlaceKick(OnFieldObject& p);
void StartKickOff(OnFieldObject& p);
void StartCatch(OnFieldObject& p);
bool TryDive(OnFieldObject& p);  // true when the dive starts
void StartWatchBall(OnFieldObject& p);

// Possession and the live-ball rules.
void GiveBall(OnFieldObject& p);
void TrackBall();
void BallLanded();
void BallAtRest();
void SetControllerDefenceFlags();

// The whistle, the next spot and the statistics of a play.
void BlowWhistle();
void ResetPlaySpot();
void RecordPlayStatistics();

// Ball claims: false when the player's claim is refused.
bool UpdateBallClaim(OnFieldObject& p);

// Behaviour starts of the script opcodes.
void StartReact(OnFieldObject& p);
void StartAwaitBall(OnFieldObject& p);
void StartOptionRun(OnFieldObject& p);
void StartQuarterback(OnFieldObject& p);
void StartReceiver(OnFieldObject& p);
void StartFireOut(OnFieldObject& p);
void StartEscort(OnFieldObject& p);
void StartPassSet(OnFieldObject& p);
void StartSlidePassSet(OnFieldObject& p);
void StartKickCoverage(OnFieldObject& p);
void StartSpy(OnFieldObject& p);
void StartPursue(OnFieldObject& p);
void StartZoneCoverage(OnFieldObject& p, uint8_t zoneMask, uint8_t zoneCode);
void StartManCoverage(OnFieldObject& p, int receiver);
void StartPunter(OnFieldObject& p);
void StartPuntReturnTeam(OnFieldObject& p);
void StartReturnTeam(OnFieldObject& p);
void StartLeadBlock(OnFieldObject& p, const int8_t* operands);
// Opcodes 63-73; true when the assignment installed a move (the script yields).
bool StartBlockingAssignment(OnFieldObject& p, uint8_t opcode, const int8_t* operands);
void StartChip(OnFieldObject& p, uint8_t opcode, int ticks);

// Human control.
void HumanMovement(OnFieldObject& p);
void HumanButtons(OnFieldObject& p);
void PassApexHandOver();
void TakeOverPlayer(OnFieldObject& p, int controller);
void SetHighlightedReceiver(int listPosition);

}  // namespace hm
