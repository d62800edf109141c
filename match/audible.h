// The offence's audible: a new play called at the line, in the formation
// and set the offence already stands in.
#pragma once

#include <array>
#include <cstdint>

namespace hm {

// The plays of a kind-0 audible: 12 rows of 11 play ids, one row per
// formation 0-11, read as one flat table (a set column of 11 or more reads
// into the next row).
inline constexpr int kAudibleColumns = 11;
extern const std::array<uint8_t, 12 * kAudibleColumns> kAudiblePlays;
// The plays of the kinds 1 and 2.
inline constexpr int kAudiblePlayKind1 = 126;
inline constexpr int kAudiblePlayKind2 = 135;

// The play an audible of `kind` (0-2) calls from a formation and set word;
// -1 when there is none (a kick formation, or a kind out of range).
int AudiblePlay(int kind, int formation, int setWord);

// The audible of `kind` for the side with the ball: the new play's header
// read and its routes adjusted, every player's script loaded again, the
// receivers ordered, and the offence's players picked again for the
// formation. A play the tables lack changes nothing. The on-field human
// control calls it through SetAudibleCall.
void CallAudible(int kind);

}  // namespace hm
