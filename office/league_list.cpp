#include "office/league_list.h"

#include <algorithm>

#include "league/league_file_set.h"
#include "match/match_state.h"
#include "season/season_calendar_screen.h"

namespace hm {

std::vector<std::string> SortedLeagueNames() {
  std::vector<std::string> names = ListLeagues();
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
  // Names that differ only in case stand side by side, in a fixed order.
  std::sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
    const auto by_letter = [&](char x, char y) { return lower(x) < lower(y); };
    if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), by_letter)) return true;
    if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), by_letter)) return false;
    return a < b;
  });
  return names;
}

void StartLoadedLeague() {
  ForgetDayEvents();
  ForgetGameInProgress();
}

}  // namespace hm
