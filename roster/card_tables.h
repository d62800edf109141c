// The names the player and coach cards show, read from the table text the
// build compiles in (content/cards/card_tables.txt): the colleges by the
// college byte, the position groups' titles in two lengths, the coaches'
// philosophies (six offensive, then five defensive).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace hm {

struct CardTables {
  std::array<std::string, 256> colleges;
  std::array<std::string, 15> position_titles;
  std::array<std::string, 15> position_short_titles;
  std::array<std::string, 11> coach_philosophies;
};

// Parses the table text: "table <name> <count>" lines each followed by that
// many quoted names; '#' lines and blank lines are skipped. False with the
// line and the reason when a table is missing, short or malformed.
bool ParseCardTables(std::string_view text, CardTables& out, std::string* error);

// The compiled-in tables (checked by a test; an entry that failed to parse
// is empty).
const CardTables& ShippedCardTables();

const std::string& CollegeNameTable(int college);
const std::string& PositionGroupTitles(int group);
const std::string& PositionGroupShortTitles(int group);
// The offensive list when `offensive`, else the defensive one; empty outside it.
const std::string& CoachPhilosophyNames(bool offensive, int philosophy);

}  // namespace hm
