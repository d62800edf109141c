#include "league/league_tables.h"

namespace hm {

LeagueTables g_league;

}  // namespace hm
