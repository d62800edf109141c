// The fixed tables of the snap set-up: where the interior linemen and the
// quarterback stand, the skill-player spots by spot code, the kicking
// formations, the defensive line-ups, fronts and alignments, and the role
// codes the field set-up gives each line-up code. They are constants of the
// game's design, used by the set-up itself and by the check of the play
// tables (every formation row and defensive list must fit them).
#pragma once

#include <array>
#include <cstdint>

namespace hm {

struct Spot {
  int16_t x;  // depth in quarter-yards; negative is the offence's backfield
  int16_t y;  // lateral in quarter-yards; 0 is the ball's line
};

// Slots 0-4 (center, right guard, left guard, right tackle, left tackle) and
// slot 5 (the quarterback under the center); the deep quarterback spot last.
inline constexpr std::array<Spot, 7> kFixedSpots = {{
    {-4, 0}, {-4, 10}, {-4, -10}, {-4, 20}, {-4, -20}, {-10, 0}, {-32, 0}}};

inline constexpr int kSkillSpotCount = 28;
inline constexpr std::array<Spot, kSkillSpotCount> kSkillSpots = {{
    {-4, -76}, {-8, -76}, {-8, -60}, {-8, -50}, {-8, -40}, {-8, -30}, {-4, -30},
    {-4, -55}, {-4, -45}, {-8, -55}, {-4, 76},  {-8, 76},  {-8, 64},  {-8, 50},
    {-8, 40},  {-8, 30},  {-4, 30},  {-4, 55},  {-4, 45},  {-8, 55},  {0, 0},
    {-12, 0},  {-28, -15}, {-28, 0}, {-28, 15}, {-40, 0},  {-4, -40}, {-4, 40}}};

bool IsTightSpot(int spotCode);
bool IsWideSpot(int spotCode);
// Which side's copy of a paired route a skill player at this spot runs:
// 0 the even (right, +y) copy, 1 the odd (left) copy, 2 the copy as listed.
int RouteSide(int spotCode, int set);
// The offensive sets the defence treats as flipped to the other side.
bool IsAlternateSideSet(int set);

// Kicking formations: sets 60-66, every slot's spot.
inline constexpr int kFirstKickSet = 60;
inline constexpr int kKickSetCount = 7;
extern const std::array<std::array<Spot, 11>, kKickSetCount> kKickFormationTable;
// Role codes of the kicking units: sets 60-63, set 64, sets 65 and 66.
extern const std::array<std::array<uint8_t, 11>, 3> kKickRoles;
const std::array<uint8_t, 11>& KickRolesOfSet(int set);

// Defensive line-up: 40 rows of 11 line-up codes (255 = none).
inline constexpr uint8_t kNoLineup = 255;
extern const std::array<std::array<uint8_t, 11>, 40> kDefenseLineupTable;
// The line-up row of a defensive formation and set.
int DefenseLineupRow(int formation, int set);
// Fronts 0-18: each defender's alignment id.
extern const std::array<std::array<uint8_t, 11>, 19> kDefenseFrontTable;
// Alignments 0-158: x depth from the ball on the defence's side, y lateral.
inline constexpr int kAlignmentCount = 159;
extern const std::array<Spot, kAlignmentCount> kDefenseAlignmentTable;

// Role codes of the on-field records by the slot's role byte: the offence's
// 18 and the defence's line-up codes. The defence's table reaches code 28,
// since the kick-off return line-up uses codes 25 to 28.
extern const std::array<uint16_t, 18> kOffenseRoleCodes;
extern const std::array<uint16_t, 29> kDefenseRoleCodes;

}  // namespace hm
