/*
 * Builds the game's team history file from the content file of club histories. WriteTeamHistories
 * reads the source text, and ParseHistorySources checks it line by line into one title and up to
 * six sections per club. EncodeTeamHistories lays those out between the team_history markers, and
 * CheckTeamHistories reads every club back through the game's own ReadTeamHistory. WriteFileAtomic
 * runs only after that read-back matches, so a file the game would read differently stops with the
 * reason in *error and is not written.
 */
#include "tools/mkdata/team_histories.h"

#include <charconv>

#include "framework/atomic_file.h"

namespace hm {

namespace th = team_history;

namespace {

// Messages carry the 1-based line number. The result is always false, so callers can return it
// directly.
bool Fail(std::string* error, int line, const std::string& why) {
  if (error != nullptr) *error = "histories.txt line " + std::to_string(line) + ": " + why;
  return false;
}

// Accepts only when from_chars uses up the whole view. "3x" and "" both fail rather than reading
// as 3 and 0.
bool ParseNumber(std::string_view s, int& n) {
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  return ec == std::errc{} && end == s.data() + s.size();
}

}  // namespace

bool ParseHistorySources(std::string_view text, HistorySources& out, std::string* error) {
  // Starts from empty sources so that titles or lines from an earlier call cannot trigger "a
  // second title" or fill a section early.
  out = HistorySources{};
  // -1 means no "club" line has been seen yet. number counts every line, blank and comment lines
  // included, so messages match the file.
  int club = -1;
  int number = 0;
  while (!text.empty()) {
    ++number;
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without a newline is still read: find gives npos, and substr(0, npos) takes the
    // rest.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    // Drops the carriage return of CRLF files before any check looks at the line.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line[0] == '#') continue;
    if (line.starts_with("club ")) {
      int n = -1;
      // Clubs must come in order with no gaps or repeats: after "club 3" only "club 4" passes, and
      // nothing at or beyond kClubCount.
      if (!ParseNumber(line.substr(5), n) || n != club + 1 || n >= kClubCount) {
        return Fail(error, number, "expected \"club " + std::to_string(club + 1) + "\"");
      }
      club = n;
      continue;
    }
    if (club < 0) return Fail(error, number, "a line before the first club");
    // A line such as "2 Won the cup" becomes part 2 with the words "Won the cup"; part 0 is the
    // title.
    if (line.size() < 2 || line[0] < '0' || line[0] > '6' || line[1] != ' ') {
      return Fail(error, number, "a line starts with its part, 0-6, and a space");
    }
    const std::string_view words = line.substr(2);
    if (words.size() > kHistoryLineLimit) {
      return Fail(error, number, "longer than " + std::to_string(kHistoryLineLimit) + " characters");
    }
    // A newline cannot occur here, so only carriage returns inside the words and tabs are
    // rejected.
    if (words.find_first_of("\r\t") != std::string_view::npos) return Fail(error, number, "a control character");
    const int part = line[0] - '0';
    ClubHistorySource& source = out[size_t(club)];
    if (part == 0) {
      if (!source.title.empty()) return Fail(error, number, "a second title");
      source.title = words;
      continue;
    }
    // Parts 1-6 map to sections 0-5.
    auto& section = source.sections[size_t(part - 1)];
    if (section.size() >= size_t(th::kSectionLines)) {
      return Fail(error, number, "section " + std::to_string(part) + " holds five lines at most");
    }
    section.emplace_back(words);
  }
  // Every club must appear, and an empty file also ends here, since club is still -1.
  if (club != kClubCount - 1) return Fail(error, number, "the histories end at club " + std::to_string(club));
  return true;
}

std::string EncodeTeamHistories(const HistorySources& clubs) {
  std::string text;
  for (const ClubHistorySource& club : clubs) {
    text += club.title + "\n";
    for (const auto& section : club.sections) {
      text += std::string(th::kBreak) + "\n";
      for (const std::string& line : section) text += line + "\n";
    }
    text += std::string(th::kTeamEnd) + "\n";
  }
  text += std::string(th::kFileEnd) + "\n";
  return text;
}

// Compares each of the kSectionLines positions in every section, so a line the source lacks must
// read back as an empty string. An empty result means every club matched.
std::string CheckTeamHistories(std::string_view text, const HistorySources& clubs) {
  if (text.size() > th::kMaxFileSize) {
    return "it is " + std::to_string(text.size()) + " bytes, more than the " +
           std::to_string(th::kMaxFileSize) + " the game reads";
  }
  TeamHistory read;
  for (int c = 0; c < kClubCount; ++c) {
    ReadTeamHistory(text, c, read);
    const ClubHistorySource& source = clubs[size_t(c)];
    const std::string where = "club " + std::to_string(c);
    if (read.Title() != source.title) return where + ": the title reads \"" + read.Title() + "\"";
    for (int s = 0; s < th::kSections; ++s) {
      const auto& lines = source.sections[size_t(s)];
      for (int l = 0; l < th::kSectionLines; ++l) {
        const std::string want = size_t(l) < lines.size() ? lines[size_t(l)] : std::string();
        if (read.LineAt(s, l) != want) {
          return where + " section " + std::to_string(s + 1) + " line " + std::to_string(l + 1) +
                 " reads \"" + read.LineAt(s, l) + "\"";
        }
      }
    }
  }
  return {};
}

bool WriteTeamHistories(const std::filesystem::path& root, const std::filesystem::path& content,
                        std::string* error) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(content / "clubs/histories.txt", bytes, error)) return false;
  HistorySources clubs;
  // The file's bytes are viewed as text without copying, for the parser.
  if (!ParseHistorySources({reinterpret_cast<const char*>(bytes.data()), bytes.size()}, clubs, error)) {
    return false;
  }
  const std::string text = EncodeTeamHistories(clubs);
  // Checks the encoded text before writing, so a title or line the game's reader would split or
  // lose is reported instead of written.
  if (const std::string why = CheckTeamHistories(text, clubs); !why.empty()) {
    if (error != nullptr) *error = "tmhist.txt does not read back: " + why;
    return false;
  }
  return WriteFileAtomic(root / kTeamHistoryFile,
                         {reinterpret_cast<const uint8_t*>(text.data()), text.size()}, error);
}

}  // namespace hm
