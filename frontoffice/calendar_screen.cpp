/*
 * Shows the wall calendar with the clock stopped and pages through months with the arrows. Enter
 * keeps the header's month and season and the clock speed before stopping the clock; Leave writes
 * them back, stores the clock, rebuilds the month tables for the real date, and picks the next
 * screen from the exit code.
 */
#include "frontoffice/calendar_screen.h"

#include "framework/sound_channel.h"
#include "frontoffice/screen_family.h"
#include "league/league_tables.h"
#include "office/calendar_panel.h"

namespace hm {

namespace cp = calendar_page;

CalendarScreen::CalendarScreen() = default;
CalendarScreen::~CalendarScreen() = default;

void CalendarScreen::ShowMonth() {
  ComputeMonthStartWeekdays(block_.shown_year);
  FillMonthView(block_.shown_month);
  BuildEventGrid(block_.shown_year);
}

void CalendarScreen::Enter() {
  LoadClock();
  const LeagueHeader& header = g_league.block.header;
  kept_month_ = header.month;
  kept_year_ = header.season;
  kept_speed_ = Speed();
  SetSpeed(kClockStopped);
  block_.shown_month = uint8_t(Month());
  block_.shown_year = uint8_t(SeasonYear());
  ShowMonth();
  page_ = ShowScreenPage(panel_id::kCalendar, &block_);
}

void CalendarScreen::Tick() {
  const uint16_t command = block_.command;
  // Command 1 maps to the left view and 2-6 to exits 13-17: command 4 gives 13 + 4 - 2 = 15.
  if (command >= 1 && command <= 6) {
    block_.command = 0;
    SetExitCode(command == 1 ? kExitLeftView : uint16_t(kExitFirstRoom + command - 2));
  } else if (command == cp::kPreviousMonth || command == cp::kNextMonth) {
    block_.command = 0;
    if (command == cp::kPreviousMonth) {
      // Back stops at the season's first month; the year never changes.
      if (block_.shown_month > calendar::kMarch) --block_.shown_month;
    } else if (block_.shown_month == calendar::kFebruary) {
      // Forward from February wraps to March of the next season year.
      block_.shown_month = calendar::kMarch;
      // The last season's year comes round again after it.
      if (block_.shown_year < kLastSeason) ++block_.shown_year;
    } else {
      ++block_.shown_month;
    }
    ShowMonth();
  }
  SeasonCalendarScreen::Tick();
}

ScreenId CalendarScreen::Leave() {
  LeagueHeader& header = g_league.block.header;
  header.month = kept_month_;
  header.season = kept_year_;
  LoadClock();
  SetSpeed(kept_speed_);
  StoreClock();
  // The month tables are rebuilt for the restored date, not the month last browsed.
  ComputeMonthStartWeekdays(SeasonYear());
  FillMonthView(Month());
  BuildEventGrid(SeasonYear());
  SetReturnScreen(screen_id::kCalendar);
  LeaveScreenPage(page_);
  const uint16_t exit = ExitCode();
  if (exit == kExitLeftView) return screen_id::kGMOfficeLeft;
  static constexpr ScreenId kRooms[5] = {screen_id::kCoachOffice, screen_id::kContractOffice,
                                         screen_id::kScoutingOffice, screen_id::kFrontOffice,
                                         screen_id::kMedicalRoom};
  // Exit 15 leads to kRooms[2], the scouting office; any other exit is left to the base class.
  if (exit >= kExitFirstRoom && exit < kExitFirstRoom + 5) {
    PlaySoundEffect(0);
    return kRooms[exit - kExitFirstRoom];
  }
  return SeasonCalendarScreen::Leave();
}

}  // namespace hm
