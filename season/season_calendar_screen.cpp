#include "season/season_calendar_screen.h"

#include <string>

#include "framework/application.h"
#include "framework/clock_ticks.h"
#include "framework/log.h"
#include "framework/screen_factory.h"
#include "league/league_tables.h"
#include "league/league_write_failure.h"
#include "season/contract_negotiation_screen.h"

namespace hm {

namespace cal = calendar;

CalendarTables g_calendar;

CalendarTables::CalendarTables() = default;
CalendarTables::~CalendarTables() = default;

void CalendarTables::Reset() {
  month_view.fill(0);
  day_events_done = 0;
  season_close_upkeep_done = false;
  season_close_failed_on = 0;
  money = FrontOfficeData{};
  staff = FrontOfficeStaffData{};
  roster = Roster{};
  contracts.reset();
}

ContractNegotiationScreen& CalendarTables::Contracts() {
  if (!contracts) contracts = std::make_unique<ContractNegotiationScreen>();
  return *contracts;
}

void ForgetDayEvents() {
  g_calendar.day_events_done = 0;
  g_calendar.season_close_upkeep_done = false;
  g_calendar.season_close_failed_on = 0;
}

void TrySeasonCloseAgain() { g_calendar.season_close_failed_on = 0; }

namespace {

// Logs a failed step of the calendar's work; the calendar goes on.
void Check(bool ok, const char* what, const std::string& why) {
  if (!ok) LogWarning(std::string("season calendar: ") + what + ": " + why);
}

// When a write of the league's working copies has failed, the clock stops:
// the room leaves for the game menu, which shows the file and the reason and
// lets the user try again or leave. A screen the pass asked for (a game, the
// draft) goes first; the next room stops. True when a failure is pending.
bool StopForFailedWrite(Screen& room) {
  if (LeagueWriteFailure().empty()) return false;
  if (room.ExitCode() == 0) room.SetExitCode(cal::kExitGameMenu);
  return true;
}

}  // namespace

SeasonCalendarScreen::SeasonCalendarScreen() {
  LoadClock();
  ComputeMonthStartWeekdays(clock_.season_year);
  FillMonthView(clock_.month);
  BuildEventGrid(clock_.season_year);
  last_step_time_ = GetClockTicks();

  FrontOfficeData& money = g_calendar.money;
  std::string why;
  money.ClearMonthEntries();
  Check(money.LoadMonthLedgers(&why), "the month's ledgers are not loaded", why);
  // A room opened on a date whose calendar work has not run yet ranks the
  // clubs, taking in what the screens before it did (a week's games, the
  // draft, the roster page, the change of season). A room opened later on
  // a worked date (the game menu, the room it goes back to, the office after
  // a save is loaded again, a walk between rooms) keeps the date's ranks:
  // ranking again would take in the condition decay and decline that the
  // day's work made after its weekly ranking, and the gate receipts and
  // ticket sales that read the ranks would then depend on how often the
  // user went through a door or saved the game.
  if (g_league.block.header.events_done_date.Get() != clock_.DateStamp()) {
    Check(upkeep_.RankTeams(&why), "the clubs are not ranked", why);
  }
  money.ClearAdvanceSales();
  money.ClearGateSales();
  money.ClearSigningBonuses();
  Check(money.LoadAdvanceSales(&why), "the advance sales are not loaded", why);
  Check(money.LoadGateSales(&why), "the gate sales are not loaded", why);
  Check(money.LoadSigningBonuses(&why), "the signing bonuses are not loaded", why);
}

SeasonCalendarScreen::~SeasonCalendarScreen() {
  FrontOfficeData& money = g_calendar.money;
  std::string why;
  Check(money.SaveMonthLedger(&why), "the month's ledger is not saved", why);
  Check(money.SaveAdvanceSales(&why), "the advance sales are not saved", why);
  Check(money.SaveGateSales(&why), "the gate sales are not saved", why);
  Check(money.SaveSigningBonuses(&why), "the signing bonuses are not saved", why);
}

void SeasonCalendarScreen::LoadClock() { clock_.Load(g_league.block.header); }

void SeasonCalendarScreen::StoreClock() { clock_.Store(g_league.block.header); }

void SeasonCalendarScreen::FillMonthView(int m) { hm::FillMonthView(clock_, m, g_calendar.month_view); }

void SeasonCalendarScreen::BuildEventGrid(int y) { hm::BuildEventGrid(clock_, y, g_league.event_grid); }

void SeasonCalendarScreen::StartNewYear() { clock_.StartNewYear(); }

ScreenId SeasonCalendarScreen::Leave() {
  ScreenId next = kEndProgram;
  switch (ExitCode()) {
    case cal::kExitDraft:
      StepOneDay();
      clock_.speed = kSecondPerSecond;
      next = screen_id::kDraft;
      break;
    case cal::kExitPreGame:
      StepOneDay();
      clock_.speed = kSecondPerSecond;
      // Until the program has its pre-game screen, a game day goes straight
      // to the simulated week, as the pre-game screen does when the user
      // lets the computer play.
      next = IsScreenRegistered(screen_id::kPreGame) ? screen_id::kPreGame : screen_id::kSimulatedGame;
      break;
    case cal::kExitRoster:
      StepOneDay();
      next = screen_id::kRoster;
      break;
    case cal::kExitGameMenu:
      next = screen_id::kGameMenu;
      break;
    case cal::kExitFired:
      clock_.speed = kSecondPerSecond;
      next = screen_id::kGMFired;
      break;
    case cal::kExitContractOffice:
      clock_.speed = kClockStopped;
      next = screen_id::kContractOffice;
      break;
    case cal::kExitLeagueSetup:
      clock_.speed = kSecondPerSecond;
      next = screen_id::kLeagueSetup;
      break;
    default:
      break;
  }
  StoreClock();
  return next;
}

void SeasonCalendarScreen::Tick() {
  ApplicationBase::PollInput();
  ApplicationBase::DeliverDueEvents();
  if (clock_.speed != kClockStopped) {
    // A day is not played on files that are not kept: a failed write, in
    // this pass or on an earlier screen, stops the clock before the next.
    if (!StopForFailedWrite(*this)) {
      RunDailyEvents();
      StopForFailedWrite(*this);
    }
  }
  StepActors();
  ApplicationBase::UpdatePanels();
  ApplicationBase::RunFrameHook();
}

void SeasonCalendarScreen::AdvanceClock() {
  const uint32_t interval = clock_.speed == kTurbo ? cal::kTurboStepInterval : cal::kStepInterval;
  const uint32_t now = GetClockTicks();
  if (now - last_step_time_ > interval) {
    last_step_time_ = now;
    const SeasonClock::Step step = clock_.StepBySpeed();
    AfterDateStep(step);
  }
  StoreClock();
}

void SeasonCalendarScreen::StepOneDay() { AfterDateStep(clock_.AddDay()); }

void SeasonCalendarScreen::AfterDateStep(const SeasonClock::Step& step) {
  if (!step.date_changed) return;
  g_calendar.day_events_done = 0;
  if (step.year_ended) {
    // The clock's tables moved to the new year with the date; the files and
    // the grid follow.
    StoreClock();
    // In the last season's year come round again the day whose events ran
    // lies ahead of the clock: it is forgotten, so the new day's run.
    LeagueHeader& header = g_league.block.header;
    if (header.events_done_date.Get() > clock_.DateStamp()) header.events_done_date = 0;
    std::string why;
    Check(upkeep_.NewYearFiles(&why), "the year change failed", why);
    BuildEventGrid(clock_.season_year);
    EndSeason();
  }
  if (step.month_changed) FillMonthView(clock_.month);
}

}  // namespace hm
