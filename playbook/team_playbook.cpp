/*
 * Holds the display names of the depth-chart formations and special units, plus each club's
 * default plan and style numbers. ApplyClubDefaultStyles copies a club's defaults into its
 * playbook side.
 */
#include "playbook/team_playbook.h"

namespace hm {

const std::array<const char*, kOffenseDepthFormations> kOffenseDepthFormationNames = {
    "REGULAR", "TITE", "EAGLE", "OPEN", "JUMBO", "DOT",
    "HIPPO", "RHINO", "HEAVYJUMBO", "FLEET", "QUADS"};
const std::array<const char*, kDefenseDepthFormations> kDefenseDepthFormationNames = {
    "JUMBO", "REGULAR EVEN", "NICKEL EVEN", "DIME EVEN", "DOLLAR EVEN",
    "REGULAR ODD", "NICKEL ODD", "DIME ODD", "DOLLAR ODD", "BUCK ODD"};
const std::array<const char*, kSpecialUnits> kSpecialUnitNames = {
    "PUNT TEAM", "KICKOFF TEAM", "FIELD GOAL UNIT", "PUNT RETURN", "KICKOFF RETURN",
    "FG PREVENTION"};

// One row per club index 0-29, read by ApplyClubDefaultStyles through the row's named fields.
const std::array<ClubDefaultStyles, 30> kClubDefaultStyles = {{
    {3, 18, 2, 3}, {3, 18, 2, 5}, {5, 6, 4, 4},  {3, 12, 3, 2}, {4, 8, 3, 5},
    {5, 10, 4, 2}, {1, 16, 3, 5}, {0, 5, 1, 3},  {1, 18, 3, 4}, {3, 5, 4, 5},
    {1, 6, 3, 6},  {4, 7, 0, 6},  {0, 6, 0, 4},  {2, 5, 2, 2},  {3, 18, 3, 4},
    {2, 15, 2, 5}, {5, 16, 4, 3}, {5, 18, 1, 4}, {4, 6, 4, 2},  {1, 9, 3, 3},
    {1, 12, 3, 3}, {0, 15, 0, 6}, {4, 6, 1, 6},  {2, 7, 3, 5},  {3, 6, 4, 3},
    {1, 17, 3, 3}, {5, 8, 2, 5},  {5, 7, 4, 4},  {5, 6, 1, 6},  {4, 5, 2, 2},
}};

bool ApplyClubDefaultStyles(TeamPlaybook& side) {
  // Only club indexes inside the table are applied. Any other index leaves all four fields as they
  // were and returns false.
  if (side.clubIndex >= kClubDefaultStyles.size()) return false;
  const ClubDefaultStyles& s = kClubDefaultStyles[side.clubIndex];
  side.offensePlanIndex = s.offensePlan;
  side.offenseStyle = s.offenseStyle;
  side.defensePlanIndex = s.defensePlan;
  side.defenseStyle = s.defenseStyle;
  return true;
}

}  // namespace hm
