/*
 * Reads one club's history from a text file holding every club's in turn. ReadTeamHistory skips
 * whole clubs by their team-end markers, takes title lines until a break marker, then fills the
 * sections, each break starting the next one. Lines come from NextLine capped at kReadLength
 * characters; Store truncates them into fixed zero-filled buffers, which Title and LineAt read
 * back up to the first zero. LoadTeamHistoryFile reads the whole file under a size cap and passes
 * it on.
 */
#include "league/team_history.h"

#include <algorithm>
#include <vector>

#include "framework/atomic_file.h"

namespace hm {

namespace th = team_history;

namespace {

struct TextLine {
  std::string_view text;  // without its end of line
  bool ended = false;     // an end of line followed it
};

// Reads the next line of at most 49 characters. A "\r\n" ends a line as
// "\n" does, so a file saved with either ending reads the same.
bool NextLine(std::string_view text, size_t& at, TextLine& line) {
  if (at >= text.size()) return false;
  const size_t start = at;
  size_t n = 0;
  while (start + n < text.size() && n < size_t(th::kReadLength) && text[start + n] != '\n') ++n;
  line.text = text.substr(start, n);
  at = start + n;
  line.ended = false;
  if (at < text.size() && text[at] == '\n') {
    line.ended = true;
    ++at;
  }
  // A carriage return is dropped only where it ends a line or the whole text, so a CRLF that the
  // cap splits is handled by the branch below instead.
  if (!line.text.empty() && line.text.back() == '\r' && (line.ended || at >= text.size())) {
    line.text.remove_suffix(1);
  } else if (!line.ended && line.text.size() == size_t(th::kReadLength) && at + 1 < text.size() &&
             text[at] == '\r' && text[at + 1] == '\n') {
    // 49 characters, then a CRLF: the line is whole.
    line.ended = true;
    at += 2;
  }
  return true;
}

// A marker must be a whole, ended line; a cut piece or an unended last line with the same text
// does not count.
bool IsMarker(const TextLine& line, std::string_view marker) { return line.ended && line.text == marker; }

void Store(TeamHistory::Line& to, std::string_view text) {
  to.fill(0);
  // At most size - 1 characters are copied, so every stored line keeps a final zero for Text to
  // stop at.
  std::copy_n(text.begin(), std::min(text.size(), to.size() - 1), to.begin());
}

std::string Text(const TeamHistory::Line& line) {
  return std::string(line.data(), std::find(line.begin(), line.end(), '\0'));
}

}  // namespace

void TeamHistory::Clear() {
  title.fill(0);
  for (auto& section : sections) {
    for (Line& line : section) line.fill(0);
  }
}

std::string TeamHistory::Title() const { return Text(title); }

std::string TeamHistory::LineAt(int section, int line) const {
  // An index out of range gives an empty string, like an unused line.
  if (section < 0 || section >= th::kSections || line < 0 || line >= th::kSectionLines) return {};
  return Text(sections[size_t(section)][size_t(line)]);
}

void ReadTeamHistory(std::string_view text, int club, TeamHistory& out) {
  out.Clear();
  size_t at = 0;
  TextLine line;
  // Clubs count from 0: club 2 starts after the second team-end marker. If the text runs out
  // first, out stays cleared.
  for (int passed = 0; passed < club;) {
    if (!NextLine(text, at, line)) return;
    if (IsMarker(line, th::kTeamEnd)) ++passed;
  }
  int section = 0;
  int count = 0;
  while (NextLine(text, at, line)) {
    if (IsMarker(line, th::kFileEnd) || IsMarker(line, th::kTeamEnd)) break;
    if (section == 0) {
      if (IsMarker(line, th::kBreak)) {
        section = 1;
      } else {
        // Each title line overwrites the last, so the one just before the first break is kept.
        Store(out.title, line.text);
      }
    } else if (section <= th::kSections) {
      if (IsMarker(line, th::kBreak)) {
        ++section;
        count = 0;
      } else if (count < th::kSectionLines) {
        Store(out.sections[size_t(section - 1)][size_t(count++)], line.text);
      }
    }
  }
}

bool LoadTeamHistoryFile(const std::filesystem::path& path, int club, TeamHistory& out) {
  // Cleared first, so a file that cannot be read leaves an empty history.
  out.Clear();
  std::vector<uint8_t> bytes;
  // Only a failed read returns false; a club missing from the file still returns true, with
  // everything empty.
  if (!ReadWholeFile(path, bytes, nullptr, th::kMaxFileSize)) return false;
  ReadTeamHistory({reinterpret_cast<const char*>(bytes.data()), bytes.size()}, club, out);
  return true;
}

}  // namespace hm
