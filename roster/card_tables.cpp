/*
 * Fills the card tables by parsing the table text line by line into fixed-size arrays, each table
 * checked for name, size and completeness. The shipped tables are parsed once, on first use. The
 * lookups return a shared empty string for any index outside a table.
 */
#include "roster/card_tables.h"

#include <sstream>

namespace hm {

extern const std::string_view kCardTablesText;

namespace {

constexpr int kOffensivePhilosophies = 6;

// A single static empty string, so that out-of-range lookups can return a reference that stays
// valid after the call.
const std::string& Empty() {
  static const std::string empty;
  return empty;
}

template <size_t N>
const std::string& At(const std::array<std::string, N>& table, int i) {
  return i >= 0 && size_t(i) < N ? table[size_t(i)] : Empty();
}

}  // namespace

bool ParseCardTables(std::string_view text, CardTables& out, std::string* error) {
  struct Target {
    const char* name;
    std::string* first;
    size_t count;
    bool seen = false;
  };
  // Each known table with its first slot and size; `seen` lets a second "table" line with the same
  // name be refused.
  Target targets[] = {{"colleges", out.colleges.data(), out.colleges.size()},
                      {"position-titles", out.position_titles.data(), out.position_titles.size()},
                      {"position-short-titles", out.position_short_titles.data(),
                       out.position_short_titles.size()},
                      {"coach-philosophies", out.coach_philosophies.data(), out.coach_philosophies.size()}};
  auto fail = [error](int line, const std::string& why) {
    if (error) *error = "card tables, line " + std::to_string(line) + ": " + why;
    return false;
  };
  Target* current = nullptr;
  size_t filled = 0;
  int line_number = 0;
  std::istringstream in{std::string(text)};
  for (std::string line; std::getline(in, line);) {
    ++line_number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    // A header closes the previous table, which must be exactly full. The new name must be known
    // and not yet seen, and its count must equal the array size, so "table colleges 255" is
    // refused.
    if (line.rfind("table ", 0) == 0) {
      if (current != nullptr && filled != current->count) return fail(line_number, "the table before is short");
      std::istringstream words(line.substr(6));
      std::string name;
      size_t count = 0;
      words >> name >> count;
      current = nullptr;
      for (Target& t : targets) {
        if (name == t.name) current = &t;
      }
      if (current == nullptr || current->seen || count != current->count) {
        return fail(line_number, "unknown, repeated or wrongly sized table \"" + name + "\"");
      }
      current->seen = true;
      filled = 0;
      continue;
    }
    // A line is a name only if it opens and closes with a double quote; a lone `"` is too short to
    // count. Quotes inside the name are kept as they are.
    if (line.size() < 2 || line.front() != '"' || line.back() != '"') {
      return fail(line_number, "a name is written in double quotes");
    }
    if (current == nullptr || filled >= current->count) return fail(line_number, "a name outside a table");
    current->first[filled++] = line.substr(1, line.size() - 2);
  }
  // The end of the text closes the last table in the same way, and every table must have appeared
  // at least once.
  if (current != nullptr && filled != current->count) return fail(line_number, "the last table is short");
  for (const Target& t : targets) {
    if (!t.seen) return fail(line_number, std::string("no table \"") + t.name + "\"");
  }
  return true;
}

const CardTables& ShippedCardTables() {
  // Parsed once, on the first call. The result is ignored, so after a failure the entries filled
  // before it keep their names and the rest stay empty.
  static const CardTables tables = [] {
    CardTables t;
    ParseCardTables(kCardTablesText, t, nullptr);
    return t;
  }();
  return tables;
}

const std::string& CollegeNameTable(int college) { return At(ShippedCardTables().colleges, college); }
const std::string& PositionGroupTitles(int group) { return At(ShippedCardTables().position_titles, group); }
const std::string& PositionGroupShortTitles(int group) {
  return At(ShippedCardTables().position_short_titles, group);
}
const std::string& CoachPhilosophyNames(bool offensive, int philosophy) {
  const auto& names = ShippedCardTables().coach_philosophies;
  // Both lists share one array: offensive philosophies take indices 0-5 and defensive ones follow,
  // so defensive 2 reads names[8]. The defensive range is therefore 0 to size - 7, that is 0-4 for
  // 11 entries.
  if (offensive) return philosophy >= 0 && philosophy < kOffensivePhilosophies ? names[size_t(philosophy)] : Empty();
  return philosophy >= 0 && philosophy < int(names.size()) - kOffensivePhilosophies
             ? names[size_t(kOffensivePhilosophies + philosophy)]
             : Empty();
}

}  // namespace hm
