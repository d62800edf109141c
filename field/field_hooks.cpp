#include "field/field_hooks.h"

namespace hm {

void RecordReceiver(const OnFieldObject&) {}
void RecordCompletion(const OnFieldObject&) {}
void RecordInterception(const OnFieldObject&) {}
void RecordReturner(const OnFieldObject&) {}
void RecordPlayStatistics() {}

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
