#include "league/jersey_numbers.h"

#include <algorithm>
#include <bitset>

#include "framework/random.h"

namespace hm {

namespace {

// Where the search goes on after a number ending in 9, by its decade.
constexpr std::array<int, 10> kNextDecadeStart = {10, 1, 30, 40, 10, 60, 70, 50, 40, 60};

int NextInSearch(int n) {
  if (n % 10 != 9) return n + 1;
  int decade = n / 10;
  return decade < 10 ? kNextDecadeStart[static_cast<size_t>(decade)] : 1;
}

}  // namespace

bool JerseyWorn(const TeamRecord& team, int number) {
  for (const PlayerRecord& p : team.players) {
    if (p.num == number) return true;
  }
  return false;
}

int RandomJerseyNumber(const PlayerRecord& player) {
  int group = player.Group();
  if (group < 0 || group >= kPositionGroups) return player.num;
  const JerseyRange& range = kJerseyRanges[static_cast<size_t>(group)];
  return range.first + GameRand().Below(range.size);
}

int FreeJerseyNumber(const TeamRecord& team, const PlayerRecord& player) {
  return FreeJerseyNumber(team, player, {});
}

int FreeJerseyNumber(const TeamRecord& team, const PlayerRecord& player,
                     std::span<const uint8_t> also_taken) {
  auto taken = [&](int number) {
    return JerseyWorn(team, number) ||
           std::find(also_taken.begin(), also_taken.end(), number) != also_taken.end();
  };
  int n = player.num;
  if (!taken(n)) return kKeepJerseyNumber;
  n = n / 10 * 10;
  if (n == 0) n = 1;
  // A stored number is at most 255, so the search stays below 260; a number
  // met twice closes the cycle.
  std::bitset<260> tried;
  while (!tried[static_cast<size_t>(n)]) {
    if (!taken(n)) return n;
    tried.set(static_cast<size_t>(n));
    n = NextInSearch(n);
  }
  for (int k = 1; k < 100; ++k) {
    if (!taken(k)) return k;
  }
  return kKeepJerseyNumber;  // 80 slots cannot wear 99 numbers
}

}  // namespace hm
