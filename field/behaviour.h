// The frame every behaviour runs in: running the behaviour slot, the two
// behaviours a player starts a play with, and the questions about the play
// that commands and behaviours ask.
#pragma once

#include "field/on_field.h"

namespace hm {

// Calls the player's behaviour slot (nothing when it is empty).
void RunBehaviour(OnFieldObject& p);
// Installed by the snap set-up; its first run installs BehaviourIdle.
void BehaviourInitial(OnFieldObject& p);
void BehaviourIdle(OnFieldObject& p);

bool IsPlayOver();
bool OwnSideHasBall(const OnFieldObject& p);
bool OpponentsHaveBall(const OnFieldObject& p);
// 0 when the player's side runs toward +x, 1 toward -x.
int AttacksTowardMinusX(const OnFieldObject& p);
// The ball claim of the player's own side and of the other side.
void BallClaimSlots(const OnFieldObject& p, int32_t** own, int32_t** other);

}  // namespace hm
