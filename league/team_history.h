// The clubs' history texts (game/data/tmhist.txt): one entry per club in
// club order, each a title line, then "BREAK" and up to six sections of
// lines, ended by "TEAMTERMINATOR"; "FILETERMINATOR" follows the last club.
// A marker counts only as a whole line with its end of line. A line is read
// as at most 49 characters; a longer one gives pieces of 49, each a line.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "league/league_records.h"

namespace hm {

inline constexpr std::string_view kTeamHistoryFile = "game/data/tmhist.txt";

namespace team_history {
inline constexpr int kLineSize = 50;     // a stored line, its zero included
inline constexpr int kReadLength = 49;   // the characters read as one line
inline constexpr int kSections = 6;
inline constexpr int kSectionLines = 5;
inline constexpr char kBreak[] = "BREAK";
inline constexpr char kTeamEnd[] = "TEAMTERMINATOR";
inline constexpr char kFileEnd[] = "FILETERMINATOR";
// The longest file that holds nothing the reader drops: for each club a
// title, six sections of a BREAK and five lines, and the team terminator,
// every line 49 characters and a CRLF; then the file terminator. A longer
// file is refused unread.
inline constexpr size_t kMaxFileSize =
    size_t(kClubCount) * (1 + kSections * (1 + kSectionLines) + 1) * (kReadLength + 2) + (sizeof(kFileEnd) - 1) + 2;
}  // namespace team_history

// One club's history as the history page shows it: the title and six
// sections of five lines, each zero-terminated; empty lines are all zeros.
struct TeamHistory {
  using Line = std::array<char, team_history::kLineSize>;
  Line title{};
  std::array<std::array<Line, team_history::kSectionLines>, team_history::kSections> sections{};

  void Clear();
  std::string Title() const;
  // Section 0-5, line 0-4.
  std::string LineAt(int section, int line) const;
};

// Fills the history of the club from the file's text. The entry starts
// after `club` team terminators; the end of the text before it leaves the
// history empty, an entry that ends early keeps what was read. Lines past
// five in a section and everything after a seventh BREAK are dropped.
void ReadTeamHistory(std::string_view text, int club, TeamHistory& out);

// The same from a file; false (and an empty history) when it cannot be read.
bool LoadTeamHistoryFile(const std::filesystem::path& path, int club, TeamHistory& out);

}  // namespace hm
