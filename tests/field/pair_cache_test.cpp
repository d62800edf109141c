/*
 * Tests the cache of per-pair headings, distances and refresh times between field records. Pairs
 * are stored in one triangular table addressed by PairIndex, filled by UpdatePairCache and read
 * back through the Pair* accessors. Each pair has a countdown, so distant pairs are recomputed
 * less often than close ones, and the ball's pairs can be forced to refresh.
 */
#include "field/pair_cache.h"

#include <gtest/gtest.h>

#include "tests/field/field_fixture.h"

namespace hm {
namespace {

using PairCacheTest = FieldTest;

TEST_F(PairCacheTest, RowsAndIndexes) {
  NumberRecords();
  const auto& rows = Field().pairs.rowStart;
  EXPECT_EQ(rows[0], 0);
  // Each row holds one fewer pair than the row before (22, 21, 20), so the last pair, (21, 22),
  // lands at 252.
  EXPECT_EQ(rows[1], 22);
  EXPECT_EQ(rows[2], 43);
  EXPECT_EQ(rows[3], 63);
  EXPECT_EQ(PairIndex(0, 1), 0);
  EXPECT_EQ(PairIndex(1, 0), 0);
  EXPECT_EQ(PairIndex(1, 2), 22);
  EXPECT_EQ(PairIndex(21, 22), 252);
  // A record paired with itself has no slot, and the accessors then give fixed fallback values.
  EXPECT_EQ(PairIndex(5, 5), -1);
  EXPECT_EQ(PairHeading(5, 5), 0xFFFF);
  EXPECT_EQ(PairDistance(5, 5), 0);
  EXPECT_EQ(PairLastRefresh(Obj(5), Obj(5)), -1);
}

TEST_F(PairCacheTest, HeadingsRunFromTheLowerIndexAndTurnBack) {
  NumberRecords();
  Obj(3).posX = 0;
  Obj(5).posX = 4 * kYard;  // +x of record 3
  UpdatePairCache();
  EXPECT_EQ(PairHeading(3, 5), 0x4000);
  // The cache keeps one heading per pair; reading it from the higher index turns it by half a
  // circle.
  EXPECT_EQ(PairHeading(5, 3), static_cast<Heading>(PairHeading(3, 5) + 0x8000));
  EXPECT_EQ(HeadingBetweenObjects(Obj(5), Obj(3)), 0xC000);
  EXPECT_NEAR(PairDistance(3, 5), 4 * kYard, kYard / 16);
  EXPECT_EQ(DistanceBetweenObjects(Obj(3), Obj(5)), PairDistance(3, 5));
}

TEST_F(PairCacheTest, ContactNearAndFarMasks) {
  struct Case {
    Fixed gap;
    bool contact;
  };
  const Case cases[] = {{91750, true}, {3 * kYard / 2, false}};  // 1.4 yd, 1.5 yd
  for (const Case& c : cases) {
    // Resets the fixture so masks left by the previous gap cannot carry over.
    SetUp();
    NumberRecords();
    UpdateContactMasks(Obj(2), Obj(9), c.gap);
    EXPECT_EQ((Obj(2).contactMask & Obj(9).ownBit) != 0, c.contact) << c.gap;
    EXPECT_EQ((Obj(9).contactMask & Obj(2).ownBit) != 0, c.contact) << c.gap;
  }
  // Near and far by each side's own radii.
  NumberRecords();
  Obj(2).nearRadius = 3 * kYard;
  UpdateContactMasks(Obj(2), Obj(9), 4 * kYard);
  // Record 2's own near radius of 3 yards excludes record 9 at 4 yards, while record 9's radius
  // still counts record 2 as near.
  EXPECT_EQ(Obj(2).nearbyMask & Obj(9).ownBit, 0u);
  EXPECT_NE(Obj(9).nearbyMask & Obj(2).ownBit, 0u);
  EXPECT_NE(Obj(2).farMask & Obj(9).ownBit, 0u);
  UpdateContactMasks(Obj(2), Obj(9), 12 * kYard);
  EXPECT_EQ(Obj(9).nearbyMask | Obj(9).farMask | Obj(2).farMask, 0u);
}

TEST_F(PairCacheTest, FarPairsRefreshLater) {
  NumberRecords();
  const Fixed apart = 1369702;  // 20.9 yd
  Obj(0).posX = 0;
  Obj(1).posX = apart;
  Obj(2).posX = 0;
  Obj(3).posX = apart;
  Play().playTick = 100;
  UpdatePairCache();  // the first update computes every pair
  ASSERT_EQ(Field().pairs.lastRefresh[static_cast<size_t>(PairIndex(2, 3))], 100);
  auto refreshedAfter = [](int a, int b) {
    const int i = PairIndex(a, b);
    for (int t = 1; t < 100; ++t) {
      Play().playTick = 100 + t;
      UpdatePairCache();
      // lastRefresh holds only a byte of the tick, so the tick is cast before the comparison.
      if (Field().pairs.lastRefresh[static_cast<size_t>(i)] == static_cast<uint8_t>(100 + t)) return t;
    }
    return -1;
  };
  EXPECT_EQ(refreshedAfter(0, 1), 19);
  // Forcing every countdown to 1 makes the next update refresh every pair, so both pairs start
  // from the same tick.
  Field().pairs.countdown.fill(1);
  Play().playTick = 100;
  UpdatePairCache();
  EXPECT_EQ(refreshedAfter(2, 3), 40);
  EXPECT_EQ(PairRefreshInterval(true, 0), 1);
  EXPECT_EQ(PairRefreshInterval(true, 3 * kYard), 2);
  EXPECT_EQ(PairRefreshInterval(false, 2 * kYard), 3);
  EXPECT_EQ(PairRefreshInterval(false, 90 * kYard), 62);
}

TEST_F(PairCacheTest, BallPairsRefreshOnTheNextUpdate) {
  NumberRecords();
  UpdatePairCache();
  auto& countdown = Field().pairs.countdown;
  countdown.fill(9);
  RefreshBallPairs();
  Obj(1).posX = 3 * kYard;
  Obj(4).posX = 3 * kYard;
  Play().playTick = 7;
  UpdatePairCache();
  const auto& last = Field().pairs.lastRefresh;
  EXPECT_EQ(last[static_cast<size_t>(PairIndex(0, 22))], 7);
  EXPECT_EQ(last[static_cast<size_t>(PairIndex(1, 2))], 7);
  // Pair (1, 3) is not refreshed by this update: its distance stays at the old 0 even though the
  // records moved apart, and its countdown drops by one from 9 to 8.
  EXPECT_EQ(last[static_cast<size_t>(PairIndex(1, 3))], 0);
  EXPECT_EQ(PairDistance(1, 3), 0);  // still the old figure
  EXPECT_EQ(countdown[static_cast<size_t>(PairIndex(1, 3))], 8);
}

}  // namespace
}  // namespace hm
