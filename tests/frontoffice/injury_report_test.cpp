// The injury report's list of injured roster slots.
#include <gtest/gtest.h>

#include "frontoffice/injury_report_screen.h"
#include "league/league_records.h"

namespace hm {
namespace {

TeamRecord EmptyTeam() {
  TeamRecord team{};
  for (PlayerRecord& p : team.players) p.pos = kEmptySlot;
  return team;
}

std::vector<int> Listed(const InjuryReportBlock& block) {
  std::vector<int> slots;
  for (int i = 0; i < block.injured_count; ++i) slots.push_back(block.injured[size_t(i)]);
  return slots;
}

TEST(InjuryReportList, ListsThePlayersWithWeeksToRecoverInRosterOrder) {
  InjuryReportScreen screen;
  TeamRecord& team = screen.Block().team;
  team = EmptyTeam();
  for (int slot : {2, 5, 9, 11}) team.players[slot].pos = 10;
  team.players[2].SetInjury(0, 0, 3);   // a bruised hand is an injury like any other
  team.players[5].SetInjury(0, 16, 0);  // a kind without weeks is healed
  team.players[9].SetInjury(0, 7, 5);
  team.players[40].SetInjury(0, 7, 5);  // an empty slot, whatever its status word holds
  screen.ListInjured();
  EXPECT_EQ(Listed(screen.Block()), (std::vector<int>{2, 9}));
  EXPECT_EQ(screen.Block().injured[2], InjuryReportBlock::kFree);
}

TEST(InjuryReportList, NoInjuriesLeaveEveryEntryFreeAndMoreThan25KeepTheFirst) {
  InjuryReportScreen screen;
  screen.Block().team = EmptyTeam();
  screen.ListInjured();
  EXPECT_EQ(screen.Block().injured_count, 0);
  for (uint8_t entry : screen.Block().injured) EXPECT_EQ(entry, InjuryReportBlock::kFree);

  for (int slot = 0; slot < 30; ++slot) {
    screen.Block().team.players[slot].pos = 50;
    screen.Block().team.players[slot].SetInjury(0, 3, 1);
  }
  screen.ListInjured();
  EXPECT_EQ(screen.Block().injured_count, 25);
  EXPECT_EQ(screen.Block().injured[24], 24);
}

}  // namespace
}  // namespace hm
