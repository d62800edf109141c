// The league data the game ships in game/data/, and the checks the program
// makes of them when it starts: the club names, the surname list, the
// default league's roster text, the schedule template, the exhibition clubs
// and the exhibition's statistics files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hm {

inline constexpr std::string_view kExhibitionTeamFile = "game/data/EXHIBITN.GPK";
inline constexpr std::string_view kExhibitionTeamStatsFile = "game/data/exteam.sta";
inline constexpr std::string_view kExhibitionPlayerStatsFile = "game/data/exind.sta";

// Empty when the bytes are a sound exhibition team file: 30 team records,
// each with at most 80 players of the 15 position groups wearing jersey
// numbers 0-99, none twice in a club, and ratings 0-100; otherwise what is
// wrong.
std::string CheckExhibitionTeamFile(std::span<const uint8_t> bytes);

struct ShippedLeagueFile {
  std::string_view path;  // game path
  size_t max_size;        // a larger file is refused unread
  std::string (*check)(std::span<const uint8_t> bytes);  // empty when sound
};
// Every league file the program cannot start without.
std::span<const ShippedLeagueFile> ShippedLeagueFiles();

// Adds them to the start-up data check.
void RegisterLeagueDataFiles();

}  // namespace hm
