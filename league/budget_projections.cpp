/*
 * Works out the money figures that the budget and personnel pages show. ProjectMonth and
 * ProjectSeason each start a Walk from the freshly loaded budget. WalkMonth then steps day by day
 * through the season calendar, adding weekly season-ticket sales, training-camp costs, travel,
 * gate and box revenue and player pay to the walk's totals while counting pay periods. Shared
 * revenue is drawn on a separate random state so that projecting leaves the league's generator
 * unchanged. FormatLastMonthLedger rebuilds last month's statement from its ledger entries with a
 * running balance. The Summarize methods each fill page_amounts for one page; the coach, admin,
 * scout and medical ones chain through running_total, so staff_total covers all four only when
 * they run in that order.
 */
#include "league/budget_projections.h"

#include <cstdio>
#include <vector>

#include "framework/bytes.h"
#include "framework/fail.h"
#include "league/finance_postings.h"
#include "league/front_office_data.h"
#include "league/league_tables.h"
#include "league/money_text.h"
#include "league/record_file.h"

namespace hm {

namespace {

// The weekday of the 1st of the league's current month.
int FirstWeekdayOfMonth(const LeagueHeader& h) {
  // C++ % keeps the sign of the dividend, so a negative result is moved into 0-6. For example,
  // weekday 2 and day 5 give -3, which is returned as 4.
  int weekday = (h.weekday - h.day) % 7;
  return weekday < 0 ? weekday + 7 : weekday;
}

// The opening balance of this month: the first word of .TMO, 0 when the file
// cannot be read.
int32_t ThisMonthOpeningBalance() {
  std::vector<uint8_t> bytes;
  std::string path = LeagueSetFilePath("TMO");
  // An empty path, an unreadable file or fewer than four bytes all give 0, so the projection still
  // runs, from a zero opening balance, instead of failing.
  if (path.empty() || !ReadFileUpTo(path, kMaxLedgerFileSize, bytes) || bytes.size() < 4) return 0;
  // The word is read little-endian and cast to signed so that a negative balance keeps its sign.
  return static_cast<int32_t>(LoadLe32(bytes.data()));
}

// What a projection walks with: the club, its rank and personnel director's
// grade, its roster, and the season tickets sold so far, which run on as
// projected sales fill the stadium.
struct Walk {
  int club = 0;
  int rank = 0;
  int grade = 0;
  // The roster record that training-camp cost and player pay are computed from.
  TeamRecord team{};
  // Grows as each week's sales are added, so WeeklySeasonTickets sees the seats already sold in
  // earlier weeks of the walk.
  int32_t season_tickets_sold = 0;
  // The totals are 64-bit so that a season of int32 amounts can be summed without overflow.
  int64_t revenue = 0;
  int64_t costs = 0;
  // Counts the 14th and the last day of every month walked, two per month.
  int pay_periods = 0;
};

// Reloads the budget and reads what a walk needs.
bool StartWalk(FrontOfficeData& fo, int rank, Walk& walk, std::string* error) {
  // The month tables have kSeasonMonths entries, so any later month is refused here before
  // anything is loaded.
  if (g_league.block.header.month >= kSeasonMonths) {
    return Fail(error, "the league's month " + std::to_string(g_league.block.header.month) +
                           " is not a season month");
  }
  walk.club = UserClub();
  walk.rank = rank;
  // Stops at the first load that fails, keeping that load's message in error.
  if (!fo.LoadBudget(error) || !ReadTicketSalesGrade(rank, walk.grade, error) ||
      !ReadTeamRecord(walk.club, walk.team, error)) {
    return false;
  }
  // Sales continue from what the budget has already recorded for this year.
  walk.season_tickets_sold = fo.budget.season_tickets_sold;
  return true;
}

// Adds up one month, day by day from its 1st, which falls on `weekday`.
bool WalkMonth(FrontOfficeData& fo, int month, int weekday, Walk& walk, std::string* error) {
  const BudgetRecord& b = fo.budget;
  // month is below kSeasonMonths, because StartWalk refuses other months and ProjectSeason's loop
  // stops there.
  const int length = kProjectionMonthLengths[static_cast<size_t>(month)];
  // d is the 0-based day, and weekday advances with it modulo 7.
  for (int d = 0; d < length; ++d, weekday = (weekday + 1) % 7) {
    // Weekday 0 marks each new week. Advance season-ticket sales are projected only through
    // kLastAdvanceSalesMonth.
    if (weekday == 0 && month <= kLastAdvanceSalesMonth) {
      int32_t tickets =
          WeeklySeasonTickets(walk.rank, walk.grade, b.seats, walk.season_tickets_sold);
      walk.season_tickets_sold += tickets;
      walk.revenue += AdvanceSalesAmount(tickets, b.season_ticket_price);
    }
    // Camp costs fall on each weekday-0 day of the training-camp month, and also in the last
    // advance-sales month once d passes 21, that is, from its 23rd day on.
    if (weekday == 0 &&
        ((month == kLastAdvanceSalesMonth && d > 21) || month == kTrainingCampMonth)) {
      walk.costs += TrainingCampCost(walk.team);
    }
    // GetDayEvent takes the same 0-based day and converts it for the grid.
    CalendarEventCode code = FrontOfficeData::GetDayEvent(d, month);
    // Game days; 121 and 122 are never placed, and would be played without
    // the club paying its players or opening its boxes.
    if (code >= kFirstGameDayCode && code <= kLastRegularSeasonCode + 2) {
      bool away = false;
      bool home = false;
      // When neither flag is set, the club has no game that game day, so nothing is booked for it.
      if (!LookUpClubGame(walk.club, code - kFirstGameDayCode, away, home, error)) return false;
      // The codes after kLastRegularSeasonCode still bring gate receipts, but no box revenue and
      // no player pay.
      const bool paid = code <= kLastRegularSeasonCode;
      if (away) {
        // Because of the else-if, a game reported as both away and home is costed only as an away
        // game.
        walk.costs += static_cast<int64_t>(TravelCost(b.travel_class)) +
                      AccommodationCost(b.accommodation_class);
      } else if (home) {
        int32_t receipts = 0;
        if (!fo.EstimateGateReceipts(receipts, error)) return false;
        walk.revenue += receipts;
        if (paid) walk.revenue += static_cast<int64_t>(b.luxury_boxes) * kLuxuryBoxRevenue;
      }
      if ((away || home) && paid) {
        // Codes before kFirstRegularSeasonCode are preseason games and pay the preseason rate
        // instead of game salaries.
        walk.costs += code < kFirstRegularSeasonCode ? PreseasonPlayerPay(walk.team)
                                                     : GamePlayerSalaries(walk.team);
      }
    }
    // In a 28-day month this fires at d 13 and d 27. In a 31-day month it fires at d 13 and d 30.
    if (d == 13 || d == length - 1) ++walk.pay_periods;
  }
  return true;
}

// Resets the page, then stores each amount in order, clamped to int32, with count rising by one
// per amount. The callers here pass between two and six amounts.
void SetPageAmounts(PageAmounts& page, std::initializer_list<int64_t> amounts) {
  page = PageAmounts{};
  for (int64_t a : amounts) page.amounts[static_cast<size_t>(page.count++)] = SaturateToInt32(a);
}

// The sum is 64-bit, so even a full list of large amounts cannot overflow it.
template <int Room>
int64_t Sum(const AmountList<Room>& list) {
  int64_t sum = 0;
  for (int32_t a : list.amounts()) sum += a;
  return sum;
}

}  // namespace

CalendarEventCode FrontOfficeData::GetDayEvent(int day, int month) {
  // The grid's day columns are numbered from 1, while callers pass a 0-based day.
  return g_league.event_grid.At(month, day + 1);
}

// Maps a season month to a calendar month: 0 (March) gives 3, 9 (December) gives 12, 10 (January)
// gives 1 and 11 (February) gives 2.
int FrontOfficeData::CalendarMonthNumber(int month) { return month < 10 ? month + 3 : month - 9; }

int32_t FrontOfficeData::DrawProjectedSharedRevenue(int month) {
  // The draw runs on the league's generator with the projections' state put
  // in its place for the moment, so the league's own state never moves.
  RandomState league = Random();
  Random() = projection_random;
  int32_t amount = DrawSharedRevenue(month);
  // Storing the advanced state back means the next projected draw continues the sequence instead
  // of repeating the same amount.
  projection_random = Random();
  Random() = league;
  return amount;
}

bool FrontOfficeData::ProjectMonth(int rank, std::string* error) {
  Walk walk;
  if (!StartWalk(*this, rank, walk, error)) return false;
  const LeagueHeader& h = g_league.block.header;
  const int month = h.month;
  // The walk covers the whole current month from its 1st, including days already past.
  if (!WalkMonth(*this, month, FirstWeekdayOfMonth(h), walk, error)) return false;

  const int64_t pay_periods = static_cast<int64_t>(PayPeriodCost(budget)) * walk.pay_periods;
  const int64_t revenue = walk.revenue + DrawProjectedSharedRevenue(month);
  // For example, an opening balance of 1,000,000, revenue of 500,000, costs of 300,000, two pay
  // periods at 100,000 each and a month expense of 50,000 give 950,000.
  const int64_t balance =
      ThisMonthOpeningBalance() + revenue - walk.costs - pay_periods - budget.month_expense;
  page_texts.month_name = kProjectionMonthNames[static_cast<size_t>(month)];
  // This shows the budget's current cash, not the projected month-end balance.
  page_texts.cash = MoneyText(budget.cash);
  page_texts.costs = MoneyText(walk.costs);
  page_texts.pay_periods = MoneyText(pay_periods);
  page_texts.month_expense = MoneyText(budget.month_expense);
  page_texts.revenue = MoneyText(revenue);
  page_texts.month_end_balance = MoneyText(balance);
  return true;
}

bool FrontOfficeData::ProjectSeason(int rank, std::string* error) {
  Walk walk;
  if (!StartWalk(*this, rank, walk, error)) return false;
  const LeagueHeader& h = g_league.block.header;
  int weekday = FirstWeekdayOfMonth(h);
  // Walks from the current month to the end of the season, drawing shared revenue once for each
  // month.
  for (int month = h.month; month < kSeasonMonths; ++month) {
    if (!WalkMonth(*this, month, weekday, walk, error)) return false;
    walk.revenue += DrawProjectedSharedRevenue(month);
    // The next month's 1st follows from this month's length. For example, a 31-day month starting
    // on weekday 3 makes the next start on (3 + 31) % 7 = 6.
    weekday = (weekday + kProjectionMonthLengths[static_cast<size_t>(month)]) % 7;
  }
  const int64_t pay_periods = static_cast<int64_t>(PayPeriodCost(budget)) * walk.pay_periods;
  const int64_t balance =
      ThisMonthOpeningBalance() + walk.revenue - walk.costs - pay_periods - budget.month_expense;
  page_texts.season_end_balance = MoneyText(balance);
  return true;
}

bool FrontOfficeData::AddStatementLine(std::string date, std::string label, int32_t amount, bool in,
                                       int64_t& balance) {
  // A full statement refuses the line and leaves both balance and count unchanged.
  if (statement_line_count >= kStatementLines) return false;
  // The negation is done in 64 bits, so even the most negative int32 amount negates without
  // overflow.
  balance += in ? amount : -static_cast<int64_t>(amount);
  LedgerLine& line = statement_lines[static_cast<size_t>(statement_line_count++)];
  line.date = std::move(date);
  line.label = std::move(label);
  line.amount_out = in ? "" : MoneyText(amount);
  line.amount_in = in ? MoneyText(amount) : "";
  // The balance is updated before it is written, so each line shows the balance after its own
  // amount.
  line.balance = MoneyText(balance);
  return true;
}

bool FrontOfficeData::FormatLastMonthLedger(std::string* error) {
  if (!LoadLastMonthLedger(error)) return false;
  TeamRecord team;
  if (!LoadLastMonthAmounts(error) || !LoadBudget(error) ||
      !ReadTeamRecord(UserClub(), team, error)) {
    return false;
  }
  // Clears the previous statement so that none of its lines remain in the new one.
  statement_lines = {};
  statement_line_count = 0;
  int64_t balance = last_month_opening_balance;
  // These are cursors into the gate, advance and bonus lists, each advanced by next as its entries
  // are met.
  int gate = 0;
  int advance = 0;
  int bonus = 0;
  // The n-th entry of a kind takes the n-th amount of its list; a list that
  // runs short gives 0.
  auto next = [](const auto& list, int& i) { return i < list.count() ? list[i++] : 0; };

  for (const LedgerEntry& e : last_month_entries.entries()) {
    char date_text[16];
    // The date is the calendar month and the 1-based day. For example, season month 0, day 4 gives
    // "3/5".
    std::snprintf(date_text, sizeof date_text, "%d/%d", CalendarMonthNumber(e.month), e.day + 1);
    std::string date = date_text;
    auto line = [&](LedgerCode code, int32_t amount, bool in) {
      // kLedgerLabels starts at code 2 (shared revenue), hence the offset of 2. Code 1 uses
      // kPayPeriodLabels instead.
      return AddStatementLine(date, std::string(kLedgerLabels[static_cast<size_t>(code) - 2]),
                              amount, in, balance);
    };
    bool room = true;
    switch (static_cast<LedgerCode>(e.code)) {
      case LedgerCode::kPayPeriod: {
        // The nine pay-period lines share one date, printed only on the first of them.
        std::array<int32_t, 9> items = PayPeriodItems(budget);
        for (size_t k = 0; k < items.size() && room; ++k) {
          room = AddStatementLine(k == 0 ? date : "", std::string(kPayPeriodLabels[k]), items[k],
                                  false, balance);
        }
        break;
      }
      case LedgerCode::kSharedRevenue:
        room = line(LedgerCode::kSharedRevenue, last_month_shared_revenue, true);
        break;
      case LedgerCode::kPlayerSalaries:
        // Apart from shared revenue and the three lists, amounts are recomputed from the budget
        // and roster as they stand now.
        room = line(LedgerCode::kPlayerSalaries, GamePlayerSalaries(team), false);
        break;
      case LedgerCode::kTravel:
        room = line(LedgerCode::kTravel, TravelCost(budget.travel_class), false);
        break;
      case LedgerCode::kAccommodation:
        room =
            line(LedgerCode::kAccommodation, AccommodationCost(budget.accommodation_class), false);
        break;
      case LedgerCode::kGateSales:
        room = line(LedgerCode::kGateSales, next(last_month_gate_sales, gate), true);
        break;
      case LedgerCode::kAdvanceSales:
        room = line(LedgerCode::kAdvanceSales, next(last_month_advance_sales, advance), true);
        break;
      case LedgerCode::kTrainingCamp:
        room = line(LedgerCode::kTrainingCamp, TrainingCampCost(team), false);
        break;
      case LedgerCode::kLuxuryBoxes:
        room = line(LedgerCode::kLuxuryBoxes, budget.luxury_boxes * kLuxuryBoxRevenue, true);
        break;
      case LedgerCode::kSigningBonus:
        room = line(LedgerCode::kSigningBonus, next(last_month_signing_bonuses, bonus), false);
        break;
      default:  // no line
        break;
    }
    // Once the statement is full, the remaining entries are dropped. The method still returns
    // true.
    if (!room) break;
  }
  return true;
}

bool FrontOfficeData::SummarizeLastMonthRevenue(std::string* error) {
  if (!LoadLastMonthLedger(error) || !LoadLastMonthAmounts(error) || !LoadBudget(error)) {
    return false;
  }
  int boxes_games = 0;
  // Each luxury-box entry stands for one game with boxes, so box revenue is boxes ×
  // kLuxuryBoxRevenue × entries. For example, 10 boxes and 3 entries give 30 × kLuxuryBoxRevenue.
  for (const LedgerEntry& e : last_month_entries.entries()) {
    if (e.code == static_cast<uint8_t>(LedgerCode::kLuxuryBoxes)) ++boxes_games;
  }
  SetPageAmounts(
      page_amounts,
      {last_month_shared_revenue, Sum(last_month_gate_sales), Sum(last_month_advance_sales),
       static_cast<int64_t>(budget.luxury_boxes) * kLuxuryBoxRevenue * boxes_games});
  return true;
}

bool FrontOfficeData::SummarizeExpenses(std::string* error) {
  TeamRecord team;
  if (!LoadBudget(error) || !ReadTeamRecord(UserClub(), team, error)) return false;
  const BudgetRecord& b = budget;
  // Six figures: player salaries, the two coaches, the three administrators, scouts, medical
  // staff, and travel with accommodation plus the fixed travel cost. Each is summed in 64 bits and
  // then clamped.
  SetPageAmounts(
      page_amounts,
      {GamePlayerSalaries(team),
       static_cast<int64_t>(b.defense_coach_salary) + b.offense_coach_salary,
       static_cast<int64_t>(b.travel_coordinator_salary) + b.equipment_manager_salary +
           b.personnel_director_salary,
       static_cast<int64_t>(b.pro_scouts) * kProScoutPay + b.college_scouts * kCollegeScoutPay,
       static_cast<int64_t>(b.trainers) * kTrainerPay + b.orthopedist_salary,
       static_cast<int64_t>(TravelCost(b.travel_class)) + AccommodationCost(b.accommodation_class) +
           kFixedTravelCost});
  return true;
}

bool FrontOfficeData::SummarizeCoachSalaries(std::string* error) {
  if (!LoadBudget(error)) return false;
  SetPageAmounts(page_amounts, {budget.offense_coach_salary, budget.defense_coach_salary});
  // Starts the staff chain by replacing any earlier running_total with the coaches' sum.
  running_total = SaturateToInt32(static_cast<int64_t>(budget.offense_coach_salary) +
                                  budget.defense_coach_salary);
  page_texts.offense_coach_salary = MoneyText(budget.offense_coach_salary);
  page_texts.defense_coach_salary = MoneyText(budget.defense_coach_salary);
  return true;
}

bool FrontOfficeData::SummarizeAdminSalaries(std::string* error) {
  if (!LoadBudget(error)) return false;
  const BudgetRecord& b = budget;
  SetPageAmounts(page_amounts, {b.travel_coordinator_salary, b.equipment_manager_salary,
                                b.personnel_director_salary});
  // Adds to whatever total SummarizeCoachSalaries left behind.
  running_total =
      SaturateToInt32(static_cast<int64_t>(running_total) + b.travel_coordinator_salary +
                      b.equipment_manager_salary + b.personnel_director_salary);
  page_texts.travel_coordinator_salary = MoneyText(b.travel_coordinator_salary);
  page_texts.equipment_manager_salary = MoneyText(b.equipment_manager_salary);
  page_texts.personnel_director_salary = MoneyText(b.personnel_director_salary);
  return true;
}

bool FrontOfficeData::SummarizeScoutSalaries(std::string* error) {
  if (!LoadBudget(error)) return false;
  const int32_t pro = budget.pro_scouts * kProScoutPay;
  const int32_t college = budget.college_scouts * kCollegeScoutPay;
  SetPageAmounts(page_amounts, {pro, college});
  // Adds the scouts to the running total of coaches and administrators.
  running_total = SaturateToInt32(static_cast<int64_t>(running_total) + pro + college);
  page_texts.pro_scouts_cost = MoneyText(pro);
  page_texts.college_scouts_cost = MoneyText(college);
  return true;
}

bool FrontOfficeData::SummarizeMedicalSalaries(std::string* error) {
  if (!LoadBudget(error)) return false;
  const int32_t trainers = budget.trainers * kTrainerPay;
  const int32_t orthopedist = budget.orthopedist_salary;
  SetPageAmounts(page_amounts, {trainers, orthopedist});
  running_total = SaturateToInt32(static_cast<int64_t>(running_total) + trainers + orthopedist);
  page_texts.trainers_cost = MoneyText(trainers);
  page_texts.orthopedist_salary = MoneyText(orthopedist);
  // Ends the chain. staff_total covers all staff only if the coach, admin and scout summaries ran
  // before this one.
  page_texts.staff_total = MoneyText(running_total);
  return true;
}

bool FrontOfficeData::SummarizeTravelCosts(std::string* error) {
  if (!LoadBudget(error)) return false;
  SetPageAmounts(page_amounts, {kFixedTravelCost, TravelCost(budget.travel_class),
                                AccommodationCost(budget.accommodation_class)});
  return true;
}

}  // namespace hm
