#include "match/injuries.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "league/budget_records.h"
#include "league/record_file.h"
#include "tests/league/file_bytes.h"
#include "tests/match/stats_fixture.h"

namespace hm {
namespace {

// The first seed from which the roll goes on (below 6 of 210) and picks
// player roll `roll` of 25.
uint32_t SeedForPlayerRoll(int roll) {
  for (uint32_t seed = 1;; ++seed) {
    Rand15 r(seed);
    if (r.Below(210) < 6 && r.Below(25) == roll) return seed;
  }
}

// Who a roll hurt: side and roster slot of the only record whose injury word
// changed; -1, -1 when nobody.
std::pair<int, int> Hurt() {
  std::pair<int, int> found{-1, -1};
  for (int side = 0; side < 2; ++side) {
    for (int slot = 0; slot < kRosterSlots; ++slot) {
      if (GameStats().teams[static_cast<size_t>(side)].players[slot].IsInjured()) {
        EXPECT_EQ(found.first, -1) << "two players hurt";
        found = {side, slot};
      }
    }
  }
  return found;
}

class InjuryTest : public StatsTest {};

TEST_F(InjuryTest, EachPlayerRollHurtsItsPlayer) {
  for (int roll = 0; roll < 25; ++roll) {
    SCOPED_TRACE(roll);
    Prepare();
    CurrentPlayStats().carrierSlot = 7;
    CurrentPlayStats().tacklerSlot = 4;
    std::pair<int, int> expected;
    if (roll <= 10) {
      expected = {0, kOffenseFirstSlot + roll};
    } else if (roll <= 20) {
      expected = {1, kDefenseFirstSlot + roll - 11};
    } else if (roll <= 22) {
      expected = {0, kOffenseFirstSlot + 7};  // the ball carrier
    } else if (roll == 23) {
      expected = {0, kOffenseFirstSlot + 5};  // the quarterback's slot
    } else {
      expected = {1, kDefenseFirstSlot + 4};  // the tackler
    }
    GameRand().Seed(SeedForPlayerRoll(roll));
    EXPECT_TRUE(RollInjury());
    EXPECT_EQ(Hurt(), expected);
  }
}

TEST_F(InjuryTest, NobodyIsHurtOutsideTheLineUpOrAtKicker) {
  struct Case {
    const char* name;
    int roll;
    std::function<void()> arrange;
  };
  const Case cases[] = {
      {"an empty play slot", 3, [] { GameStats().offenseLineup[3] = kNoLineupSlot; }},
      {"an empty roster slot", 12, [] { Defense(1).pos = kEmptySlot; }},
      {"a kicker", 9, [] { Offense(9).pos = 130; }},
      {"no tackler noted", 24, [] { CurrentPlayStats().tacklerSlot = 11; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prepare();
    c.arrange();
    GameRand().Seed(SeedForPlayerRoll(c.roll));
    EXPECT_FALSE(RollInjury());
    EXPECT_EQ(Hurt(), std::make_pair(-1, -1));
  }
  // Most plays hurt nobody at all.
  Prepare();
  GameRand().Seed(1);
  ASSERT_GE(Rand15(1).Below(210), 6);
  EXPECT_FALSE(RollInjury());
}

TEST_F(InjuryTest, WorkedInjuryKindWeeksPenaltiesAndHealth) {
  PlayerRecord p;
  p.pos = 40;
  std::memset(p.ratings, 40, sizeof p.ratings);
  p.ratings[60 - 57] = 30;  // the second column's rating (SPD)
  p.ratings[70 - 57] = 0;   // a rating of 0 takes no penalty
  p.reduction[92 - 91] = 30;  // a penalty already higher than the new one stays
  // Sprained knee, severity 50: the hits are the values x 1.5, the longest 45
  // over the divisor 14 of its class.
  ASSERT_TRUE(ApplyInjury(p, 7, 50, 2));
  EXPECT_EQ(p.InjuryKind(0), 7);
  EXPECT_EQ(p.InjuryWeeks(0), 3);
  EXPECT_EQ(p.reduction[91 - 91], 15);   // 45 mod 30
  EXPECT_EQ(p.reduction[92 - 91], 30);
  EXPECT_EQ(p.reduction[98 - 91], 7);    // first column: 7 mod 40
  EXPECT_EQ(p.reduction[99 - 91], 30);   // 30 mod 40
  EXPECT_EQ(p.reduction[105 - 91], 0);   // rating 0
  EXPECT_EQ(p.reduction[97 - 91], 22);   // last column
  EXPECT_EQ(p.reduction[94 - 91], 0);    // not a column
  // 265 of 550 rating points lost.
  EXPECT_EQ(p.health, 52);
}

TEST_F(InjuryTest, ThreeInjuriesStayInOrderOfWeeks) {
  // A broken leg's longest hit is 40, so with severity 0 its weeks are 40 over
  // the divisor.
  auto weeks = [](const PlayerRecord& p) {
    return std::vector<int>{p.InjuryWeeks(0), p.InjuryWeeks(1), p.InjuryWeeks(2)};
  };
  PlayerRecord p;
  p.pos = 40;
  std::memset(p.ratings, 60, sizeof p.ratings);
  p.status = 2;  // a flag bit outside the injuries
  ASSERT_TRUE(ApplyInjury(p, 16, 0, 8));   // 5 weeks
  ASSERT_TRUE(ApplyInjury(p, 16, 0, 4));   // 10 weeks goes first
  ASSERT_TRUE(ApplyInjury(p, 16, 0, 20));  // 2 weeks goes last
  EXPECT_EQ(weeks(p), (std::vector<int>{10, 5, 2}));
  ASSERT_TRUE(ApplyInjury(p, 14, 0, 5));   // broken arm, 8 weeks: the 2 drop out
  EXPECT_EQ(weeks(p), (std::vector<int>{10, 8, 5}));
  EXPECT_EQ(p.InjuryKind(1), 14);
  EXPECT_EQ(p.status.Get() & 3u, 2u);

  // Shorter than all three, or no longer than the third: nothing changes.
  const PlayerRecord before = p;
  EXPECT_FALSE(ApplyInjury(p, 1, 0, 2));   // a bruised foot: 1 week
  EXPECT_FALSE(ApplyInjury(p, 16, 0, 8));  // 5 weeks, as long as the third
  EXPECT_EQ(std::memcmp(&before, &p, sizeof p), 0);
}

TEST_F(InjuryTest, Clamps) {
  // Weeks beyond the word's five bits: three trainers' worst roll (69) with
  // divisor 2 would make 33.
  EXPECT_EQ(InjuryWeeksFor(16, 69, 2), 31);
  EXPECT_EQ(InjuryWeeksFor(16, 199, 2), 31);
  EXPECT_EQ(InjuryWeeksFor(0, -90, 2), 1);  // at least a week
  // More than five trainers roll as five.
  for (uint32_t seed : {1u, 77u, 4242u}) {
    GameRand().Seed(seed);
    int five = RollSeverity(5);
    GameRand().Seed(seed);
    EXPECT_EQ(RollSeverity(9), five);
    EXPECT_GE(five, -90);
    EXPECT_LT(five, 40);
  }
  // No trainers: 10 to 199.
  for (uint32_t seed = 1; seed < 200; ++seed) {
    GameRand().Seed(seed);
    int s = RollSeverity(0);
    ASSERT_GE(s, 10);
    ASSERT_LT(s, 200);
  }
}

TEST_F(InjuryTest, TheUsersMedicalStaffTreatsTheGame) {
  // No league: three trainers and divisor 2.
  MedicalStaff staff = GameMedicalStaff();
  EXPECT_EQ(staff.trainers, 3);
  EXPECT_EQ(staff.divisor, 2);

  g_league.block.header.league_kind = 1;
  g_league.block.header.user_club = kDefenseClub;
  g_league.block.SetPath(LeaguePath::kTms, "game/data/TMP_LGE.TMS");
  WriteFileBytes(Data() / "TMP_LGE.BUD", std::vector<uint8_t>(sizeof(BudgetRecord), 0));
  TrainerRoster trainers;
  trainers.count = 1;
  AdministratorFile admins;
  admins.posts[3].employed = 1;
  admins.posts[3].rating1 = 9;
  auto put = [&](const char* name, const auto& record) {
    std::vector<uint8_t> bytes(sizeof record);
    std::memcpy(bytes.data(), &record, sizeof record);
    WriteFileBytes(Data() / name, bytes);
  };
  put("TMP_LGE.MYT", trainers);
  put("TMP_LGE.MYA", admins);
  staff = GameMedicalStaff();
  EXPECT_EQ(staff.trainers, 1);
  EXPECT_EQ(staff.divisor, 7);  // 9 x 6 / 10 + 2

  // A vacant post, or a game without the user's club, is back to divisor 2.
  admins.posts[3].employed = 0;
  put("TMP_LGE.MYA", admins);
  EXPECT_EQ(GameMedicalStaff().divisor, 2);
  g_league.block.header.user_club = 0;
  EXPECT_EQ(GameMedicalStaff().trainers, 3);
}

}  // namespace
}  // namespace hm
