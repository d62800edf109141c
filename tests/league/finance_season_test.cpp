// A whole season of the club's money, posted day by day as the season
// calendar posts it, over a club made up from a seeded generator.
#include <gtest/gtest.h>

#include "framework/random.h"
#include "league/finance_postings.h"
#include "league/front_office_data.h"
#include "tests/league/finance_fixture.h"

namespace hm {
namespace {

// The first season: March 1 is a Friday and February has 28 days.
constexpr int kMonthLengths[kSeasonMonths] = {31, 30, 31, 30, 31, 31, 30, 31, 30, 31, 31, 28};
constexpr int kFirstWeekday = 5;
constexpr int kPreseasonWeeks = 4;
constexpr int kRegularWeeks = 17;

class FinanceSeasonTest : public FinanceTest {
 protected:
  void SetUp() override {
    FinanceTest::SetUp();
    Rand15 rng(20240611);
    auto between = [&](int low, int high) { return low + rng.Below(high - low + 1); };

    for (int club = 0; club < kClubCount; ++club) {
      gms[static_cast<size_t>(club)].rank = static_cast<uint8_t>(rng.Below(kRanks));
      TeamRecord& team = Club(club);
      for (int slot = 0; slot < 53; ++slot) {
        int years = between(0, 5);  // now and then a player without a contract
        team.players[slot] =
            TestPlayer(between(300, 3000), between(0, 1500), years, years ? rng.Below(years) : 0,
                       between(0, 12), rng.Below(12) == 0 ? kCrowdDrawFlag : 0);
      }
    }
    budget.cash = 8000000;
    budget.defense_coach_salary = between(200000, 900000);
    budget.offense_coach_salary = between(200000, 900000);
    budget.orthopedist_salary = between(0, 1) * between(50000, 300000);
    budget.personnel_director_salary = between(50000, 300000);
    budget.travel_coordinator_salary = between(50000, 300000);
    budget.equipment_manager_salary = between(50000, 300000);
    budget.trainers = static_cast<uint8_t>(between(0, 5));
    budget.pro_scouts = static_cast<uint8_t>(between(0, 5));
    budget.college_scouts = static_cast<uint8_t>(between(0, 5));
    budget.travel_class = static_cast<uint8_t>(between(0, 3));
    budget.accommodation_class = static_cast<uint8_t>(between(0, 3));
    budget.luxury_boxes = static_cast<uint8_t>(between(0, 20));
    budget.seats = between(55000, 65000);
    budget.season_ticket_price = static_cast<int16_t>(between(20, 40));
    // Rank 10 with a grade in the forties sells 1,534 season tickets a week,
    // and a price well below the reference fills seats at the gate as well.
    gms[kClub].rank = 10;
    admins.posts[2].grade = static_cast<int16_t>(between(40, 49));
    budget.gate_price = 30;
    WriteAll();
    NewMoneyFiles(budget.cash);

    std::vector<int> opponents;
    for (int week = 0; week < kPreseasonWeeks + kRegularWeeks; ++week) {
      int other = (kClub + 1 + rng.Below(kClubCount - 1)) % kClubCount;
      opponents.push_back(rng.Below(2) ? other : Away(other));
    }
    WriteSchedule(kPreseasonWeeks, opponents);
    PlaceGameDays();
  }

  // Pre-season games on the Saturdays from August 3 and the Sunday eight
  // days after the third; the regular season on the Sundays from September.
  void PlaceGameDays() {
    int weekday = kFirstWeekday;
    int preseason = 0;
    int regular = 0;
    for (int month = 0; month < kSeasonMonths; ++month) {
      for (int date = 1; date <= kMonthLengths[month]; ++date, weekday = (weekday + 1) % 7) {
        auto& code =
            g_league.event_grid.codes[static_cast<size_t>(month)][static_cast<size_t>(date)];
        if (month == 5 && weekday == 6 && date >= 3 && preseason < 3) {
          code = static_cast<CalendarEventCode>(kFirstGameDayCode + preseason++);
          if (preseason == 3) last_saturday_ = date;
        } else if (month == 5 && date == last_saturday_ + 8) {
          code = kFirstGameDayCode + 3;
        } else if (month >= 6 && weekday == 0 && regular < kRegularWeeks) {
          code = static_cast<CalendarEventCode>(kFirstRegularSeasonCode + regular++);
        }
      }
    }
    ASSERT_EQ(regular, kRegularWeeks);
  }

  // The season's money postings in the daily order of the calendar. At each
  // month's end, after the ledgers are rolled, `month_end` looks at them.
  // With `view_budget` the budget pages are looked at every Sunday.
  template <typename MonthEnd>
  void PlaySeason(bool view_budget, MonthEnd month_end) {
    SetRandomSeed(1234567);
    FrontOfficeData fo;
    LoadMonth(fo);
    std::string error;
    LeagueHeader& h = g_league.block.header;
    int weekday = kFirstWeekday;
    for (int month = 0; month < kSeasonMonths; ++month) {
      const int length = kMonthLengths[month];
      for (int date = 1; date <= length; ++date, weekday = (weekday + 1) % 7) {
        const int day = date - 1;
        h.month = static_cast<uint8_t>(month);
        h.day = static_cast<uint8_t>(day);
        h.weekday = static_cast<uint8_t>(weekday);
        const bool sunday = weekday == 0;
        const bool ticket_month = month <= kLastAdvanceSalesMonth;
        if (month == 0 && date == 1) {
          ASSERT_TRUE(fo.ResetYearlyBudgetCounter(&error)) << error;
        }
        if (sunday && ticket_month && date != length) {
          ASSERT_TRUE(fo.PostAdvanceSales(day, month, &error)) << error;
        }
        if (date == 1) {
          ASSERT_TRUE(fo.PostSharedRevenue(day, month, &error)) << error;
        }
        if (month == 2 && (date == 10 || date == 11)) {  // two signings in May
          ASSERT_TRUE(fo.PostSigningBonus(day, month, date == 10 ? 1500000 : 254, &error)) << error;
        }
        if (date == 15 || date == length) {
          ASSERT_TRUE(fo.PostPayPeriod(day, month, &error)) << error;
          if (date == length) {
            if (sunday && ticket_month) {
              ASSERT_TRUE(fo.PostAdvanceSales(day, month, &error)) << error;
            }
            ASSERT_TRUE(fo.RollAdvanceSales(&error) && fo.RollGateSales(&error) &&
                        fo.RollSigningBonuses(&error) && fo.RollMonthLedger(&error))
                << error;
            month_end(month, fo);
          }
        }
        if (sunday && ((month == 4 && date >= 23) || month == 5)) {
          ASSERT_TRUE(fo.PostTrainingCamp(day, month, &error)) << error;
        }
        CalendarEventCode code = FrontOfficeData::GetDayEvent(day, month);
        if (code >= kFirstGameDayCode && code <= kLastRegularSeasonCode) {
          ASSERT_TRUE(fo.PostGameMoney(code - kFirstGameDayCode, day, month, &error)) << error;
        }
        if (view_budget && sunday) {
          FrontOfficeData panel;
          int rank = gms[kClub].rank;
          ASSERT_TRUE(panel.ProjectMonth(rank, &error) && panel.ProjectSeason(rank, &error) &&
                      panel.FormatLastMonthLedger(&error))
              << error;
        }
      }
    }
  }

  int last_saturday_ = 100;
};

TEST_F(FinanceSeasonTest, EveryMonthsStatementEndsAtTheCash) {
  const int32_t preseason_pay = PreseasonPlayerPay(Club());
  int statements = 0;
  int64_t gate_money = 0;
  PlaySeason(false, [&](int month, const FrontOfficeData& fo) {
    const int32_t cash = BudgetFile().cash;
    EXPECT_EQ(fo.this_month_opening_balance, cash) << month;
    FrontOfficeData panel;
    std::string error;
    ASSERT_TRUE(panel.FormatLastMonthLedger(&error)) << error;
    ASSERT_GT(panel.statement_line_count, 0) << month;
    int64_t closing =
        Amount(panel.statement_lines[static_cast<size_t>(panel.statement_line_count - 1)].balance);
    // The four pre-season games pay their veterans in cash only, without a
    // ledger entry.
    int64_t unlisted = month == 5 ? 4 * preseason_pay : 0;
    EXPECT_EQ(closing - unlisted, cash) << "month " << month;
    for (int32_t amount : panel.last_month_gate_sales.amounts()) gate_money += amount;
    ++statements;
  });
  EXPECT_EQ(statements, kSeasonMonths);
  EXPECT_GT(gate_money, 0);
  EXPECT_EQ(BudgetFile().season_tickets_sold, 22 * 1534);  // every Sunday from March to July
}

TEST_F(FinanceSeasonTest, LookingAtTheBudgetNeverChangesTheSeason) {
  auto files = [&] {
    std::vector<std::vector<uint8_t>> all;
    for (const char* ext : {"BUD", "TMO", "LMO", "LAD", "LGA", "LBO"}) {
      all.emplace_back();
      EXPECT_TRUE(ReadWholeFile(Data() / (std::string("TMP_LGE.") + ext), all.back()));
    }
    return all;
  };
  std::vector<int32_t> shared;
  auto keep_shared = [&](int, const FrontOfficeData& fo) {
    shared.push_back(fo.last_month_shared_revenue);
  };
  PlaySeason(false, keep_shared);
  const auto unseen = files();
  const std::vector<int32_t> unseen_shared = shared;

  WriteAll();
  NewMoneyFiles(budget.cash);
  shared.clear();
  PlaySeason(true, keep_shared);
  EXPECT_EQ(shared, unseen_shared);
  EXPECT_EQ(files(), unseen);
}

}  // namespace
}  // namespace hm
