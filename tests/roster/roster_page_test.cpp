// The roster page's rules without the page: when the user may leave it, what
// the reminders say, the roster counter, and where the list stands after a
// release; the page's art held against the manifest and the generated packs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "roster/roster_panel.h"
#include "tests/match/page_art_check.h"

namespace hm {
namespace {

namespace rp = roster_page;

TEST(RosterPageRules, LeaveChecks) {
  using L = rp::Leave;
  struct Case {
    const char* what;
    rp::LeaveFacts facts;  // event, computer manages, week, players, active, payroll
    L verdict;
  };
  const Case cases[] = {
      {"first cut day, 66 players", {40, false, 2, 66, 45, 0}, L::kRosterSize},
      {"first cut day, 65 players", {40, false, 2, 65, 45, 0}, L::kAllowed},
      {"second cut day, 58 players", {41, false, 2, 58, 45, 0}, L::kRosterSize},
      {"second cut day, 57 players", {41, false, 2, 57, 45, 0}, L::kAllowed},
      {"last cut day, 54 players", {42, false, 3, 54, 45, 0}, L::kRosterSize},
      {"last cut day, 53 players, 46 active", {42, false, 3, 53, 46, 0}, L::kRosterSize},
      {"last cut day, 45 active, payroll over the cap", {42, false, 3, 53, 45, 45000001}, L::kSalaryCap},
      {"last cut day, payroll at the cap", {42, false, 3, 53, 45, 45000000}, L::kAllowed},
      // Only the last cut day looks at the active players and the payroll.
      {"first cut day, 50 active over the cap", {40, false, 3, 60, 50, 50000000}, L::kAllowed},
      {"week 10, 46 active", {0, false, 10, 50, 46, 0}, L::kActivePlayers},
      {"week 10, 45 active", {0, false, 10, 50, 45, 0}, L::kAllowed},
      {"week 4, 46 active", {0, false, 4, 50, 46, 0}, L::kActivePlayers},
      {"week 24, 46 active", {0, false, 24, 50, 46, 0}, L::kActivePlayers},
      {"week 3, 46 active", {0, false, 3, 50, 46, 0}, L::kAllowed},
      {"week 25, 46 active", {0, false, 25, 50, 46, 0}, L::kAllowed},
      // A cut day in the season weeks: the cut day's rules alone.
      {"cut day in week 10, 46 active", {41, false, 10, 50, 46, 0}, L::kAllowed},
      {"computer manages: cut day", {40, true, 2, 80, 60, 90000000}, L::kAllowed},
      {"computer manages: week 10", {0, true, 10, 80, 60, 0}, L::kAllowed},
  };
  for (const Case& c : cases) EXPECT_EQ(rp::CheckLeave(c.facts), c.verdict) << c.what;
}

TEST(RosterPageRules, RemindersAndCounter) {
  auto texts = [](int event) {
    std::vector<std::string> out;
    for (const rp::Line& line : rp::ReminderLines(event)) out.push_back(std::string(line.text) + "@" + std::to_string(line.y));
    return out;
  };
  using V = std::vector<std::string>;
  EXPECT_EQ(texts(40), (V{"YOU MUST REDUCE @217", "YOUR ROSTER TO@232", "65 PLAYERS.@248"}));
  EXPECT_EQ(texts(41), (V{"YOU MUST REDUCE @217", "YOUR ROSTER TO@232", "57 PLAYERS.@248"}));
  EXPECT_EQ(texts(42), (V{"YOU MUST REDUCE @217", "YOUR ROSTER TO@232", "53 PLAYERS. ONLY@248",
                          "45 PLAYERS MAY BE@264", "ACTIVE.@280"}));
  EXPECT_EQ(texts(254), (V{"YOU MUST REDUCE @217", "TEAM SALARY CAP.@232"}));
  EXPECT_TRUE(texts(0).empty());
  EXPECT_TRUE(texts(43).empty());

  EXPECT_EQ(rp::CounterText(40, 66), "65-66");
  EXPECT_EQ(rp::CounterText(41, 57), "57-57");
  EXPECT_EQ(rp::CounterText(42, 53), "53-53");
  EXPECT_EQ(rp::CounterText(0, 47), "47");
}

TEST(RosterPageRules, FirstRowAfterARelease) {
  struct Case {
    int first_row, count, expected;
  };
  const Case cases[] = {
      {5, 29, 4},   // the last entry of 30 shown from row 5
      {1, 25, 0},   // 26 entries before: back to the top
      {3, 40, 3},   // rows enough below
      {0, 10, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rp::FirstRowAfterRelease(c.first_row, c.count), c.expected) << c.first_row << " " << c.count;
  }
}

TEST(RosterPageArt, EveryPictureItLoadsIsMadeWhereItIsDrawn) {
  static constexpr ResourceRef kListPage{ResourceRef::kOneChunk, 0, "game/win95/art/roster.pak"};
  ExpectPageArtMade(RosterPanel::ArtUses(), kListPage, {});
}

}  // namespace
}  // namespace hm
