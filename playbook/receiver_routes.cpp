#include "playbook/receiver_routes.h"

#include <utility>

#include "playbook/setup_tables.h"

namespace hm {

std::array<int, 11> AdjustedSlotScripts(int play, int formation, int setWord, int options,
                                        const std::array<int, 11>& row, const SkillAlignment& skills,
                                        const std::array<std::span<const SlotRow>, 2>& permutation) {
  std::array<int, 11> h = row;
  int set = setWord & 0xFF;
  if (play >= kFirstKickPlay) return h;
  if (play < kFirstPassPlay) {
    for (int slot = 6; slot <= 10; ++slot) {
      int spot = skills.spot[slot - 6];
      int role = skills.role[slot - 6];
      int side = RouteSide(spot, set);
      if (role != 6 && !IsTightSpot(spot) && row[slot] == 0) h[slot] = side == 0 ? 282 : 283;
      if (IsWideSpot(spot) && role != 6 && (h[slot] < 170 || h[slot] > 199)) h[slot] = side == 0 ? 282 : 283;
    }
    return h;
  }
  std::span<const SlotRow> table = permutation[options != 0 ? 0 : 1];
  if (static_cast<size_t>(set / 2) < table.size()) {
    const SlotRow& perm = table[set / 2];
    for (int k = 0; k < 5; ++k) h[perm[k]] = row[6 + k];
  }
  // These two formations trade the split end's and the flanker's routes in
  // the flipped sets, and in set 46, which the defence does not read as
  // flipped.
  if ((formation == 2 || formation == 7) && (IsAlternateSideSet(set) || set == 46)) std::swap(h[7], h[8]);
  if (formation == 5 && set == 28 && (h[9] == 482 || h[9] == 483)) h[9] = 8;
  for (int slot = 6; slot <= 10; ++slot) {
    int& s = h[slot];
    if (IsFixedSideScript(s)) continue;
    int side = RouteSide(skills.spot[slot - 6], set);
    if (side == 0) s &= ~1;
    if (side == 1) s |= 1;
  }
  if (formation == 6 && set == 24) {
    if (h[9] == 483) {
      h[9] = 482;
    } else if (h[9] == 482) {
      h[9] = 483;
    }
  }
  if (setWord & 0x400) std::swap(h[9], h[10]);
  return h;
}

}  // namespace hm
