// The clubs' histories: the content text is checked line by line, and the
// history file the generator writes reads back, club by club, with the
// game's reader.
#include "tools/mkdata/team_histories.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/atomic_file.h"
#include "tools/mkdata/game_tree.h"

namespace hm {
namespace {

std::string Clubs(int count, const std::string& extra = "") {
  std::string text = "# comment\n";
  for (int c = 0; c < count; ++c) text += "club " + std::to_string(c) + "\n0 TITLE " + std::to_string(c) + "\n";
  return text + extra;
}

TEST(TeamHistories, TheShippedHistoriesWriteAFileTheGameReadsBack) {
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(ReadWholeFile(std::filesystem::path(HM_E2E_GAME_TREE) / kTeamHistoryFile, bytes));
  const std::string text(bytes.begin(), bytes.end());
  std::vector<uint8_t> source;
  ASSERT_TRUE(ReadWholeFile(DefaultContentFolder() / "clubs/histories.txt", source));
  HistorySources clubs;
  std::string error;
  ASSERT_TRUE(ParseHistorySources({reinterpret_cast<const char*>(source.data()), source.size()}, clubs, &error))
      << error;
  // The game tree's file must be exactly what the shipped source encodes to.
  EXPECT_EQ(text, EncodeTeamHistories(clubs));
  EXPECT_EQ(CheckTeamHistories(text, clubs), "");
  EXPECT_TRUE(text.ends_with("TEAMTERMINATOR\nFILETERMINATOR\n"));
  for (const ClubHistorySource& club : clubs) EXPECT_FALSE(club.title.empty());
  // A file that lost a line no longer reads as its source.
  const std::string damaged = text.substr(text.find('\n') + 1);
  EXPECT_NE(CheckTeamHistories(damaged, clubs), "");
}

TEST(TeamHistories, TheContentTextIsChecked) {
  struct Case {
    std::string text;
    const char* error;  // empty: it is read
  };
  const Case cases[] = {
      {Clubs(30), ""},
      {Clubs(30, "3 " + std::string(kHistoryLineLimit, 'x') + "\n"), ""},
      {Clubs(29), "histories.txt line 59: the histories end at club 28"},
      {"club 1\n", "histories.txt line 1: expected \"club 0\""},
      {"0 TITLE\n", "histories.txt line 1: a line before the first club"},
      {Clubs(30, "7 seventh\n"), "histories.txt line 62: a line starts with its part, 0-6, and a space"},
      {Clubs(30, "3 " + std::string(kHistoryLineLimit + 1, 'x') + "\n"), "histories.txt line 62: longer than 44 characters"},
      {Clubs(30, "0 AGAIN\n"), "histories.txt line 62: a second title"},
      {Clubs(30, "2 a\n2 b\n2 c\n2 d\n2 e\n2 f\n"), "histories.txt line 67: section 2 holds five lines at most"},
      {Clubs(30, "club 30\n"), "histories.txt line 62: expected \"club 30\""},
  };
  for (const Case& c : cases) {
    HistorySources clubs;
    std::string error;
    EXPECT_EQ(ParseHistorySources(c.text, clubs, &error), *c.error == '\0') << c.text.substr(c.text.size() - 20);
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
}  // namespace hm
