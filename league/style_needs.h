// The roster places each coaching style needs, most important first: 25
// position codes (group x 10 + depth rank) per row. The offensive row is the
// offensive coach's style byte, the defensive row the defensive coach's
// philosophy byte. They weigh a club's roster for the club ranking and guide
// the computer's draft picks.
#pragma once

#include <array>
#include <cstdint>

namespace hm {

inline constexpr int kStyleNeedPlaces = 25;
using StyleNeedRow = std::array<uint8_t, kStyleNeedPlaces>;

// Some rows name a place twice; they are used as they stand.
extern const std::array<StyleNeedRow, 22> kOffenceStyleNeeds;
extern const std::array<StyleNeedRow, 5> kDefenceStyleNeeds;

}  // namespace hm
