#include "field/play_stats.h"

namespace hm {

namespace {
PlayStats g_play_stats;
}  // namespace

PlayStats& CurrentPlayStats() { return g_play_stats; }

}  // namespace hm
