/*
 * Tests the money rules and the postings that book them. The first tests call the calculations on
 * hand-built records: gate receipts, staff pay-period items, payroll, game salaries, camp and
 * travel costs, releases and the shared-revenue draw. PostingTest then loads a month through the
 * finance fixture. It checks that each Post method moves the budget file's cash, appends ledger
 * entries stamped with the given day and month, and fills the month's amount lists. It also checks
 * that a posting which fails leaves files and lists untouched.
 */
#include "league/finance_postings.h"

#include <gtest/gtest.h>

#include "framework/random.h"
#include "league/front_office_data.h"
#include "tests/league/finance_fixture.h"

namespace hm {
namespace {

namespace fs = std::filesystem;

// At the reference price of 45 the crowd is 59,000. Season tickets come off the crowd before it is
// multiplied by the price, and the result never goes below zero. In the dear cases the unsold
// seats are seats minus season tickets: 70,000 − 10,000 = 60,000, less 20%, is 48,000.
TEST(FinanceItemsTest, GateReceiptsAgainstPriceAndCapacity) {
  struct Case {
    const char* what;
    GateFigures gate;
    int32_t receipts;
  };
  // {price, seats, season tickets sold, visitor rank, home rank, crowd-drawing players}
  const Case cases[] = {
      {"price at the reference: the table's crowd", {45, 70000, 0, 0, 0, 0}, 59000 * 45},
      {"a cheaper ticket draws more: 59170 x 1.125, less the season tickets",
       {40, 70000, 10000, 2, 0, 2},
       (66566 - 10000) * 40},
      {"the crowd is held to the stadium; more than five stars count as five",
       {30, 60000, 20000, 0, 0, 7},
       (60000 - 20000) * 30},
      {"sold out on season tickets", {30, 60000, 60000, 0, 0, 0}, 0},
      {"season tickets above the crowd leave the gate empty, not negative",
       {34, 70000, 15000, 29, 28, 0},
       0},
      {"10% dear empties 20% of the unsold seats", {50, 70000, 10000, 0, 0, 0}, 48000 * 50},
      {"exactly 60% dear adds nothing: 40% of the unsold seats",
       {85, 70000, 20000, 0, 26, 0},
       20000 * 85},
      {"62.5% dear adds 30%, truncated", {120, 70000, 10000, 0, 0, 0}, 4499 * 120},
      {"far too dear: nobody comes", {1000, 70000, 0, 0, 0, 0}, 0},
      {"a free ticket takes nothing", {0, 70000, 0, 0, 0, 0}, 0},
      {"a little dear against the home club's reference", {45, 70000, 3000, 5, 9, 3}, 52855 * 45},
  };
  for (const Case& c : cases) EXPECT_EQ(GateReceipts(c.gate), c.receipts) << c.what;
}

TEST(FinanceItemsTest, StaffRosterAndPayrollSums) {
  BudgetRecord b;
  b.defense_coach_salary = 500023;  // each term truncated on its own
  b.offense_coach_salary = 600047;
  b.orthopedist_salary = 0;  // vacant
  b.personnel_director_salary = 90000;
  b.travel_coordinator_salary = 80011;
  b.equipment_manager_salary = 70000;
  b.trainers = 3;
  b.pro_scouts = 1;
  b.college_scouts = 5;
  // Each item is a yearly cost divided by 24 and truncated: 500,023 / 24 = 20,834 and 80,011 / 24
  // = 3,333. Trainers cost 35,000, pro scouts 43,000 and college scouts 40,000 a year each,
  // multiplied before dividing, so 3 × 35,000 / 24 = 4,375. PayPeriodCost is the sum of the
  // truncated items, 70,333.
  const std::array<int32_t, 9> items = {20834, 25001, 0, 3750, 3333, 2916, 4375, 1791, 8333};
  EXPECT_EQ(PayPeriodItems(b), items);
  EXPECT_EQ(PayPeriodCost(b), 70333);

  TeamRecord team;
  for (PlayerRecord& p : team.players) p.pos = kEmptySlot;
  // 60 veterans earning 3,000,000 with a bonus of 1,000,000 over 3 years: a
  // payroll of 200,000,000, far past what 16 bits hold.
  for (int i = 0; i < 60; ++i) team.players[i] = TestPlayer(3000, 1000, 3, 1, 4);
  team.players[60] = TestPlayer(5000, 500, 0, 0, 2);  // no contract: no pay
  team.players[61] = TestPlayer(400, 0, 1, 0, 0);     // a rookie
  team.players[79] = TestPlayer(300, 0, 2, 0, 1);     // the last slot counts
  // Payroll adds salary × 1,000 plus bonus × 1,000 / contract years for each player with a
  // contract, which is 3,000,000 + 333,333 for each of the 60. Game salaries are salary × 1,000 /
  // 16 for the same players. Pre-season pay (200) and camp (800, or 600 for a rookie) go by years
  // as a professional and ignore the contract, so slot 60 counts there.
  EXPECT_EQ(TeamPayroll(team), 60 * (3000000 + 333333) + 400000 + 300000);
  EXPECT_EQ(GamePlayerSalaries(team), 60 * 187500 + 25000 + 18750);
  EXPECT_EQ(PreseasonPlayerPay(team), 62 * 200);
  EXPECT_EQ(TrainingCampCost(team), 62 * 800 + 600);

  // Classes 0 to 3 cost 150,000, 100,000, 50,000 and 20,000, for travel and accommodation alike.
  // Class 4 and a negative class cost nothing.
  for (int c : {0, 1, 2, 3, 4, -1}) {
    const int32_t expected[] = {150000, 100000, 50000, 20000, 0, 0};
    EXPECT_EQ(TravelCost(c), expected[c < 0 ? 5 : c]) << c;
    EXPECT_EQ(AccommodationCost(c), expected[c < 0 ? 5 : c]) << c;
  }
}

TEST(FinanceItemsTest, ReleaseChargesTheBonusStillToComeAndDropsTheSalary) {
  const int32_t payroll = 40000000;
  // Bonus 900,000 over 3 years, one served: two shares of 300,000 charged.
  EXPECT_EQ(PayrollAfterRelease(payroll, TestPlayer(1000, 900, 3, 1, 5)),
            payroll + 600000 - 1000000);
  // Bonus 1,000,000 over 3 years: each share truncated before it is multiplied.
  EXPECT_EQ(PayrollAfterRelease(payroll, TestPlayer(500, 1000, 3, 0, 5)),
            payroll + 3 * 333333 - 500000);
  // No contract years, or an empty slot: nothing changes.
  EXPECT_EQ(PayrollAfterRelease(payroll, TestPlayer(1000, 900, 0, 0, 5)), payroll);
  PlayerRecord empty = TestPlayer(1000, 900, 3, 1, 5);
  empty.pos = kEmptySlot;
  EXPECT_EQ(PayrollAfterRelease(payroll, empty), payroll);
}

TEST(FinanceItemsTest, SharedRevenueFollowsTheMonthsTable) {
  // The seed fixes the draws. Months 1 to 5 give 1,800,000, the other months stay between their
  // table row's minimum and maximum in thousands, and month 12 gives 0. The league's state is
  // restored afterwards so later tests start from it.
  RandomState saved = Random();
  SetRandomSeed(4711);
  for (int month = 1; month <= 5; ++month) EXPECT_EQ(DrawSharedRevenue(month), 1800000) << month;
  for (int i = 0; i < 50; ++i) {
    for (int month : {0, 6, 7, 10}) {
      const SharedRevenueRow& row = kSharedRevenueTable[static_cast<size_t>(month)];
      int32_t amount = DrawSharedRevenue(month);
      EXPECT_EQ(amount % 1000, 0);
      EXPECT_GE(amount, row.minimum * 1000) << month;
      EXPECT_LE(amount, row.maximum * 1000) << month;
    }
  }
  EXPECT_EQ(DrawSharedRevenue(12), 0);
  Random() = saved;
}

class PostingTest : public FinanceTest {
 protected:
  // Slots 0 and 5 are veterans with the crowd-draw flag and slot 1 is a rookie. The rival's one
  // player also carries the flag, which gives three stars for a game between them. Weeks 0 to 3
  // are the pre-season.
  void SetUp() override {
    FinanceTest::SetUp();
    budget.travel_class = 1;         // 100,000
    budget.accommodation_class = 2;  // 50,000
    budget.luxury_boxes = 12;
    Club().players[0] = TestPlayer(2000, 400, 4, 1, 6, kCrowdDrawFlag);
    Club().players[1] = TestPlayer(800, 0, 2, 0, 0);  // a rookie
    Club().players[5] = TestPlayer(1600, 0, 3, 2, 3, kCrowdDrawFlag);
    Club(kRival).players[3] = TestPlayer(900, 0, 1, 0, 9, kCrowdDrawFlag);
    gms[kClub].rank = 2;   // reference price 43
    gms[kRival].rank = 6;  // with the club: row 4
    WriteAll();
    // Weeks 2 and 3 pre-season, away then at home; 4 a bye; 5 away, 6 home.
    WriteSchedule(4, {kNoGame, kNoGame, Away(kRival), kRival, kNoGame, Away(kRival), kRival});
    LoadMonth(fo);
  }

  int32_t Cash() { return BudgetFile().cash; }

  FrontOfficeData fo;
  std::string error;
};

TEST_F(PostingTest, GameMoneyAwayAtHomeAndInThePreseason) {
  // Game salaries are salary / 16 for every contracted player, the rookie included. Pre-season pay
  // is 200 for each of the two veterans only.
  const int32_t salaries = 2000000 / 16 + 800000 / 16 + 1600000 / 16;
  const int32_t veterans = 2 * 200;
  // Cheap tickets at 40 against 43: row 4 with three stars, 53900 x 1.075.
  const int32_t gate = (57942 - 0) * 40;
  const int32_t boxes = 12 * 10000;
  const int32_t travel = 100000 + 50000;
  struct Case {
    int week;
    int32_t cash_change;
    std::vector<uint8_t> entries;
    std::vector<int32_t> gate_list;
  };
  // Each away game charges travel and accommodation, and each home game books the gate plus 12
  // boxes at 10,000. Pre-season games pay the veterans' 200 instead of salaries, so they have no
  // entry 3. A bye, or a week past the schedule, books nothing.
  const Case cases[] = {
      {2, -veterans - travel, {4, 5}, {}},
      {3, -veterans + gate + boxes, {6, 9}, {gate}},
      {4, 0, {}, {}},
      {5, -salaries - travel, {3, 4, 5}, {}},
      {6, -salaries + gate + boxes, {3, 6, 9}, {gate}},
      {40, 0, {}, {}},  // past the schedule
  };
  for (const Case& c : cases) {
    fo.ClearMonthEntries();
    fo.ClearGateSales();
    int32_t before = Cash();
    // The week comes first, then the day and month stamped on every entry.
    ASSERT_TRUE(fo.PostGameMoney(c.week, 9, 6, &error)) << c.week << ": " << error;
    EXPECT_EQ(Cash() - before, c.cash_change) << c.week;
    EXPECT_EQ(Codes(fo.this_month_entries), c.entries) << c.week;
    EXPECT_EQ(std::vector<int32_t>(fo.this_month_gate_sales.amounts().begin(),
                                   fo.this_month_gate_sales.amounts().end()),
              c.gate_list)
        << c.week;
    for (const LedgerEntry& e : fo.this_month_entries.entries()) {
      EXPECT_EQ(e.day, 9);
      EXPECT_EQ(e.month, 6);
    }
  }
  // The estimate for the home game the finders saw last matches what was booked.
  int32_t estimate = 0;
  ASSERT_TRUE(fo.EstimateGateReceipts(estimate, &error)) << error;
  EXPECT_EQ(estimate, gate);
}

// Season tickets fill all 40,000 seats, so the gate is 0, yet a gate amount of 0 is still listed.
// Cash changes only by salaries and boxes.
TEST_F(PostingTest, ASoldOutStadiumTakesNothingAtTheGate) {
  budget.seats = 40000;
  budget.season_tickets_sold = 40000;
  WriteAll();
  int32_t before = Cash();
  ASSERT_TRUE(fo.PostGameMoney(6, 9, 6, &error)) << error;
  EXPECT_EQ(Cash() - before, -(2000000 + 800000 + 1600000) / 16 + 120000);
  EXPECT_EQ(fo.this_month_gate_sales.count(), 1);
  EXPECT_EQ(fo.this_month_gate_sales[0], 0);
}

// A pay period costs 480,000 / 24 + 240,000 / 24 + 2 × 35,000 / 24 = 32,916. Camp costs two
// veterans at 800 and the rookie at 600.
TEST_F(PostingTest, PeriodicPostingsBookCashAndEntries) {
  budget.defense_coach_salary = 480000;
  budget.offense_coach_salary = 240000;
  budget.trainers = 2;
  WriteAll();

  ASSERT_TRUE(fo.PostPayPeriod(14, 3, &error)) << error;
  EXPECT_EQ(Cash(), 5000000 - (20000 + 10000 + 2916));

  ASSERT_TRUE(fo.PostTrainingCamp(27, 4, &error)) << error;
  EXPECT_EQ(Cash(), 5000000 - 32916 - (2 * 800 + 600));

  // Rank 2, grade 57: 2256 tickets a week at 30 for ten games.
  int32_t estimate = 0;
  g_league.block.header.month = 4;
  ASSERT_TRUE(fo.EstimateAdvanceSales(estimate, &error)) << error;
  EXPECT_EQ(estimate, 2256 * 30 * 10);
  // Posting the estimate adds it to cash, raises season_tickets_sold by 2,256 and records it in
  // the month's advance list.
  ASSERT_TRUE(fo.PostAdvanceSales(6, 4, &error)) << error;
  EXPECT_EQ(Cash(), 5000000 - 32916 - 2200 + 676800);
  EXPECT_EQ(BudgetFile().season_tickets_sold, 2256);
  EXPECT_EQ(fo.this_month_advance_sales[0], 676800);

  g_league.block.header.month = 5;  // August: never past the minimum
  ASSERT_TRUE(fo.PostSharedRevenue(0, 5, &error)) << error;
  EXPECT_EQ(Cash(), 5000000 - 32916 - 2200 + 676800 + 1800000);
  EXPECT_EQ(fo.this_month_shared_revenue, 1800000);
  // This month's ledger file keeps the month's shared revenue at once.
  FrontOfficeData other;
  ASSERT_TRUE(other.LoadMonthLedgers(&error)) << error;
  EXPECT_EQ(other.this_month_shared_revenue, 1800000);

  // Entries keep posting order, each holding code, day and month, so entry 0 is the pay period on
  // day 14 of month 3.
  EXPECT_EQ(Codes(fo.this_month_entries), (std::vector<uint8_t>{1, 8, 7, 2}));
  EXPECT_EQ(fo.this_month_entries[0], (LedgerEntry{1, 14, 3}));
}

// Only 1,000 seats remain, so sales stop at the seat count. The second posting sells none but
// still adds a zero amount and an entry.
TEST_F(PostingTest, SeasonTicketsNeverOutnumberTheSeats) {
  budget.seats = 10000;
  budget.season_tickets_sold = 9000;
  WriteAll();
  ASSERT_TRUE(fo.PostAdvanceSales(6, 1, &error)) << error;
  EXPECT_EQ(BudgetFile().season_tickets_sold, 10000);
  EXPECT_EQ(fo.this_month_advance_sales[0], 1000 * 30 * 10);
  ASSERT_TRUE(fo.PostAdvanceSales(13, 1, &error)) << error;
  EXPECT_EQ(BudgetFile().season_tickets_sold, 10000);
  EXPECT_EQ(fo.this_month_advance_sales[1], 0);
  EXPECT_EQ(Codes(fo.this_month_entries), (std::vector<uint8_t>{7, 7}));
}

TEST_F(PostingTest, SigningBonusAndTheBonusOf254) {
  ASSERT_TRUE(fo.PostSigningBonus(3, 0, 750000, &error)) << error;
  EXPECT_EQ(Cash(), 5000000 - 750000);
  // 254 would end the list where it stands: it is booked as 255, in cash too.
  ASSERT_TRUE(fo.PostSigningBonus(4, 0, 254, &error)) << error;
  EXPECT_EQ(Cash(), 5000000 - 750000 - 255);
  ASSERT_TRUE(fo.SaveSigningBonuses(&error)) << error;
  FrontOfficeData other;
  ASSERT_TRUE(other.LoadSigningBonuses(&error)) << error;
  EXPECT_EQ(other.this_month_signing_bonuses.count(), 2);
  EXPECT_EQ(other.this_month_signing_bonuses[1], 255);
  EXPECT_EQ(Codes(fo.this_month_entries), (std::vector<uint8_t>{10, 10}));
}

// Payroll counts slot 0's bonus share of 400,000 / 4 = 100,000. Releasing slot 0 adds its three
// remaining shares and removes its 2,000,000 salary. Empty slots change nothing, and slot 80 is
// refused with its number in the error.
TEST_F(PostingTest, PayrollAndReleases) {
  ASSERT_TRUE(fo.ComputePayroll(&error)) << error;
  const int32_t payroll = 2000000 + 100000 + 800000 + 1600000;
  EXPECT_EQ(BudgetFile().payroll, payroll);
  // Slot 0: bonus 400,000 over 4 years, one served.
  ASSERT_TRUE(fo.ApplyRelease(0, &error)) << error;
  EXPECT_EQ(BudgetFile().payroll, payroll + 3 * 100000 - 2000000);
  for (int slot : {2, 79}) {  // empty slots
    ASSERT_TRUE(fo.ApplyRelease(slot, &error)) << error;
    EXPECT_EQ(BudgetFile().payroll, payroll + 300000 - 2000000);
  }
  EXPECT_FALSE(fo.ApplyRelease(80, &error));
  EXPECT_NE(error.find("80"), std::string::npos) << error;
  EXPECT_EQ(BudgetFile().cash, 5000000);  // the payroll is no payment
}

TEST_F(PostingTest, APostingThatCannotBeBookedWholeBooksNothing) {
  const std::vector<uint8_t> budget_bytes = [&] {
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(ReadWholeFile(Data() / "TMP_LGE.BUD", bytes));
    return bytes;
  }();
  // Compares the budget file with its starting bytes and checks that no list grew. It then clears
  // error for the next case.
  auto unchanged = [&](const char* what) {
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile(Data() / "TMP_LGE.BUD", bytes));
    EXPECT_EQ(bytes, budget_bytes) << what;
    EXPECT_EQ(fo.this_month_entries.count(), 0) << what;
    EXPECT_EQ(fo.this_month_gate_sales.count(), 0) << what;
    EXPECT_EQ(fo.this_month_signing_bonuses.count(), 0) << what;
    EXPECT_FALSE(error.empty()) << what;
    error.clear();
  };

  // The hook makes every atomic write fail at its rename step. Each posting thus reaches the write
  // and must roll back: the budget file's bytes and the entry, gate and bonus lists stay as
  // before, and an error is set.
  SetAtomicWriteHook(
      [](const fs::path&, const char* step) { return std::string(step) != "rename"; });
  EXPECT_FALSE(fo.PostPayPeriod(14, 2, &error));
  unchanged("pay period");
  EXPECT_FALSE(fo.PostGameMoney(6, 9, 6, &error));
  unchanged("home game");
  EXPECT_FALSE(fo.PostSigningBonus(1, 2, 5000, &error));
  unchanged("signing bonus");
  g_league.block.header.month = 2;
  EXPECT_FALSE(fo.PostSharedRevenue(0, 2, &error));
  unchanged("shared revenue");
  EXPECT_EQ(fo.this_month_shared_revenue, 0);
  SetAtomicWriteHook(nullptr);

  // A month whose ledger is full takes no more: the bonus is not paid either.
  for (int i = 0; i < kMaxLedgerEntries; ++i) {
    ASSERT_TRUE(fo.this_month_entries.Append({1, 0, 2}));
  }
  EXPECT_FALSE(fo.PostSigningBonus(1, 2, 5000, &error));
  EXPECT_NE(error.find("full"), std::string::npos) << error;
  EXPECT_EQ(Cash(), 5000000);
  EXPECT_EQ(fo.this_month_signing_bonuses.count(), 0);

  // Damaged inputs are refused with their reason.
  fo.ClearMonthEntries();
  // Rank 30 is refused with the rank in the error. A day of 31 or a month of 12 makes a pay period
  // fail. A missing schedule makes game money fail without paying anything.
  gms[kClub].rank = 30;
  WriteAll();
  EXPECT_FALSE(fo.PostAdvanceSales(6, 1, &error));
  EXPECT_NE(error.find("rank 30"), std::string::npos) << error;
  EXPECT_FALSE(fo.PostPayPeriod(31, 1, &error));
  EXPECT_FALSE(fo.PostPayPeriod(3, 12, &error));
  fs::remove(Data() / "TMP_LGE.SCH");
  EXPECT_FALSE(fo.PostGameMoney(6, 9, 6, &error));
  EXPECT_EQ(Cash(), 5000000);
  EXPECT_EQ(fo.this_month_entries.count(), 0);
}

}  // namespace
}  // namespace hm
