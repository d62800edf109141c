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

// The largest of the shipped text files (club names, surnames, schedule
// template) that is read.
inline constexpr size_t kShippedTextLimit = 64 * 1024;

inline constexpr std::string_view kExhibitionTeamFile = "game/data/EXHIBITN.GPK";
inline constexpr std::string_view kExhibitionTeamStatsFile = "game/data/exteam.sta";
inline constexpr std::string_view kExhibitionPlayerStatsFile = "game/data/exind.sta";

// Empty when the bytes are a sound exhibition team file: the check of a
// league's team file (CheckTeamFile), with no club exempt from a game's
// roster; otherwise what is wrong.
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
