// How the snap set-up turns a play's row into the scripts its skill players
// run: on passing plays the receivers' routes are carried to their slots by
// the set's permutation row, a few formations swap routes of their own, and
// every paired route takes the copy for the side of the field its receiver
// lines up on; on running plays wide receivers without a script of their
// own clear out. Kicks run their rows as they stand.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "playbook/play_tables.h"

namespace hm {

// The skill players of a call: spot code and role of slots 6-10, with the
// side variant of the set word already applied to slot 10's spot.
struct SkillAlignment {
  std::array<uint8_t, 5> spot{};
  std::array<uint8_t, 5> role{};
};

// The scripts of slots 0-10 for play `play` called in `formation` with
// `setWord`, from the play's row (slot 0 without its option bits). The
// permutation row is chosen from `permutation` by the play's option bits;
// a set beyond its rows leaves the receivers' routes in row order.
std::array<int, 11> AdjustedSlotScripts(int play, int formation, int setWord, int options,
                                        const std::array<int, 11>& row, const SkillAlignment& skills,
                                        const std::array<std::span<const SlotRow>, 2>& permutation);

// Whether the set-up trades the routes of the split end and the flanker
// (slots 7 and 8) on passing plays: formations 2 and 7 in the flipped sets,
// and in set 46, which the defence does not read as flipped.
bool TradesSplitEndAndFlankerRoutes(int formation, int set);

// Route scripts (ids 200-511) are the ones the statistical game throws to.
inline constexpr int kFirstRouteScript = 200;
inline constexpr int kLastRouteScript = 511;
// The end point of a route script: every move added up from the start
// spot, or, once the script moves to a spot measured from the ball, from
// there. A script with a choice of alternatives ends where its first
// alternative does. Yards are truncated toward zero. False (with a message)
// for a script that does not decode or ends beyond a signed byte of yards.
bool RouteTargetOf(std::span<const uint8_t> script, RouteTarget* target, std::string* error);

// Scripts kept as listed, whatever the side of the field.
inline bool IsFixedSideScript(int s) { return (s >= 170 && s <= 199) || s >= 600; }

}  // namespace hm
