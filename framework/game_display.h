// The game's one panel manager: a Display with the game's panel factories.
#pragma once

#include "framework/display.h"

namespace hm {

class GameDisplay : public Display {};

}  // namespace hm
