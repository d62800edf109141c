#include "field/field_hooks.h"

namespace hm {

void StartQuarterback(OnFieldObject&) {}
void StartReceiver(OnFieldObject&) {}

void HumanMovement(OnFieldObject&) {}
void HumanButtons(OnFieldObject&) {}
void PassApexHandOver() {}
void TakeOverPlayer(OnFieldObject&, int) {}
void SetHighlightedReceiver(int) {}

}  // namespace hm
