// The clubs' history texts: content/clubs/histories.txt, written as
// game/data/tmhist.txt in the form the front office reads.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "league/league_records.h"
#include "league/team_history.h"

namespace hm {

// The longest line the history page has room for.
inline constexpr size_t kHistoryLineLimit = 44;

struct ClubHistorySource {
  std::string title;
  std::array<std::vector<std::string>, team_history::kSections> sections;
};
using HistorySources = std::array<ClubHistorySource, kClubCount>;

// Reads the content text; false with the line and the reason when a club is
// missing or out of order, a part is not 0-6, a section holds more than five
// lines or a line is too long.
bool ParseHistorySources(std::string_view text, HistorySources& out, std::string* error = nullptr);

// The text of game/data/tmhist.txt: each club's title, its sections after a
// BREAK each, its TEAMTERMINATOR; FILETERMINATOR at the end.
std::string EncodeTeamHistories(const HistorySources& clubs);

// Reads every club back from the encoded text with the game's reader; empty
// when each reads as its source, otherwise the first difference.
std::string CheckTeamHistories(std::string_view text, const HistorySources& clubs);

bool WriteTeamHistories(const std::filesystem::path& root, const std::filesystem::path& content,
                        std::string* error);

}  // namespace hm
