// Money as the front-office pages show it: "$1,234,567".
#pragma once

#include <cstdint>
#include <string>

namespace hm {

// Rewrites a decimal number text with a comma between the groups of three
// digits counted from the right; a leading minus sign stays in front and
// belongs to no group. Only texts of 4 to 15 characters are touched:
// "1234" -> "1,234", "-1234567" -> "-1,234,567", "123" stays.
void AddThousandsCommas(std::string& text);

// "$" and the amount with thousands commas; a negative amount reads
// "$-1,234".
std::string MoneyText(int64_t amount);

}  // namespace hm
