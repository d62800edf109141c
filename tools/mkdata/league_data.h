// The shipped league data under game/data/: the club names (teamnamp.gpk),
// the surname list (playrnam.gpk), the default league's roster text
// (QGLNEW.TXT), the exhibition clubs (EXHIBITN.GPK) and the exhibition's
// empty statistics (exteam.sta, exind.sta).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "league/league_records.h"

namespace hm {

// The seed the exhibition clubs are made with.
inline constexpr int32_t kExhibitionSeed = 0x0E781B17;

// The exhibition clubs: the default league's clubs at their default levels,
// made by the league's own team creation from the shipped roster text.
bool BuildExhibitionTeams(TeamFile& out, std::string* error);

bool WriteLeagueData(const std::filesystem::path& root, std::string* error);

}  // namespace hm
