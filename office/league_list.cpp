#include "office/league_list.h"

#include <algorithm>

#include "league/league_file_set.h"

namespace hm {

std::vector<std::string> SortedLeagueNames() {
  std::vector<std::string> names = ListLeagues();
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
  std::sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [&](char x, char y) { return lower(x) < lower(y); });
  });
  return names;
}

}  // namespace hm
