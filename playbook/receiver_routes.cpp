/*
 * Prepares the scripts a call's skill players run, and reduces a route script to the end point
 * kept in the target table. AdjustedSlotScripts works on a copy of the play's row. For passing
 * plays its steps run in a fixed order: the permutation, the formation swaps, the side bits, the
 * formation 6 trade, then the set word's 0x400 trade.
 */
#include "playbook/receiver_routes.h"

#include <utility>

#include "playbook/script_code.h"
#include "playbook/setup_tables.h"

namespace hm {

bool TradesSplitEndAndFlankerRoutes(int formation, int set) {
  return (formation == 2 || formation == 7) && (IsAlternateSideSet(set) || set == 46);
}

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
      // A receiver who is not on a tight spot, whose role is not 6 and whose row holds no script
      // (0) clears out: 282 on side 0, 283 on side 1.
      if (role != 6 && !IsTightSpot(spot) && row[slot] == 0) h[slot] = side == 0 ? 282 : 283;
      if (IsWideSpot(spot) && role != 6 && (h[slot] < 170 || h[slot] > 199)) h[slot] = side == 0 ? 282 : 283;
    }
    return h;
  }
  // Nonzero option bits pick the first table. Rows go by pairs of sets, so sets 10 and 11 both
  // read row 5.
  std::span<const SlotRow> table = permutation[options != 0 ? 0 : 1];
  if (static_cast<size_t>(set / 2) < table.size()) {
    const SlotRow& perm = table[set / 2];
    // Reads from `row`, not `h`, so placing one route never overwrites another before it has been
    // moved.
    for (int k = 0; k < 5; ++k) h[perm[k]] = row[6 + k];
  }
  if (TradesSplitEndAndFlankerRoutes(formation, set)) std::swap(h[7], h[8]);
  if (formation == 5 && set == 28 && (h[9] == 482 || h[9] == 483)) h[9] = 8;
  for (int slot = 6; slot <= 10; ++slot) {
    int& s = h[slot];
    if (IsFixedSideScript(s)) continue;
    int side = RouteSide(skills.spot[slot - 6], set);
    // Paired copies differ only in bit 0: a script of 301 becomes 300 on side 0 and 301 on side 1.
    if (side == 0) s &= ~1;
    if (side == 1) s |= 1;
  }
  // This runs after the side pass, so slot 9 ends on the copy for the other side.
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

bool RouteTargetOf(std::span<const uint8_t> script, RouteTarget* target, std::string* error) {
  DecodedScript d = DecodeScript(script, static_cast<int>(script.size()));
  if (!d.error.empty()) {
    *error = d.error;
    return false;
  }
  std::vector<ScriptOp> ops = d.ops;
  if (d.hasChoice && !d.alternatives.empty()) {
    ops.insert(ops.end(), d.alternatives[0].begin(), d.alternatives[0].end());
  }
  // Quarter-yards from the start spot, or from the ball once absolute.
  int depth = 0, width = 0;
  bool absolute = false;
  for (const ScriptOp& op : ops) {
    if (op.operands.size() < 2) continue;
    const int x = op.operands[0], y = op.operands[1];
    switch (op.code) {
      case 21:  // to
      case 25:  // dash-to
        depth = x;
        width = y;
        absolute = true;
        break;
      case 22:  // step
      case 24:  // release
      case 26:  // run
        depth += x;
        width += y;
        break;
      case 23:  // to-line
      case 27:  // line-run
        // A depth from the line with his own lateral: measured from neither
        // the ball nor his start spot alone.
        *error = "a route that moves to a depth from the line has no single target";
        return false;
      default:
        break;
    }
  }
  // Division truncates toward zero, so -7 quarter-yards gives -1 yard.
  const int dy = depth / 4, wy = width / 4;
  if (dy < -128 || dy > 127 || wy < -128 || wy > 127) {
    *error = "the route ends " + std::to_string(dy) + " yards deep and " + std::to_string(wy) +
             " across, beyond what the target table holds";
    return false;
  }
  *target = {static_cast<uint8_t>(absolute ? 0 : 1), static_cast<int8_t>(dy), static_cast<int8_t>(wy)};
  return true;
}

}  // namespace hm
