/*
 * Tests the season clock's date arithmetic and the calendar screen that drives it. SeasonClock
 * tests compare a clock built directly for a year with one stepped to it, and check event grids,
 * month views, stepping at each speed and the clock texts. The screen tests install a headless
 * host, whose virtual clock Wait advances, so frame timing is exact. They reset the global league
 * and calendar around each test because the screen reads and writes g_league's header.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/log.h"
#include "framework/screen_factory.h"
#include "host/headless/headless_host.h"
#include "league/league_tables.h"
#include "season/season_calendar_screen.h"

namespace hm {
namespace {

namespace cal = calendar;

// Sets only the season byte and the month tables built from it, the same state a load rebuilds, so
// it can be compared with a clock that reached year y by stepping.
SeasonClock ClockOfYear(int y) {
  SeasonClock clock;
  clock.season_year = uint8_t(y);
  clock.ComputeMonthStartWeekdays(y);
  return clock;
}

struct Placed {
  int month;
  int date;
  CalendarEventCode code;
};

TEST(SeasonClockTest, GridsOfTheFirstTwoYearsPlaceEveryEventOnItsDate) {
  SeasonEventGrid grid;
  const SeasonClock first = ClockOfYear(0);
  BuildEventGrid(first, 0, grid);
  const std::vector<Placed> year0 = {
      {cal::kMarch, 1, 31},      {cal::kApril, 21, 1},      {cal::kJuly, 22, 2},
      {cal::kAugust, 3, 100},    {cal::kAugust, 10, 101},   {cal::kAugust, 17, 102},
      {cal::kAugust, 25, 103},   {cal::kAugust, 16, 40},    {cal::kAugust, 23, 41},
      {cal::kAugust, 30, 42},    {cal::kSeptember, 1, 104}, {cal::kSeptember, 8, 105},
      {cal::kOctober, 18, 6},    {cal::kDecember, 22, 120}, {cal::kDecember, 23, 30},
      {cal::kDecember, 29, 70},  {cal::kJanuary, 5, 71},    {cal::kJanuary, 12, 72},
      {cal::kJanuary, 19, 8},
  };
  int placed = 0;
  for (const Placed& p : year0) {
    EXPECT_EQ(grid.At(p.month, p.date), p.code) << "month " << p.month << " date " << p.date;
  }
  // Counts every nonzero cell, so an event placed twice or on a wrong extra date changes the
  // total.
  for (const auto& row : grid.codes) {
    for (CalendarEventCode code : row) placed += code != 0 ? 1 : 0;
  }
  // 17 regular-season Sundays, 4 pre-season and 4 play-off games, 3 cuts and
  // five single days.
  EXPECT_EQ(placed, 17 + 4 + 4 + 3 + 5);
  // Grid dates start at 1, so column 0 stays empty in every month.
  for (int m = 0; m < cal::kMonths; ++m) EXPECT_EQ(grid.At(m, 0), 0) << "column 0 of month " << m;

  SeasonClock second = first;
  second.StartNewYear();
  // In year 1 the dates shown fall a day earlier than in year 0, December 22 to 21 and 29 to 28,
  // and code 120 appears on no date.
  BuildEventGrid(second, 1, grid);
  EXPECT_EQ(grid.At(cal::kDecember, 21), 119);
  EXPECT_EQ(grid.At(cal::kDecember, 28), 70);
  for (const auto& row : grid.codes) {
    for (CalendarEventCode code : row) EXPECT_NE(code, 120);
  }
}

TEST(SeasonClockTest, LeapCycleAndYearTablesAgreeWithSteppingYearByYear) {
  SeasonClock stepped = ClockOfYear(0);
  EXPECT_EQ(stepped.MonthStartWeekday(cal::kMarch), 5);  // a Friday
  for (int y = 1; y <= 9; ++y) {
    stepped.StartNewYear();
    const SeasonClock direct = ClockOfYear(y);
    EXPECT_EQ(direct.leap_cycle, stepped.leap_cycle) << "year " << y;
    EXPECT_EQ(direct.month_first_weekday, stepped.month_first_weekday) << "year " << y;
    EXPECT_EQ(direct.month_length, stepped.month_length) << "year " << y;
  }
  // The season runs from March to February, so each year's March 1 moves one weekday after a
  // 28-day February and two after a 29-day one. From Friday (5) in year 0: Saturday, Sunday,
  // Monday in years 1 to 3; year 3 has the leap February, so year 4 opens on Wednesday (3).
  EXPECT_EQ(ClockOfYear(3).MonthLength(cal::kFebruary), 29);
  EXPECT_EQ(ClockOfYear(2).MonthLength(cal::kFebruary), 28);
  // The season byte stops at its top: that year comes round again, with
  // the tables a load builds from the byte.
  SeasonClock last = ClockOfYear(kLastSeason);
  // Stepping past the last season keeps the byte at kLastSeason and rebuilds the same tables.
  last.StartNewYear();
  const SeasonClock again = ClockOfYear(kLastSeason);
  EXPECT_EQ(last.season_year, kLastSeason);
  EXPECT_EQ(last.leap_cycle, again.leap_cycle);
  EXPECT_EQ(last.month_first_weekday, again.month_first_weekday);
  EXPECT_EQ(last.month_length, again.month_length);
  EXPECT_EQ(ClockOfYear(4).MonthStartWeekday(cal::kMarch), 3);  // a Wednesday

  std::array<uint16_t, cal::kMonthViewCells> view{};
  // March of year 0 opens on a Friday, so cells 0 to 4 are blank, cell 5 holds day 1, cell 35 = 5
  // + 30 holds day 31 and cell 36 is blank again.
  FillMonthView(ClockOfYear(0), cal::kMarch, view);
  EXPECT_EQ(view[4], 0);
  EXPECT_EQ(view[5], 1);
  EXPECT_EQ(view[35], 31);
  EXPECT_EQ(view[36], 0);
}

TEST(SeasonClockTest, StepsCarryIntoTheNextYearAtTheLastSecondOfFebruary) {
  SeasonClock clock = ClockOfYear(0);
  // Days are counted from 0, so day 27 is February 28, the last day of year 0's February.
  clock.month = cal::kFebruary;
  clock.day = 27;
  clock.hour = 23;
  clock.minute = 59;
  clock.second = 59;
  clock.speed = kSecondPerSecond;
  const SeasonClock::Step step = clock.StepBySpeed();
  EXPECT_TRUE(step.date_changed && step.month_changed && step.year_ended);
  EXPECT_EQ(clock.season_year, 1);
  EXPECT_EQ(clock.month, cal::kMarch);
  EXPECT_EQ(clock.day, 0);
  EXPECT_EQ(clock.hour + clock.minute + clock.second, 0);
  // After year 0 the leap cycle stands at 2, and the month tables match those built directly for
  // year 1.
  EXPECT_EQ(clock.leap_cycle, 2);
  EXPECT_EQ(clock.MonthStartWeekday(cal::kMarch), ClockOfYear(1).MonthStartWeekday(cal::kMarch));

  // A day at a time the time of day stays; other speeds step nothing.
  clock.hour = 8;
  clock.speed = kTurbo;
  EXPECT_TRUE(clock.StepBySpeed().date_changed);
  EXPECT_EQ(clock.day, 1);
  EXPECT_EQ(clock.hour, 8);
  // Speed 0, 6 and the stopped value step no date and keep the time of day.
  for (uint8_t speed : {uint8_t(0), uint8_t(6), uint8_t(kClockStopped)}) {
    clock.speed = speed;
    EXPECT_FALSE(clock.StepBySpeed().date_changed);
    EXPECT_EQ(clock.day, 1);
    EXPECT_EQ(clock.hour, 8);
  }
}

TEST(SeasonClockTest, ClockTextsShowATwelveHourClock) {
  struct Case {
    int hour, minute, second, speed;
    const char* time;
    const char* speed_text;
  };
  // Hours 0 and 12 to 23 show on a 12-hour face, one-digit hours get a leading space, and at
  // second-per-second speed second 1 shows a space in place of the colon.
  const std::vector<Case> cases = {
      {0, 0, 0, kSecondPerSecond, "12:00", "SEC PER SEC"},
      {0, 0, 1, kSecondPerSecond, "12 00", "SEC PER SEC"},
      {8, 5, 0, kMinutePerSecond, " 8:05", "MIN PER SEC"},
      {11, 59, 1, kHourPerSecond, "11:59", "HR PER SEC"},
      {12, 30, 0, kDayPerSecond, "12:30", "DAY PER SEC"},
      {13, 0, 0, kTurbo, " 1:00", "TURBO"},
      {23, 9, 0, 6, "11:09", "TURBO"},  // speed 6 leaves the speed text
  };
  SeasonClock clock = ClockOfYear(0);
  ClockTexts texts;
  for (const Case& c : cases) {
    clock.hour = uint8_t(c.hour);
    clock.minute = uint8_t(c.minute);
    clock.second = uint8_t(c.second);
    clock.speed = uint8_t(c.speed);
    clock.FormatClockTexts(texts);
    EXPECT_EQ(texts.time, c.time) << "hour " << c.hour;
    EXPECT_EQ(texts.speed, c.speed_text) << "speed " << c.speed;
  }
  // The clock is still on day 0 of March in year 0, a Friday.
  EXPECT_EQ(texts.weekday, "FRIDAY");
  EXPECT_EQ(texts.date, "MARCH  1");
  clock.month = cal::kSeptember;
  clock.day = 29;
  clock.FormatClockTexts(texts);
  // Day 29 is shown as the 30th, a Monday in year 0.
  EXPECT_EQ(texts.date, "SEPTEMBER 30");
  EXPECT_EQ(texts.weekday, "MONDAY");
}

// The screen's clock on the headless host's virtual clock, without a league.
class CalendarClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::SetCurrent(&host_);
    g_league.Reset();
    g_calendar.Reset();
    // Log output is silenced for the test, and the previous sink is saved so TearDown can restore
    // it.
    old_sink_ = SetLogSink([](LogLevel, const std::string&) {});
  }
  void TearDown() override {
    SetLogSink(old_sink_);
    g_calendar.Reset();
    g_league.Reset();
    host::SetCurrent(nullptr);
  }
  // Hundredths of a second become microseconds, 1 to 10,000, on the host's virtual clock.
  void Wait(uint32_t hundredths) { host_.SleepMicros(uint64_t(hundredths) * 10000); }

  host::HeadlessHost host_;
  LogSink old_sink_;
};

TEST_F(CalendarClockTest, OneStepPerIntervalAndNoneWhileStopped) {
  LeagueHeader& header = g_league.block.header;
  header.hour = 8;
  header.clock_speed = kMinutePerSecond;
  SeasonCalendarScreen screen;
  // Building the screen fills the event grid and month view from the reset league, giving year 0's
  // dates.
  EXPECT_EQ(g_league.event_grid.At(cal::kSeptember, 1), 104);
  EXPECT_EQ(g_calendar.month_view[5], 1);

  // Many frames inside one interval make no step; the first frame past it
  // makes exactly one.
  for (int frame = 0; frame < 9; ++frame) {
    // Nine waits of 10 hundredths put 90 hundredths behind the clock with no minute step.
    Wait(10);
    screen.AdvanceClock();
  }
  EXPECT_EQ(header.minute, 0);
  Wait(1);
  screen.AdvanceClock();
  // After one more hundredth the first call steps one minute; the immediate second call finds no
  // new interval.
  screen.AdvanceClock();
  EXPECT_EQ(header.minute, 1);

  screen.SetSpeed(kTurbo);
  Wait(19);
  screen.AdvanceClock();
  Wait(5);
  screen.AdvanceClock();
  // Two turbo calls, 19 and 5 hundredths apart, make one day step, and the hour stays 8.
  EXPECT_EQ(header.day, 1);
  EXPECT_EQ(header.hour, 8);

  // Stopped, the tick runs no events and moves no clock, however long.
  screen.SetSpeed(kClockStopped);
  for (int frame = 0; frame < 20; ++frame) {
    Wait(100);
    screen.Tick();
  }
  EXPECT_EQ(header.day, 1);
  // Twenty seconds of ticks while stopped move no day and request no exit.
  EXPECT_EQ(screen.ExitCode(), 0);
}

TEST_F(CalendarClockTest, LeaveStepsTheDayAndSetsTheSpeedItsRequestAsks) {
  struct Case {
    uint16_t request;
    ScreenId next;
    int day_after;  // from day 4
    int speed_after;  // from speed 4
  };
  // From day 4 at day-per-second speed, the draft, pre-game and roster requests step to day 5; the
  // contract office stops the clock; an unknown request, 99, ends the program.
  const std::vector<Case> cases = {
      {cal::kExitDraft, screen_id::kDraft, 5, kSecondPerSecond},
      // No pre-game screen in the program: the game day goes straight to
      // the simulated week.
      {cal::kExitPreGame, screen_id::kSimulatedGame, 5, kSecondPerSecond},
      {cal::kExitRoster, screen_id::kRoster, 5, kDayPerSecond},
      {cal::kExitGameMenu, screen_id::kGameMenu, 4, kDayPerSecond},
      {cal::kExitFired, screen_id::kGMFired, 4, kSecondPerSecond},
      {cal::kExitContractOffice, screen_id::kContractOffice, 4, kClockStopped},
      {cal::kExitLeagueSetup, screen_id::kLeagueSetup, 4, kSecondPerSecond},
      {99, kEndProgram, 4, kDayPerSecond},
  };
  for (const Case& c : cases) {
    g_league.block.header.day = 4;
    g_league.block.header.clock_speed = kDayPerSecond;
    SeasonCalendarScreen screen;
    screen.SetExitCode(c.request);
    EXPECT_EQ(screen.Leave(), c.next) << "request " << c.request;
    EXPECT_EQ(g_league.block.header.day, c.day_after) << "request " << c.request;
    EXPECT_EQ(g_league.block.header.clock_speed, c.speed_after) << "request " << c.request;
  }
  // With a pre-game screen, a game day goes to it.
  RegisterScreen(screen_id::kPreGame, [] { return std::make_unique<Screen>(); });
  SeasonCalendarScreen screen;
  screen.SetExitCode(cal::kExitPreGame);
  EXPECT_EQ(screen.Leave(), screen_id::kPreGame);
  RegisterScreen(screen_id::kPreGame, {});
}

}  // namespace
}  // namespace hm
