// The shipped surname list: content/surnames/surnames.txt, compiled in, and
// the file the game reads it from, game/data/playrnam.gpk (NUL-terminated
// names, the first being name 0).
//
// Players take one of the first 335 names, coaches and staff one of the
// first 300, and a person's stored surname byte may be raised by 100, so a
// file must hold at least 356 names for every stored person to have one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hm {

// Every surname number a stored person can carry lies below this.
inline constexpr size_t kMinSurnameFileNames = 356;
// The shipped list is larger, so that names repeat less.
inline constexpr size_t kMinShippedSurnames = 420;
// "X." and the surname fit a 30-byte name field with room to spare.
inline constexpr size_t kMaxSurnameLength = 20;

// Reads the list text (one name a line, '#' comments) and checks it: at
// least kMinShippedSurnames names, each 1 to kMaxSurnameLength capitals
// (an apostrophe or a hyphen inside), none twice.
bool ParseSurnameTable(std::string_view text, std::vector<std::string>& out,
                       std::string* error = nullptr);

// The shipped list; were it ever damaged, the game would stop here with the
// reason (the tests and the data generator check it first).
const std::vector<std::string>& ShippedSurnames();

// game/data/playrnam.gpk.
std::vector<uint8_t> EncodeSurnameFile(const std::vector<std::string>& names);
// Empty when the bytes are a sound surname file (at least
// kMinSurnameFileNames names, each 1 to kMaxSurnameLength printable
// characters), otherwise what is wrong.
std::string CheckSurnameFile(std::span<const uint8_t> bytes);

}  // namespace hm
