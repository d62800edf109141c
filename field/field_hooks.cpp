#include "field/field_hooks.h"

namespace hm {

void HumanMovement(OnFieldObject&) {}
void HumanButtons(OnFieldObject&) {}
void PassApexHandOver() {}
void TakeOverPlayer(OnFieldObject&, int) {}

}  // namespace hm
