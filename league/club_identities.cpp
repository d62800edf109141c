/*
 * Parses and checks the text club table, one line per club with eight "|"-separated fields,
 * against the league's fixed division and climate tables. It also writes and checks the name file
 * of uppercase nicknames. ParseClubTable reads lines in order, skips blank lines and '#' comments,
 * and gives each line to ParseClub with the index expected next. It then rejects any repeated
 * city, nickname (compared in upper case), abbreviation or code, and writes its output only when
 * exactly kClubCount clubs pass. ShippedClubs parses the built-in text once, on first use, and
 * stops the program if that text fails.
 */
#include "league/club_identities.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "framework/fail.h"
#include "framework/fatal_error.h"
#include "league/schedule_file.h"
#include "league/shipped_text.h"

namespace hm {

namespace {

// Trimming '\r' lets lines ending in "\r\n" parse the same as lines ending in "\n".
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Always returns at least one part, and adjacent separators give empty parts. For example, "a||b"
// gives "a", "", "b". The parts are views into the caller's text.
std::vector<std::string_view> Split(std::string_view s, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    size_t at = s.find(separator);
    parts.push_back(Trim(s.substr(0, at)));
    if (at == std::string_view::npos) return parts;
    s.remove_prefix(at + 1);
  }
}

// These tests are plain ASCII ranges, independent of the C locale.
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }

bool AllUpper(std::string_view s) { return std::all_of(s.begin(), s.end(), IsUpper); }

// Six hex digits of either case become red, green and blue bytes. For example, "1A2b3C" gives
// {0x1A, 0x2B, 0x3C}. On refusal, out is left untouched.
bool ParseHexColour(std::string_view s, ClubColour& out) {
  if (s.size() != 6) return false;
  uint32_t v = 0;
  for (char c : s) {
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else if (c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else {
      return false;
    }
    v = v << 4 | static_cast<uint32_t>(digit);
  }
  out = {static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
  return true;
}

// Checks one club line's fields; empty when sound.
std::string ParseClub(const std::vector<std::string_view>& f, int expected_index, ClubIdentity& club) {
  if (f.size() != 8) return "expected 8 fields separated by \"|\", found " + std::to_string(f.size());
  // The index is compared as text, so forms such as "07" are refused even when their value
  // matches.
  if (f[0] != std::to_string(expected_index)) {
    return "club index \"" + std::string(f[0]) + "\" where " + std::to_string(expected_index) +
           " comes next";
  }
  if (f[1].size() != 1 || f[1][0] < '0' || f[1][0] > '5') return "the division must be 0 to 5";
  club.division = f[1][0] - '0';
  if (club.division != kClubDivisionTable[expected_index]) {
    return "club " + std::to_string(expected_index) + " belongs to division " +
           std::to_string(kClubDivisionTable[expected_index]) + ", not " + std::string(f[1]);
  }

  // Fields are stored before they are checked. A refused line still fails the whole table, so no
  // half-filled club is ever output.
  club.city = f[2];
  bool city_ok = !club.city.empty() && club.city.size() <= kMaxCityLength && IsUpper(club.city[0]) &&
                 std::all_of(club.city.begin(), club.city.end(), [](char c) {
                   return IsUpper(c) || IsLower(c) || c == ' ' || c == '-' || c == '\'' || c == '.';
                 });
  if (!city_ok) {
    return "the city must be 1 to " + std::to_string(kMaxCityLength) +
           " letters (and blanks, hyphens, apostrophes, periods), capitalised";
  }

  club.nickname = f[3];
  bool nickname_ok = !club.nickname.empty() && club.nickname.size() <= kMaxNicknameLength &&
                     IsUpper(club.nickname[0]) &&
                     std::all_of(club.nickname.begin(), club.nickname.end(),
                                 [](char c) { return IsUpper(c) || IsLower(c); });
  if (!nickname_ok) {
    return "the nickname must be 1 to " + std::to_string(kMaxNicknameLength) +
           " letters, capitalised";
  }

  club.abbreviation = f[4];
  if (club.abbreviation.size() < 2 || club.abbreviation.size() > 3 || !AllUpper(club.abbreviation)) {
    return "the abbreviation must be two or three capitals";
  }
  club.code = f[5];
  if (club.code.size() != 3 || !AllUpper(club.code)) return "the code must be three capitals";

  std::vector<std::string_view> colours = Split(f[6], ' ');
  // Repeated blanks produce empty parts, which are removed so that only the two colour words are
  // counted.
  colours.erase(std::remove(colours.begin(), colours.end(), std::string_view{}), colours.end());
  if (colours.size() != 2 || !ParseHexColour(colours[0], club.primary) ||
      !ParseHexColour(colours[1], club.secondary)) {
    return "the colours must be two RRGGBB values";
  }

  club.climate = 0;
  // Climate words combine as bit flags. "fair" and empty words add nothing, so an empty field or
  // "fair" alone gives 0, and a repeated word changes nothing.
  for (std::string_view word : Split(f[7], ' ')) {
    if (word.empty() || word == "fair") continue;
    if (word == "covered") {
      club.climate |= kClimateCovered;
    } else if (word == "cold") {
      club.climate |= kClimateCold;
    } else if (word == "windy") {
      club.climate |= kClimateWindy;
    } else {
      return "unknown climate \"" + std::string(word) + "\" (covered, cold, windy or fair)";
    }
  }
  // The table may not differ from the weather rules' climate for this index in any flag.
  if (club.climate != kClubClimate[expected_index]) {
    return "the climate of club " + std::to_string(expected_index) +
           " differs from the weather rules' (covered " +
           std::to_string((kClubClimate[expected_index] & kClimateCovered) != 0) + ", cold " +
           std::to_string((kClubClimate[expected_index] & kClimateCold) != 0) + ", windy " +
           std::to_string((kClubClimate[expected_index] & kClimateWindy) != 0) + ")";
  }
  return {};
}

}  // namespace

std::string ClubIdentity::NicknameUpper() const {
  std::string s = nickname;
  // The cast to unsigned char keeps std::toupper defined for bytes above 127.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string ClubIdentity::FullName() const { return city + " " + nickname; }

bool ParseClubTable(std::string_view text, ClubTable& out, std::string* error) {
  ClubTable clubs;
  int count = 0;
  int line_number = 0;
  std::set<std::string> cities, nicknames, abbreviations, codes;
  while (!text.empty()) {
    ++line_number;
    size_t end = text.find('\n');
    std::string_view line = Trim(text.substr(0, end));
    // A last line without a newline is consumed whole, ending the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty() || line[0] == '#') continue;
    // Skipped lines are counted too, so the reported number matches the line in the text.
    std::string where = "club table, line " + std::to_string(line_number) + ": ";
    // A line beyond kClubCount is refused before it is parsed, which also keeps clubs[count] in
    // range.
    if (count == kClubCount) return Fail(error, where + "more than " + std::to_string(kClubCount) + " clubs");
    ClubIdentity& club = clubs[count];
    std::string why = ParseClub(Split(line, '|'), count, club);
    if (!why.empty()) return Fail(error, where + why);
    if (!cities.insert(club.city).second) return Fail(error, where + "the city is used twice");
    // Nicknames are compared in upper case, so two that differ only in case count as the same.
    if (!nicknames.insert(club.NicknameUpper()).second) {
      return Fail(error, where + "the nickname is used twice");
    }
    if (!abbreviations.insert(club.abbreviation).second) {
      return Fail(error, where + "the abbreviation is used twice");
    }
    if (!codes.insert(club.code).second) return Fail(error, where + "the code is used twice");
    ++count;
  }
  if (count != kClubCount) {
    return Fail(error, "club table: " + std::to_string(count) + " clubs, expected " +
                           std::to_string(kClubCount));
  }
  // out is assigned only once every line and the club count have passed.
  out = std::move(clubs);
  return true;
}

const ClubTable& ShippedClubs() {
  // The static local is initialised once, on first call, and that initialisation is thread-safe in
  // C++.
  static const ClubTable clubs = [] {
    ClubTable t;
    std::string why;
    if (!ParseClubTable(kShippedClubTableText, t, &why)) FatalError("The built-in " + why);
    return t;
  }();
  return clubs;
}

std::string ClubNicknameUpper(int club) {
  // An out-of-range club gives an empty string instead of an error.
  if (club < 0 || club >= kClubCount) return {};
  return ShippedClubs()[static_cast<size_t>(club)].NicknameUpper();
}

std::vector<uint8_t> EncodeClubNameFile(const ClubTable& clubs) {
  std::vector<uint8_t> bytes;
  for (const ClubIdentity& club : clubs) {
    // Each name is written as its uppercase nickname followed by a zero byte, with no count and no
    // padding.
    std::string name = club.NicknameUpper();
    bytes.insert(bytes.end(), name.begin(), name.end());
    bytes.push_back(0);
  }
  return bytes;
}

std::string CheckClubNameFile(std::span<const uint8_t> bytes) {
  // Only the first 1,000 bytes are ever read; the names must lie within them.
  size_t limit = std::min(bytes.size(), kClubNameFileLimit);
  size_t at = 0;
  for (int club = 0; club < kClubCount; ++club) {
    size_t start = at;
    while (at < limit && bytes[at] != 0) {
      if (bytes[at] < 32 || bytes[at] >= 127) {
        return "the name of club " + std::to_string(club) + " holds a byte that is not a printable character";
      }
      ++at;
    }
    // Reaching the limit before a zero byte means only `club` names are complete within it.
    if (at == limit) {
      return "holds " + std::to_string(club) + " complete club names within its first " +
             std::to_string(kClubNameFileLimit) + " bytes; " + std::to_string(kClubCount) + " are needed";
    }
    size_t length = at - start;
    // A zero length means two zero bytes in a row.
    if (length == 0 || length > kMaxClubNameLength) {
      return "the name of club " + std::to_string(club) + " is " + std::to_string(length) +
             " characters long; 1 to " + std::to_string(kMaxClubNameLength) + " are allowed";
    }
    // Steps past the terminator, so the next name starts at the following byte.
    ++at;  // the zero
  }
  return {};
}

}  // namespace hm
