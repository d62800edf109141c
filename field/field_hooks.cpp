#include "field/field_hooks.h"

namespace hm {

void StartQuarterback(OnFieldObject&) {}
void StartReceiver(OnFieldObject&) {}
void StartKickCoverage(OnFieldObject&) {}
void StartPunter(OnFieldObject&) {}
void StartPuntReturnTeam(OnFieldObject&) {}
void StartReturnTeam(OnFieldObject&) {}

void HumanMovement(OnFieldObject&) {}
void HumanButtons(OnFieldObject&) {}
void PassApexHandOver() {}
void TakeOverPlayer(OnFieldObject&, int) {}
void SetHighlightedReceiver(int) {}

}  // namespace hm
