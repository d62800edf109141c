// The clubs' history file as the front office reads it: where a club's
// entry starts, what becomes its title and sections, and how the markers
// are told from text.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "framework/atomic_file.h"
#include "league/team_history.h"

namespace hm {
namespace {

// Three clubs: club 0 with a title of two lines, club 1 with a sixth
// section over five lines and a seventh BREAK, club 2 the last.
constexpr char kFile[] =
    "OLD NAME\n"
    "CLUB ZERO\n"
    "BREAK\n"
    "zero one\n"
    "BREAK\n"
    "zero two\n"
    "TEAMTERMINATOR\n"
    "CLUB ONE\n"
    "BREAK\nBREAK\nBREAK\nBREAK\nBREAK\n"
    "BREAK\n"
    "a\nb\nc\nd\ne\nf\n"
    "BREAK\n"
    "after the seventh\n"
    "TEAMTERMINATOR\n"
    "CLUB TWO\n"
    "BREAK\n"
    "two one\n"
    "\n"
    "two three\n"
    "TEAMTERMINATOR\n"
    "FILETERMINATOR\n";

// Puts a carriage return before each line feed, so "A\nB\n" becomes "A\r\nB\r\n"; the CRLF cases
// expect the same entries as the plain file.
std::string WithCrlf(std::string text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// What one club's entry should read as: sections the list leaves out, and lines past a section's
// list, are expected to be empty.
struct Expected {
  std::string title;
  std::vector<std::vector<std::string>> sections;  // sections 1-6 from the first
};

// Checks the title and every line of every section, kSections by kSectionLines, so stray text
// anywhere in the history fails; the message numbers the section and line from one.
void ExpectHistory(const TeamHistory& h, const Expected& e) {
  EXPECT_EQ(h.Title(), e.title);
  for (int s = 0; s < team_history::kSections; ++s) {
    for (int l = 0; l < team_history::kSectionLines; ++l) {
      const auto& lines = size_t(s) < e.sections.size() ? e.sections[size_t(s)] : std::vector<std::string>{};
      EXPECT_EQ(h.LineAt(s, l), size_t(l) < lines.size() ? lines[size_t(l)] : "") << "section " << s + 1 << " line " << l + 1;
    }
  }
}

TEST(TeamHistoryFile, ReadsEachClubsEntry) {
  struct Case {
    const char* name;
    std::string text;
    int club;
    Expected expected;
  };
  // Club 0's entry starts at the file's first line, and only the last of its two title lines, the
  // one before the first BREAK, becomes the title.
  const Expected zero{"CLUB ZERO", {{"zero one"}, {"zero two"}}};
  // Club 1's first six BREAKs open sections one to six, so the first five stay empty and the sixth
  // takes a to e; f and the text after the seventh BREAK must appear nowhere.
  const Expected one{"CLUB ONE", {{}, {}, {}, {}, {}, {"a", "b", "c", "d", "e"}}};
  const Expected two{"CLUB TWO", {{"two one", "", "two three"}}};
  // sizeof counts the closing NUL, so dropping two characters removes both the NUL and the final
  // newline, leaving the text ending in FILETERMINATOR.
  const std::string no_final_newline = std::string(kFile).substr(0, sizeof(kFile) - 2);
  const Case cases[] = {
      {"the first club starts at the first line; its last title line counts", kFile, 0, zero},
      {"five lines a section; a seventh BREAK skips to the terminator", kFile, 1, one},
      {"the last club, after two terminators; an empty line keeps its place", kFile, 2, two},
      {"a club past the file's end reads nothing", kFile, 3, {}},
      {"CRLF ends read as LF ends", WithCrlf(kFile), 1, one},
      {"CRLF ends, the first club", WithCrlf(kFile), 0, zero},
      {"a terminator without its end of line is text",
       "T\nBREAK\nline\nFILETERMINATOR", 0, {"T", {{"line", "FILETERMINATOR"}}}},
      {"the last marker without a newline, after the last club", no_final_newline, 2, two},
      {"an entry cut short keeps what was read", "T\nBREAK\nfirst", 0, {"T", {{"first"}}}},
      {"a long line is read in pieces of 49",
       "T\nBREAK\n" + std::string(49, 'x') + std::string(10, 'y') + "\n" + std::string(49, 'z') + "\r\nend\n", 0,
       {"T", {{std::string(49, 'x'), std::string(10, 'y'), std::string(49, 'z'), "end"}}}},
      {"a marker inside a longer line is text", "T\nBREAK\nBREAKING NEWS\n", 0, {"T", {{"BREAKING NEWS"}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TeamHistory h;
    // Filled with '?' first, so a reader that kept the old title would fail the title check.
    h.title.fill('?');  // reading clears what was there
    ReadTeamHistory(c.text, c.club, h);
    ExpectHistory(h, c.expected);
  }
}

// Only a regular file within the longest history the format holds is
// read; anything else leaves the history empty.
TEST(TeamHistoryFile, OnlyAFileWithinTheLongestHistoryIsRead) {
  // Removed first so that files left by an earlier run can't change what a case finds.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "hm_team_history_test";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  auto write = [](const std::filesystem::path& p, const std::string& text) {
    ASSERT_TRUE(WriteFileAtomic(p, {reinterpret_cast<const uint8_t*>(text.data()), text.size()}));
  };
  const std::string crlf = WithCrlf(kFile);
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    bool read;
  };
  const Case cases[] = {
      {"absent", [](const std::filesystem::path&) {}, false},
      {"folder", [](const std::filesystem::path& p) { std::filesystem::create_directories(p / "inside"); }, false},
      {"longest", [&](const std::filesystem::path& p) {
         // Padded with line feeds to exactly kMaxFileSize bytes, the largest size still read; the
         // next case is one byte longer.
         write(p, crlf + std::string(team_history::kMaxFileSize - crlf.size(), '\n'));
       }, true},
      {"longer", [&](const std::filesystem::path& p) {
         write(p, crlf + std::string(team_history::kMaxFileSize - crlf.size() + 1, '\n'));
       }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path path = dir / c.name;
    c.make(path);
    TeamHistory h;
    h.title.fill('?');
    // CLUB TWO shows that the file was read; each rejected case must still turn the '?' title into
    // an empty one.
    EXPECT_EQ(LoadTeamHistoryFile(path, 2, h), c.read);
    EXPECT_EQ(h.Title(), c.read ? "CLUB TWO" : "");
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace hm
