/*
 * Checks the budget pages that a front-office view builds from a league's files. The fixture gives
 * the club staff salaries, two players and a hand-written April ledger with advance, gate and
 * bonus lists. The tests compare the printed statement, each summary page's amounts and running
 * total, and the month and season projections against traced figures. The staff pages add to
 * running_total one after another, so their order matters. Projections must leave the league's
 * random state as it was, so tests take a snapshot before and compare after.
 */
#include "league/budget_projections.h"

#include <gtest/gtest.h>

#include "framework/random.h"
#include "league/finance_postings.h"
#include "league/front_office_data.h"
#include "league/front_office_staff_data.h"
#include "tests/league/finance_fixture.h"

namespace hm {
namespace {

namespace fs = std::filesystem;

// A club with every kind of money, and an April that used each of them.
class BudgetPageTest : public FinanceTest {
 protected:
  // Staff salaries here are yearly, and a pay period charges each one divided by 24: defense
  // 480,000 posts 20,000 and offense 600,000 posts 25,000 in the April statement. The team
  // record's offensive coach earns 610,000 while the budget says 600,000, so pages that read the
  // budget can be told apart from the one that reads the team record.
  void SetUp() override {
    FinanceTest::SetUp();
    budget.defense_coach_salary = 480000;
    budget.offense_coach_salary = 600000;
    budget.orthopedist_salary = 0;  // vacant
    budget.personnel_director_salary = 96000;
    budget.travel_coordinator_salary = 72000;
    budget.equipment_manager_salary = 48000;
    budget.trainers = 2;
    budget.pro_scouts = 1;
    budget.college_scouts = 3;
    budget.travel_class = 1;
    budget.accommodation_class = 0;
    budget.luxury_boxes = 5;
    // Slot 0 is a veteran (pro 3) and slot 9 a rookie. At 1,600 and 800 thousand, their game
    // salaries are (1,600,000 + 800,000) / 16 = 150,000, and camp costs 800 + 600 = 1,400.
    Club().players[0] = TestPlayer(1600, 0, 2, 0, 3);
    Club().players[9] = TestPlayer(800, 0, 1, 0, 0);
    Club().offense_coach.salary = 610000;
    Club().offense_coach.employed = 1;
    WriteAll();
  }

  // The ledger opens at 1,000,000 with shared revenue of 2,000,000, so the statement starts at
  // 3,000,000. Entries carry month 1, which prints as April, and each day prints one higher, so
  // day 14 shows as 4/15. They are appended out of day order, and the statement keeps append
  // order.
  void WriteApril() {
    LedgerEntryList april;
    for (auto [code, day] : std::vector<std::pair<int, int>>{{2, 0},
                                                             {7, 6},
                                                             {1, 14},
                                                             {7, 13},
                                                             {7, 20},
                                                             {10, 21},
                                                             {4, 22},
                                                             {5, 22},
                                                             {3, 22},
                                                             {6, 27},
                                                             {9, 27},
                                                             {8, 28}}) {
      ASSERT_TRUE(april.Append(
          {static_cast<uint8_t>(code), static_cast<uint8_t>(day), static_cast<uint8_t>(1)}));
    }
    std::vector<uint8_t> bytes = EncodeMoneyLedger(1000000, 2000000, april);
    // A code the ledger does not know prints nothing.
    bytes.insert(bytes.end() - 1, {11, 29, 1});
    WriteBytes("LMO", bytes);
    // Each advance-sales entry in the ledger takes the next amount of this list in turn: 120,000,
    // then 0, then 80,000. The gate and bonus lists feed the ticket-sales and signing-bonus
    // entries the same way.
    const int32_t advance[] = {120000, 0, 80000};
    const int32_t gate[] = {900000};
    const int32_t bonus[] = {250000};
    WriteBytes("LAD", EncodeAmountList(advance));
    WriteBytes("LGA", EncodeAmountList(gate));
    WriteBytes("LBO", EncodeAmountList(bonus));
  }

  // Only the first count amounts belong to the page; the rest of the fixed array is ignored.
  static std::vector<int32_t> Amounts(const PageAmounts& page) {
    return {page.amounts.begin(), page.amounts.begin() + page.count};
  }

  FrontOfficeStaffData fo;
  std::string error;
};

TEST_F(BudgetPageTest, LastMonthsStatementLineByLine) {
  WriteApril();
  ASSERT_TRUE(fo.FormatLastMonthLedger(&error)) << error;
  struct Line {
    const char* date;
    const char* label;
    const char* out;
    const char* in;
    const char* balance;
  };
  // The single pay-period entry expands into nine staff lines that share its date, each
  // subtracting its own truncated share. Two trainers cost 70,000 / 24 = 2,916, one pro scout
  // 43,000 / 24 = 1,791 and three college scouts 120,000 / 24 = 5,000. Travel of 100,000 is class
  // 1, accommodation of 150,000 is class 0, and five boxes bring 50,000.
  const Line expected[] = {
      {"4/1", "SHARED REV", "", "$2,000,000", "$3,000,000"},
      {"4/7", "ADVTICKETSSALES", "", "$120,000", "$3,120,000"},
      {"4/15", "DEF COACH SAL", "$20,000", "", "$3,100,000"},
      {"", "COACH SAL", "$25,000", "", "$3,075,000"},
      {"", "ORTHO. SAL", "$0", "", "$3,075,000"},
      {"", "PERSONNEL DIR", "$4,000", "", "$3,071,000"},
      {"", "TRAVEL COORD.", "$3,000", "", "$3,068,000"},
      {"", "EQUIP. MANAGER", "$2,000", "", "$3,066,000"},
      {"", "TRAINERS", "$2,916", "", "$3,063,084"},
      {"", "PROSCOUT", "$1,791", "", "$3,061,293"},
      {"", "COLLEGESCOUT", "$5,000", "", "$3,056,293"},
      {"4/14", "ADVTICKETSSALES", "", "$0", "$3,056,293"},
      {"4/21", "ADVTICKETSSALES", "", "$80,000", "$3,136,293"},
      {"4/22", "SIGNING BONUS", "$250,000", "", "$2,886,293"},
      {"4/23", "TRAVEL", "$100,000", "", "$2,786,293"},
      {"4/23", "ACCOMODATION", "$150,000", "", "$2,636,293"},
      {"4/23", "PLAYER'S SAL", "$150,000", "", "$2,486,293"},
      {"4/28", "TICKETSSALES", "", "$900,000", "$3,386,293"},
      {"4/28", "LUXURY BOX REV.", "", "$50,000", "$3,436,293"},
      {"4/29", "TRAINING CAMP", "$1,400", "", "$3,434,893"},
  };
  // The entry with code 11 added by WriteApril produces no line, which is why there are exactly
  // 20.
  ASSERT_EQ(fo.statement_line_count, static_cast<int>(std::size(expected)));
  for (int i = 0; i < fo.statement_line_count; ++i) {
    const LedgerLine& got = fo.statement_lines[static_cast<size_t>(i)];
    const Line& want = expected[i];
    EXPECT_EQ(got.date, want.date) << i;
    EXPECT_EQ(got.label, want.label) << i;
    EXPECT_EQ(got.amount_out, want.out) << i;
    EXPECT_EQ(got.amount_in, want.in) << i;
    EXPECT_EQ(got.balance, want.balance) << i;
  }
}

TEST_F(BudgetPageTest, APageOfAmountsForEachPage) {
  WriteApril();
  struct Page {
    const char* name;
    bool (FrontOfficeData::*summarize)(std::string*);
    std::vector<int32_t> amounts;
    int32_t running_total;
  };
  // The staff pages carry running_total forward. Coaches give 1,080,000, plus 216,000 for
  // administrators, plus 163,000 for scouts (43,000 + 120,000), plus 70,000 for medical (two
  // trainers and a vacant orthopedist), which makes 1,529,000. The first three pages leave it at
  // 0.
  const Page pages[] = {
      // The advance sum runs past the week that sold nothing.
      {"revenue", &FrontOfficeData::SummarizeLastMonthRevenue, {2000000, 900000, 200000, 50000}, 0},
      {"expenses",
       &FrontOfficeData::SummarizeExpenses,
       {150000, 1080000, 216000, 163000, 70000, 260000},
       0},
      {"travel", &FrontOfficeData::SummarizeTravelCosts, {10000, 100000, 150000}, 0},
      {"coaches", &FrontOfficeData::SummarizeCoachSalaries, {600000, 480000}, 1080000},
      {"administrators", &FrontOfficeData::SummarizeAdminSalaries, {72000, 48000, 96000}, 1296000},
      {"scouts", &FrontOfficeData::SummarizeScoutSalaries, {43000, 120000}, 1459000},
      {"medical", &FrontOfficeData::SummarizeMedicalSalaries, {70000, 0}, 1529000},
  };
  for (const Page& page : pages) {
    // Every page runs through a member pointer against the same fo, so running_total carries from
    // one page to the next.
    ASSERT_TRUE((fo.*page.summarize)(&error)) << page.name << ": " << error;
    EXPECT_EQ(Amounts(fo.page_amounts), page.amounts) << page.name;
    EXPECT_EQ(fo.running_total, page.running_total) << page.name;
  }
  const BudgetPageTexts& t = fo.page_texts;
  EXPECT_EQ(t.offense_coach_salary, "$600,000");
  EXPECT_EQ(t.defense_coach_salary, "$480,000");
  EXPECT_EQ(t.travel_coordinator_salary, "$72,000");
  EXPECT_EQ(t.equipment_manager_salary, "$48,000");
  EXPECT_EQ(t.personnel_director_salary, "$96,000");
  EXPECT_EQ(t.pro_scouts_cost, "$43,000");
  EXPECT_EQ(t.college_scouts_cost, "$120,000");
  EXPECT_EQ(t.trainers_cost, "$70,000");
  EXPECT_EQ(t.orthopedist_salary, "$0");
  EXPECT_EQ(t.staff_total, "$1,529,000");

  // The personnel page takes the coaches' pay from the team record: the
  // offensive coach earns 610,000 there, and the defensive post is vacant.
  ASSERT_TRUE(fo.SummarizeStaffSalaries(&error)) << error;
  EXPECT_EQ(t.offense_coach_salary, "$610,000");
  EXPECT_EQ(t.defense_coach_salary, "$0");
  // The coaches now count 610,000 + 0 instead of 1,080,000. The other three staff sums match the
  // budget pages, giving 1,059,000.
  EXPECT_EQ(fo.running_total, 610000 + 163000 + 216000 + 70000);
  EXPECT_EQ(t.staff_total, "$1,059,000");
}

// With the fixture's new-league ledger the statement is empty. After a good load, deleting the
// ledger makes the next load fail with the file name in the error, while the 20 lines already
// formatted stay in place.
TEST_F(BudgetPageTest, StatementOfANewLeagueAndOfAMissingLedger) {
  ASSERT_TRUE(fo.FormatLastMonthLedger(&error)) << error;
  EXPECT_EQ(fo.statement_line_count, 0);

  WriteApril();
  ASSERT_TRUE(fo.FormatLastMonthLedger(&error)) << error;
  fs::remove(Data() / "TMP_LGE.LMO");
  EXPECT_FALSE(fo.FormatLastMonthLedger(&error));
  EXPECT_NE(error.find("TMP_LGE.LMO"), std::string::npos) << error;
  EXPECT_EQ(fo.statement_line_count, 20);  // the statement shown stays
  EXPECT_EQ(fo.statement_lines[0].label, "SHARED REV");
}

// August of the first season: Thursday the 1st, pre-season games on the
// Saturdays 3, 10 and 17 and on Sunday the 25th.
class ProjectionTest : public BudgetPageTest {
 protected:
  // This month's ledger is rewritten to open at 4,000,000, while the budget record's cash stays
  // 5,000,000. Only the defensive coach's 480,000 is left on the staff payroll. The four
  // pre-season weeks alternate away and home against the rival, and August is month 5 with the
  // header at day index 9.
  void SetUp() override {
    BudgetPageTest::SetUp();
    budget.offense_coach_salary = 0;
    budget.personnel_director_salary = 0;
    budget.travel_coordinator_salary = 0;
    budget.equipment_manager_salary = 0;
    budget.trainers = budget.pro_scouts = budget.college_scouts = 0;  // 20,000 a pay period
    budget.accommodation_class = 2;
    budget.gate_price = 43;  // the reference price of rank 2
    budget.month_expense = 20000000;
    gms[kClub].rank = 2;
    gms[kRival].rank = 6;
    WriteAll();
    WriteBytes("TMO", EncodeMoneyLedger(4000000, 0, {}));
    WriteSchedule(4, {Away(kRival), kRival, Away(kRival), kRival, kNoGame});
    auto& august = g_league.event_grid.codes[5];
    august[3] = 100;
    august[10] = 101;
    august[17] = 102;
    august[25] = 103;
    LeagueHeader& h = g_league.block.header;
    h.month = 5;
    h.day = 9;  // Saturday the 10th
    h.weekday = 6;
  }
};

// The month-end balance starts from the month ledger's 4,000,000, not the 5,000,000 shown as cash:
// 4,000,000 + 6,286,000 − 306,400 − 40,000 − 20,000,000 = −10,060,400. All four August games count
// in the costs, even with the header already at day index 9.
TEST_F(ProjectionTest, TheMonthDayByDay) {
  RandomState league = Random();
  ASSERT_TRUE(fo.ProjectMonth(2, &error)) << error;
  const BudgetPageTexts& t = fo.page_texts;
  EXPECT_EQ(t.month_name, "AUGUST");
  EXPECT_EQ(t.cash, "$5,000,000");
  // Four Sundays of camp at 1,400; two trips at 150,000; four games of
  // pre-season pay for the one veteran.
  EXPECT_EQ(t.costs, "$306,400");
  EXPECT_EQ(t.pay_periods, "$40,000");
  EXPECT_EQ(t.month_expense, "$20,000,000");
  // Two home gates of 51,000 at 43, five boxes each, and August's shared
  // revenue, which never leaves its minimum.
  EXPECT_EQ(t.revenue, "$6,286,000");
  EXPECT_EQ(t.month_end_balance, "$-10,060,400");
  // Looking at the budget leaves the league's random numbers where they were.
  EXPECT_EQ(Random().state, league.state);

  // An argument of 30 is refused, and so is a header month of 12.
  EXPECT_FALSE(fo.ProjectMonth(30, &error));
  g_league.block.header.month = 12;
  EXPECT_FALSE(fo.ProjectMonth(2, &error));
}

// The projection draws shared revenue from its own projection_random. The test therefore replays
// the same draws from a copy of that state, then restores the league's state before projecting.
TEST_F(ProjectionTest, TheRestOfTheSeason) {
  // January and February hold no game and sell no tickets: only their shared
  // revenue, four pay periods, and the month's expense once.
  LeagueHeader& h = g_league.block.header;
  h.month = 10;
  h.day = 0;
  h.weekday = 3;
  RandomState league = Random();
  RandomState own = fo.projection_random;
  Random() = own;
  // January is month 10 and February month 11, and the two draws are summed in that order.
  const int64_t shared = DrawSharedRevenue(10) + DrawSharedRevenue(11);
  Random() = league;

  ASSERT_TRUE(fo.ProjectSeason(2, &error)) << error;
  // The balance is the 4,000,000 month ledger, plus both shared revenues, minus four pay periods
  // of 20,000, minus one month expense of 20,000,000.
  EXPECT_EQ(Amount(fo.page_texts.season_end_balance), 4000000 + shared - 4 * 20000 - 20000000);
  EXPECT_EQ(Random().state, league.state);

  // From August on: the same August as the month's projection, then the
  // autumn's shared revenue and two pay periods a month.
  h.month = 5;
  h.day = 9;
  h.weekday = 6;
  // Fresh views. The replay below starts from a default RandomState, so the sums only match if a
  // new view's projection_random begins there.
  FrontOfficeData month_view;
  FrontOfficeData season_view;
  ASSERT_TRUE(month_view.ProjectMonth(2, &error)) << error;
  ASSERT_TRUE(season_view.ProjectSeason(2, &error)) << error;
  Random() = RandomState{};
  DrawSharedRevenue(5);  // August's draw comes first
  int64_t later = 0;
  // August is followed by months 6 to kSeasonMonths − 1, and the 12 pay periods expected below are
  // two for each of those six months.
  for (int month = 6; month < kSeasonMonths; ++month) later += DrawSharedRevenue(month);
  Random() = league;
  EXPECT_EQ(Amount(season_view.page_texts.season_end_balance),
            Amount(month_view.page_texts.month_end_balance) + later - 12 * 20000);
}

}  // namespace
}  // namespace hm
