// The colleges the players come from, by the college byte of their records.
// The card, the draft pages and the printed lists all name them from here.
#pragma once

#include <array>
#include <cstdint>

namespace hm {

inline constexpr int kCollegeNames = 256;
// Every byte value names an entry; the few past the generated range are
// placeholders (89 " NULL", 199 "NONE", 255 blanks).
extern const std::array<const char*, kCollegeNames> kCollegeNameTable;

inline const char* CollegeName(uint8_t college) { return kCollegeNameTable[college]; }

}  // namespace hm
