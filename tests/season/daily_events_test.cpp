#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/atomic_file.h"
#include "framework/game_path.h"
#include "framework/sound_channel.h"
#include "host/headless/headless_host.h"
#include "league/finance_postings.h"
#include "league/front_office_data.h"
#include "league/record_file.h"
#include "league/schedule.h"
#include "league/schedule_file.h"
#include "league/staff_records.h"
#include "season/contract_negotiation_screen.h"
#include "season/draft.h"
#include "season/season_calendar_screen.h"
#include "tests/season/created_league_fixture.h"

namespace hm {
namespace {

namespace cal = calendar;

class DailyEventsTest : public CreatedLeagueTest {
 protected:
  void SetUp() override {
    CreatedLeagueTest::SetUp();
    g_calendar.Reset();
    GameSoundOptions().Reset();
  }
  void TearDown() override {
    g_calendar.Reset();
    GameSoundOptions().Reset();
    CreatedLeagueTest::TearDown();
  }

  // The clock at a date (1-based) of a season year, running.
  static void SetDate(int year, int month, int date) {
    LeagueHeader& h = g_league.block.header;
    h.season = uint8_t(year);
    h.month = uint8_t(month);
    h.day = uint8_t(date - 1);
    h.hour = 8;
    h.clock_speed = kDayPerSecond;
  }
  static int32_t Cash() {
    FrontOfficeData money;
    EXPECT_TRUE(money.LoadBudget());
    return money.budget.cash.Get();
  }
  static void SetCash(int32_t cash) {
    FrontOfficeData money;
    ASSERT_TRUE(money.ChangeBudget([cash](BudgetRecord& b) { b.cash = cash; }));
  }
  static TeamRecord UserTeam() {
    TeamRecord team;
    EXPECT_TRUE(ReadTeamRecord(kUserClub, team));
    return team;
  }
  // The user's roster with exactly `players` players, every one signed.
  static void SetUserPlayers(int players) {
    TeamRecord team = UserTeam();
    int filled = 0;
    PlayerRecord model{};
    for (PlayerRecord& p : team.players) {
      if (!p.IsEmpty()) model = p;
    }
    for (PlayerRecord& p : team.players) {
      if (filled < players) {
        if (p.IsEmpty()) p = model;
        if (p.contract_years == 0) p.contract_years = 2;
        p.SetInactive(false);
        ++filled;
      } else {
        p = PlayerRecord{};
        p.pos = kEmptySlot;
      }
    }
    ASSERT_TRUE(WriteTeamRecord(kUserClub, team));
  }
  static uint16_t ReturnWord() { return GameSoundOptions().return_screen_word; }
};

TEST_F(DailyEventsTest, TheLastSundaysSalesArePostedOnceBeforeTheMonthRolls) {
  SetDate(0, cal::kMarch, 31);  // a Sunday and March's last day
  g_league.block.header.events_done_date = 0;
  int32_t cash_after = 0;
  {
    SeasonCalendarScreen screen;
    screen.RunDailyEvents();
    EXPECT_EQ(screen.ExitCode(), 0);
    EXPECT_EQ(g_calendar.money.this_month_advance_sales.count(), 0);
    ASSERT_TRUE(g_calendar.money.LoadLastMonthAmounts());
    EXPECT_EQ(g_calendar.money.last_month_advance_sales.count(), 1);
    cash_after = Cash();
    // Every further pass on the date books nothing.
    screen.RunDailyEvents();
    EXPECT_EQ(Cash(), cash_after);
  }
  // The league saved on this date and loaded again: still nothing.
  const LeagueBlock saved = g_league.block;
  g_calendar.Reset();
  ForgetDayEvents();
  g_league.block = saved;
  {
    SeasonCalendarScreen screen;
    screen.RunDailyEvents();
  }
  EXPECT_EQ(Cash(), cash_after);
  ASSERT_TRUE(g_calendar.money.LoadLastMonthAmounts());
  EXPECT_EQ(g_calendar.money.last_month_advance_sales.count(), 1);
}

TEST_F(DailyEventsTest, TheWeeklyTestFiresOnItsDatesOnly) {
  struct Case {
    int year, month, date;
    bool weekly;
  };
  const std::vector<Case> cases = {
      {3, cal::kFebruary, 29, true}, {0, cal::kMarch, 8, true},   {0, cal::kMarch, 30, false},
      {0, cal::kJanuary, 31, false}, {0, cal::kApril, 29, true},  {0, cal::kMay, 7, false},
  };
  SetCash(-20000000);
  for (const Case& c : cases) {
    SetDate(c.year, c.month, c.date);
    g_league.block.header.events_done_date = 0;
    GameSoundOptions().return_screen_word = 7;
    SeasonCalendarScreen screen;
    screen.RunDailyEvents();
    EXPECT_EQ(screen.ExitCode(), c.weekly ? cal::kExitFired : 0) << c.month << "/" << c.date;
    EXPECT_EQ(ReturnWord(), c.weekly ? cal::kFiredForMoney : 7) << c.month << "/" << c.date;
  }
}

// The staff's raise comes once a season: a pass on each day of the year
// that could bring it raises the coaches and the administrators once.
TEST_F(DailyEventsTest, TheStaffIsRaisedOnceAYear) {
  auto salaries = [] {
    const TeamRecord team = UserTeam();
    AdministratorFile staff{};
    EXPECT_TRUE(ReadLeagueSetRecord(kAdministratorsFile, staff));
    std::vector<int64_t> s = {team.offense_coach.salary.Get(), team.defense_coach.salary.Get()};
    for (const StaffRecord& r : staff.posts) s.push_back(r.employed == 1 ? r.salary.Get() : -1);
    return s;
  };
  const std::vector<int64_t> before = salaries();
  std::vector<int64_t> after_april;
  for (int month : {cal::kApril, cal::kJune, cal::kAugust, cal::kOctober, cal::kDecember,
                    cal::kFebruary}) {
    SetDate(0, month, 4);
    g_league.block.header.events_done_date = 0;
    SeasonCalendarScreen screen;
    screen.RunDailyEvents();
    if (month == cal::kApril) after_april = salaries();
  }
  for (size_t i = 0; i < before.size(); ++i) {
    if (before[i] <= 0) continue;  // a vacant post earns nothing
    EXPECT_GT(after_april[i], before[i]) << "person " << i;
    EXPECT_LT(after_april[i], before[i] + before[i] / 100 + 1) << "person " << i;
  }
  EXPECT_EQ(salaries(), after_april);
}

// Between the season's close and the change of year the general managers
// keep the ranks of the finished season, the ones the owner's raise is
// decided on: the weekly ranking in February, and every calendar room
// opened then, would see the next season's schedule with nothing played.
TEST_F(DailyEventsTest, AClosedSeasonKeepsItsFinalRanksUntilTheYearChanges) {
  std::string why;
  ASSERT_TRUE(PlaySeasonBySeededResults(99, &why)) << why;
  Schedule schedule;
  ASSERT_TRUE(schedule.Load(&why)) << why;
  g_league.block.header.week = uint8_t(schedule.WeekCount());
  auto ranks = [] {
    GMFile managers{};
    EXPECT_TRUE(ReadLeagueFile(g_league.block.Path(LeaguePath::kGmd), managers));
    std::vector<int> r;
    for (const GMRecord& gm : managers) r.push_back(gm.rank);
    return r;
  };
  std::vector<int> final_ranks;
  {
    SetDate(0, cal::kJanuary, 30);
    g_league.block.header.last_event_code = cal::kChampionship;
    SeasonCalendarScreen screen;
    g_league.event_grid.codes[cal::kJanuary][30] = 0;
    final_ranks = ranks();  // the room ranks the finished season as it opens
    screen.RunDailyEvents();
    ASSERT_EQ(g_league.block.header.week, 0) << "the season is closed";
    EXPECT_EQ(ranks(), final_ranks);
  }
  for (int date : {1, 8, 15, 22}) {
    SetDate(0, cal::kFebruary, date);
    g_league.block.header.events_done_date = 0;
    SeasonCalendarScreen screen;
    screen.RunDailyEvents();
    EXPECT_EQ(ranks(), final_ranks) << "February " << date;
  }
}

// The budget's payroll follows every change the computer makes to the
// user's roster, not only those the roster page makes.
TEST_F(DailyEventsTest, TheBudgetsPayrollFollowsEveryChangeOfTheUsersRoster) {
  g_league.block.header.computer_roster = 1;
  const int user = kUserClub;
  struct Case {
    const char* name;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"a third cut day",
       [] {
         SetUserPlayers(60);
         SetDate(0, cal::kAugust, 1);
         SeasonCalendarScreen screen;
         int date = 1;
         while (g_league.event_grid.At(cal::kAugust, date) != cal::kThirdCutDay) ASSERT_LT(++date, 32);
         SetDate(0, cal::kAugust, date);
         screen.LoadClock();
         g_calendar.day_events_done = 0;
         screen.RunDailyEvents();
         EXPECT_EQ(PlayerCount(UserTeam()), 53);
       }},
      {"renewed contracts",
       [user] {
         TeamRecord team = UserTeam();
         team.players[0].contract_years = 0;
         team.players[0].contract_counted = 0;
         ASSERT_TRUE(WriteTeamRecord(user, team));
         std::string why;
         ASSERT_TRUE(g_calendar.Contracts().RenewExpiredContracts(user, &why)) << why;
       }},
      {"a signing",
       [user] {
         std::string why;
         ASSERT_EQ(g_calendar.Contracts().SignRandomFreeAgent(user, &why), FreeAgentSigning::kSigned) << why;
       }},
      {"the draft",
       [user] {
         auto prospects = std::make_unique<PlayerPoolFile>();
         ASSERT_TRUE(ReadLeagueFile(g_league.block.Path(LeaguePath::kDp0), *prospects));
         std::array<uint8_t, kPoolPlayers> drafted_by;
         drafted_by.fill(kNoClub);
         drafted_by[0] = uint8_t(user);
         std::string why;
         ASSERT_TRUE(WriteDraftResults(*prospects, drafted_by, &why)) << why;
       }},
      {"the year change",
       [user] {
         TeamRecord team = UserTeam();
         team.players[1].age = kRetirementAge;
         ASSERT_TRUE(WriteTeamRecord(user, team));
         std::string why;
         ASSERT_TRUE(SeasonUpkeep().NewYearFiles(&why)) << why;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FrontOfficeData money;
    ASSERT_TRUE(money.ChangeBudget([](BudgetRecord& b) { b.payroll = 1; }));
    c.change();
    ASSERT_TRUE(money.LoadBudget());
    EXPECT_EQ(money.budget.payroll.Get(), TeamPayroll(UserTeam()));
  }
}

TEST_F(DailyEventsTest, AFirstCutDayOpensTheRosterScreenOnlyAboveSixtyFive) {
  struct Case {
    int players;
    uint8_t roster_option;
    uint16_t exit;
    int players_after;
  };
  const std::vector<Case> cases = {
      {65, 0, 0, 65},
      {66, 0, cal::kExitRoster, 66},
      {66, 1, 0, 65},  // the computer cuts the user's roster too
  };
  for (const Case& c : cases) {
    SetUserPlayers(c.players);
    g_league.block.header.computer_roster = c.roster_option;
    SetDate(0, cal::kAugust, 16);
    g_calendar.day_events_done = 0;
    SeasonCalendarScreen screen;
    ASSERT_EQ(g_league.event_grid.At(cal::kAugust, 16), cal::kFirstCutDay);
    screen.RunDailyEvents();
    EXPECT_EQ(screen.ExitCode(), c.exit) << c.players << " players";
    EXPECT_EQ(PlayerCount(UserTeam()), c.players_after) << c.players << " players";
    EXPECT_EQ(g_calendar.day_events_done, c.exit == 0 ? 1 : 0);
    EXPECT_EQ(g_league.block.header.last_event_code.Get(), cal::kFirstCutDay);
  }
}

TEST_F(DailyEventsTest, AGameDayFiresForTheStaffBeforeTheRosterAndClearsTheStatisticsFirst) {
  const std::vector<uint8_t> marks(kTeamStatsFileSize, 7);
  struct Case {
    bool staff;
    int players;
    uint16_t exit;
    uint16_t word;
  };
  const std::vector<Case> cases = {
      {false, 39, cal::kExitFired, cal::kFiredForStaff},
      {true, 39, cal::kExitFired, cal::kFiredForRoster},
      {true, 40, cal::kExitPreGame, 0},
  };
  for (const Case& c : cases) {
    SetUserPlayers(c.players);
    TeamRecord team = UserTeam();
    team.defense_coach.employed = c.staff ? 1 : 0;
    ASSERT_TRUE(WriteTeamRecord(kUserClub, team));
    ASSERT_TRUE(WriteWholeFile(g_league.block.Path(LeaguePath::kSta), marks));
    SetDate(0, cal::kSeptember, 1);
    g_league.block.header.events_done_date = 0;
    GameSoundOptions().return_screen_word = 0;
    SeasonCalendarScreen screen;
    screen.RunDailyEvents();
    EXPECT_EQ(screen.ExitCode(), c.exit) << c.players << " players";
    EXPECT_EQ(ReturnWord(), c.word) << c.players << " players";
    std::vector<uint8_t> sta;
    ASSERT_TRUE(ReadFileUpTo(g_league.block.Path(LeaguePath::kSta), kTeamStatsFileSize, sta));
    EXPECT_EQ(sta, std::vector<uint8_t>(kTeamStatsFileSize, 0));
  }
  // At the season's end the same checks decide between the set-up of the
  // next season and the fired screen.
  SeasonCalendarScreen screen;
  screen.EndSeason();
  EXPECT_EQ(screen.ExitCode(), cal::kExitLeagueSetup);
  EXPECT_EQ(g_league.league_setup_mode, 'M');
  SetUserPlayers(39);
  screen.ClearExitCode();
  screen.EndSeason();
  EXPECT_EQ(screen.ExitCode(), cal::kExitFired);
  EXPECT_EQ(ReturnWord(), cal::kFiredForRoster);
}

TEST_F(DailyEventsTest, UnsignedPlayersRepeatTheCutButNotTheDaysBookings) {
  SetUserPlayers(45);
  TeamRecord team = UserTeam();
  int unsigned_slot = 0;
  while (team.players[unsigned_slot].IsEmpty()) ++unsigned_slot;
  team.players[unsigned_slot].contract_years = 0;
  team.players[unsigned_slot].contract_counted = 0;
  ASSERT_TRUE(WriteTeamRecord(kUserClub, team));

  // The third cut on the month's last day, where the pay period is booked
  // and the month rolled.
  SetDate(0, cal::kAugust, 31);
  g_league.block.header.events_done_date = 0;
  auto third_cut_on_the_31st = [] {
    g_league.event_grid.codes[cal::kAugust][30] = 0;
    g_league.event_grid.codes[cal::kAugust][31] = cal::kThirdCutDay;
  };
  int32_t cash = 0;
  {
    SeasonCalendarScreen screen;
    third_cut_on_the_31st();
    screen.RunDailyEvents();
    EXPECT_EQ(screen.ExitCode(), cal::kExitContractOffice);
    EXPECT_EQ(ReturnWord(), cal::kUnsignedPlayersReturn);
    EXPECT_EQ(screen.Leave(), screen_id::kContractOffice);
    cash = Cash();
  }
  EXPECT_EQ(g_league.block.header.day, 30);  // no day step
  // Back on the same date with the clock running: the cut again, the
  // bookings not.
  g_league.block.header.clock_speed = kDayPerSecond;
  {
    SeasonCalendarScreen screen;
    third_cut_on_the_31st();
    screen.RunDailyEvents();
    EXPECT_EQ(screen.ExitCode(), cal::kExitContractOffice);
    EXPECT_EQ(Cash(), cash);
  }
  team = UserTeam();
  for (PlayerRecord& p : team.players) {
    if (!p.IsEmpty() && p.contract_years == 0) p.contract_years = 1;
  }
  ASSERT_TRUE(WriteTeamRecord(kUserClub, team));
  {
    SeasonCalendarScreen screen;
    third_cut_on_the_31st();
    screen.RunDailyEvents();
    EXPECT_EQ(screen.ExitCode(), 0);
    EXPECT_EQ(g_calendar.day_events_done, 1);
    EXPECT_EQ(Cash(), cash);
  }
}

// The close of the season makes the next one's schedule, draft order and
// award. When it fails, the final's code stays, the user is told, and the
// close runs again on the next date; once it succeeds the code is cleared.
// The state of a failed close belongs to the league's day: the rooms the
// user walks through that day neither try it again nor show the box again,
// and the week's recovery that comes with the close is given once, also
// when the user asks for another try.
TEST_F(DailyEventsTest, AFailedSeasonCloseIsShownAndTriedAgainOnTheNextDate) {
  std::string why;
  ASSERT_TRUE(PlaySeasonBySeededResults(7, &why)) << why;
  SetDate(0, cal::kFebruary, 2);
  LeagueHeader& h = g_league.block.header;
  h.last_event_code = cal::kChampionship;
  h.week = 24;
  h.events_done_date = 0;
  TeamRecord team = UserTeam();
  size_t hurt = 0;
  while (team.players[hurt].IsEmpty()) ++hurt;
  team.players[hurt].SetInjury(0, 6, 5);
  ASSERT_TRUE(WriteTeamRecord(kUserClub, team));
  auto weeks_out = [hurt] { return UserTeam().players[hurt].InjuryWeeks(0); };
  // Without the schedule template no new schedule can be made.
  const auto tmpl = ResolveGamePath(kScheduleTemplateFile);
  std::vector<uint8_t> tmpl_bytes;
  ASSERT_TRUE(ReadWholeFile(tmpl, tmpl_bytes));
  std::filesystem::remove(tmpl);

  host::HeadlessHost host;
  host::SetCurrent(&host);
  for (int room = 0; room < 3; ++room) {
    SeasonCalendarScreen screen;
    screen.RunDailyEvents();
    screen.RunDailyEvents();
    EXPECT_EQ(h.last_event_code.Get(), cal::kChampionship) << "room " << room;
    EXPECT_EQ(h.week, 24) << "room " << room;
  }
  ASSERT_EQ(host.Messages().size(), 1u);
  EXPECT_NE(host.Messages()[0].find("season could not be closed"), std::string::npos) << host.Messages()[0];
  EXPECT_EQ(weeks_out(), 4);

  // The user asks for another try: the close runs again, the recovery not.
  TrySeasonCloseAgain();
  {
    SeasonCalendarScreen screen;
    screen.RunDailyEvents();
  }
  EXPECT_EQ(host.Messages().size(), 2u);
  EXPECT_EQ(weeks_out(), 4);

  ASSERT_TRUE(WriteFileAtomic(tmpl, tmpl_bytes));
  SeasonCalendarScreen screen;
  screen.Clock().day = uint8_t(screen.Clock().day + 1);
  screen.RunDailyEvents();
  host::SetCurrent(nullptr);
  EXPECT_EQ(h.last_event_code.Get(), 0);
  EXPECT_EQ(h.week, 0);
  EXPECT_EQ(host.Messages().size(), 2u);
  EXPECT_EQ(weeks_out(), 4);
}

}  // namespace
}  // namespace hm
