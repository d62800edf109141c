// The user's club's money in memory: a copy of the budget, the ledger
// entries and the three amount lists of this and last month, the statement
// and page figures the budget pages show, and a copy of the general
// managers.
//
// Every file is one of the current league's set, named from the .TMS path
// buffer with ReplaceFileExtension (game/data/TMP_LGE.BUD while a league is
// loaded). Instances share nothing but these files: one that books something
// saves this month's file before another loads it.
//
// Every operation reports failure as false with a message naming the file;
// every rewrite replaces its file (or, for a month change, its pair of files)
// whole or not at all, and a failed load leaves the members it would have
// filled as they were.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "framework/random.h"
#include "league/budget_records.h"
#include "league/league_records.h"
#include "league/record_file.h"
#include "league/season_event_grid.h"

namespace hm {

class StagedFileSet;
struct GateFigures;

// The path of one file of the current league's set, such as
// "game/data/TMP_LGE.BUD"; empty, with a message, when no league is loaded.
std::string LeagueSetFilePath(std::string_view extension, std::string* error = nullptr);

// One whole file of the current league's set as a record, read or replaced.
template <typename T>
bool ReadLeagueSetRecord(std::string_view extension, T& out, std::string* error = nullptr) {
  std::string path = LeagueSetFilePath(extension, error);
  return !path.empty() && ReadLeagueFile(path, out, error);
}
template <typename T>
bool WriteLeagueSetRecord(std::string_view extension, const T& in, std::string* error = nullptr) {
  std::string path = LeagueSetFilePath(extension, error);
  return !path.empty() && WriteLeagueFile(path, in, error);
}

// Stages the new contents of one file of the current league's set.
bool StageLeagueSetFile(StagedFileSet& staged, std::string_view extension,
                        std::span<const uint8_t> bytes, std::string* error);

template <typename T>
bool StageLeagueSetRecord(StagedFileSet& staged, std::string_view extension, const T& record,
                          std::string* error) {
  static_assert(std::is_trivially_copyable_v<T> && alignof(T) == 1);
  return StageLeagueSetFile(staged, extension,
                            {reinterpret_cast<const uint8_t*>(&record), sizeof(T)}, error);
}

// One line of last month's statement.
struct LedgerLine {
  std::string date;
  std::string label;
  std::string amount_out;
  std::string amount_in;
  std::string balance;
};
inline constexpr int kStatementLines = 50;

// The money texts of the budget and personnel pages ("$1,234").
struct BudgetPageTexts {
  std::string month_name;
  std::string cash;
  std::string costs;
  std::string pay_periods;
  std::string month_expense;
  std::string revenue;
  std::string month_end_balance;
  std::string season_end_balance;
  std::string offense_coach_salary;
  std::string defense_coach_salary;
  std::string travel_coordinator_salary;
  std::string equipment_manager_salary;
  std::string personnel_director_salary;
  std::string pro_scouts_cost;
  std::string college_scouts_cost;
  std::string orthopedist_salary;
  std::string trainers_cost;
  std::string staff_total;
};

// The bars of the current budget or personnel page. They carry a count, so
// an amount of 254 is drawn like any other.
struct PageAmounts {
  static constexpr int kMax = 6;
  std::array<int32_t, kMax> amounts{};
  int count = 0;
};

class FrontOfficeData {
 public:
  // The budget copy and the whole .BUD file.
  bool LoadBudget(std::string* error = nullptr);
  bool SaveBudget(std::string* error = nullptr);
  // Reads the budget again, lets `change` work on it and saves it: the one
  // way a posting or a personnel change alters the budget. When the save
  // fails the copy is the file's again and the change is lost, not half
  // made.
  bool ChangeBudget(const std::function<void(BudgetRecord&)>& change, std::string* error = nullptr);

  // .LMO into the last-month members, then .TMO into this month's. Both
  // files are read even when the first is refused.
  bool LoadMonthLedgers(std::string* error = nullptr);
  // .LAD/.TAD, .LGA/.TGA, .LBO/.TBO into last and this month's lists.
  bool LoadAdvanceSales(std::string* error = nullptr);
  bool LoadGateSales(std::string* error = nullptr);
  bool LoadSigningBonuses(std::string* error = nullptr);

  // This month's ledger as .TMO, and this month's lists as .TAD, .TGA, .TBO.
  bool SaveMonthLedger(std::string* error = nullptr);
  bool SaveAdvanceSales(std::string* error = nullptr);
  bool SaveGateSales(std::string* error = nullptr);
  bool SaveSigningBonuses(std::string* error = nullptr);

  // Empty this month's entries or list.
  void ClearMonthEntries() { this_month_entries.Clear(); }
  void ClearAdvanceSales() { this_month_advance_sales.Clear(); }
  void ClearGateSales() { this_month_gate_sales.Clear(); }
  void ClearSigningBonuses() { this_month_signing_bonuses.Clear(); }

  // The change of month: this month's ledger becomes last month's (.LMO),
  // and this month's opens with the budget copy's cash and keeps its shared
  // revenue until the new month's replaces it. Both files are replaced as
  // one; then this month is emptied and both are read back. The Save...
  // forms only write the two files.
  bool RollMonthLedger(std::string* error = nullptr);
  bool SaveRolledMonthLedger(std::string* error = nullptr);
  // The same for each amount list: this month's list becomes last month's
  // file, and this month's file is an empty list.
  bool RollAdvanceSales(std::string* error = nullptr);
  bool RollGateSales(std::string* error = nullptr);
  bool RollSigningBonuses(std::string* error = nullptr);
  bool SaveRolledAdvanceSales(std::string* error = nullptr);
  bool SaveRolledGateSales(std::string* error = nullptr);
  bool SaveRolledSigningBonuses(std::string* error = nullptr);

  // March 1: season tickets sold go back to 0 in the budget file.
  bool ResetYearlyBudgetCounter(std::string* error = nullptr);

  // Last month's amount i, read from the files again; 0 past the end of the
  // list or when the files cannot be read.
  int32_t LastMonthGateSale(int i);
  int32_t LastMonthAdvanceSale(int i);
  int32_t LastMonthSigningBonus(int i);

  // Only last month's files (.LMO; .LAD, .LGA and .LBO), leaving this
  // month's members, which may hold bookings not yet saved, as they are.
  bool LoadLastMonthLedger(std::string* error = nullptr);
  bool LoadLastMonthAmounts(std::string* error = nullptr);

  // Postings: the money of the user's club as the calendar moves. Each reads
  // the budget again, changes it and writes it back whole through the atomic
  // rewrite, then adds its ledger entries and amounts to this month's members
  // (which the season calendar saves). A posting that cannot be booked whole
  // books nothing and gives false with a message: a file that cannot be read
  // or written, a value out of range, or a month whose ledger (33 entries)
  // or amount list is full. The cash may fall below 0. Day is the 0-based
  // day of the month and month the season month (0 = March) of the entries.

  // Half a month of staff pay (the 15th and the last day).
  bool PostPayPeriod(int day, int month, std::string* error = nullptr);
  // The month's share of the league's revenue (the 1st), drawn on the
  // league's own generator for the league header's month. This month's
  // ledger file is saved with it.
  bool PostSharedRevenue(int day, int month, std::string* error = nullptr);
  // A week of season-ticket sales (Sundays, March to July), by the club's
  // rank and the personnel director's grade; never more tickets than the
  // stadium has seats left.
  bool PostAdvanceSales(int day, int month, std::string* error = nullptr);
  // A week of training camp (Sundays from July 23 and in August).
  bool PostTrainingCamp(int day, int month, std::string* error = nullptr);
  // The money of the club's game in schedule week `week`, before it is
  // played: player pay (pre-season weeks 0-3 pay 200 a veteran, without a
  // ledger entry), and away the travel and accommodation, at home the gate
  // receipts and the luxury boxes. A week without a game of the club books
  // nothing and is no failure.
  bool PostGameMoney(int week, int day, int month, std::string* error = nullptr);
  // A signing bonus paid out when a contract is signed.
  bool PostSigningBonus(int day, int month, int32_t amount, std::string* error = nullptr);
  // Stores the payroll of the club's signed players in the budget.
  bool ComputePayroll(std::string* error = nullptr);
  // Releasing the player in roster slot `slot` (0-79) of the club's team
  // record, before the slot is emptied: his salary leaves the payroll and
  // the bonus shares still to come are charged. An empty slot or an
  // unsigned player changes nothing.
  bool ApplyRelease(int slot, std::string* error = nullptr);

  // The gate receipts of the club's home game that the schedule's finders
  // found last (the match sides), with the budget copy's prices and stadium;
  // nothing booked.
  bool EstimateGateReceipts(int32_t& receipts, std::string* error = nullptr);
  // The amount the advance sales would book for today (March to July; 0
  // otherwise), from the budget file; nothing booked.
  bool EstimateAdvanceSales(int32_t& amount, std::string* error = nullptr);

  // The budget and personnel pages.

  // The current month (the league header's): the month name, cash, costs,
  // pay periods, expense of the month, revenue and month-end balance texts.
  // `rank` is the club's current rank (0-29).
  bool ProjectMonth(int rank, std::string* error = nullptr);
  // The balance at the end of February, as the season-end text.
  bool ProjectSeason(int rank, std::string* error = nullptr);
  // Last month's statement, line by line, into the statement lines. False
  // when .LMO, or another file the lines need, cannot be read; the
  // statement lines then stay as they were.
  bool FormatLastMonthLedger(std::string* error = nullptr);
  // Page amounts of one page each; the staff summaries also write their
  // salary texts and keep the running total.
  bool SummarizeLastMonthRevenue(std::string* error = nullptr);
  bool SummarizeExpenses(std::string* error = nullptr);
  bool SummarizeCoachSalaries(std::string* error = nullptr);
  bool SummarizeAdminSalaries(std::string* error = nullptr);
  bool SummarizeScoutSalaries(std::string* error = nullptr);
  bool SummarizeMedicalSalaries(std::string* error = nullptr);
  bool SummarizeTravelCosts(std::string* error = nullptr);

  // The event of a day (0-based) of a season month in the league's event
  // grid; 0 outside it.
  static CalendarEventCode GetDayEvent(int day, int month);
  // The calendar month (3 ... 12, 1, 2) of a season month (0 ... 11).
  static int CalendarMonthNumber(int month);

  BudgetRecord budget;
  std::array<LedgerLine, kStatementLines> statement_lines;
  LedgerEntryList last_month_entries;
  LedgerEntryList this_month_entries;
  AdvanceSalesList last_month_advance_sales;
  AdvanceSalesList this_month_advance_sales;
  GateSalesList last_month_gate_sales;
  GateSalesList this_month_gate_sales;
  SigningBonusList last_month_signing_bonuses;
  SigningBonusList this_month_signing_bonuses;
  int32_t last_month_opening_balance = 0;
  int32_t this_month_opening_balance = 0;
  int32_t this_month_shared_revenue = 0;
  int32_t last_month_shared_revenue = 0;
  BudgetPageTexts page_texts;
  PageAmounts page_amounts;
  int32_t running_total = 0;
  int statement_line_count = 0;
  GMFile general_managers{};
  // The projections' own random numbers, so that looking at the budget never
  // moves the league's sequence.
  RandomState projection_random;

 private:
  // Reads the .GMD file into the general-manager copy and gives the club's
  // current rank, which must lie within the money tables (0-29).
  bool ReadRank(int club, int& rank, std::string* error);
  // What the gate of a game between two clubs depends on besides the
  // budget: both clubs' ranks and their crowd-drawing players.
  bool ReadGateCrowd(int visitor, int home, GateFigures& figures, std::string* error);
  // One shared-revenue draw on the projections' generator.
  int32_t DrawProjectedSharedRevenue(int month);
  // The statement's next line; false when the statement is full.
  bool AddStatementLine(std::string date, std::string label, int32_t amount, bool in,
                        int64_t& balance);
};

// Brings the budget's payroll to the user's roster as it now stands. Every
// change of his roster made outside the roster page (the computer's cuts,
// signings, renewals, the draft, the year change's releases, trades) calls
// it once the roster is written; a failure is logged, the roster change
// standing.
void RefreshUserPayroll();

}  // namespace hm
