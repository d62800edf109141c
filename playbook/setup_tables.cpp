/*
 * Holds the fixed snap set-up tables the header declares, plus small lookups that sort spot codes
 * and pick table rows. The spot tests and RouteSide read only their arguments. DefenseLineupRow
 * turns a defensive formation and set into a row of the line-up table, whose line-up codes index
 * the defence's role codes. Fronts list alignment ids, which index the alignment table that
 * MakeAlignments fills during static initialisation. Nothing here changes after start-up, so the
 * calls need no order.
 */
#include "playbook/setup_tables.h"

namespace hm {

// Codes 4-6 and 14-16 are the kSkillSpots entries 30 to 40 quarter-yards out on either side of the
// ball. No code is both tight and wide.
bool IsTightSpot(int c) { return c == 4 || c == 5 || c == 6 || c == 14 || c == 15 || c == 16; }

// Codes 0-2, 7-12, 17-19 and 26-29 count as wide; any other code gives false, negative ones
// included. Backfield codes 20-25 are neither wide nor tight.
bool IsWideSpot(int c) {
  return (c >= 0 && c <= 2) || (c >= 7 && c <= 12) || (c >= 17 && c <= 19) || (c >= 26 && c <= 29);
}

// Only codes 23 and 25 let the set decide. Sets 24 and up take the listed copy (2). Sets 12 and 14
// split the pair: 23 runs the right copy and 25 the left. Any other set falls through to the
// general rule, so code 23 with set 2 gives 0, since 23 is not below 10.
int RouteSide(int c, int set) {
  if (c == 23 || c == 25) {
    if (set >= 24) return 2;
    switch (set) {
      case 4: case 6: case 20: case 22: return 0;
      case 8: case 10: case 16: case 18: return 1;
      case 12: case 14: return c == 23 ? 0 : 1;
      default: break;
    }
  }
  // Codes below 10, and codes 22 and 26, are all on the negative-y side in kSkillSpots, so they
  // run the odd (left) copy. Every other code runs the even copy.
  return (c < 10 || c == 22 || c == 26) ? 1 : 0;
}

// Sets 2 to 42 in steps of four, then 48. Any other value gives false.
bool IsAlternateSideSet(int set) {
  switch (set) {
    case 2: case 6: case 10: case 14: case 18: case 22: case 26:
    case 30: case 34: case 38: case 42: case 48:
      return true;
    default:
      return false;
  }
}

// One row per kicking set, 60 to 66: the spots of slots 0-10.
const std::array<std::array<Spot, 11>, kKickSetCount> kKickFormationTable = {{
    {{{-4, 0}, {-4, 20}, {-4, -20}, {-4, 30}, {-4, -30}, {-60, 0},
      {-8, 10}, {-8, -10}, {-4, 76}, {-4, -76}, {-24, 12}}},
    {{{-4, 0}, {-8, 10}, {-8, -10}, {-4, 20}, {-4, -20}, {-60, 0},
      {-4, 30}, {-4, -30}, {-4, 40}, {-4, -40}, {-24, 12}}},
    {{{-4, 0}, {-4, 10}, {-4, -10}, {-4, 20}, {-4, -20}, {-60, 0},
      {-8, 30}, {-8, -30}, {-4, 76}, {-4, -76}, {-24, 12}}},
    {{{-4, 0}, {-4, 10}, {-4, -10}, {-4, 20}, {-4, -20}, {-60, 0},
      {-4, 30}, {-4, -30}, {-8, 40}, {-8, -40}, {-24, 12}}},
    {{{-4, 0}, {-4, 10}, {-4, -10}, {-4, 20}, {-4, -20}, {-32, 0},
      {-4, 30}, {-4, -30}, {-8, 40}, {-8, -40}, {-40, -8}}},
    {{{-20, -96}, {-20, -80}, {-20, -64}, {-20, -48}, {-20, -32}, {-16, -16},
      {-20, 32}, {-20, 48}, {-20, 64}, {-20, 80}, {-20, 96}}},
    {{{-20, -100}, {-20, -88}, {-20, -76}, {-20, -64}, {-20, -52}, {-16, -16},
      {-20, -40}, {-20, -28}, {-20, -16}, {-20, 20}, {-20, 72}}},
}};

// Entry k of a row is the role byte of kicking slot k. KickRolesOfSet pairs each row with its
// sets.
const std::array<std::array<uint8_t, 11>, 3> kKickRoles = {{
    {0, 1, 2, 3, 4, 13, 8, 8, 7, 7, 16},
    {0, 1, 2, 3, 4, 15, 6, 6, 8, 8, 14},
    {12, 12, 11, 11, 11, 14, 11, 11, 11, 12, 12},
}};

// Any set below 64 takes row 0, even one under kFirstKickSet. Only 64 takes row 1, and every set
// above it takes row 2, so a row is always returned.
const std::array<uint8_t, 11>& KickRolesOfSet(int set) {
  if (set < 64) return kKickRoles[0];
  if (set == 64) return kKickRoles[1];
  return kKickRoles[2];
}

namespace {
// Every entry is kNoLineup. It fills the line-up rows no formation and set should give, including
// row 0, which is DefenseLineupRow's fallback.
constexpr std::array<uint8_t, 11> kNone = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
}  // namespace

// Rows 0-35 are reached as set*6 + formation for formations 0-12, and rows 36-39 belong to
// formations 14-16. For example, formation 2 with set 3 gives row 20: {18, 19, 1, 17, 5, 6, 12, 8,
// 9, 10, 11}.
const std::array<std::array<uint8_t, 11>, 40> kDefenseLineupTable = {{
    kNone,
    {0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11},
    {0, 1, 2, 4, 5, 6, 12, 8, 9, 10, 11},
    {0, 1, 2, 4, 5, 13, 12, 8, 9, 10, 11},
    {0, 1, 2, 4, 15, 13, 12, 8, 9, 10, 11},
    {0, 1, 2, 14, 15, 13, 12, 8, 9, 10, 11},
    kNone,
    {0, 16, 2, 17, 5, 6, 7, 8, 9, 10, 11},
    {0, 16, 2, 17, 5, 6, 12, 8, 9, 10, 11},
    {0, 16, 2, 17, 5, 13, 12, 8, 9, 10, 11},
    {0, 16, 2, 17, 15, 13, 12, 8, 9, 10, 11},
    kNone,
    kNone,
    {0, 1, 16, 17, 5, 6, 7, 8, 9, 10, 11},
    {0, 1, 16, 17, 5, 6, 12, 8, 9, 10, 11},
    {0, 1, 16, 17, 5, 13, 12, 8, 9, 10, 11},
    {0, 1, 16, 17, 15, 13, 12, 8, 9, 10, 11},
    kNone,
    kNone,
    {18, 19, 1, 17, 5, 6, 7, 8, 9, 10, 11},
    {18, 19, 1, 17, 5, 6, 12, 8, 9, 10, 11},
    {18, 19, 1, 17, 5, 13, 12, 8, 9, 10, 11},
    {18, 19, 1, 17, 15, 13, 12, 8, 9, 10, 11},
    kNone,
    kNone,
    {0, 18, 3, 17, 5, 6, 7, 8, 9, 10, 11},
    {0, 18, 3, 17, 5, 6, 12, 8, 9, 10, 11},
    {0, 18, 3, 17, 5, 13, 12, 8, 9, 10, 11},
    {0, 18, 3, 17, 15, 13, 12, 8, 9, 10, 11},
    kNone,
    {18, 19, 1, 2, 4, 5, 6, 7, 9, 10, 11},
    kNone, kNone, kNone, kNone, kNone,
    {24, 24, 24, 20, 20, 20, 20, 21, 21, 21, 21},
    {20, 20, 20, 20, 20, 20, 21, 21, 21, 21, 23},
    {25, 25, 25, 25, 25, 26, 26, 27, 27, 28, 28},
    {20, 22, 20, 22, 20, 22, 22, 21, 21, 28, 28},
}};

// Nothing bounds set for formations 0-12, so the caller must keep set*6 + formation inside the
// table. Formation 16 splits by set: set 17 takes row 38 and any other set row 39. Formation 13
// and out-of-range formations get row 0, which is all kNoLineup.
int DefenseLineupRow(int formation, int set) {
  if (formation >= 0 && formation <= 12) return set * 6 + formation;
  if (formation == 14) return 36;
  if (formation == 15) return 37;
  if (formation == 16) return set == 17 ? 38 : 39;
  return 0;  // formation 13 and anything else
}

// Each entry is an alignment id into kDefenseAlignmentTable, at most 158. Rows 17 and 18 use only
// the unpaired ids 137-158.
const std::array<std::array<uint8_t, 11>, 19> kDefenseFrontTable = {{
    {0, 8, 9, 25, 24, 13, 12, 80, 73, 40, 41},
    {0, 4, 9, 12, 25, 13, 28, 80, 73, 40, 41},
    {0, 8, 5, 13, 24, 29, 12, 80, 73, 40, 41},
    {4, 5, 12, 13, 20, 29, 28, 80, 73, 40, 41},
    {0, 4, 5, 12, 29, 15, 13, 80, 28, 40, 41},
    {104, 105, 8, 9, 107, 106, 13, 12, 71, 60, 61},
    {0, 4, 9, 25, 28, 13, 12, 80, 73, 40, 41},
    {0, 8, 5, 29, 24, 13, 12, 80, 73, 40, 41},
    {4, 5, 12, 13, 20, 29, 28, 72, 80, 40, 41},
    {0, 8, 9, 130, 131, 20, 132, 133, 134, 135, 136},
    {0, 10, 9, 130, 131, 6, 132, 133, 134, 135, 136},
    {2, 3, 6, 7, 12, 11, 131, 17, 135, 133, 136},
    {2, 3, 6, 7, 10, 13, 130, 16, 135, 133, 136},
    {2, 3, 6, 7, 10, 11, 130, 131, 135, 133, 136},
    {2, 3, 7, 11, 12, 131, 28, 25, 33, 16, 17},
    {0, 2, 3, 6, 7, 12, 13, 20, 29, 16, 17},
    {2, 3, 6, 10, 13, 130, 29, 28, 34, 16, 17},
    {137, 138, 139, 140, 141, 142, 143, 144, 145, 146, 147},
    {148, 149, 150, 151, 152, 153, 154, 155, 156, 157, 158},
}};

namespace {

// Alignments come in pairs, the even id on the negative-y side; a group is
// a depth and its lateral distances.
std::array<Spot, kAlignmentCount> MakeAlignments() {
  // The running id must end at exactly kAlignmentCount. The paired groups fill ids 0-131 and the
  // 27 listed spots fill 132-158.
  std::array<Spot, kAlignmentCount> t{};
  int id = 0;
  // Each call writes the even id with -y, then the odd id with +y, so ids 2k and 2k+1 mirror each
  // other. A y of 0 gives two equal spots.
  auto pair = [&](int16_t x, int16_t y) {
    t[id++] = {x, static_cast<int16_t>(-y)};
    t[id++] = {x, y};
  };
  // For example, y = 10 is the third pair of this loop, giving id 4 at {4, -10} and id 5 at {4,
  // 10}.
  for (int16_t y : {0, 5, 10, 15, 20, 25, 30, 40, 45, 50}) pair(4, y);          // 0-19
  for (int16_t y : {0, 5, 10, 15, 20, 25, 30, 35, 45, 50}) pair(12, y);         // 20-39
  for (int16_t y : {76, 60, 55, 50, 45, 40, 35, 30, 20, 10}) pair(36, y);       // 40-59
  for (int16_t y : {76, 60, 55, 50, 45, 40, 35, 30, 20, 10}) pair(20, y);       // 60-79
  for (int16_t y : {0, 10, 20, 30, 40, 50, 60}) pair(48, y);                    // 80-93
  for (int16_t y : {45, 40, 35}) pair(10, y);                                   // 94-99
  pair(36, 0);                                                                  // 100, 101
  pair(0, 0);                                                                   // 102, 103
  pair(4, 8);                                                                   // 104, 105
  pair(12, 14);                                                                 // 106, 107
  pair(12, 40);                                                                 // 108, 109
  for (int16_t y : {0, 10, 20, 30, 40}) pair(20, y);                            // 110-119
  for (int16_t y : {76, 60, 55, 50}) pair(10, y);                               // 120-127
  pair(0, 0);                                                                   // 128, 129
  pair(4, 34);                                                                  // 130, 131
  // These spots are taken as listed, each one id, with no mirrored partner written for it.
  const Spot rest[] = {{10, -80}, {10, -72}, {10, 80}, {10, 72}, {160, 0},
                       {52, 0},   {52, -32}, {52, 32}, {52, -64}, {52, 64},
                       {140, -56}, {140, 56}, {180, -20}, {180, 20}, {248, -28},
                       {248, 28}, {44, -40}, {44, -60}, {44, 0},  {44, -88},
                       {44, 60},  {56, -68}, {56, 20}, {56, -48}, {56, -20},
                       {76, -84}, {172, 0}};
  for (const Spot& s : rest) t[id++] = s;  // 132-158
  return t;
}

}  // namespace

// Built from the pairs rather than written out, so every even/odd pair in ids 0-131 stays
// mirrored.
const std::array<Spot, kAlignmentCount> kDefenseAlignmentTable = MakeAlignments();

// Indexed by an offensive slot's role byte, 0-17. Bytes 0, 16 and 17 give 0.
const std::array<uint16_t, 18> kOffenseRoleCodes = {
    0x0000, 0x0110, 0x0210, 0x0120, 0x0220, 0x0050, 0x0440, 0x0060, 0x0070,
    0x0070, 0xE0A0, 0xE0D0, 0xE0F0, 0x0081, 0x0080, 0x0090, 0x0000, 0x0000};

// Codes 26 to 28 (the kick-off return's tight ends, backs and returners)
// take the classes of the players they stand with: the front-line blockers
// (0xD0) and the deep men (0xF0).
const std::array<uint16_t, 29> kDefenseRoleCodes = {
    0xE0A0, 0xE1B0, 0xE2B0, 0xE0B0, 0xE0D0, 0xE0D0, 0xE0D0, 0xE0D0, 0xE8F0, 0xE4F0,
    0xE1E0, 0xE2E0, 0xE0F0, 0xE0F0, 0xE0F0, 0xE0F0, 0xE0A0, 0xE0B0, 0xE1A0, 0xE2A0,
    0xE0D0, 0xE0F0, 0x0060, 0xE0F0, 0xE0A0, 0x0000, 0xE0D0, 0xE0F0, 0xE0F0};

}  // namespace hm
