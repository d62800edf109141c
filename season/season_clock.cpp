/*
 * Calendar arithmetic for the season clock: per-year tables of month lengths and first weekdays,
 * stepping time by speed with carries into the date, the date box texts, the date stamp, and the
 * placement of the season's event codes. ComputeMonthStartWeekdays builds a year's tables from
 * year 0, and StartNewYear moves them on by one year. Both must run before AddDay, WeekdayOf,
 * FillMonthView or BuildEventGrid read the tables. SeasonDays numbers a year's days from March 1,
 * so each event is placed by an "n-th weekday on or after a date" rule.
 */
#include <cstdio>

#include "season/season_calendar_screen.h"

namespace hm {

namespace cal = calendar;

namespace {

constexpr int kDaysInWeek = 7;

// 365 days, or 366 when the leap cycle is at 4.
int YearLength(const SeasonClock& clock) {
  int days = 0;
  for (int m = 0; m < cal::kMonths; ++m) days += clock.month_length[size_t(m)];
  return days;
}

// Month lengths and first weekdays of a year whose March 1 is `march_first`.
void FillYearTables(SeasonClock& clock, int march_first) {
  for (int m = 0; m < cal::kMonths; ++m) clock.month_length[size_t(m)] = cal::kMonthLengths[size_t(m)];
  if (clock.leap_cycle == 4) clock.month_length[cal::kFebruary] = 29;
  int weekday = march_first;
  for (int m = 0; m < cal::kMonths; ++m) {
    clock.month_first_weekday[size_t(m)] = uint8_t(weekday);
    // The next month starts where this one leaves off: March 1 on a Friday (5) with 31 days gives
    // April 1 as (5 + 31) % 7 = 1, a Monday.
    weekday = (weekday + clock.month_length[size_t(m)]) % kDaysInWeek;
  }
}

// The days of a season year counted from March 1 (0), with their weekdays.
class SeasonDays {
 public:
  explicit SeasonDays(const SeasonClock& clock) : clock_(clock) {}

  int IndexOf(int month, int date) const {
    // The date is 1-based, so April 1 is index 31.
    int index = date - 1;
    for (int m = 0; m < month; ++m) index += clock_.month_length[size_t(m)];
    return index;
  }
  int WeekdayAt(int index) const { return (clock_.month_first_weekday[0] + index) % kDaysInWeek; }
  // The n-th (1-based) day of `weekday` on or after the index.
  int NthOnOrAfter(int index, int weekday, int n) const {
    while (WeekdayAt(index) != weekday) ++index;
    // From April 1 (a Monday), the third Sunday first walks to index 37 (April 7), then adds 14,
    // giving 51 (April 21).
    return index + (n - 1) * kDaysInWeek;
  }
  // Stores a code at a day of the year; days past January are not walked.
  void Place(SeasonEventGrid& grid, int index, CalendarEventCode code) const {
    // Months March to January only: an index that falls in February places nothing. The grid
    // column is the 1-based date, so index 31 lands in April, column 1.
    for (int m = 0; m < cal::kFebruary; ++m) {
      const int length = clock_.month_length[size_t(m)];
      if (index < length) {
        grid.codes[size_t(m)][size_t(index + 1)] = code;
        return;
      }
      index -= length;
    }
  }

 private:
  const SeasonClock& clock_;
};

enum Weekday { kSunday = 0, kMonday = 1, kFriday = 5, kSaturday = 6 };

}  // namespace

void SeasonClock::ComputeMonthStartWeekdays(int y) {
  if (y < 0) y = 0;
  // From year 0 by whole years: each March 1 follows the year before's last
  // day, so this agrees with stepping the years one by one.
  leap_cycle = 1;
  FillYearTables(*this, cal::kFirstYearMarchWeekday);
  for (int year = 0; year < y; ++year) {
    // The next March 1 is the weekday after this year's last day.
    const int next_march = (month_first_weekday[0] + YearLength(*this)) % kDaysInWeek;
    leap_cycle = uint8_t(leap_cycle == 4 ? 1 : leap_cycle + 1);
    FillYearTables(*this, next_march);
  }
  // This matches the value the loop ends on, so year 3 has cycle 4 and a 29-day February.
  leap_cycle = uint8_t(y % 4 + 1);
}

void SeasonClock::StartNewYear() {
  if (season_year >= kLastSeason) {
    // The season byte is at its top: the last season's year comes round
    // again, with the tables a load builds from that byte.
    ComputeMonthStartWeekdays(season_year);
    return;
  }
  // This is the weekday after February's last day; it must be read before the tables are
  // overwritten.
  const int next_march =
      (month_first_weekday[cal::kFebruary] + month_length[cal::kFebruary]) % kDaysInWeek;
  ++season_year;
  leap_cycle = uint8_t(leap_cycle >= 4 ? 1 : leap_cycle + 1);
  FillYearTables(*this, next_march);
}

SeasonClock::Step SeasonClock::AddDay() {
  Step step;
  step.date_changed = true;
  ++day;
  // The day is 0-based, so the last valid value is the month length minus 1.
  if (day > MonthLength(month) - 1) {
    day = 0;
    ++month;
    step.month_changed = true;
    // After February the date rolls to March of the next season year, which rebuilds the tables.
    if (month > cal::kFebruary) {
      month = 0;
      StartNewYear();
      step.year_ended = true;
    }
  }
  return step;
}

// Each case falls through to carry into the next unit. At speed 1, 23:59:59 becomes 0:00:00 and
// the day advances. Speeds 4 and 5 add a day and leave the time untouched; any other speed, such
// as stopped, changes nothing.
SeasonClock::Step SeasonClock::StepBySpeed() {
  switch (speed) {
    case kSecondPerSecond:
      if (++second <= 59) return {};
      second = 0;
      [[fallthrough]];
    case kMinutePerSecond:
      if (++minute <= 59) return {};
      minute = 0;
      [[fallthrough]];
    case kHourPerSecond:
      if (++hour <= 23) return {};
      hour = 0;
      return AddDay();
    case kDayPerSecond:
    case kTurbo:
      return AddDay();
    default:
      return {};
  }
}

int SeasonClock::WeekdayOf(int m, int d) const { return (d + MonthStartWeekday(m)) % kDaysInWeek; }

int SeasonClock::MonthStartWeekday(int m) const {
  // A month outside 0-11 reads as 0, which gives a weekday of Sunday and a length of 0.
  return m >= 0 && m < cal::kMonths ? month_first_weekday[size_t(m)] : 0;
}

int SeasonClock::MonthLength(int m) const {
  return m >= 0 && m < cal::kMonths ? month_length[size_t(m)] : 0;
}

void SeasonClock::FormatClockTexts(ClockTexts& texts) {
  weekday = uint8_t(WeekdayOf(month, day));
  texts.weekday = cal::kWeekdayNames[weekday];
  // A 12-hour clock: hour 0 is 12, hour 8 is 8, hour 13 is 1.
  const int shown_hour = (hour + 11) % 12 + 1;
  char text[32];
  // At speed 1 the colon is shown as a space on odd seconds, so it blinks.
  const bool blink = speed == kSecondPerSecond && (second & 1) != 0;
  std::snprintf(text, sizeof text, blink ? "%2d %1d%1d" : "%2d:%1d%1d", shown_hour, minute / 10,
                minute % 10);
  texts.time = text;
  // The date text shows the 1-based date; an out-of-range month gives an empty name.
  std::snprintf(text, sizeof text, "%s %2d", month < cal::kMonths ? cal::kMonthNames[month] : "",
                day + 1);
  texts.date = text;
  switch (speed) {
    case kSecondPerSecond: texts.speed = "SEC PER SEC"; break;
    case kMinutePerSecond: texts.speed = "MIN PER SEC"; break;
    case kHourPerSecond: texts.speed = "HR PER SEC"; break;
    case kDayPerSecond: texts.speed = "DAY PER SEC"; break;
    case kTurbo: texts.speed = "TURBO"; break;
    default: break;
  }
}

int SeasonClock::DateBoxWatch() const {
  switch (speed) {
    case kSecondPerSecond: return second & 1;
    case kMinutePerSecond: return minute;
    case kHourPerSecond: return hour;
    default: return day;
  }
}

uint32_t SeasonClock::DateStamp() const {
  // Each year takes 384 = 12 x 32 slots and each month 32, so distinct dates never share a stamp.
  // The +1 keeps it above 0; for example, year 1, month 2, day 4 gives 1 + 384 + 64 + 4 = 453.
  return 1u + uint32_t(season_year) * 384u + uint32_t(month) * 32u + day;
}

void SeasonClock::Load(const LeagueHeader& header) {
  season_year = header.season;
  month = header.month;
  day = header.day;
  weekday = header.weekday;
  hour = header.hour;
  minute = header.minute;
  second = header.second;
  speed = header.clock_speed;
  // A damaged header must not put the clock outside its tables.
  if (month >= cal::kMonths) month = 0;
  if (day >= 31) day = 0;
  if (hour > 23) hour = 0;
  if (minute > 59) minute = 0;
  if (second > 59) second = 0;
}

void SeasonClock::Store(LeagueHeader& header) const {
  header.season = season_year;
  header.month = month;
  header.day = day;
  header.weekday = weekday;
  header.hour = hour;
  header.minute = minute;
  header.second = second;
  header.clock_speed = speed;
}

void BuildEventGrid(const SeasonClock& clock, int y, SeasonEventGrid& grid) {
  // Every cell starts from an empty grid, so codes from a former year cannot remain.
  grid = SeasonEventGrid{};
  const SeasonDays days(clock);
  days.Place(grid, days.IndexOf(cal::kMarch, 1), cal::kUnsignedPlayers);
  // The draft is the third Sunday of April; training camp is the third Monday on or after July 2.
  days.Place(grid, days.NthOnOrAfter(days.IndexOf(cal::kApril, 1), kSunday, 3), cal::kDraftDay);
  days.Place(grid, days.NthOnOrAfter(days.IndexOf(cal::kJuly, 2), kMonday, 3), cal::kTrainingCamp);

  // Three weekly preseason games start on the first Saturday on or after August 3. The fourth
  // falls on a Sunday, eight days after the third.
  const int first_preseason = days.NthOnOrAfter(days.IndexOf(cal::kAugust, 3), kSaturday, 1);
  for (int week = 0; week < 3; ++week) {
    days.Place(grid, first_preseason + 7 * week, CalendarEventCode(cal::kFirstPreseasonGame + week));
  }
  days.Place(grid, first_preseason + 14 + 8, cal::kLastPreseasonGame);
  // The cut days are the third Friday of August and the next two Fridays.
  const int first_cut = days.NthOnOrAfter(days.IndexOf(cal::kAugust, 1), kFriday, 3);
  days.Place(grid, first_cut, cal::kFirstCutDay);
  days.Place(grid, first_cut + 7, cal::kSecondCutDay);
  days.Place(grid, first_cut + 14, cal::kThirdCutDay);

  // Season year 0 has one more regular-season week than later years.
  const CalendarEventCode last_regular = y == 0 ? kLastRegularSeasonCode : kLastRegularSeasonCode - 1;
  // Regular-season weeks, then the three play-off rounds, then the championship, fall on
  // consecutive Sundays from the first Sunday of September.
  int sunday = days.NthOnOrAfter(days.IndexOf(cal::kSeptember, 1), kSunday, 1);
  for (CalendarEventCode code = kFirstRegularSeasonCode; code <= last_regular; ++code) {
    days.Place(grid, sunday, code);
    sunday += 7;
  }
  for (CalendarEventCode code = cal::kFirstPlayoffGame; code <= cal::kLastPlayoffGame; ++code) {
    days.Place(grid, sunday, code);
    sunday += 7;
  }
  days.Place(grid, sunday, cal::kChampionship);

  // The trading deadline is a Friday, six days after the second Saturday on or after September 30.
  days.Place(grid, days.NthOnOrAfter(days.IndexOf(cal::kSeptember, 30), kSaturday, 2) + 6,
             cal::kTradingDeadline);
  // Contract expiry is a Monday, the day after the fourth Sunday of December.
  days.Place(grid, days.NthOnOrAfter(days.IndexOf(cal::kDecember, 1), kSunday, 4) + 1,
             cal::kContractsExpire);
}

void FillMonthView(const SeasonClock& clock, int m,
                   std::array<uint16_t, cal::kMonthViewCells>& view) {
  view.fill(0);
  const int first = clock.MonthStartWeekday(m);
  const int length = clock.MonthLength(m);
  // Cells before the month's first weekday stay 0. A month starting on Friday (5) with 31 days
  // fills cells 5 to 35 with 1 to 31.
  for (int i = first; i < first + length && i < cal::kMonthViewCells; ++i) {
    view[size_t(i)] = uint16_t(i - first + 1);
  }
}

}  // namespace hm
