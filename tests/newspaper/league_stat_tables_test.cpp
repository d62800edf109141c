// The league statistics the newspaper shows, computed from small statistics
// files and schedules: which weeks count, ties, the division and ranking
// orders, who leads and who holds the records.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "league/record_file.h"
#include "newspaper/league_stat_tables.h"
#include "tests/league/schedule_fixture.h"

namespace hm {
namespace {

class LeagueStatTablesTest : public ScheduleTest {
 protected:
  void SetUp() override {
    ScheduleTest::SetUp();
    g_league.block.SetPath(LeaguePath::kSta, "game/data/TMP_LGE.STA");
    g_league.block.SetPath(LeaguePath::kInd, "game/data/TMP_LGE.IND");
    g_league.block.SetPath(LeaguePath::kRec, "game/data/TMP_LGE.REC");
    team_ = std::make_unique<SeasonTeamStats>();
    players_ = std::make_unique<SeasonPlayerStats>();
    tables_ = std::make_unique<LeagueStatTables>();
  }

  // One game a week between the two clubs, `weeks` weeks long; the first
  // four are the pre-season.
  void OneGameEachWeek(int weeks, int visitor, int home) {
    std::vector<std::vector<ScheduleGame>> w(size_t(weeks), {OpenGame(visitor, home)});
    WriteSchedule(SmallSchedule(4, w));
  }
  TeamGameStats& Team(int week, int club) { return (*team_)[size_t(week) * kClubCount + size_t(club)]; }
  // A decided game: the winner's and the loser's records of the week.
  void Result(int week, int winner, int winner_points, int loser, int loser_points) {
    Team(week, winner).won = 1;
    Team(week, winner).points = int16_t(winner_points);
    Team(week, loser).lost = 1;
    Team(week, loser).points = int16_t(loser_points);
  }
  PlayerSeasonStats& Player(int club, int slot, int jersey, const char* name) {
    PlayerSeasonStats& p = (*players_)[size_t(club) * kRosterSlots + size_t(slot)];
    p.jersey = uint8_t(jersey);
    std::memset(p.name.data(), 0, p.name.size());
    std::memcpy(p.name.data(), name, std::strlen(name));
    return p;
  }
  void WriteFiles(const RecordBook& book = {}) {
    ASSERT_TRUE(WriteLeagueFile("game/data/TMP_LGE.STA", *team_));
    ASSERT_TRUE(WriteLeagueFile("game/data/TMP_LGE.IND", *players_));
    ASSERT_TRUE(WriteLeagueFile("game/data/TMP_LGE.REC", book));
  }
  void Compute(int season, int week) {
    WriteFiles();
    std::string error;
    EXPECT_TRUE(ComputeLeagueStatTables(*tables_, season, week, &error)) << error;
  }

  std::unique_ptr<SeasonTeamStats> team_;
  std::unique_ptr<SeasonPlayerStats> players_;
  std::unique_ptr<LeagueStatTables> tables_;
};

TEST_F(LeagueStatTablesTest, TheMatchupsListEveryGameOnceHomeClubFirstInClubOrder) {
  WriteSchedule(SmallSchedule(0, {{OpenGame(9, 3), OpenGame(0, 21), OpenGame(5, 7)}}));
  Compute(0, 0);
  const auto& row = tables_->matchups[0];
  const std::vector<uint8_t> expected = {3, 9, 7, 5, 21, 0};
  EXPECT_EQ(std::vector<uint8_t>(row.begin(), row.begin() + 6), expected);
  for (size_t i = 6; i < row.size(); ++i) EXPECT_EQ(row[i], news::kNoClub);
  EXPECT_EQ(tables_->matchups[1][0], news::kNoClub);  // beyond the schedule
}

// Week by week: club 21 hosts club 5 and wins 20-10 in pre-season week w
// (points 20 + w); in week 20 a game of 7 points each side.
TEST_F(LeagueStatTablesTest, OnlyThePlayedWeeksOfThePreSeasonOrTheRegularSeasonCount) {
  OneGameEachWeek(21, 5, 21);
  for (int w = 0; w < 21; ++w) {
    Result(w, 21, 20 + w, 5, 10);
    Team(w, 21).rushingYards = 100;
    Team(w, 21).passingYards = -3;
    Team(w, 5).rushingYards = 40;
  }
  // The wild-card week of a later season: no flags, as the match stores
  // a play-off game.
  Team(20, 21) = {};
  Team(20, 5) = {};
  Team(20, 21).tied = 1;
  Team(20, 21).points = 7;
  Team(20, 5).tied = 1;
  Team(20, 5).points = 7;
  Team(20, 21).rushingYards = 100;
  Team(20, 21).passingYards = -3;
  Team(20, 5).rushingYards = 40;
  struct Case {
    int season;
    int week;
    int wins;
    int points_for;
    int games;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 0},
      {0, 4, 4, 20 + 21 + 22 + 23, 4},        // the four pre-season weeks
      {0, 5, 1, 24, 1},                       // week 4 alone
      {1, 20, 16, (24 + 39) * 16 / 2, 16},    // weeks 4-19
      {1, 21, 16, (24 + 39) * 16 / 2, 16},    // the wild-card week does not count
      {0, 21, 16, (24 + 39) * 16 / 2 + 7, 17},  // week 20 is a regular week in the first season
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("season " + std::to_string(c.season) + " week " + std::to_string(c.week));
    Compute(c.season, c.week);
    const StandingsEntry& home = tables_->standings[21];
    const StandingsEntry& visitor = tables_->standings[5];
    EXPECT_EQ(home.wins, c.wins);
    EXPECT_EQ(home.losses, 0);
    EXPECT_EQ(visitor.losses, c.wins);
    EXPECT_EQ(home.points_for, c.points_for);
    EXPECT_EQ(visitor.points_against, c.points_for);
    EXPECT_EQ(home.percentage, c.wins > 0 ? 1000 : 0);
    EXPECT_EQ(visitor.percentage, 0);
    const TeamTotalsEntry& t = tables_->totals[21];
    EXPECT_EQ(t.points_scored, c.points_for);
    EXPECT_EQ(t.rushing_yards, 100 * c.games);
    EXPECT_EQ(t.passing_yards, -3 * c.games);
    EXPECT_EQ(t.net_yards, 97 * c.games);
    EXPECT_EQ(t.yards_allowed, 40 * c.games);
    EXPECT_EQ(tables_->totals[5].points_allowed, c.points_for);
  }
}

TEST_F(LeagueStatTablesTest, TiesCountForNeitherSideButAddTheirPoints) {
  OneGameEachWeek(6, 5, 21);
  Team(4, 21).tied = 1;
  Team(4, 21).points = 17;
  Team(4, 5).tied = 1;
  Team(4, 5).points = 17;
  Result(5, 5, 10, 21, 3);
  Compute(0, 5);
  EXPECT_EQ(tables_->standings[21].wins + tables_->standings[21].losses, 0);
  EXPECT_EQ(tables_->standings[21].percentage, 0);
  EXPECT_EQ(tables_->standings[21].points_for, 17);
  EXPECT_EQ(tables_->standings[5].points_against, 17);
  Compute(0, 6);
  EXPECT_EQ(tables_->standings[5].wins, 1);
  EXPECT_EQ(tables_->standings[5].percentage, 1000);
  EXPECT_EQ(tables_->standings[21].percentage, 0);
}

TEST_F(LeagueStatTablesTest, DivisionsSortByPercentageAndEqualClubsKeepTheirOrder) {
  // Division 0 is 21, 5, 18, 20, 27: 18 beats 20 twice, 27 wins one of two
  // against 21 (500 each), 5 plays nobody.
  WriteSchedule(SmallSchedule(4, {{}, {}, {}, {}, {OpenGame(20, 18), OpenGame(27, 21)},
                                  {OpenGame(18, 20), OpenGame(21, 27)}}));
  Result(4, 18, 10, 20, 0);
  Result(5, 18, 10, 20, 0);
  Result(4, 27, 10, 21, 0);
  Result(5, 21, 10, 27, 0);
  Compute(0, 6);
  EXPECT_EQ(tables_->standings[21].percentage, 500);
  EXPECT_EQ(tables_->standings[27].percentage, 500);
  SortDivisions(*tables_);
  const std::array<uint8_t, 5> expected = {18, 21, 27, 5, 20};
  EXPECT_EQ(tables_->divisions[0], expected);
  EXPECT_EQ(tables_->divisions[3], kStandingsDivisions[3]);  // nobody played
  SortDivisions(*tables_);  // again: nothing moves
  EXPECT_EQ(tables_->divisions[0], expected);
}

TEST_F(LeagueStatTablesTest, RankingsPutTheBestFirstAndTheFewestAllowedFirst) {
  WriteSchedule(SmallSchedule(4, {{}, {}, {}, {}, {OpenGame(1, 2), OpenGame(3, 4)}}));
  Result(4, 2, 30, 1, 20);
  Result(4, 3, 14, 4, 7);
  Team(4, 1).rushingYards = -20;
  Team(4, 2).passingYards = 300;
  Compute(0, 5);
  SortTeamRankings(*tables_);
  EXPECT_EQ(tables_->rankings[kRankPointsScored][0], 2);
  EXPECT_EQ(tables_->rankings[kRankPointsScored][1], 1);
  EXPECT_EQ(tables_->rankings[kRankPointsScored][2], 3);
  EXPECT_EQ(tables_->rankings[kRankPassingYards][0], 2);
  // Clubs without a game allowed nothing: they lead in club order; club 1
  // allowed the most, and its -20 yards end the rushing list.
  EXPECT_EQ(tables_->rankings[kRankPointsAllowed][0], 0);
  EXPECT_EQ(tables_->rankings[kRankPointsAllowed][29], 1);
  EXPECT_EQ(tables_->rankings[kRankRushingYards][29], 1);
  EXPECT_EQ(tables_->rankings[kRankYardsAllowed][0], 2);  // -20 allowed
}

TEST_F(LeagueStatTablesTest, LeadersListOnlyRealPlayersBestFirstAndEqualsInScanOrder) {
  WriteSchedule(SmallSchedule(0, {{}}));
  Player(0, 0, 12, "A.PASSER").passAttempts = 20;  // no completion
  Player(0, 1, 7, "B.PASSER").passAttempts = 30;
  (*players_)[1].completions = 11;
  (*players_)[1].passingYards = 90;
  Player(3, 5, 9, "C.PASSER").passAttempts = 25;
  (*players_)[3 * kRosterSlots + 5].completions = 12;
  (*players_)[3 * kRosterSlots + 5].passingYards = 80;  // fewer yards, ranked first
  Player(2, 4, 0, "NO.JERSEY").passAttempts = 40;       // an empty slot
  Player(2, 5, 100, "BAD.JERSEY").passAttempts = 40;    // no real jersey
  PlayerSeasonStats& back = Player(4, 2, 22, "D.BACK");
  back.rushes = 12;
  back.rushingYards = -3;
  Player(4, 3, 23, "E.BACK").rushingYards = 4;
  Compute(0, 5);
  const auto& passing = tables_->leaders.passing;
  ASSERT_EQ(passing.count, 3);
  EXPECT_EQ(passing.entries[0].name.Str(), "C.PASSER");
  EXPECT_EQ(passing.entries[0].club, 3);
  EXPECT_EQ(passing.entries[1].name.Str(), "B.PASSER");
  EXPECT_EQ(passing.entries[2].name.Str(), "A.PASSER");
  ASSERT_EQ(tables_->leaders.rushing.count, 1);  // -3 yards lead nothing
  EXPECT_EQ(tables_->leaders.rushing.entries[0].jersey, 23);
  // The club's own list: its players only.
  ASSERT_EQ(tables_->club_leaders[0].passing.count, 2);
  EXPECT_EQ(tables_->club_leaders[0].passing.entries[0].name.Str(), "B.PASSER");
  EXPECT_EQ(tables_->club_leaders[2].passing.count, 0);
}

TEST_F(LeagueStatTablesTest, EveryOneOf450SackersIsListedInOrder) {
  WriteSchedule(SmallSchedule(0, {{}}));
  int n = 0;
  for (int c = 0; c < kClubCount; ++c) {
    for (int s = 0; s < 15; ++s, ++n) Player(c, s, 50 + s, "SACKER").sacks = int16_t(1 + n % 7);
  }
  Compute(0, 5);
  const auto& sacks = tables_->leaders.sacks;
  ASSERT_EQ(sacks.count, 450);
  for (int i = 1; i < sacks.count; ++i) EXPECT_GE(sacks.entries[size_t(i - 1)].count, sacks.entries[size_t(i)].count);
  // The last club's sackers are there too, the best of them among the first.
  EXPECT_EQ(sacks.entries[0].count, 7);
  int of_last_club = 0;
  for (int i = 0; i < sacks.count; ++i) of_last_club += sacks.entries[size_t(i)].club == 29;
  EXPECT_EQ(of_last_club, 15);
}

TEST_F(LeagueStatTablesTest, TheRecordBookKeepsTheLongestPlayAndTheFirstOfEqualOnes) {
  WriteSchedule(SmallSchedule(0, {{}}));
  Player(1, 3, 8, "FIRST.ARM").longestPass = 60;
  Player(6, 0, 4, "SECOND.ARM").longestPass = 60;
  Player(7, 1, 0, "NOBODY").longestRun = 99;  // no jersey: no record
  Player(9, 9, 31, "RUNNER").longestRun = 45;
  RecordBook book{};
  book[kLongestRush].values[kLongestRush] = 70;  // an older, longer record
  book[kLongestRush].club = 12;
  book[kLongestRush].name.SetStr("OLD.TIMER");
  WriteFiles(book);
  std::string error;
  ASSERT_TRUE(ComputeLeagueStatTables(*tables_, 0, 5, &error)) << error;
  const RecordBook& r = tables_->record_book;
  EXPECT_EQ(r[kLongestPass].Value(kLongestPass), 60);
  EXPECT_EQ(r[kLongestPass].name.Str(), "FIRST.ARM");
  EXPECT_EQ(r[kLongestPass].club, 1);
  EXPECT_EQ(r[kLongestPass].jersey, 8);
  EXPECT_EQ(r[kLongestRush].name.Str(), "OLD.TIMER");
  EXPECT_EQ(r[kLongestRush].Value(kLongestRush), 70);
  EXPECT_EQ(r[kLongestReception].Value(kLongestReception), 0);
  EXPECT_EQ(r[kLongestReception].name.Str(), "");
}

TEST_F(LeagueStatTablesTest, AMissingFileLeavesItsTablesEmptyAndSaysWhich) {
  OneGameEachWeek(6, 5, 21);
  Result(4, 21, 9, 5, 3);
  Player(0, 0, 12, "A.PASSER").passAttempts = 20;
  WriteFiles();
  std::filesystem::remove(Data() / "TMP_LGE.IND");
  std::string error;
  EXPECT_FALSE(ComputeLeagueStatTables(*tables_, 0, 5, &error));
  EXPECT_NE(error.find("TMP_LGE.IND"), std::string::npos) << error;
  EXPECT_EQ(tables_->standings[21].wins, 1);  // the rest is there
  EXPECT_EQ(tables_->leaders.passing.count, 0);
  EXPECT_EQ(tables_->record_book[kLongestPass].Value(kLongestPass), 0);
}

}  // namespace
}  // namespace hm
