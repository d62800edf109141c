// The text of the hand-written league tables of content/, compiled in: the
// club table (content/clubs/clubs.txt) and the surname list
// (content/surnames/surnames.txt). Read them through ShippedClubs() and
// ShippedSurnames(), which parse and check them.
#pragma once

#include <string_view>

namespace hm {

extern const std::string_view kShippedClubTableText;
extern const std::string_view kShippedSurnameText;

}  // namespace hm
