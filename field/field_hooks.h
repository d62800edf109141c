// What the scripts, commands, states and the play tick start in the field's
// other modules, gathered in one list so each caller includes one
// header: contacts, falls, tackles and blocks, ball handling, the live-ball
// rules, the whistle, the behaviours, human control and the statistics.
#pragma once

#include <cstdint>

#include "field/ball_claims.h"
#include "field/ball_handling.h"
#include "field/contact_states.h"
#include "field/contacts.h"
#include "field/coverage.h"
#include "field/human_control.h"
#include "field/kick_behaviours.h"
#include "field/passing_game.h"
#include "field/on_field.h"
#include "field/play_rules.h"
#include "field/play_stats.h"
#include "field/pursuit.h"
#include "field/referee.h"

namespace hm {

// Behaviour starts of the script opcodes.
void StartReact(OnFieldObject& p);
// The carrier's run.
void StartRunner(OnFieldObject& p);
void StartAwaitBall(OnFieldObject& p);
void StartOptionRun(OnFieldObject& p);
void StartFireOut(OnFieldObject& p);
void StartEscort(OnFieldObject& p);
void StartPassSet(OnFieldObject& p);
void StartSlidePassSet(OnFieldObject& p);
void StartLeadBlock(OnFieldObject& p, const int8_t* operands);
// Opcodes 63-73; true when the assignment installed a move (the script yields).
bool StartBlockingAssignment(OnFieldObject& p, uint8_t opcode, const int8_t* operands);
void StartChip(OnFieldObject& p, uint8_t opcode, int ticks);


}  // namespace hm
