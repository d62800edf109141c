#include "field/field_hooks.h"

namespace hm {

void HumanButtons(OnFieldObject&) {}

}  // namespace hm
