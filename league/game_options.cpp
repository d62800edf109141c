#include "league/game_options.h"

namespace hm {

GameOptionState g_game_options;

}  // namespace hm
