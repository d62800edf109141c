#include "league/player_valuation.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/league/game_root_fixture.h"
#include "tests/league/roster_fixture.h"

namespace hm {
namespace {

using R = Rating;

int Pos(PositionGroup g) { return static_cast<int>(g) * 10; }

TEST(PlayerValuationTest, OverallRatingWorkedValues) {
  struct Case {
    int pos;
    int rating;  // all 15 ratings
    int sumScore;
    int overall;
  };
  const Case cases[] = {
      {Pos(PositionGroup::kQB), 70, 100, 88},  // weighted 980 / 1280 = 77, sum 120.7 capped
      {Pos(PositionGroup::kQB), 50, 86, 70},   // weighted 55
      {Pos(PositionGroup::kOL), 60, 100, 84},  // weighted 68
      {Pos(PositionGroup::kK), 100, 100, 100},  // weighted 123: only the average is capped
      {Pos(PositionGroup::kCB), 0, 0, 0},
      {kEmptySlot, 90, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pos " << c.pos << " rating " << c.rating);
    PlayerRecord p = MakePlayer(c.pos, c.rating);
    EXPECT_EQ(RatingSumScore(c.pos, 15 * c.rating), c.sumScore);
    EXPECT_EQ(OverallRating(p), c.overall);
  }
  // Adjustments and reductions play no part; an empty array gives 0.
  PlayerRecord hurt = MakePlayer(Pos(PositionGroup::kQB), 70);
  hurt.reduction[AdjustmentIndex(R::kPassAcc)] = 60;
  hurt.adjustment[AdjustmentIndex(R::kArmStr)] = 20;
  EXPECT_EQ(OverallRating(hurt), 88);
  EXPECT_EQ(OverallRating(std::span<const PlayerRecord>{}), 0);
}

TEST(PlayerValuationTest, RoundToNearest) {
  const std::pair<double, int> cases[] = {{2.5, 3}, {-2.5, -3}, {0.49, 0}, {0.0, 0}, {76.5625, 77}};
  for (auto [value, rounded] : cases) EXPECT_EQ(RoundToNearest(value), rounded) << value;
}

// Rank entry and position value of one player, all of whose ratings are 50
// but for the change a case makes.
TEST(PlayerValuationTest, RankEntryAndPositionValue) {
  struct Case {
    const char* name;
    PositionGroup group;
    R rating;
    int adjustment;
    int reduction;
    int rankSum;
    int positionValue;
  };
  const Case cases[] = {
      {"plain", PositionGroup::kHB, R::kSpd, 0, 0, 500, 250},
      {"quarterbacks add QU and AGIL raw", PositionGroup::kQB, R::kQu, 0, 0, 350, 250},
      // 50 - 60: the rank term counts as 0 (not 246); the value subtracts.
      {"reduction past the rating", PositionGroup::kHB, R::kSpd, 0, 60, 450, 190},
      {"negative adjustment", PositionGroup::kHB, R::kSpd, -3, 0, 497, 247},
      {"a rating outside the keys", PositionGroup::kHB, R::kTkling, 0, 40, 500, 250},
      // Punters: PASSACC counts in the value, ARMSTR in the rank entry.
      {"punter value keys", PositionGroup::kP, R::kPassAcc, 10, 0, 500, 260},
      {"punter rank keys", PositionGroup::kP, R::kArmStr, 10, 0, 510, 250},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto team = std::make_unique<TeamRecord>();
    ClearRoster(*team);
    PlayerRecord& p = team->players[7];
    p = MakePlayer(static_cast<int>(c.group) * 10, 50);
    p.adjustment[AdjustmentIndex(c.rating)] = static_cast<int8_t>(c.adjustment);
    p.reduction[AdjustmentIndex(c.rating)] = static_cast<uint8_t>(c.reduction);
    RankEntry e = FillRankEntry(static_cast<int>(c.group), 7, *team);
    EXPECT_EQ(e.ratingSum, c.rankSum);
    EXPECT_EQ(e.rosterSlot, 7);
    EXPECT_EQ(PlayerPositionValue(p), c.positionValue);
  }
}

TEST(PlayerValuationTest, PositionValueOfTheBadlyHurtAndOfEmptySlots) {
  PlayerRecord p = MakePlayer(Pos(PositionGroup::kCB), 5);
  for (uint8_t& r : p.reduction) r = 20;
  EXPECT_EQ(PlayerPositionValue(p), 0);  // -75 would wrap to a star's 65461
  EXPECT_EQ(PlayerPositionValue(MakePlayer(kEmptySlot, 80)), 0);
  EXPECT_EQ(PlayerPositionValue(MakePlayer(150, 80)), 0);
}

// Equal sums keep the order they came in, larger sums come first.
TEST(PlayerValuationTest, SortsPutTheLargerFirstAndKeepTies) {
  struct Case {
    std::vector<int> keys;
    std::vector<int> order;  // positions of the keys after the sort
  };
  const Case cases[] = {
      {{40, 60, 60, 50, 60}, {1, 2, 4, 3, 0}},
      {{7, 7, 7}, {0, 1, 2}},
      {{1, 2, 3}, {2, 1, 0}},
  };
  for (const Case& c : cases) {
    std::vector<RankEntry> list;
    std::vector<TeamRankEntry> table(c.keys.size());
    ClubNeedRecord needs;
    for (size_t i = 0; i < c.keys.size(); ++i) {
      list.push_back({static_cast<uint16_t>(c.keys[i]), static_cast<uint8_t>(i)});
      table[i].club = static_cast<uint8_t>(i);
      table[i].score = static_cast<uint32_t>(c.keys[i]) << 20;  // beyond 16 bits
      needs.needs[i] = {static_cast<uint8_t>(i), static_cast<uint16_t>(c.keys[i] * 1000)};
    }
    SortRankList(list);
    SortTeamRankScores(table);
    SortPositionNeeds(needs);
    for (size_t i = 0; i < c.order.size(); ++i) {
      EXPECT_EQ(list[i].rosterSlot, c.order[i]);
      EXPECT_EQ(table[i].club, c.order[i]);
      EXPECT_EQ(needs.needs[i].group, c.order[i]);
    }
  }
}

class LeagueRankingTest : public GameRootTest {};

// Club 0 has 20 quarterbacks rated 20 to 39 and three halfbacks; club 1 one
// more halfback with a tie; nobody plays fullback.
TEST_F(LeagueRankingTest, RanksTheLeagueAndTakesTheDraftBenchmarks) {
  auto teams = std::make_unique<TeamFile>();
  for (TeamRecord& t : *teams) ClearRoster(t);
  for (int i = 0; i < 20; ++i) (*teams)[0].players[i] = MakePlayer(Pos(PositionGroup::kQB), 20 + i);
  (*teams)[0].players[30] = MakePlayer(Pos(PositionGroup::kHB), 50);
  (*teams)[0].players[31] = MakePlayer(Pos(PositionGroup::kHB), 70);
  (*teams)[0].players[32] = MakePlayer(Pos(PositionGroup::kHB), 60);
  (*teams)[1].players[5] = MakePlayer(Pos(PositionGroup::kHB), 70);
  (*teams)[1].players[6] = MakePlayer(200, 99);  // no group: in no list
  WriteWorkingLeague(*teams, *EmptyPool());

  GroupRankLists lists;
  ASSERT_TRUE(RankLeaguePlayers(lists));
  const auto& hb = lists.groups[static_cast<int>(PositionGroup::kHB)];
  ASSERT_EQ(hb.size(), 4u);
  // The tie at 700: club 0's slot 31 came first in the file and stays first.
  std::vector<std::pair<int, int>> got;
  for (const RankEntry& e : hb) got.push_back({e.ratingSum, e.rosterSlot});
  EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{700, 31}, {700, 5}, {600, 32}, {500, 30}}));
  size_t total = 0;
  for (const auto& list : lists.groups) total += list.size();
  EXPECT_EQ(total, 24u);

  DraftBenchmarks marks;
  ASSERT_TRUE(ComputeDraftBenchmarks(marks));
  EXPECT_EQ(marks[0], 7 * 27);  // QB place 12: the 13th best, rated 27
  EXPECT_EQ(marks[1], 500);     // HB place 15 past the 4 halfbacks: the weakest
  EXPECT_EQ(marks[2], 0);       // no fullback at all
}

TEST_F(LeagueRankingTest, MissingTeamFileIsReportedByName) {
  g_league.block.SetPath(LeaguePath::kTms, "game/data/TMP_LGE.TMS");
  GroupRankLists lists;
  std::string error;
  EXPECT_FALSE(RankLeaguePlayers(lists, &error));
  EXPECT_NE(error.find("TMP_LGE.TMS"), std::string::npos) << error;
}

}  // namespace
}  // namespace hm
