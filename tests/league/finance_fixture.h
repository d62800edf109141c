// A small league for the money tests: the user's club with a roster, a
// budget and the money files of a new league, the general managers' ranks,
// the administrators, and a schedule written on demand.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "framework/atomic_file.h"
#include "framework/random.h"
#include "league/budget_records.h"
#include "league/front_office_data.h"
#include "league/league_tables.h"
#include "league/record_file.h"
#include "league/schedule_file.h"
#include "league/staff_records.h"
#include "tests/league/game_root_fixture.h"

namespace hm {

// A player in a roster slot: salary and bonus in thousands, contract years
// and years served, years as a professional, status word.
inline PlayerRecord TestPlayer(int salary, int bonus, int years, int served, int pro,
                               uint32_t status = 0) {
  PlayerRecord p;
  p.pos = 10;
  p.salary = static_cast<uint16_t>(salary);
  p.bonus = static_cast<uint16_t>(bonus);
  p.contract_years = static_cast<uint8_t>(years);
  p.contract_counted = static_cast<uint8_t>(served);
  p.pro = static_cast<uint8_t>(pro);
  p.status = status;
  return p;
}

class FinanceTest : public GameRootTest {
 protected:
  static constexpr int kClub = 7;
  static constexpr int kRival = 12;
  static constexpr int kAdminGrade = 57;  // sells from column 5 of the season-ticket table

  void SetUp() override {
    GameRootTest::SetUp();
    saved_random_ = Random();
    LeagueBlock& block = g_league.block;
    block.SetPath(LeaguePath::kTms, "game/data/TMP_LGE.TMS");
    block.SetPath(LeaguePath::kGmd, "game/data/TMP_LGE.GMD");
    block.SetPath(LeaguePath::kSch, "game/data/TMP_LGE.SCH");
    block.header.user_club = kClub;

    teams = std::make_unique<TeamFile>();
    for (TeamRecord& team : *teams) {
      for (PlayerRecord& p : team.players) p.pos = kEmptySlot;
    }
    for (int club = 0; club < kClubCount; ++club) gms[static_cast<size_t>(club)].rank = 10;

    budget.cash = 5000000;
    budget.seats = 70000;
    budget.season_ticket_price = 30;
    budget.gate_price = 40;
    admins.posts[2].grade = kAdminGrade;
    WriteAll();
    NewMoneyFiles(budget.cash);
  }
  void TearDown() override {
    Random() = saved_random_;
    GameRootTest::TearDown();
  }

  TeamRecord& Club(int club = kClub) { return (*teams)[static_cast<size_t>(club)]; }

  template <typename T>
  void WriteSetFile(const std::string& extension, const T& record) {
    std::string error;
    ASSERT_TRUE(WriteLeagueFile("game/data/TMP_LGE." + extension, record, &error)) << error;
  }
  void WriteBytes(const std::string& extension, const std::vector<uint8_t>& bytes) {
    ASSERT_TRUE(WriteFileAtomic(Data() / ("TMP_LGE." + extension), bytes));
  }
  // Teams, general managers, administrators and the budget as the members
  // hold them.
  void WriteAll() {
    WriteSetFile("TMS", *teams);
    WriteSetFile("GMD", gms);
    WriteSetFile("MYA", admins);
    WriteSetFile("BUD", budget);
  }
  BudgetRecord BudgetFile() {
    BudgetRecord b;
    std::string error;
    EXPECT_TRUE(ReadLeagueFile("game/data/TMP_LGE.BUD", b, &error)) << error;
    return b;
  }

  // The ledgers and lists of a new league whose club opens with `cash`.
  void NewMoneyFiles(int32_t cash) {
    WriteBytes("TMO", EncodeMoneyLedger(cash, 0, {}));
    WriteBytes("LMO", EncodeMoneyLedger(0, 0, {}));
    for (const char* list : {"TAD", "LAD", "TGA", "LGA", "TBO", "LBO"}) {
      WriteBytes(list, EncodeAmountList({}));
    }
  }

  // A schedule of one game of the club a week (nothing for a week whose
  // opponent is -1); a positive opponent visits, a negative one (-1 - club)
  // is visited. The first `preseason` weeks are the pre-season.
  void WriteSchedule(int preseason, const std::vector<int>& opponents) {
    ScheduleLayout layout;
    layout.header = LeagueScheduleHeader(preseason, static_cast<int>(opponents.size()) - preseason);
    layout.lineups = DivisionLineupsByClub();
    for (int opponent : opponents) {
      std::vector<ScheduleGame> week;
      if (opponent != kNoGame) {
        ScheduleGame g;
        bool away = opponent < 0;
        int other = away ? -1 - opponent : opponent;
        g.visitor = static_cast<uint8_t>(away ? kClub : other);
        g.home = static_cast<uint8_t>(away ? other : kClub);
        week.push_back(g);
      }
      layout.weeks.push_back(week);
    }
    for (auto& week : PlayoffPlaceholderWeeks()) layout.weeks.push_back(week);
    WriteBytes("SCH", EncodeScheduleFile(layout));
  }
  static constexpr int kNoGame = -100;
  static constexpr int Away(int club) { return -1 - club; }

  // What the season calendar does when it opens: this month's members from
  // the files, and the budget.
  void LoadMonth(FrontOfficeData& fo) {
    std::string error;
    fo.ClearMonthEntries();
    ASSERT_TRUE(fo.LoadMonthLedgers(&error)) << error;
    fo.ClearAdvanceSales();
    fo.ClearGateSales();
    fo.ClearSigningBonuses();
    ASSERT_TRUE(fo.LoadAdvanceSales(&error) && fo.LoadGateSales(&error) &&
                fo.LoadSigningBonuses(&error) && fo.LoadBudget(&error))
        << error;
  }

  static std::vector<uint8_t> Codes(const LedgerEntryList& list) {
    std::vector<uint8_t> codes;
    for (const LedgerEntry& e : list.entries()) codes.push_back(e.code);
    return codes;
  }

  // The amount of a money text such as "$-1,234".
  static int64_t Amount(const std::string& text) {
    EXPECT_FALSE(text.empty());
    std::string digits;
    for (char c : text) {
      if (c != '$' && c != ',') digits += c;
    }
    return digits.empty() ? 0 : std::stoll(digits);
  }

  std::unique_ptr<TeamFile> teams;
  GMFile gms{};
  AdministratorFile admins{};
  BudgetRecord budget;
  RandomState saved_random_;
};

}  // namespace hm
