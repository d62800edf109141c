// The league's thirty clubs as the game names them: city, nickname in mixed
// and upper case, two abbreviations, colours and the home field's climate.
//
// The table is the shipped text of content/clubs/clubs.txt, compiled in and
// checked here: thirty clubs in club order, each in the division the
// league's fixed division table gives it and with the climate the weather
// rules give it, every name and abbreviation unique. The club-name file
// game/data/teamnamp.gpk that the schedule reads is made from it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "league/league_records.h"

namespace hm {

inline constexpr size_t kMaxCityLength = 16;
inline constexpr size_t kMaxNicknameLength = 10;  // the e-mail sender field holds ten
// The club-name file: NUL-terminated names in club order, at most this
// many bytes, each name short enough for a 30-byte name field.
inline constexpr size_t kClubNameFileLimit = 1000;
inline constexpr size_t kMaxClubNameLength = 29;

// Home-field weather flags.
enum ClimateFlag : uint8_t {
  kClimateCovered = 1,  // a roof: no rain or snow
  kClimateCold = 2,     // rain may turn to snow in winter
  kClimateWindy = 4,    // a wind strength is drawn
};

// The climate of every club's home field, by club index, as the weather
// rules fix it.
inline constexpr std::array<uint8_t, kClubCount> kClubClimate = [] {
  std::array<uint8_t, kClubCount> t{};
  for (int c : {0, 5, 7, 9, 11, 13, 15, 16, 24}) t[c] |= kClimateCovered;
  for (int c : {1, 2, 3, 4, 6, 7, 8, 9, 10, 15, 17, 18, 19, 20, 22, 27}) t[c] |= kClimateCold;
  for (int c : {1, 2, 3, 4, 6, 8, 10, 12, 14, 17, 18, 19, 20, 21, 22, 23, 25, 26, 27, 28, 29}) {
    t[c] |= kClimateWindy;
  }
  return t;
}();

struct ClubColour {
  uint8_t r = 0, g = 0, b = 0;
};

struct ClubIdentity {
  int division = 0;
  std::string city;
  std::string nickname;      // mixed case: "Tritons"
  std::string abbreviation;  // two or three capitals
  std::string code;          // three capitals
  ClubColour primary;
  ClubColour secondary;
  uint8_t climate = 0;  // ClimateFlag bits

  std::string NicknameUpper() const;  // "TRITONS"
  std::string FullName() const;       // "Port Solano Tritons"
};

using ClubTable = std::array<ClubIdentity, kClubCount>;

// Reads the club table text (the format content/clubs/clubs.txt describes)
// and checks it whole. False, with a message naming the line, when anything
// is missing, malformed, duplicated or at odds with the division table or
// the climates.
bool ParseClubTable(std::string_view text, ClubTable& out, std::string* error = nullptr);

// The shipped table. It is checked by the tests and by the data generator;
// were it ever damaged, the game would stop here with the reason.
const ClubTable& ShippedClubs();

// The upper-case nickname of a shipped club, by club index; empty for any
// other index.
std::string ClubNicknameUpper(int club);

// game/data/teamnamp.gpk: the upper-case nicknames, NUL-terminated, in club
// order.
std::vector<uint8_t> EncodeClubNameFile(const ClubTable& clubs);
// Empty when the bytes are a sound club-name file (30 names of 1 to 29
// printable characters within the first 1,000 bytes), otherwise what is
// wrong.
std::string CheckClubNameFile(std::span<const uint8_t> bytes);

}  // namespace hm
