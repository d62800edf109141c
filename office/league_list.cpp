#include "office/league_list.h"

#include <algorithm>

#include "league/league_file_set.h"
#include "match/match_state.h"
#include "season/season_calendar_screen.h"

namespace hm {

std::vector<std::string> SortedLeagueNames() {
  std::vector<std::string> names = ListLeagues();
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
  // A league is one name whatever the case of its files, and ListLeagues
  // gives each once: no two names differ only in case, so their letters
  // alone, without case, order them.
  std::sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
    const auto by_letter = [&](char x, char y) { return lower(x) < lower(y); };
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), by_letter);
  });
  return names;
}

void StartLoadedLeague() {
  ForgetDayEvents();
  ForgetGameInProgress();
}

}  // namespace hm
