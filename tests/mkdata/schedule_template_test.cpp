/*
 * Checks the week-row template that seasons are scheduled from, then the schedule the game builds
 * from it. The first three tests look only at DesignWeekRows, using Tally to count each slot's
 * home and away games and each visitor-home meeting. The fixture writes the template into a game
 * root, points the league's schedule path at a working file and creates the schedule. Its tests
 * read that file back through Schedule: first as a new league's season, then after every game of
 * one season, playoffs included, has been recorded.
 */
#include "tools/mkdata/schedule_template.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "framework/atomic_file.h"
#include "framework/random.h"
#include "league/schedule.h"
#include "league/schedule_file.h"
#include "tests/league/game_root_fixture.h"

namespace hm {
namespace {

// Slots form divisions in consecutive runs of kClubsPerDivision.
int DivisionOfSlot(int slot) { return slot / kClubsPerDivision; }

struct Tally {
  std::array<int, kClubCount> home{};
  std::array<int, kClubCount> away{};
  // Meetings of two slots: (visitor, home) -> count.
  std::map<std::pair<int, int>, int> hosted;
};

// Reads the first count rows as pairs: an even position is the visitor and the odd position after
// it the home slot, so each row holds kClubCount / 2 games. count must not exceed rows.size().
Tally Count(const std::vector<WeekRow>& rows, size_t count) {
  Tally t;
  for (size_t r = 0; r < count; ++r) {
    for (int i = 0; i < kClubCount; i += 2) {
      int v = rows[r][i], h = rows[r][i + 1];
      ++t.away[v];
      ++t.home[h];
      ++t.hosted[{v, h}];
    }
  }
  return t;
}

TEST(ScheduleTemplateTest, EveryRowPlaysEverySlotOnce) {
  std::vector<WeekRow> rows = DesignWeekRows();
  ASSERT_EQ(rows.size(), static_cast<size_t>(kTemplateRows));
  for (size_t r = 0; r < rows.size(); ++r) {
    // kClubCount distinct values whose largest is below kClubCount means, for non-negative slots,
    // that the row uses each slot exactly once.
    std::set<int> slots(rows[r].begin(), rows[r].end());
    EXPECT_EQ(slots.size(), static_cast<size_t>(kClubCount)) << "row " << r;
    EXPECT_LT(*slots.rbegin(), kClubCount) << "row " << r;
  }
}

// The rows a later season plays: division rivals twice, once at each home,
// every slot 8 home and 8 away, nobody outside the division met twice.
TEST(ScheduleTemplateTest, SixteenRowsMakeAFairSeason) {
  std::vector<WeekRow> rows = DesignWeekRows();
  // Only the first kBalancedRows rows count here; the extra last row is covered by the next test.
  Tally t = Count(rows, kBalancedRows);
  for (int a = 0; a < kClubCount; ++a) {
    EXPECT_EQ(t.home[a], 8) << "slot " << a;
    EXPECT_EQ(t.away[a], 8) << "slot " << a;
    for (int b = 0; b < kClubCount; ++b) {
      if (a == b) continue;
      // count is checked first because at() throws for a pair that never met.
      int a_hosts = t.hosted.count({b, a}) ? t.hosted.at({b, a}) : 0;
      int b_hosts = t.hosted.count({a, b}) ? t.hosted.at({a, b}) : 0;
      if (DivisionOfSlot(a) == DivisionOfSlot(b)) {
        // Both orders of a and b are visited, so each division rival must host the other exactly
        // once.
        EXPECT_EQ(a_hosts, 1) << a << " hosts " << b;
      } else {
        EXPECT_LE(a_hosts + b_hosts, 1) << a << " and " << b;
      }
    }
  }
}

// The first season plays all 17 rows: still every rival twice, and home and
// away one game apart at most.
TEST(ScheduleTemplateTest, TheFirstSeasonsExtraRowKeepsTheBalance) {
  std::vector<WeekRow> rows = DesignWeekRows();
  Tally t = Count(rows, rows.size());
  for (int a = 0; a < kClubCount; ++a) {
    // Every slot plays in every row, so its games equal the row count.
    EXPECT_EQ(t.home[a] + t.away[a], kTemplateRows);
    EXPECT_LE(std::abs(t.home[a] - t.away[a]), 1) << "slot " << a;
  }
  for (int i = 0; i < kClubCount; i += 2) {
    // The last row pairs only slots of different divisions, so it adds no third meeting of rivals.
    EXPECT_NE(DivisionOfSlot(rows.back()[i]), DivisionOfSlot(rows.back()[i + 1]));
  }
}

class GeneratedScheduleTest : public GameRootTest {
 protected:
  void SetUp() override {
    GameRootTest::SetUp();
    std::string error;
    // The template goes into the root first, then the league's schedule path is set, then the
    // schedule file is created; Loaded reads into a fresh Schedule each call.
    ASSERT_TRUE(WriteScheduleTemplate(root_, &error)) << error;
    g_league.block.SetPath(LeaguePath::kSch, "game/data/TMP_LGE.SCH");
    ASSERT_TRUE(Schedule().CreateScheduleFile(&error)) << error;
  }
  Schedule Loaded() {
    Schedule s;
    std::string error;
    EXPECT_TRUE(s.Load(&error)) << error;
    return s;
  }
};

TEST_F(GeneratedScheduleTest, HoldsTheRowsAndANewLeaguesSeason) {
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(ReadWholeFile(Data() / "SCHEDULE.QGL", bytes));
  ScheduleTemplate parsed;
  std::string error;
  ASSERT_TRUE(ParseScheduleTemplate(bytes, parsed, &error)) << error;
  EXPECT_EQ(parsed.rows, DesignWeekRows());
  // What a later season reads of the rows lies inside the file.
  EXPECT_GE(bytes.size(), 2u * kBalancedRows * kClubCount);

  Schedule s = Loaded();
  EXPECT_EQ(s.Header().preseason_weeks, 4);
  EXPECT_EQ(s.Header().regular_weeks, 17);
  const int wild_card = s.WildCardWeek();
  // The season ends with four playoff weeks, the first of them the wild-card week.
  EXPECT_EQ(s.WeekCount(), wild_card + 4);
  for (int d = 0; d < kDivisionCount; ++d) {
    for (int p = 0; p < kClubsPerDivision; ++p) {
      // Each lineup position of division d must hold a club the division table places in d.
      EXPECT_EQ(kClubDivisionTable[s.LineupClub(d, p)], d);
    }
  }

  Tally preseason, regular;
  for (int week = 0; week < wild_card; ++week) {
    // Weeks 0 to 3 are pre-season; the regular weeks run up to the wild-card week.
    Tally& t = week < 4 ? preseason : regular;
    std::set<int> clubs;
    for (int i = 0; i < s.GameCount(week); ++i) {
      ScheduleGame g = s.Game(week, i);
      EXPECT_FALSE(g.Played());
      clubs.insert(g.visitor);
      clubs.insert(g.home);
      ++t.away[g.visitor];
      ++t.home[g.home];
      ++t.hosted[{g.visitor, g.home}];
      if (week < 4) {
        EXPECT_FALSE(Schedule::SameConference(g.visitor, g.home)) << "pre-season week " << week;
      }
    }
    // Fifteen games over 30 distinct clubs: each club plays exactly once a week.
    EXPECT_EQ(s.GameCount(week), 15) << "week " << week;
    EXPECT_EQ(clubs.size(), 30u) << "week " << week;
  }
  for (int c = 0; c < kClubCount; ++c) {
    EXPECT_EQ(preseason.home[c], 2) << "club " << c;
    EXPECT_EQ(preseason.away[c], 2) << "club " << c;
    EXPECT_LE(std::abs(regular.home[c] - regular.away[c]), 1) << "club " << c;
    for (int rival = 0; rival < kClubCount; ++rival) {
      if (rival != c && Schedule::SameDivision(c, rival)) {
        // operator[] gives 0 for a pair that never met, which fails the check.
        EXPECT_EQ(regular.hosted[std::make_pair(rival, c)], 1) << c << " hosts " << rival;
      }
    }
  }
  for (int k = 0; k < 4; ++k) {
    ASSERT_EQ(s.GameCount(wild_card + k), kPlayoffGames[k]);
    for (int i = 0; i < kPlayoffGames[k]; ++i) {
      // In a new season the playoff games exist but name no clubs.
      EXPECT_EQ(s.Game(wild_card + k, i).visitor, kScheduleNoClub);
      EXPECT_EQ(s.Game(wild_card + k, i).home, kScheduleNoClub);
    }
  }
  for (int c = 0; c < kClubCount; ++c) {
    EXPECT_EQ(s.SeedClub(c), 0);
    EXPECT_EQ(s.RegularStanding(c).wins + s.PreseasonStanding(c).wins, 0);
  }
}

// The whole first season, every game played as a game day plays it, with
// scores from a seeded generator (level games included).
TEST_F(GeneratedScheduleTest, PlaysAWholeSeasonToItsChampion) {
  Rand15 rand(7);
  Schedule s = Loaded();
  const int wild_card = s.WildCardWeek();
  int played = 0;
  for (int week = 0; week < wild_card + 4; ++week) {
    // The loop keeps going while FindNextOpenGame still returns this week; each recorded result
    // closes one game.
    while (Schedule().FindNextOpenGame(week) == week) {
      // The game to play is read from the league's match sides, visitor at 0 and home at 1;
      // RecordResult takes the home side first.
      const MatchSide* sides = g_league.schedule.sides.data();
      // Scores are multiples of 7, so level games occur.
      int visitor_score = rand.Below(5) * 7;
      int home_score = rand.Below(5) * 7;
      std::string error;
      ASSERT_TRUE(Schedule().RecordResult(sides[1].club, home_score, sides[0].club, visitor_score, week,
                                          &error))
          << error;
      ++played;
    }
  }
  // 21 weeks of 15 games (4 pre-season, 17 regular) plus 11 playoff games: 326.
  EXPECT_EQ(played, 21 * 15 + 11);

  // Reloaded, because s was read before any result was recorded.
  s = Loaded();
  int wins = 0, losses = 0;
  for (int c = 0; c < kClubCount; ++c) {
    TeamStanding t = s.RegularStanding(c);
    EXPECT_EQ(t.wins + t.losses, 17);
    EXPECT_EQ(s.PreseasonStanding(c).wins + s.PreseasonStanding(c).losses, 4);
    // With three divisions to each conference, a division holds five clubs, so each club meets its
    // four rivals twice: 8 games.
    EXPECT_EQ(t.division_wins + t.division_losses, 8);
    wins += t.wins;
    losses += t.losses;
  }
  // Each regular game adds one win and one loss: 17 weeks of 15 games gives 255 of each.
  EXPECT_EQ(wins, 17 * 15);
  EXPECT_EQ(losses, 17 * 15);

  // Divisions and seed runs are in order by the full chain.
  for (int d = 0; d < kDivisionCount; ++d) {
    for (int p = 0; p + 1 < kClubsPerDivision; ++p) {
      EXPECT_EQ(s.RankBefore(s.LineupClub(d, p), s.LineupClub(d, p + 1), true), 0);
    }
  }
  for (int conference = 0; conference < 2; ++conference) {
    // A conference's seeds fill positions c*15 to c*15+14. The first three must be its division
    // leaders, lineup position 0 of divisions c*3 to c*3+2, in any order.
    int first = conference * 15;
    std::set<int> leaders, listed;
    for (int i = 0; i < 3; ++i) leaders.insert(s.LineupClub(conference * 3 + i, 0));
    for (int i = 0; i < 3; ++i) listed.insert(s.SeedClub(first + i));
    EXPECT_EQ(leaders, listed);
    for (int i = first; i + 1 < first + 15; ++i) {
      if (i == first + 2) continue;  // leaders end, the other twelve begin
      EXPECT_EQ(s.RankBefore(s.SeedClub(i), s.SeedClub(i + 1), false), 0) << "seed position " << i;
    }
  }

  // Every round is played by the winners of the one before; the final
  // pits the two conference champions.
  auto winners = [&s](int week) {
    std::set<int> w;
    for (int i = 0; i < s.GameCount(week); ++i) w.insert(s.Game(week, i).Winner());
    return w;
  };
  for (int week = wild_card; week < wild_card + 4; ++week) {
    for (int i = 0; i < s.GameCount(week); ++i) EXPECT_TRUE(s.Game(week, i).Played());
  }
  std::set<int> divisional_clubs;
  for (int i = 0; i < 4; ++i) {
    divisional_clubs.insert(s.Game(wild_card + 1, i).visitor);
    divisional_clubs.insert(s.Game(wild_card + 1, i).home);
  }
  std::set<int> expected = winners(wild_card);
  // Seeds 0, 1, 15 and 16, the top two of each conference, join the wild-card winners in the
  // divisional round.
  for (int position : {0, 1, 15, 16}) expected.insert(s.SeedClub(position));
  EXPECT_EQ(divisional_clubs, expected);
  std::set<int> conference_clubs;
  for (int i = 0; i < 2; ++i) {
    conference_clubs.insert(s.Game(wild_card + 2, i).visitor);
    conference_clubs.insert(s.Game(wild_card + 2, i).home);
  }
  // The two conference games are played by the four divisional winners.
  EXPECT_EQ(conference_clubs, winners(wild_card + 1));
  ScheduleGame final_game = s.Game(wild_card + 3, 0);
  EXPECT_EQ((std::set<int>{final_game.visitor, final_game.home}), winners(wild_card + 2));
  EXPECT_FALSE(Schedule::SameConference(final_game.visitor, final_game.home));
}

}  // namespace
}  // namespace hm
