#include "league/club_ranking.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "league/style_needs.h"

namespace hm {
namespace {

// An empty club whose coaches want offence row `offense_style` and defence
// row `defense_philosophy`.
std::unique_ptr<TeamRecord> Club(int offense_style, int defense_philosophy) {
  auto team = std::make_unique<TeamRecord>();
  std::memset(static_cast<void*>(team.get()), 0xFF, sizeof(TeamRecord));
  team->offense_coach.style = static_cast<uint8_t>(offense_style);
  team->defense_coach.philosophy = static_cast<uint8_t>(defense_philosophy);
  return team;
}

void Put(TeamRecord& team, int slot, int pos, int rating) {
  PlayerRecord& p = team.players[slot];
  std::memset(static_cast<void*>(&p), 0, sizeof(p));
  p.pos = static_cast<uint8_t>(pos);
  for (uint8_t& r : p.ratings) r = static_cast<uint8_t>(rating);
}

TEST(ClubRankingTest, RosterValueCountsTheNeededPlacesAcrossGaps) {
  // Offence row 1 names HB place 21 twice; defence row 0 wants DE 80.
  auto team = Club(1, 0);
  Put(*team, 0, 21, 50);   // needed: 5 key ratings of 50, counted once
  Put(*team, 1, 80, 60);   // needed
  Put(*team, 2, 19, 90);   // a fourth-string QB: not needed
  Put(*team, 4, 10, 99);   // needed, behind the empty slot 3
  EXPECT_EQ(kOffenceStyleNeeds[1][1], 21);
  EXPECT_EQ(kOffenceStyleNeeds[1][9], 21);
  EXPECT_EQ(RosterValue(*team), 5u * 50 + 5u * 60 + PlayerPositionValue(team->players[4]));
}

TEST(ClubRankingTest, NewLeagueRanksTheBestRosterFirstAndStartsThere) {
  auto teams = std::make_unique<TeamFile>();
  for (int c = 0; c < kClubCount; ++c) {
    TeamRecord& t = (*teams)[static_cast<size_t>(c)];
    std::memset(static_cast<void*>(&t), 0xFF, sizeof(t));
    t.offense_coach.style = 0;
    t.defense_coach.philosophy = 0;
    Put(t, 0, 10, c == 17 ? 90 : 40 + c % 7);
  }
  GMFile managers{};
  RankNewLeague(*teams, managers);
  EXPECT_EQ(managers[17].rank, 0);
  EXPECT_EQ(managers[17].start_rank, 0);
  std::array<int, kClubCount> seen{};
  for (const GMRecord& gm : managers) ++seen[gm.rank];
  for (int n : seen) EXPECT_EQ(n, 1);
  // Equal rosters keep club order among themselves.
  EXPECT_LT(managers[6].rank, managers[13].rank);
}

}  // namespace
}  // namespace hm
