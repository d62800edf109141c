// The checks of what a league's files hold, field by field.
//
// A file of the right size can still be anything (a copy gone wrong, a disk
// that returned other bytes). These checks look inside the files wherever a
// wrong value can be told from a right one: every index, code, count, date,
// jersey number, rating, name and amount that has a range. Pure tallies that
// any value fits (statistics totals, play-call counts, cash) are left as
// they are. A file that fails is named in the message, with the place in
// it, so that the user learns which one it is.
//
// One set of checks for every reader that must know a file is sound: the
// load runs them over each file of a set before it takes the set, and a save
// over exactly what it writes, so that the line the save shows is the one
// the next load would give (league/league_file_set.h); the start-up data
// check holds the shipped exhibition files to the same team and statistics
// checks; a module above the league registers the check of a file whose
// layout it owns.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "league/league_records.h"

namespace hm {

// What one file's check may need of the rest of the set: the user's club
// (from the .LGE, which is checked first), whose roster the user may have
// thinned below what a game needs; kNoClub where there is none.
struct LeagueSetContext {
  int user_club = kNoClub;
};

// Checks the contents of one file of a league set, by its extension ("LGE",
// "SCH", "TMS", ...). `where` (the file's path) starts the message. Files
// without a check pass.
bool CheckLeagueSetFile(std::string_view extension, std::span<const uint8_t> bytes,
                        const std::string& where, std::string* error = nullptr,
                        const LeagueSetContext& context = {});

// Empty when the bytes are a sound team file (a league's .TMS or the
// exhibition clubs): 30 records, every club holding a roster a game can be
// played with (every club but `user_club` at least the 40 players a game
// needs), every player in a position group with a jersey number 0-99 worn
// once in his club, a name of printable text, ratings, health and personal
// values 0-100 and a contract whose counted years do
// not pass its length, and every coach post either vacant or held by a
// coach whose fields are in their ranges. Otherwise what is wrong first.
std::string CheckTeamFile(std::span<const uint8_t> bytes, int user_club = kNoClub);

// Empty when the bytes are a sound team statistics file (a league's .STA, or
// the exhibition's game/data/exteam.sta): 26 weeks of 30 clubs' records, each
// game's won, lost and tied marks 0 or 1. Otherwise what is wrong first.
std::string CheckTeamStatsFile(std::span<const uint8_t> bytes);

// Empty when the bytes are a sound player statistics file (a league's .IND,
// or the exhibition's game/data/exind.sta): 30 rows of 80 slots, each with a
// jersey number 0-99 (255 none) and a name of printable text. Otherwise what
// is wrong first.
std::string CheckPlayerStatsFile(std::span<const uint8_t> bytes);

// A file kind whose layout a module above the league owns (the user's
// playbook, .PBK, the playbook module's) gets its contents check from that
// module; until one is set the file is checked for its size only. The check gives "" when sound.
using LeagueFileContentsCheck = std::string (*)(std::span<const uint8_t> bytes);
void SetLeagueFileContentsCheck(std::string_view extension, LeagueFileContentsCheck check);

// The number the calendar makes of a date to tell days apart, never 0.
constexpr uint32_t LeagueDateStamp(int season, int month, int day) {
  return 1u + uint32_t(season) * 384u + uint32_t(month) * 32u + uint32_t(day);
}

}  // namespace hm
