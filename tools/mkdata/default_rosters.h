// The default league's rosters, game/data/QGLNEW.TXT, made up by rules of
// our own from a fixed seed: 53 players for each of the 30 clubs.
//
// Every club carries the same mix of positions (3 QB, 3 HB, 2 FB, 3 TE,
// 6 WR, 9 OL, 4 DT, 4 DE, 3 ILB, 4 OLB, 2 FS, 2 SS, 6 CB, a kicker and a
// punter). A player's quality comes from his place on the depth chart and
// his club's strength (the clubs' default levels); his ratings follow his
// position's profile (a cornerback's speed and coverage, a guard's strength
// and blocking), scaled by his quality. Starters are older than their
// backups, bodies are sized by position, and jersey numbers follow the
// usual numbering by position and are unique within the club.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "league/roster_text.h"

namespace hm {

inline constexpr uint32_t kDefaultRosterSeed = 0x5EA5011;

// The lines of the text, club after club.
std::vector<RosterTextLine> BuildDefaultRosters(uint32_t seed = kDefaultRosterSeed);
std::vector<uint8_t> EncodeRosterText(const std::vector<RosterTextLine>& lines);

// Writes root/game/data/QGLNEW.TXT.
bool WriteDefaultRosterText(const std::filesystem::path& root, std::string* error);

}  // namespace hm
