// The rules of the office screens that are tables: the managers' score, the
// trophy shelves, the ranking sort, the clock's speed steps, the trade gate,
// the rooms' leaving and the computer pages' code plan.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/log.h"
#include "frontoffice/gm_office_screens.h"
#include "frontoffice/office_rooms.h"
#include "frontoffice/screen_family.h"
#include "league/league_tables.h"
#include "roster/gm_contract_panel.h"

namespace hm {
namespace {

TEST(ManagerScore, FollowsTheStartRankAndTheWeek) {
  TeamRankEntry results{};
  results.preWins = 1;
  results.regWins = 2;
  results.playoffWins = 1;
  results.playoffLosses = 1;
  // 25 + 200 + 200 + 100 from the results.
  struct Case {
    int start_rank;
    int week;
    int score;
  };
  const Case cases[] = {
      {5, 0, 25},      {17, 0, 13},     // week 0: 30 - start rank
      {5, 12, 1525},   {6, 12, 1325},   // bases 1000 and 800
      {16, 12, 925},                    // start rank 16: no late bonus
      {17, 12, 1000},                   // 17: 50 a playoff win, 25 a playoff loss
      {17, 11, 925},                    // not before week 12
      {21, 3, 725},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(gm_office::ManagerScore(c.start_rank, c.week, results), c.score)
        << "start rank " << c.start_rank << ", week " << c.week;
  }
}

TEST(TrophyShelf, EachRunOfLowBitsFillsOneShelfFromTheLeft) {
  std::array<uint8_t, 12> shelf{};
  FillTrophyShelf(0, 0, shelf);
  EXPECT_EQ(shelf, (std::array<uint8_t, 12>{}));
  FillTrophyShelf(3, 1, shelf);
  EXPECT_EQ(shelf, (std::array<uint8_t, 12>{4, 4, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0}));
  FillTrophyShelf(0b101, 0b10, shelf);  // a gap ends the run
  EXPECT_EQ(shelf, (std::array<uint8_t, 12>{4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  FillTrophyShelf(0xFF, 0xFF, shelf);  // six a shelf at most
  EXPECT_EQ(shelf, (std::array<uint8_t, 12>{4, 4, 4, 4, 4, 4, 5, 5, 5, 5, 5, 5}));
}

TEST(RankingSort, OrdersByTheModeAndTheNamesTravelWithTheEntries) {
  GMOfficeBlock block;
  for (uint32_t i = 0; i < kClubCount; ++i) {
    // Salaries repeat every ten clubs; scores fall with the club.
    block.entries[i] = {i, kClubCount - 1 - i, (i % 10) * 1000, 100 - i};
    block.records[i].name.SetStr("GM " + std::to_string(i));
  }
  block.mode = gm_office::kByTeamRank;
  SortRankings(block);
  for (uint32_t i = 0; i < kClubCount; ++i) {
    EXPECT_EQ(block.entries[i].rank, i);
    EXPECT_EQ(block.records[i].name.Str(), "GM " + std::to_string(block.entries[i].club));
  }
  block.mode = gm_office::kBySalary;
  SortRankings(block);
  for (size_t i = 1; i < kClubCount; ++i) {
    EXPECT_GE(block.entries[i - 1].salary, block.entries[i].salary);
    EXPECT_EQ(block.records[i].name.Str(), "GM " + std::to_string(block.entries[i].club));
  }
  // Equal salaries are never exchanged with one another, so the first three
  // keep the order the team-rank sort gave them (29, 19, 9).
  EXPECT_EQ(block.entries[0].club, 29u);
  EXPECT_EQ(block.entries[1].club, 19u);
  EXPECT_EQ(block.entries[2].club, 9u);
  block.mode = gm_office::kByScore;
  SortRankings(block);
  for (uint32_t i = 0; i < kClubCount; ++i) EXPECT_EQ(block.entries[i].club, i);
}

TEST(RoomRules, SpeedStepsStayWithinOneToFiveAndTradesCloseOnOctoberEighteenth) {
  EXPECT_EQ(rooms::StepSpeed(1, rooms::kSlower), 1);
  EXPECT_EQ(rooms::StepSpeed(1, rooms::kFaster), 2);
  EXPECT_EQ(rooms::StepSpeed(5, rooms::kFaster), 5);
  EXPECT_EQ(rooms::StepSpeed(5, rooms::kSlower), 4);
  EXPECT_FALSE(rooms::TradesClosed(calendar::kOctober, 16));
  EXPECT_TRUE(rooms::TradesClosed(calendar::kOctober, 17));
  EXPECT_TRUE(rooms::TradesClosed(calendar::kNovember, 0));
  EXPECT_FALSE(rooms::TradesClosed(calendar::kSeptember, 29));
  // Every room's command leads to an exit its table or the calendar maps.
  for (const rooms::RoomDef& room : rooms::Rooms()) {
    for (const rooms::CommandExit& c : room.commands) {
      bool mapped = c.exit >= calendar::kExitDraft && c.exit <= calendar::kExitLeagueSetup;
      for (const rooms::ExitTarget& t : room.exits) mapped = mapped || t.exit == c.exit;
      EXPECT_TRUE(mapped) << "room " << room.id << " command " << c.command;
    }
  }
}

// A room left with no exit asked is the program ending under it (Escape or
// the closed window): it ends quietly. A code nobody maps still brings the
// user back to an office, with a warning.
TEST(RoomRules, LeavingWithNoExitEndsTheProgramQuietly) {
  // The rooms' own word; with no league loaded the calendar has its own.
  std::vector<std::string> warnings;
  const LogSink old = SetLogSink([&warnings](LogLevel level, const std::string& text) {
    if (level >= LogLevel::kWarning && text.rfind("office room", 0) == 0) warnings.push_back(text);
  });
  g_league.Reset();
  SetReturnScreen(0);
  for (const rooms::RoomDef& room : rooms::Rooms()) {
    SCOPED_TRACE(room.id);
    OfficeRoomScreen ending(room);
    EXPECT_EQ(ending.Leave(), kEndProgram);
    EXPECT_EQ(warnings, std::vector<std::string>{});
    OfficeRoomScreen lost(room);
    lost.SetExitCode(99);
    EXPECT_NE(lost.Leave(), kEndProgram);
    EXPECT_EQ(warnings.size(), 1u);
    warnings.clear();
    SetReturnScreen(0);
  }
  SetLogSink(old);
  g_league.Reset();
}

TEST(ComputerPages, ShareOneCodePlanAndGoBackToTheRoom) {
  namespace cp = computer_page;
  SetReturnScreen(screen_id::kGMOfficeRight);
  struct Case {
    uint16_t command;
    ScreenId next;
  };
  const Case cases[] = {{1, screen_id::kBudget},       {7, screen_id::kEmail},
                        {171, screen_id::kGamePlan},   {199, screen_id::kStadium},
                        {201, screen_id::kComputerDepthChart},
                        {200, screen_id::kGMFired},    {203, screen_id::kGameResults},
                        {204, screen_id::kGMOfficeRight}};
  for (const Case& c : cases) {
    EXPECT_EQ(cp::ScreenOfExit(cp::ExitOfCommand(c.command)), c.next) << c.command;
  }
  EXPECT_EQ(cp::ExitOfCommand(170), 0);
  EXPECT_EQ(cp::ScreenOfExit(99), screen_id::kGMOfficeRight);
  SetReturnScreen(0);
}

TEST(ContractSheet, NamesInCapitalsAndSignatures) {
  EXPECT_EQ(GMContractPanel::SheetName("john doe"), "JOHN DOE");
  EXPECT_EQ(GMContractPanel::ManagerSignature("john doe"), "John Doe");
  EXPECT_EQ(GMContractPanel::ManagerSignature("ann marie de la cruz"), "Ann Marie de la cruz");
  EXPECT_EQ(GMContractPanel::OwnerSignature("tOM COOPER"), "TOM cooper");
  EXPECT_EQ(GMContractPanel::ToUpper('{'), '{');
}

}  // namespace
}  // namespace hm
