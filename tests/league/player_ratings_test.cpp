#include "league/player_ratings.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/league/roster_fixture.h"

namespace hm {
namespace {

using R = Rating;

TEST(PlayerRatingsTest, DepthPositionRatingUsesItsOwnKeys) {
  // Defensive ends are rated on QU here (the position value takes SPD).
  PlayerRecord de = MakePlayer(70, 50);
  de.adjustment[AdjustmentIndex(R::kQu)] = 10;
  de.reduction[AdjustmentIndex(R::kSpd)] = 30;
  EXPECT_EQ(DepthPositionRating(de, 7), 260);
  // Any group can be asked for: a defensive end as a punter.
  EXPECT_EQ(DepthPositionRating(de, 14), 260);
  EXPECT_EQ(DepthPositionRating(de, 15), 0);
  PlayerRecord wreck = MakePlayer(70, 5);
  for (uint8_t& r : wreck.reduction) r = 50;
  EXPECT_EQ(DepthPositionRating(wreck, 7), 0);  // never wraps to the top of a 16-bit sort
}

TEST(PlayerRatingsTest, HurtAndUnfitTests) {
  struct Case {
    const char* name;
    R rating;
    int value;
    int reduction;
    bool unfit;  // beyond 30 per cent
    bool hurt;   // beyond 35 per cent
  };
  const Case cases[] = {
      {"30 per cent", R::kQu, 100, 30, false, false},
      {"31 per cent", R::kQu, 100, 31, true, false},
      {"35 per cent", R::kQu, 100, 35, true, false},
      {"36 per cent", R::kQu, 100, 36, true, true},
      {"whole-number division", R::kHands, 3, 1, true, false},  // 33
      {"rating 0 without a reduction", R::kRush, 0, 0, false, false},
      {"rating 0 with a reduction", R::kRush, 0, 1, true, true},
      {"not a key rating of the group", R::kTkling, 100, 90, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerRecord hb = MakePlayer(10, 80);
    hb.RatingByte(c.rating) = static_cast<uint8_t>(c.value);
    hb.reduction[AdjustmentIndex(c.rating)] = static_cast<uint8_t>(c.reduction);
    EXPECT_EQ(KeyRatingReducedBeyond(hb, 30), c.unfit);
    EXPECT_EQ(IsPlayerHurt(hb), c.hurt);
  }
  PlayerRecord empty = MakePlayer(kEmptySlot, 0);
  empty.reduction[AdjustmentIndex(R::kQu)] = 9;
  EXPECT_FALSE(IsPlayerHurt(empty));
}

TEST(PlayerRatingsTest, RankPlayersByPositionNumbersEachGroupAndSorts) {
  auto team = std::make_unique<TeamRecord>();
  ClearRoster(*team);
  // Twelve quarterbacks rated 41 to 52 every third slot, two halfbacks, one
  // player rated 0 throughout.
  for (int i = 0; i < 12; ++i) team->players[i * 3 + 2] = MakePlayer(5, 41 + i, i + 1);
  team->players[0] = MakePlayer(19, 60, 50);
  team->players[1] = MakePlayer(19, 70, 51);
  team->players[40] = MakePlayer(33, 0, 60);
  RankPlayersByPosition(team->players);

  // Jersey and POS in record order; the three weakest quarterbacks share 9
  // and keep their roster order.
  const std::pair<int, int> expected[] = {
      {12, 0}, {11, 1}, {10, 2}, {9, 3},   {8, 4},   {7, 5},   {6, 6},  {5, 7},
      {4, 8},  {1, 9},  {2, 9},  {3, 9},   {51, 10}, {50, 11}, {60, 33}};
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(team->players[i].num, expected[i].first) << i;
    EXPECT_EQ(team->players[i].pos, expected[i].second) << i;
  }
  EXPECT_EQ(PlayerCount(*team), 15);
  for (size_t i = std::size(expected); i < kRosterSlots; ++i) EXPECT_TRUE(team->players[i].IsEmpty());
}

TEST(PlayerRatingsTest, CompositeRatingsFromRawRatings) {
  auto team = std::make_unique<TeamRecord>();
  PlayerRecord& p = team->players[3];
  p = MakePlayer(0, 0);
  const std::pair<R, int> ratings[] = {{R::kQu, 10},     {R::kSpd, 20},   {R::kStr, 30},
                                       {R::kAgil, 40},   {R::kPBlock, 50}, {R::kRBlock, 60},
                                       {R::kRush, 70},   {R::kHands, 80}, {R::kTkling, 90}};
  for (auto [r, v] : ratings) p.RatingByte(r) = static_cast<uint8_t>(v);
  p.reduction[AdjustmentIndex(R::kQu)] = 10;  // raw ratings only
  ComputeCompositeRatings(*team);
  const int expected[] = {310, 480, 580, 670, 660};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(p.composite[k], expected[k]) << k;
}

}  // namespace
}  // namespace hm
