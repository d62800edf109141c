#include "season/season_upkeep.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <memory>

#include "framework/atomic_file.h"
#include "league/club_ranking.h"
#include "league/record_file.h"
#include "league/schedule_file.h"
#include "tests/season/created_league_fixture.h"

namespace hm {
namespace {

ScheduleGame Played(int visitor, int visitor_score, int home, int home_score) {
  ScheduleGame g;
  g.state = static_cast<uint8_t>(GameState::kPlayed);
  g.visitor = static_cast<uint8_t>(visitor);
  g.visitor_score = static_cast<uint8_t>(visitor_score);
  g.home = static_cast<uint8_t>(home);
  g.home_score = static_cast<uint8_t>(home_score);
  return g;
}

ScheduleGame OpenGameBetween(int visitor, int home) {
  ScheduleGame g;
  g.visitor = static_cast<uint8_t>(visitor);
  g.home = static_cast<uint8_t>(home);
  return g;
}

class SeasonUpkeepTest : public CreatedLeagueTest {
 protected:
  // A schedule of one pre-season week and one regular week whose
  // standings are set directly, then the playoff weeks as given.
  ScheduleLayout Layout() {
    ScheduleLayout layout;
    layout.header = LeagueScheduleHeader(1, 1);
    layout.lineups = DivisionLineupsByClub();
    layout.weeks = {{OpenGameBetween(0, 1)}, {OpenGameBetween(0, 1)}};
    for (auto& week : PlayoffPlaceholderWeeks()) layout.weeks.push_back(week);
    return layout;
  }
  void Write(const ScheduleLayout& layout) {
    std::string error;
    std::vector<uint8_t> bytes = EncodeScheduleFile(layout);
    ASSERT_TRUE(WriteWholeFile(g_league.block.Path(LeaguePath::kSch), bytes, &error)) << error;
  }
  GMFile Managers() {
    GMFile managers{};
    std::string error;
    EXPECT_TRUE(ReadLeagueFile(g_league.block.Path(LeaguePath::kGmd), managers, &error)) << error;
    return managers;
  }
};

TEST_F(SeasonUpkeepTest, ScoresPreseasonRegularSeasonAndPlayoffRounds) {
  ScheduleLayout layout = Layout();
  layout.regular[1] = {16, 0};           // a perfect season without pre-season
  layout.preseason[2] = {3, 1};          // 3,000 from the pre-season
  layout.regular[2] = {1, 2};            // plus 2,333
  layout.preseason[3] = {0, 4};          // no share at all
  const int w = 2;                       // wild-card week
  layout.weeks[w] = {Played(4, 20, 5, 20), Played(6, 31, 7, 3), Played(8, 0, 9, 7),
                     Played(10, 1, 11, 0)};
  layout.weeks[w + 1] = {Played(5, 14, 6, 10), Played(9, 3, 10, 3), Played(12, 0, 13, 1),
                         Played(14, 0, 15, 1)};
  // The conference week is not played: it adds nothing.
  layout.weeks[w + 2] = {OpenGameBetween(5, 9), OpenGameBetween(13, 15)};
  Write(layout);

  SeasonUpkeep upkeep;
  std::string error;
  ASSERT_TRUE(upkeep.ScoreTeamRecords(&error)) << error;
  const TeamRankTable& t = g_team_rank_table;
  EXPECT_EQ(t[1].score, 7000u);
  EXPECT_EQ(t[2].score, 3000u + 2333u);
  EXPECT_EQ(t[3].score, 0u);
  // A level playoff game goes to the home club.
  EXPECT_EQ(t[5].score, 10000u + 5000u);
  EXPECT_EQ(t[5].playoffWins, 2);
  EXPECT_EQ(t[4].score, 7000u);
  EXPECT_EQ(t[4].playoffLosses, 1);
  EXPECT_EQ(t[10].score, 10000u + 5000u);
  EXPECT_EQ(t[9].score, 10000u + 2000u);
  EXPECT_EQ(t[6].score, 10000u + 2000u);
  for (int c = 0; c < kClubCount; ++c) EXPECT_EQ(t[static_cast<size_t>(c)].club, c);
}

TEST_F(SeasonUpkeepTest, RegularSeasonPairingsAloneGiveNoPlayoffBonus) {
  Write(Layout());  // the wild-card week waits for its pairing
  SeasonUpkeep upkeep;
  std::string error;
  ASSERT_TRUE(upkeep.ScoreTeamRecords(&error)) << error;
  for (const TeamRankEntry& e : g_team_rank_table) EXPECT_EQ(e.score, 0u);
}

TEST_F(SeasonUpkeepTest, RankingWritesCurrentRanksAndStartRanksOnlyOnTheFirstDay) {
  ScheduleLayout layout = Layout();
  layout.regular[20] = {16, 0};  // far ahead of any roster value difference
  Write(layout);
  struct Case {
    int start_kind, season, month, day;
    bool start_ranks;
  };
  const Case cases[] = {
      {1, 0, 0, 0, true},   {2, 0, 5, 30, true},  {1, 0, 5, 30, false},
      {2, 0, 0, 0, false},  {1, 1, 0, 0, false},  {2, 1, 5, 30, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start_kind << " " << c.season << " " << c.month);
    GMFile before = Managers();
    for (GMRecord& gm : before) gm.start_rank = 77;
    ASSERT_TRUE(WriteLeagueFile(g_league.block.Path(LeaguePath::kGmd), before));
    g_league.block.header.start_kind = static_cast<uint8_t>(c.start_kind);
    g_league.block.header.season = static_cast<uint8_t>(c.season);
    g_league.block.header.month = static_cast<uint8_t>(c.month);
    g_league.block.header.day = static_cast<uint8_t>(c.day);
    SeasonUpkeep upkeep;
    std::string error;
    ASSERT_TRUE(upkeep.RankTeams(&error)) << error;
    GMFile after = Managers();
    EXPECT_EQ(after[20].rank, 0);
    EXPECT_EQ(g_team_rank_table[0].club, 20);
    EXPECT_EQ(after[20].start_rank, c.start_ranks ? 0 : 77);
    std::array<int, kClubCount> seen{};
    for (const GMRecord& gm : after) ++seen[gm.rank];
    for (int n : seen) EXPECT_EQ(n, 1);
  }
  EXPECT_TRUE(std::filesystem::exists(root_ / "tmranks.dbg"));
}

TEST_F(SeasonUpkeepTest, FailedRankingLeavesTheManagersFileAlone) {
  Write(Layout());
  const std::string gmd = g_league.block.Path(LeaguePath::kGmd);
  std::vector<uint8_t> before;
  ASSERT_TRUE(ReadWholeFile(ResolveGamePath(gmd), before));
  const std::filesystem::path target = ResolveGamePath(gmd);
  SetAtomicWriteHook([&](const std::filesystem::path& p, const char* step) {
    return !(p == target && std::string(step) == "rename");
  });
  SeasonUpkeep upkeep;
  std::string error;
  EXPECT_FALSE(upkeep.RankTeams(&error));
  EXPECT_NE(error.find(target.filename().string()), std::string::npos) << error;
  std::vector<uint8_t> after;
  ASSERT_TRUE(ReadWholeFile(ResolveGamePath(gmd), after));
  EXPECT_EQ(before, after);
}

TEST_F(SeasonUpkeepTest, ContractYearsStepAcrossARosterGap) {
  const std::string tms = g_league.block.Path(LeaguePath::kTms);
  auto teams = std::make_unique<TeamFile>();
  ASSERT_TRUE(ReadLeagueFile(tms, *teams));
  struct Case {
    int years, served, years_after, served_after;
  };
  const Case cases[] = {{3, 1, 3, 2}, {3, 2, 3, 3}, {3, 3, 0, 0}, {0, 0, 0, 0}, {2, 5, 0, 0}};
  // A cut's gap at slot 2: the players behind it, to the last one, count too.
  auto& players = (*teams)[7].players;
  int last = kRosterSlots - 1;
  while (players[static_cast<size_t>(last)].IsEmpty()) --last;
  ASSERT_GT(last, 10);
  std::memset(static_cast<void*>(&players[2]), 0xFF, sizeof(PlayerRecord));
  const int slots[] = {0, 3, 4, 5, last};
  for (size_t i = 0; i < std::size(cases); ++i) {
    PlayerRecord& p = players[static_cast<size_t>(slots[i])];
    p.contract_years = static_cast<uint8_t>(cases[i].years);
    p.contract_counted = static_cast<uint8_t>(cases[i].served);
  }
  ASSERT_TRUE(WriteLeagueFile(tms, *teams));
  SeasonUpkeep upkeep;
  std::string error;
  ASSERT_TRUE(upkeep.AdvanceContractYears(&error)) << error;
  ASSERT_TRUE(ReadLeagueFile(tms, *teams));
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(slots[i]);
    const PlayerRecord& p = (*teams)[7].players[static_cast<size_t>(slots[i])];
    EXPECT_EQ(p.contract_years, cases[i].years_after);
    EXPECT_EQ(p.contract_counted, cases[i].served_after);
  }
  EXPECT_TRUE((*teams)[7].players[2].IsEmpty());
}

TEST(TrainPlayerTest, StepByIqAndYearsMovesPotTowardZeroAndSetsGains) {
  struct Case {
    int pot, iq, pro, pot_after;
  };
  const Case cases[] = {
      {-8, 95, 8, -7},   // 8 / (13 - 8) = 1
      {12, 95, 0, 6},    // 12 / 2
      {12, 95, 2, 12},   // past the years of growth: no step
      {10, 55, 1, 8},    // 10 / 5
      {9, 45, 8, 8},     // 9 / (13 - 8) = 1
      {-6, 75, 5, -4},   // 6 / (3 - 5 mod 5) = 2
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pot << " " << c.iq << " " << c.pro);
    PlayerRecord p{};
    p.pos = 40;  // a receiver
    p.pot = static_cast<int8_t>(c.pot);
    p.pro = static_cast<uint8_t>(c.pro);
    for (uint8_t& r : p.ratings) r = 50;
    p.ratings[static_cast<int>(Rating::kIq)] = static_cast<uint8_t>(c.iq);
    SeasonUpkeep::TrainPlayer(p);
    EXPECT_EQ(p.pot, c.pot_after);
    int gained = 0;
    for (int8_t a : p.adjustment) gained += a;
    EXPECT_EQ(gained, c.pot - c.pot_after);  // no rating reached a bound
    for (uint8_t r : p.ratings) EXPECT_TRUE(r == 50 || r == c.iq);
  }
}

TEST(TrainPlayerTest, GainsStopAtTheRatingBounds) {
  PlayerRecord p{};
  p.pos = 130;  // a kicker
  p.pot = 30;
  p.pro = 0;
  for (uint8_t& r : p.ratings) r = 99;
  p.ratings[static_cast<int>(Rating::kIq)] = 99;
  SeasonUpkeep::TrainPlayer(p);
  EXPECT_EQ(p.pot, 15);
  for (int k = 1; k <= 15; ++k) {
    const Rating r = TrainingRating(k);
    EXPECT_LE(p.RatingByte(r) + p.adjustment[AdjustmentIndex(r)], 100);
  }
}

TEST(DeclinePlayerTest, VeteransLoseNeverBelowOneAndYoungerPlayersNever) {
  struct Case {
    int pro, dur, month, start;
    bool declines;
  };
  const Case cases[] = {
      {7, 5, 1, 2, true},     // the least durable decline every month
      {6, 5, 0, 2, false},    // not yet a veteran
      {12, 25, 1, 2, false},  // durable: only every other month
      {12, 25, 2, 2, true},
      {12, 95, 6, 40, true},  // the most durable: every sixth month
      {12, 95, 3, 40, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pro << " " << c.dur << " " << c.month);
    int lost = 0;
    for (int trial = 0; trial < 20; ++trial) {
      PlayerRecord p{};
      p.pos = 0;
      p.pro = static_cast<uint8_t>(c.pro);
      for (uint8_t& r : p.ratings) r = static_cast<uint8_t>(c.start);
      p.ratings[static_cast<int>(Rating::kDur)] = static_cast<uint8_t>(c.dur);
      SeasonUpkeep::DeclinePlayer(p, c.month);
      for (int k = 1; k <= 15; ++k) {
        const int v = p.RatingByte(TrainingRating(k));
        EXPECT_GE(v, 1);
        lost += c.start - v;
      }
    }
    EXPECT_EQ(lost > 0, c.declines);
  }
}

}  // namespace
}  // namespace hm
