/*
 * Tests SeasonUpkeep's season-end and year-change steps one at a time on a created league,
 * together with its static per-player rules on hand-built records. The fixture writes a short
 * schedule of one pre-season week, one regular week and the playoff weeks, with standings set
 * directly, so scoring and ranking follow only the numbers a test chooses. A typical test reads
 * the team, pool or managers file, edits records, writes them back, runs one step and reads the
 * result. Tests that loop over options first restore the saved team and pool bytes, and failures
 * are forced through SetAtomicWriteHook.
 */
#include "season/season_upkeep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <set>

#include "framework/atomic_file.h"
#include "league/club_ranking.h"
#include "league/finance_postings.h"
#include "league/free_agent_pool.h"
#include "league/front_office_data.h"
#include "league/staff_records.h"
#include "league/record_file.h"
#include "league/schedule_file.h"
#include "season/roster_cuts.h"
#include "tests/league/schedule_fixture.h"
#include "tests/season/created_league_fixture.h"

namespace hm {
namespace {

// Adds to the created league a short schedule writer, saved copies of the team and pool files, and
// a reader for the managers file.
class SeasonUpkeepTest : public CreatedLeagueTest {
 protected:
  // A schedule of one pre-season week and one regular week whose
  // standings are set directly, then the playoff weeks as given.
  ScheduleLayout Layout() {
    // The two leading weeks each hold one open game of clubs 0 and 1, so the playoff placeholder
    // weeks begin at index 2, the wild-card week that tests fill in; a test sets standings only
    // through the regular and preseason arrays.
    ScheduleLayout layout;
    layout.header = LeagueScheduleHeader(1, 1);
    layout.lineups = DivisionLineupsByClub();
    layout.weeks = {{OpenGame(0, 1)}, {OpenGame(0, 1)}};
    for (auto& week : PlayoffPlaceholderWeeks()) layout.weeks.push_back(week);
    return layout;
  }
  // Encodes the layout and replaces the league's schedule file in one write.
  void Write(const ScheduleLayout& layout) {
    std::string error;
    std::vector<uint8_t> bytes = EncodeScheduleFile(layout);
    ASSERT_TRUE(WriteWholeFile(g_league.block.Path(LeaguePath::kSch), bytes, &error)) << error;
  }
  // The team file and the pool as they stand, to run a change on them again.
  void SaveTeamsAndPool() {
    // Reads go through ResolveGamePath, while RestoreTeamsAndPool writes under the league paths.
    ASSERT_TRUE(ReadWholeFile(ResolveGamePath(g_league.block.Path(LeaguePath::kTms)), saved_tms_));
    ASSERT_TRUE(ReadWholeFile(ResolveGamePath(g_league.block.Path(LeaguePath::kFap)), saved_fap_));
  }
  void RestoreTeamsAndPool() {
    ASSERT_TRUE(WriteWholeFile(g_league.block.Path(LeaguePath::kTms), saved_tms_));
    ASSERT_TRUE(WriteWholeFile(g_league.block.Path(LeaguePath::kFap), saved_fap_));
  }
  // Empty until SaveTeamsAndPool runs; RestoreTeamsAndPool writes back whatever they hold.
  std::vector<uint8_t> saved_tms_, saved_fap_;
  GMFile Managers() {
    // A failed read shows up as a failed expectation carrying the reader's error.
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
  // In the wild-card week clubs 5 (level, at home), 6, 9 and 10 win; in the next week 5, 10
  // (level, at home), 13 and 15 win. A wild-card loser such as club 4 ends at 7000, the winners
  // that then lose, clubs 6 and 9, end at 12000, and clubs 5 and 10, which win both, end at 15000.
  layout.weeks[w] = {PlayedGame(4, 20, 5, 20), PlayedGame(6, 31, 7, 3), PlayedGame(8, 0, 9, 7),
                     PlayedGame(10, 1, 11, 0)};
  layout.weeks[w + 1] = {PlayedGame(5, 14, 6, 10), PlayedGame(9, 3, 10, 3), PlayedGame(12, 0, 13, 1),
                         PlayedGame(14, 0, 15, 1)};
  // The conference week is not played: it adds nothing.
  layout.weeks[w + 2] = {OpenGame(5, 9), OpenGame(13, 15)};
  Write(layout);

  SeasonUpkeep upkeep;
  std::string error;
  // ScoreTeamRecords fills the global g_team_rank_table that the checks below read.
  ASSERT_TRUE(upkeep.ScoreTeamRecords(&error)) << error;
  const TeamRankTable& t = g_team_rank_table;
  EXPECT_EQ(t[1].score, 7000u);
  EXPECT_EQ(t[2].score, 3000u + 2333u);
  EXPECT_EQ(t[3].score, 0u);
  // A level playoff game goes to the home club.
  EXPECT_EQ(t[5].score, 10000u + 5000u);
  // Alongside the score, club 5 records its two playoff wins and club 4 its one loss.
  EXPECT_EQ(t[5].playoffWins, 2);
  EXPECT_EQ(t[4].score, 7000u);
  EXPECT_EQ(t[4].playoffLosses, 1);
  EXPECT_EQ(t[10].score, 10000u + 5000u);
  EXPECT_EQ(t[9].score, 10000u + 2000u);
  EXPECT_EQ(t[6].score, 10000u + 2000u);
  // After scoring alone, entry c belongs to club c; only ranking reorders the table.
  for (int c = 0; c < kClubCount; ++c) EXPECT_EQ(t[static_cast<size_t>(c)].club, c);
}

TEST_F(SeasonUpkeepTest, RegularSeasonPairingsAloneGiveNoPlayoffBonus) {
  Write(Layout());  // the wild-card week waits for its pairing
  SeasonUpkeep upkeep;
  std::string error;
  ASSERT_TRUE(upkeep.ScoreTeamRecords(&error)) << error;
  // No record is set and no playoff game is played, so every club scores 0.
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
  // Start ranks are written only in season 0: with start kind 1 on month 0, day 0, and with start
  // kind 2 on month 5, day 30. The same dates under the other kind, or any date in season 1, leave
  // them alone.
  const Case cases[] = {
      {1, 0, 0, 0, true},   {2, 0, 5, 30, true},  {1, 0, 5, 30, false},
      {2, 0, 0, 0, false},  {1, 1, 0, 0, false},  {2, 1, 5, 30, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start_kind << " " << c.season << " " << c.month);
    GMFile before = Managers();
    // Every start rank is preset to 77, so a rank left alone can be told apart from one written as
    // 0.
    for (GMRecord& gm : before) gm.start_rank = 77;
    ASSERT_TRUE(WriteLeagueFile(g_league.block.Path(LeaguePath::kGmd), before));
    g_league.block.header.start_kind = static_cast<uint8_t>(c.start_kind);
    g_league.block.header.season = static_cast<uint8_t>(c.season);
    g_league.block.header.month = static_cast<uint8_t>(c.month);
    g_league.block.header.day = static_cast<uint8_t>(c.day);
    SeasonUpkeep upkeep;
    std::string error;
    // RankTeams leaves the global table sorted best first and writes each manager's rank to the
    // file.
    ASSERT_TRUE(upkeep.RankTeams(&error)) << error;
    GMFile after = Managers();
    EXPECT_EQ(after[20].rank, 0);
    EXPECT_EQ(g_team_rank_table[0].club, 20);
    EXPECT_EQ(after[20].start_rank, c.start_ranks ? 0 : 77);
    std::array<int, kClubCount> seen{};
    // Each rank from 0 to kClubCount - 1 must be held by exactly one manager.
    for (const GMRecord& gm : after) ++seen[gm.rank];
    for (int n : seen) EXPECT_EQ(n, 1);
  }
  // RankTeams also leaves tmranks.dbg under root_.
  EXPECT_TRUE(std::filesystem::exists(root_ / "tmranks.dbg"));
}

// Fails the rename step of the managers file; RankTeams must name the file in its error and leave
// its bytes as they were.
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

// Cases in slot order: a 3-year deal with 1 season served steps to 2 served, and with 2 served
// steps to 3. A 3-of-3 deal runs out to 0 and 0, no contract stays empty, and 5 served on a 2-year
// deal also clears. The last case sits in the club's last filled slot, behind the gap at slot 2.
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
  // Nobody of the club is old enough to retire, which would close the gap.
  for (PlayerRecord& p : players) {
    if (!p.IsEmpty()) p.age = std::min<uint8_t>(p.age, 30);
  }
  // last is the highest filled slot, found before the gap is made; it must lie past slot 10 so it
  // differs from slots 0 to 5 used below.
  int last = kRosterSlots - 1;
  while (players[static_cast<size_t>(last)].IsEmpty()) --last;
  ASSERT_GT(last, 10);
  // Slot 2, filled with 0xFF bytes, is the one the test later requires IsEmpty to report as empty;
  // the step has to go on past it.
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
  // The gap is still there: advancing contract years does not close ranks.
  EXPECT_TRUE((*teams)[7].players[2].IsEmpty());
}

// Contracts that run out leave the user's payroll on the day they do: the
// budget's figure is the roster's again, not the year before's.
TEST_F(SeasonUpkeepTest, ContractsRunningOutBringTheUsersPayrollDown) {
  const std::string tms = g_league.block.Path(LeaguePath::kTms);
  auto teams = std::make_unique<TeamFile>();
  ASSERT_TRUE(ReadLeagueFile(tms, *teams));
  TeamRecord& user = (*teams)[kUserClub];
  for (int slot : {0, 1, 2}) {
    PlayerRecord& p = user.players[static_cast<size_t>(slot)];
    ASSERT_FALSE(p.IsEmpty());
    // Two years with two served runs out at this step, like the 3-of-3 case of the previous test.
    p.contract_years = 2;
    p.contract_counted = 2;
  }
  ASSERT_TRUE(WriteLeagueFile(tms, *teams));
  FrontOfficeData money;
  std::string error;
  // The payroll of the roster before the step, with the three running contracts included.
  ASSERT_TRUE(money.ComputePayroll(&error)) << error;
  const int32_t before = money.budget.payroll.Get();

  ASSERT_TRUE(SeasonUpkeep().AdvanceContractYears(&error)) << error;
  ASSERT_TRUE(ReadLeagueFile(tms, *teams));
  // The budget is read again after the step and must equal the payroll of the roster as it now
  // stands.
  ASSERT_TRUE(money.LoadBudget(&error)) << error;
  EXPECT_EQ(money.budget.payroll.Get(), TeamPayroll((*teams)[kUserClub]));
  EXPECT_LT(money.budget.payroll.Get(), before);
}

// The awards word counts the user's manager-of-the-year awards in its low six bits, one more set
// bit per award: 0 becomes 1 and 7 (three awards) becomes 15, 63 cannot grow, and the bits from 16
// up pass through.
TEST_F(SeasonUpkeepTest, GeneralManagerOfTheYearCountsTheUsersAwards) {
  struct Case {
    int unbeaten_club;  // the one club with a 16-0 season
    uint32_t before, after;
  };
  const Case cases[] = {
      {kUserClub, 0, 1},
      {kUserClub, 7, 15},              // the fourth award
      {kUserClub, 63 | (5u << 16), 63 | (5u << 16)},  // a seventh changes nothing
      {20, 3, 3},                      // another club's manager wins it
  };
  GMFile managers = Managers();
  // Every start rank is set to 0 once, before all the cases.
  for (GMRecord& gm : managers) gm.start_rank = 0;
  ASSERT_TRUE(WriteLeagueFile(g_league.block.Path(LeaguePath::kGmd), managers));
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.unbeaten_club << " " << c.before);
    ScheduleLayout layout = Layout();
    // Only the listed club has a record, 16-0; every other club has none.
    layout.regular[static_cast<size_t>(c.unbeaten_club)] = {16, 0};
    Write(layout);
    g_league.block.header.trophies = c.before;
    SeasonUpkeep upkeep;
    std::string error;
    ASSERT_TRUE(upkeep.AwardGMPoints(&error)) << error;
    EXPECT_EQ(g_league.block.header.trophies.Get(), c.after);
    LeagueHeader file;
    ASSERT_TRUE(ReadLeagueHeader(g_league.block.Path(LeaguePath::kLge), file));
    // The stored header is checked only when an award was counted.
    if (c.before != c.after) {
      EXPECT_EQ(file.trophies.Get(), c.after);
    }
  }
  // Equal points: the lower club index is the manager of the year.
  ScheduleLayout layout = Layout();
  // Club 2 and the user's club both go 16-0; the expected 0 means club 2, the lower index, takes
  // the award.
  layout.regular[2] = {16, 0};
  layout.regular[kUserClub] = {16, 0};
  Write(layout);
  g_league.block.header.trophies = 0;
  ASSERT_TRUE(SeasonUpkeep().AwardGMPoints());
  EXPECT_EQ(g_league.block.header.trophies.Get(), 0u);
}

// The user's club and club 9 each get one player without a contract and one with two years to run.
// With computer_roster 0, AgeTeams releases the user's uncontracted player; with 1 he stays. Club
// 9 keeps him in both passes.
TEST_F(SeasonUpkeepTest, YearChangeReleasesTheUsersUncontractedOnlyWithTheRosterOptionOff) {
  const std::string tms = g_league.block.Path(LeaguePath::kTms);
  SaveTeamsAndPool();
  for (int computer_roster : {0, 1}) {
    SCOPED_TRACE(computer_roster);
    // AgeTeams rewrites the team file, so each pass starts again from the saved team and pool
    // bytes.
    RestoreTeamsAndPool();
    auto teams = std::make_unique<TeamFile>();
    ASSERT_TRUE(ReadLeagueFile(tms, *teams));
    for (int club : {kUserClub, 9}) {
      auto& players = (*teams)[static_cast<size_t>(club)].players;
      players[3].name.SetStr("X.EXPIRED");
      players[3].contract_years = 0;
      players[3].contract_counted = 0;
      players[4].name.SetStr("X.SIGNED");
      players[4].contract_years = 2;
      players[4].contract_counted = 0;
    }
    ASSERT_TRUE(WriteLeagueFile(tms, *teams));
    g_league.block.header.computer_roster = static_cast<uint8_t>(computer_roster);
    std::string error;
    ASSERT_TRUE(SeasonUpkeep().AgeTeams(&error)) << error;
    ASSERT_TRUE(ReadLeagueFile(tms, *teams));
    auto on_roster = [&](int club, const char* name) {
      for (const PlayerRecord& p : (*teams)[static_cast<size_t>(club)].players) {
        if (!p.IsEmpty() && p.name.Str() == name) return true;
      }
      return false;
    };
    EXPECT_EQ(on_roster(kUserClub, "X.EXPIRED"), computer_roster == 1);
    EXPECT_TRUE(on_roster(kUserClub, "X.SIGNED"));
    EXPECT_TRUE(on_roster(9, "X.EXPIRED"));  // the computer's clubs keep theirs here
    // A released player is re-ranked out of the roster's way: no gap before
    // the last player of a club that lost one.
    if (computer_roster == 0) {
      const auto& players = (*teams)[kUserClub].players;
      // Every slot before the PlayerCount-th must hold a player.
      int count = PlayerCount((*teams)[kUserClub]);
      for (int i = 0; i < count; ++i) EXPECT_FALSE(players[static_cast<size_t>(i)].IsEmpty()) << i;
    }
  }
}

// At the year change players leave the league by age: never before the
// late thirties, then ever more likely, certainly at 40; a club closes its
// ranks behind them and the pool's places go to new free agents.
TEST_F(SeasonUpkeepTest, PlayersPastPlayingAgeLeaveTheLeagueAtTheYearChange) {
  // Each club's first 40 slots cycle through four age classes, and the first 20 pool players
  // become 39-year-old veterans. Retirement is random, so each class's share of leavers is checked
  // against a band rather than an exact count.
  struct AgeClass {
    const char* name;
    int age;  // before the year change
    double low, high;  // the share that must leave
  };
  const AgeClass classes[] = {
      {"X.YOUNG", 35, 0.0, 0.0}, {"X.LATE", 36, 0.12, 0.38},
      {"X.OLDER", 38, 0.62, 0.88}, {"X.OLDEST", 39, 1.0, 1.0}};
  const std::string tms = g_league.block.Path(LeaguePath::kTms);
  const std::string fap = g_league.block.Path(LeaguePath::kFap);
  auto teams = std::make_unique<TeamFile>();
  auto pool = std::make_unique<PlayerPoolFile>();
  ASSERT_TRUE(ReadLeagueFile(tms, *teams));
  ASSERT_TRUE(ReadLeagueFile(fap, *pool));
  for (TeamRecord& team : *teams) {
    for (int slot = 0; slot < 40; ++slot) {
      // slot % 4 picks the class, so each class fills ten of the 40 slots in every club.
      const AgeClass& c = classes[slot % 4];
      team.players[static_cast<size_t>(slot)].name.SetStr(c.name);
      team.players[static_cast<size_t>(slot)].age = static_cast<uint8_t>(c.age);
    }
  }
  int old_free_agents = 0;
  for (PlayerRecord& p : *pool) {
    // Places marked kFreePoolSlot are open, not players, and are skipped; only 20 players become
    // veterans.
    if (p.num == kFreePoolSlot || old_free_agents == 20) continue;
    p.name.SetStr("X.VETERAN");
    p.age = 39;
    ++old_free_agents;
  }
  ASSERT_TRUE(WriteLeagueFile(tms, *teams));
  ASSERT_TRUE(WriteLeagueFile(fap, *pool));

  std::string error;
  // Runs the whole year change: retirement, closing ranks and refilling the pool are all checked
  // below.
  ASSERT_TRUE(SeasonUpkeep().NewYearFiles(&error)) << error;
  ASSERT_TRUE(ReadLeagueFile(tms, *teams));
  ASSERT_TRUE(ReadLeagueFile(fap, *pool));
  for (const AgeClass& c : classes) {
    int stayed = 0;
    for (const TeamRecord& team : *teams) {
      for (const PlayerRecord& p : team.players) stayed += !p.IsEmpty() && p.name.Str() == c.name;
    }
    // The share is taken over the 10 * kClubCount players of the class: if three quarters stay,
    // left is 0.25.
    const double left = 1.0 - stayed / (10.0 * kClubCount);
    EXPECT_GE(left, c.low) << c.name;
    EXPECT_LE(left, c.high) << c.name;
  }
  // Clubs close ranks behind the retired players, so no slot before the PlayerCount-th is empty.
  for (const TeamRecord& team : *teams) {
    const int count = PlayerCount(team);
    for (int i = 0; i < count; ++i) EXPECT_FALSE(team.players[static_cast<size_t>(i)].IsEmpty());
  }
  // New free agents bring the pool exactly to each group's cap, and no veteran is left in it.
  const GroupCounts in_pool = CountFreeAgentsByGroup(*pool);
  for (int g = 0; g < kPositionGroups; ++g) {
    EXPECT_EQ(in_pool[static_cast<size_t>(g)], kFreeAgentGroupCaps[static_cast<size_t>(g)]) << g;
  }
  for (const PlayerRecord& p : *pool) {
    if (p.num == kFreePoolSlot) continue;
    EXPECT_NE(p.name.Str(), "X.VETERAN");
    EXPECT_LT(p.age, kRetirementAge);
  }
}

// Every kicker and punter of the league, one club's quarterbacks and all
// but two of the user's cornerbacks reach the age nobody plays at: the year
// change has each club the computer runs sign replacements from the pool at
// once (the user's too when the computer runs his roster: the draft alone
// may never bring him a cornerback), while the user otherwise finds his own.
TEST_F(SeasonUpkeepTest, YearChangeRefillsGroupsLeftBelowTheirMinimum) {
  const std::string tms = g_league.block.Path(LeaguePath::kTms);
  const std::string fap = g_league.block.Path(LeaguePath::kFap);
  {
    auto teams = std::make_unique<TeamFile>();
    ASSERT_TRUE(ReadLeagueFile(tms, *teams));
    // Every age is capped at 30 first, so the only players who retire are those marked X.RETIRING
    // at kRetirementAge - 1.
    for (int club = 0; club < kClubCount; ++club) {
      int cornerbacks = 0;
      for (PlayerRecord& p : (*teams)[static_cast<size_t>(club)].players) {
        const int g = p.Group();
        if (p.IsEmpty()) continue;
        p.age = std::min<uint8_t>(p.age, 30);
        // The increment runs only for the user's cornerbacks, since && stops at the first false
        // operand; the first two counted stay and every later one retires.
        const bool spare_cornerback = club == kUserClub && g == 12 && ++cornerbacks > 2;
        // Groups 13 and 14 in every club, group 0 in club 9, and the user's extra cornerbacks are
        // marked to retire.
        if (g == 13 || g == 14 || (club == 9 && g == 0) || spare_cornerback) {
          p.age = kRetirementAge - 1;
          p.name.SetStr("X.RETIRING");
        }
      }
    }
    ASSERT_TRUE(WriteLeagueFile(tms, *teams));
    // Saved after the edits, so both passes start from the same retiring players.
    SaveTeamsAndPool();
  }
  for (int computer_roster : {0, 1}) {
    SCOPED_TRACE(computer_roster);
    RestoreTeamsAndPool();
    g_league.block.header.computer_roster = static_cast<uint8_t>(computer_roster);
    std::string error;
    // Runs the whole year change, signings included.
    ASSERT_TRUE(SeasonUpkeep().NewYearFiles(&error)) << error;
    auto teams = std::make_unique<TeamFile>();
    auto pool = std::make_unique<PlayerPoolFile>();
    ASSERT_TRUE(ReadLeagueFile(tms, *teams));
    ASSERT_TRUE(ReadLeagueFile(fap, *pool));
    for (int club = 0; club < kClubCount; ++club) {
      const TeamRecord& team = (*teams)[static_cast<size_t>(club)];
      const GroupCounts groups = RosterGroupCounts(team);
      // With computer_roster 0 the user's club signs nothing: it keeps no kicker or punter and
      // just its two cornerbacks. Every other club, and the user's with computer_roster 1, ends
      // with exactly one player in each of groups 13 and 14 and at least kCutGroupMinima in every
      // group.
      const bool users_own = club == kUserClub && computer_roster == 0;
      EXPECT_EQ(groups[13], users_own ? 0 : 1) << club;
      EXPECT_EQ(groups[14], users_own ? 0 : 1) << club;
      if (users_own) {
        EXPECT_EQ(groups[12], 2);
      } else {
        for (int g = 0; g < kPositionGroups; ++g) {
          EXPECT_GE(groups[static_cast<size_t>(g)], kCutGroupMinima[static_cast<size_t>(g)]) << club << " " << g;
        }
      }
      std::set<int> numbers;
      const int count = PlayerCount(team);
      for (int i = 0; i < count; ++i) {
        const PlayerRecord& p = team.players[static_cast<size_t>(i)];
        ASSERT_FALSE(p.IsEmpty()) << club << " " << i;
        EXPECT_NE(p.name.Str(), "X.RETIRING");
        // set::insert returns false in .second when the number is already worn in this club.
        EXPECT_TRUE(numbers.insert(p.num).second) << club << " wears " << int(p.num) << " twice";
        // Every player on a roster, the signed replacements included, has a contract.
        EXPECT_GT(p.contract_years, 0);
      }
    }
    // The pool is back at its quotas after the signings.
    const GroupCounts in_pool = CountFreeAgentsByGroup(*pool);
    for (int g = 0; g < kPositionGroups; ++g) {
      EXPECT_EQ(in_pool[static_cast<size_t>(g)], kFreeAgentGroupCaps[static_cast<size_t>(g)]) << g;
    }
  }
}

// Puts a player in the club's last filled slot, behind a gap at slot 2, with an injury, a speed
// reduction of 30, pot 12, no pro years and IQ 95; each step must reach him past the gap.
TEST_F(SeasonUpkeepTest, PlayerBehindARosterGapAgesHealsAndTrains) {
  const std::string tms = g_league.block.Path(LeaguePath::kTms);
  auto teams = std::make_unique<TeamFile>();
  ASSERT_TRUE(ReadLeagueFile(tms, *teams));
  auto& players = (*teams)[7].players;
  // Nobody of the club is old enough to retire, which would close the gap.
  for (PlayerRecord& p : players) {
    if (!p.IsEmpty()) p.age = std::min<uint8_t>(p.age, 30);
  }
  int last = kRosterSlots - 1;
  while (players[static_cast<size_t>(last)].IsEmpty()) --last;
  std::memset(static_cast<void*>(&players[2]), 0xFF, sizeof(PlayerRecord));
  PlayerRecord& p = players[static_cast<size_t>(last)];
  p.name.SetStr("X.BEHIND");
  p.SetInjury(0, 15, 3);
  p.reduction[AdjustmentIndex(Rating::kSpd)] = 30;
  p.pot = 12;
  p.pro = 0;
  p.RatingByte(Rating::kIq) = 95;
  const int age = p.age;
  ASSERT_TRUE(WriteLeagueFile(tms, *teams));

  SeasonUpkeep upkeep;
  std::string error;
  ASSERT_TRUE(upkeep.DecayConditions(&error)) << error;
  ASSERT_TRUE(upkeep.TrainTeams(&error)) << error;
  ASSERT_TRUE(ReadLeagueFile(tms, *teams));
  const PlayerRecord& healed = (*teams)[7].players[static_cast<size_t>(last)];
  EXPECT_EQ(healed.reduction[AdjustmentIndex(Rating::kSpd)], 28);  // no orthopedist elsewhere
  EXPECT_EQ(healed.InjuryWeeks(0), 2);
  // Half of 12, as in the TrainPlayer case with IQ 95 and no pro years.
  EXPECT_EQ(healed.pot, 6);

  ASSERT_TRUE(upkeep.AgeTeams(&error)) << error;
  ASSERT_TRUE(ReadLeagueFile(tms, *teams));
  const PlayerRecord& aged = (*teams)[7].players[static_cast<size_t>(last)];
  EXPECT_EQ(aged.name.Str(), "X.BEHIND");
  // AgeTeams adds a year of age and a pro year, and clears the remaining injury and reduction
  // instead of decaying them again.
  EXPECT_EQ(aged.age, age + 1);
  EXPECT_EQ(aged.pro, 1);
  EXPECT_FALSE(aged.IsInjured());
  EXPECT_EQ(aged.reduction[AdjustmentIndex(Rating::kSpd)], 0);
  // The gap itself is kept.
  EXPECT_TRUE((*teams)[7].players[2].IsEmpty());
}

// Changes post 3 of the administrators record per case. Employed with rating1 10, the user's
// player recovers 8 of a strength reduction of 40; with rating1 1 he recovers only 2. Unemployed,
// he recovers the same 2 as club 9's player, whose result is 38 in every case.
TEST_F(SeasonUpkeepTest, SeriousInjuriesHealByTheUsersOrthopedist) {
  AdministratorFile staff{};
  ASSERT_TRUE(ReadLeagueSetRecord(kAdministratorsFile, staff));
  const std::string tms = g_league.block.Path(LeaguePath::kTms);
  struct Case {
    int employed, rating1, user_left, other_left;
  };
  const Case cases[] = {{1, 10, 40 - 8, 38}, {1, 1, 40 - 2, 38}, {0, 10, 38, 38}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.employed << " " << c.rating1);
    staff.posts[3].employed = static_cast<uint8_t>(c.employed);
    staff.posts[3].rating1 = static_cast<int16_t>(c.rating1);
    ASSERT_TRUE(WriteLeagueSetRecord(kAdministratorsFile, staff));
    auto teams = std::make_unique<TeamFile>();
    ASSERT_TRUE(ReadLeagueFile(tms, *teams));
    // Both players get the same injury, kind 18 for 10 weeks, and a strength reduction of 40.
    for (int club : {kUserClub, 9}) {
      PlayerRecord& p = (*teams)[static_cast<size_t>(club)].players[0];
      p.SetInjury(0, 18, 10);
      p.reduction[AdjustmentIndex(Rating::kStr)] = 40;
    }
    ASSERT_TRUE(WriteLeagueFile(tms, *teams));
    std::string error;
    ASSERT_TRUE(SeasonUpkeep().DecayConditions(&error)) << error;
    ASSERT_TRUE(ReadLeagueFile(tms, *teams));
    EXPECT_EQ((*teams)[kUserClub].players[0].reduction[AdjustmentIndex(Rating::kStr)], c.user_left);
    EXPECT_EQ((*teams)[9].players[0].reduction[AdjustmentIndex(Rating::kStr)], c.other_left);
  }
}

// With an orthopedist value of 9, kinds 0, 4 and 20 recover 20 a week and kinds 5 and 12 recover
// 14. Kind 13 recovers 9, the orthopedist's value, and kind 21 with a value of 2 recovers 2.
TEST(DecayPlayerTest, RecoveryByKindAndTheWeeksOfEveryInjury) {
  struct Case {
    int kind, orthopedist, recovery;
  };
  const Case cases[] = {{0, 9, 20}, {4, 9, 20}, {20, 9, 20}, {5, 9, 14},
                        {12, 9, 14}, {13, 9, 9}, {21, 2, 2}};
  for (const Case& c : cases) {
    EXPECT_EQ(SeasonUpkeep::WeeklyRecovery(c.kind, c.orthopedist), c.recovery) << c.kind;
  }
  PlayerRecord p{};
  p.pos = 0;
  for (uint8_t& r : p.ratings) r = 50;  // 15 ratings: 750 in all
  p.status = 2u | 1u;                    // the flags below the injuries stay
  p.SetInjury(0, 6, 3);
  p.SetInjury(1, 17, 1);
  p.SetInjury(2, 2, 0);
  p.reduction[AdjustmentIndex(Rating::kSpd)] = 100;
  p.reduction[AdjustmentIndex(Rating::kHands)] = 10;
  p.reduction[3] = 90;  // a byte no rating uses: heals, but counts for nothing
  // Each reduction byte recovers 14: speed falls from 100 to 86, hands from 10 to a floor of 0,
  // and the unused byte from 90 to 76. Health counts only the rating reductions: 86 of 750 rating
  // points lost gives 100 - 8600 / 750 = 100 - 11 = 89 in integer division. The first injury loses
  // a week, and the second, with one week left, is cleared to kind 0.
  SeasonUpkeep::DecayPlayerConditions(p, 2);
  EXPECT_EQ(p.reduction[AdjustmentIndex(Rating::kSpd)], 86);
  EXPECT_EQ(p.reduction[AdjustmentIndex(Rating::kHands)], 0);
  EXPECT_EQ(p.reduction[3], 76);
  EXPECT_EQ(p.health, 100 - 86 * 100 / 750);
  EXPECT_EQ(p.InjuryKind(0), 6);
  EXPECT_EQ(p.InjuryWeeks(0), 2);
  EXPECT_EQ(p.InjuryKind(1), 0);
  EXPECT_EQ(p.InjuryWeeks(1), 0);
  EXPECT_EQ(p.status.Get() & 3u, 3u);

  // A copy whose status is just the low flag 1, so no injury is recorded, with health set to 60:
  // decay must leave every byte alone, the remaining reductions included.
  PlayerRecord sound = p;
  sound.status = 1u;
  sound.health = 60;
  const PlayerRecord before = sound;
  SeasonUpkeep::DecayPlayerConditions(sound, 2);
  EXPECT_EQ(std::memcmp(&sound, &before, sizeof(PlayerRecord)), 0);
}

// A full pool is left byte for byte. Then three quarterbacks and a kicker are marked as signed,
// and the refill draws just enough new players into those places to meet every quota again.
TEST_F(SeasonUpkeepTest, RefillDrawsNewPlayersUpToTheQuotasAndLeavesAFullPoolAlone) {
  const std::string fap = g_league.block.Path(LeaguePath::kFap);
  std::vector<uint8_t> full;
  ASSERT_TRUE(ReadWholeFile(ResolveGamePath(fap), full));
  std::string error;
  ASSERT_TRUE(SeasonUpkeep().RefillFreeAgents(&error)) << error;
  std::vector<uint8_t> after;
  ASSERT_TRUE(ReadWholeFile(ResolveGamePath(fap), after));
  EXPECT_EQ(after, full);

  auto pool = std::make_unique<PlayerPoolFile>();
  ASSERT_TRUE(ReadLeagueFile(fap, *pool));
  // Three quarterbacks and a kicker signed.
  std::vector<size_t> signed_slots;
  for (size_t i = 0; i < pool->size() && signed_slots.size() < 3; ++i) {
    if ((*pool)[i].Group() == 0) signed_slots.push_back(i);
  }
  for (size_t i = 0; i < pool->size(); ++i) {
    if ((*pool)[i].Group() == 13) {
      signed_slots.push_back(i);
      break;
    }
  }
  // Setting num to kFreePoolSlot is what marks a pool place as open.
  for (size_t i : signed_slots) (*pool)[i].num = kFreePoolSlot;
  const std::string old_name = (*pool)[signed_slots[0]].name.Str();
  ASSERT_TRUE(WriteLeagueFile(fap, *pool));
  ASSERT_TRUE(SeasonUpkeep().RefillFreeAgents(&error)) << error;
  ASSERT_TRUE(ReadLeagueFile(fap, *pool));
  const GroupCounts counts = CountFreeAgentsByGroup(*pool);
  for (int g = 0; g < kPositionGroups; ++g) {
    EXPECT_EQ(counts[static_cast<size_t>(g)], kFreeAgentGroupCaps[static_cast<size_t>(g)]) << g;
  }
  // Each drawn player starts with number 0, 1 to 7 pro years, an age 21 to 24 above his pro years,
  // full health and no contract.
  for (size_t i : signed_slots) {
    const PlayerRecord& p = (*pool)[i];
    EXPECT_EQ(p.num, 0);
    EXPECT_GE(p.pro, 1);
    EXPECT_LE(p.pro, 7);
    EXPECT_GE(p.age, p.pro + 21);
    EXPECT_LE(p.age, p.pro + 24);
    EXPECT_EQ(p.health, 100);
    EXPECT_EQ(p.contract_years, 0);
  }
  // The first free slot went to the first group short of its quota.
  EXPECT_EQ((*pool)[signed_slots[0]].Group(), 0);
  EXPECT_NE((*pool)[signed_slots[0]].name.Str(), old_name);
}

// Training moves pot toward zero, from either side, by the step the case comments work out from IQ
// and pro years, and adds that step to the adjustment bytes.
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
    // The rating bytes themselves stay at 50, or at the IQ the case set.
    for (uint8_t r : p.ratings) EXPECT_TRUE(r == 50 || r == c.iq);
  }
}

// A kicker with every rating at 99 and pot 30 still uses half his potential, 30 to 15, but no
// rating plus its adjustment may pass 100.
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

// Decline may be random, so each case runs 20 fresh players and sums every rating point lost; a
// case counts as declining if anything was lost. Ratings start at 2 or 40, with durability set
// apart, and no rating may fall below 1.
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
