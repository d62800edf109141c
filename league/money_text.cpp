/*
 * Formats money: thousands commas, then a dollar sign.
 */
#include "league/money_text.h"

namespace hm {

void AddThousandsCommas(std::string& text) {
  if (text.size() < 4 || text.size() > 15) return;
  size_t first_digit = text[0] == '-' ? 1 : 0;
  // Trace for "-1234567": a comma goes in at 5, then at 2, and the loop stops because 2 is not
  // above 4.
  for (size_t pos = text.size(); pos > first_digit + 3;) {
    pos -= 3;
    text.insert(pos, 1, ',');
  }
}

std::string MoneyText(int64_t amount) {
  std::string digits = std::to_string(amount);
  AddThousandsCommas(digits);
  return "$" + digits;
}

}  // namespace hm
