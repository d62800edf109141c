// The roster text of the default league, game/data/QGLNEW.TXT: the 30
// clubs in club order, 53 player lines a club, no header.
//
// A line is the player's name (at most 29 characters), a TAB, and 37
// numeric fields, each of one to three decimal digits (the two wide fields
// up to four) followed by one separator byte below 14 (TAB, CR or LF); what
// follows the last field up to the end of the line is not read. The columns
// the game reads are named below; the others are kept for the file's layout
// and never read.
//
// The reader checks the whole text before any of it is used: the line
// count, every name, every field's digits and separator, and the range of
// every value a player record takes.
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

inline constexpr std::string_view kRosterTextFile = "game/data/QGLNEW.TXT";
inline constexpr int kRosterTextPlayers = 53;  // lines per club
inline constexpr int kRosterTextLines = kClubCount * kRosterTextPlayers;
inline constexpr size_t kMaxRosterNameLength = 29;
// A roster text larger than this is refused unread.
inline constexpr size_t kMaxRosterTextSize = 1024 * 1024;

// The columns after the name, in order. kSkip columns are not read.
enum RosterColumn : uint8_t {
  kColNum, kColPos, kColSkip2, kColSkip3, kColSkip4, kColAge, kColHeight, kColWeight, kColPro,
  kColCollege, kColSkip10, kColSkip11, kColSkip12, kColSkip13, kColSkip14,
  kColWide15, kColWide16,  // the two four-digit columns
  kColSkip17, kColSkip18, kColSkip19,
  kColIq, kColDur, kColQu, kColSpd, kColStr, kColHands, kColRush, kColPassAcc, kColRBlock,
  kColTkling, kColLegStr, kColAgil, kColArmStr, kColKickAcc, kColPassRush, kColPassCover,
  kColPBlock,
  kRosterColumnCount
};
static_assert(kRosterColumnCount == 37);

// The rating columns from IQ to PBLOCK stand in player-record order.
inline constexpr int kFirstRatingColumn = kColIq;
static_assert(kColPBlock - kColIq + 1 == kRatingCount);

// The highest college index a player can have.
inline constexpr int kMaxCollegeIndex = 88;

struct RosterTextLine {
  std::string name;
  std::array<int, kRosterColumnCount> fields{};

  int Field(RosterColumn c) const { return fields[c]; }
};

// Reads and checks a whole roster text: kRosterTextLines lines (a last line
// without its LF still counts; nothing but empty lines may follow), every
// field as described above, jersey numbers 0-99 and unique within a club,
// positions of the 15 groups, ages 18-50, heights and weights that fit a
// byte, years as a professional at most the age, colleges 0-88, ratings
// 0-100. False, with a message naming the line, otherwise.
bool ParseRosterText(std::span<const uint8_t> bytes, std::vector<RosterTextLine>& out,
                     std::string* error = nullptr);

// The same check for the start-up: empty when sound, otherwise what is wrong.
std::string CheckRosterText(std::span<const uint8_t> bytes);

// One line as the file holds it, ended by CR LF: the name, a TAB, and each
// field followed by a TAB (the last by the CR). Wide columns are written
// with four digits, the others with up to three.
std::string FormatRosterLine(const RosterTextLine& line);

}  // namespace hm
