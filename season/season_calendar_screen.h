// The season calendar: the clock of the franchise game and the base of every
// office room on which time runs (the game menu, the office hub and its
// views, the calendar, the coach, contract and scouting offices, the front
// office and the medical room).
//
// While a room is shown the clock advances at the chosen speed; each new day
// fires the day's work through the daily event engine (RunDailyEvents): the
// club's money postings, the weekly ranking and firing test, the league's
// player upkeep, and the action of the day's event code (draft, cut days,
// game days, contract expiry). An event that needs another screen sets the
// screen's exit request and Leave switches to it, stepping the date first
// where the event must not be met again.
//
// The clock lives in the league header between screens, so every room goes
// on where the last one stopped and a saved league resumes at the same
// second. The calendar arithmetic is SeasonClock, a plain value the screen
// holds, so it can be worked without a league.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/screen.h"
#include "framework/screen_catalogue.h"
#include "league/front_office_data.h"
#include "league/front_office_staff_data.h"
#include "league/league_records.h"
#include "league/roster.h"
#include "league/season_event_grid.h"
#include "season/date_box_panel.h"
#include "season/season_upkeep.h"

namespace hm {

class ContractNegotiationScreen;

// The clock's speeds. Any other value steps nothing.
enum ClockSpeed : uint8_t {
  kSecondPerSecond = 1,
  kMinutePerSecond = 2,
  kHourPerSecond = 3,
  kDayPerSecond = 4,
  kTurbo = 5,
  kClockStopped = 7,
};

namespace calendar {

inline constexpr int kMonths = kSeasonMonths;  // 0 March ... 11 February
inline constexpr int kFirstYearMarchWeekday = 5;  // March 1 of season year 0 is a Friday
inline constexpr int kMonthViewCells = 40;

// Months by season index.
inline constexpr int kMarch = 0, kApril = 1, kMay = 2, kJune = 3, kJuly = 4, kAugust = 5,
                     kSeptember = 6, kOctober = 7, kNovember = 8, kDecember = 9, kJanuary = 10,
                     kFebruary = 11;

inline constexpr std::array<const char*, kMonths> kMonthNames = {
    "MARCH", "APRIL", "MAY", "JUNE", "JULY", "AUGUST", "SEPTEMBER", "OCTOBER", "NOVEMBER",
    "DECEMBER", "JANUARY", "FEBRUARY"};
inline constexpr std::array<const char*, 7> kWeekdayNames = {
    "SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY"};
// March to February; February has 29 days in the fourth year of the cycle.
inline constexpr std::array<uint8_t, kMonths> kMonthLengths = {31, 30, 31, 30, 31, 31,
                                                               30, 31, 30, 31, 31, 28};

// Hundredths of a second between clock steps.
inline constexpr uint32_t kStepInterval = 90;
inline constexpr uint32_t kTurboStepInterval = 18;

// The event codes of the season grid (the rest are game days: 70-72, 8 and
// 100-120).
inline constexpr CalendarEventCode kDraftDay = 1;
inline constexpr CalendarEventCode kTrainingCamp = 2;
inline constexpr CalendarEventCode kTradingDeadline = 6;
inline constexpr CalendarEventCode kChampionship = 8;
inline constexpr CalendarEventCode kAllStarGame = 9;
inline constexpr CalendarEventCode kContractsExpire = 30;
inline constexpr CalendarEventCode kUnsignedPlayers = 31;
inline constexpr CalendarEventCode kFirstCutDay = 40;   // roster limit 65
inline constexpr CalendarEventCode kSecondCutDay = 41;  // 57
inline constexpr CalendarEventCode kThirdCutDay = 42;   // 53, and 45 active
inline constexpr CalendarEventCode kFirstPlayoffGame = 70;
inline constexpr CalendarEventCode kLastPlayoffGame = 72;
inline constexpr CalendarEventCode kFirstPreseasonGame = 100;
inline constexpr CalendarEventCode kLastPreseasonGame = 103;

// Exit requests of a calendar room, as Leave maps them. Derived rooms use
// other numbers for their own exits.
inline constexpr uint16_t kExitDraft = 5;           // one day step, speed 1 -> draft
inline constexpr uint16_t kExitPreGame = 6;         // one day step, speed 1 -> pre-game
inline constexpr uint16_t kExitRoster = 7;          // one day step -> roster
inline constexpr uint16_t kExitGameMenu = 8;        // -> game menu
inline constexpr uint16_t kExitFired = 9;           // speed 1 -> general manager fired
inline constexpr uint16_t kExitContractOffice = 10;  // clock stopped -> contract office
inline constexpr uint16_t kExitLeagueSetup = 11;    // speed 1 -> set-up of the next season

// What the engine leaves in the return-screen word before the fired screen
// (the reason) or the contract office (unsigned players).
inline constexpr uint16_t kFiredForMoney = 250;
inline constexpr uint16_t kFiredForStaff = 251;
inline constexpr uint16_t kFiredForRoster = 252;
inline constexpr uint16_t kUnsignedPlayersReturn = 399;

// Cash below this at a weekly test ends the general manager's tenure.
inline constexpr int32_t kFiringCash = -10000000;
// A club needs this many players for a game.
inline constexpr int kMinimumPlayers = kMinimumGamePlayers;
// The third cut day's payroll ceiling.
inline constexpr int32_t kPayrollCeiling = 45000000;

}  // namespace calendar

// The date box's four texts.
struct ClockTexts {
  std::string weekday;
  std::string time;
  std::string date;
  std::string speed;
};

// The calendar's arithmetic over the clock fields the league header keeps.
struct SeasonClock {
  uint8_t speed = kSecondPerSecond;
  uint8_t hour = 0;
  uint8_t minute = 0;
  uint8_t second = 0;
  uint8_t day = 0;    // 0-based day of the month
  uint8_t month = 0;  // 0 March ... 11 February
  uint8_t season_year = 0;
  uint8_t weekday = 0;  // 0 Sunday
  std::array<uint8_t, calendar::kMonths> month_first_weekday{};
  std::array<uint8_t, calendar::kMonths> month_length{};
  uint8_t leap_cycle = 1;  // 1..4; February has 29 days at 4

  // What one step did to the date.
  struct Step {
    bool date_changed = false;
    bool month_changed = false;
    bool year_ended = false;  // the year change has run
  };

  // The tables of season year y: the leap cycle, the month lengths and each
  // month's first weekday (March 1 of year 0 a Friday, each March 1 after
  // the last day of the year before).
  void ComputeMonthStartWeekdays(int y);
  // Moves the tables to the next season year; at the season byte's top
  // (kLastSeason) the year stays and its tables are built again.
  void StartNewYear();
  // One day later, with month and year roll-over; the time of day stays.
  Step AddDay();
  // One step of the clock at its speed (a second, a minute, an hour, or a
  // day at speeds 4 and 5) with the carries into the date.
  Step StepBySpeed();

  int WeekdayOf(int m, int d) const;  // d 0-based
  int MonthStartWeekday(int m) const;
  int MonthLength(int m) const;
  // The weekday, time, date and speed texts; a speed outside 1-5 leaves the
  // speed text as it was. Refreshes `weekday` from the date.
  void FormatClockTexts(ClockTexts& texts);
  // The value whose change calls for the date box to be drawn again: the
  // low bit of the second at speed 1, the minute at 2, the hour at 3, the
  // day at 4 and 5.
  int DateBoxWatch() const;
  // A number for the date, never 0: what the league header keeps for the
  // date whose once-a-day work has run.
  uint32_t DateStamp() const;

  void Load(const LeagueHeader& header);
  void Store(LeagueHeader& header) const;
};

// The season's grid of event codes for year y from the clock's tables.
void BuildEventGrid(const SeasonClock& clock, int y, SeasonEventGrid& grid);
// The weeks of a month from Sunday: cell i the date (1-based) or 0.
void FillMonthView(const SeasonClock& clock, int m, std::array<uint16_t, calendar::kMonthViewCells>& view);

// The calendar module's shared objects: the club's money, staff and roster
// that the engine works on, the contract operations, the month on show and
// the flag that the day's cut action is done. They outlive the screens.
struct CalendarTables {
  std::array<uint16_t, calendar::kMonthViewCells> month_view{};
  // The cut-day action of the current date has run to its end (it repeats
  // on its date until then). Cleared at every change of date and when a
  // league is loaded.
  uint16_t day_events_done = 0;
  // The close of the season after the final, which every room tries until
  // it succeeds. Its ranking and condition decay run once for the close,
  // however many rooms or dates try it; a close that failed is not tried
  // again on the same date unless the user asks (0: it has not failed).
  // Both are forgotten when a league is loaded.
  bool season_close_upkeep_done = false;
  uint32_t season_close_failed_on = 0;
  FrontOfficeData money;
  FrontOfficeStaffData staff;
  Roster roster;
  std::unique_ptr<ContractNegotiationScreen> contracts;

  CalendarTables();
  ~CalendarTables();
  void Reset();
  ContractNegotiationScreen& Contracts();
};
extern CalendarTables g_calendar;

// A league has just been loaded: the cut-day flag and the state of the
// season's close of the last one are forgotten.
void ForgetDayEvents();
// The user asks to go on after a failure: a season close that failed today
// is tried again (its ranking and condition decay are not run again).
void TrySeasonCloseAgain();

class SeasonCalendarScreen : public Screen {
 public:
  // Takes the clock from the league header, builds the season's tables, the
  // month view and the event grid, and loads the club's money lists; ranks
  // the clubs when the date's calendar work has not run yet.
  SeasonCalendarScreen();
  // Saves this month's money lists.
  ~SeasonCalendarScreen() override;

  // Maps the calendar's exit requests (calendar::kExit...), changes the
  // clock as each asks and stores it; any other request ends the program.
  ScreenId Leave() override;
  // Input, timed events, the daily events (unless the clock is stopped),
  // actors, panels and the frame hook.
  void Tick() override;

  void LoadClock();
  void StoreClock();
  // One clock step once the step interval has passed since the last; the
  // clock is stored either way.
  void AdvanceClock();
  // A day on, as before the draft, game and roster screens.
  void StepOneDay();
  void StartNewYear();
  void ComputeMonthStartWeekdays(int y) { clock_.ComputeMonthStartWeekdays(y); }
  void FillMonthView(int m);
  // Into g_league.event_grid.
  void BuildEventGrid(int y);

  // One pass of the daily events.
  void RunDailyEvents();
  // The check at the change of season year: on to the set-up of the next
  // season, or fired.
  void EndSeason();

  int WeekdayOf(int m, int d) const { return clock_.WeekdayOf(m, d); }
  int MonthStartWeekday(int m) const { return clock_.MonthStartWeekday(m); }
  int MonthLength(int m) const { return clock_.MonthLength(m); }
  void FormatClockTexts(ClockTexts& texts) { clock_.FormatClockTexts(texts); }
  int DateBoxWatch() const { return clock_.DateBoxWatch(); }

  int Hour() const { return clock_.hour; }
  int Minute() const { return clock_.minute; }
  int Second() const { return clock_.second; }
  int DayOfMonth() const { return clock_.day; }
  int Month() const { return clock_.month; }
  int SeasonYear() const { return clock_.season_year; }
  uint8_t Speed() const { return clock_.speed; }
  // Rooms that stop or restart the clock set the speed and store the clock.
  void SetSpeed(uint8_t speed) { clock_.speed = speed; }

  SeasonClock& Clock() { return clock_; }
  const SeasonClock& Clock() const { return clock_; }
  SeasonUpkeep& Upkeep() { return upkeep_; }
  // The screen's own date box: built with it, never shown (the office
  // pages draw theirs).
  DateBoxPanel& DateBox() { return date_box_; }

 private:
  // The day step of AdvanceClock and StepOneDay with what follows a month
  // or year change.
  void AfterDateStep(const SeasonClock::Step& step);
  // The pass's parts. Those that return a bool give true when they asked to
  // leave the screen, which ends the pass.
  void RunOnceADayParts();
  bool RunDayAction(CalendarEventCode code, bool once);
  bool RunGameDay(CalendarEventCode code);
  bool RunCutDay(CalendarEventCode code);
  // Reads the user's club into the roster; true, with the return word and
  // the exit request set, when the staff is incomplete or the roster too
  // small to play.
  bool FireIfUnfit();
  // The close of the season after the final (see RunDailyEvents).
  void CloseSeason(uint32_t today);

  SeasonUpkeep upkeep_;
  SeasonClock clock_;
  DateBoxPanel date_box_;
  uint32_t last_step_time_ = 0;
};

}  // namespace hm
