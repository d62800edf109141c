#include "season/player_salary.h"

#include <gtest/gtest.h>

#include "tests/league/roster_fixture.h"

namespace hm {
namespace {

// A player of `group` whose salary ratings add up to `sum`; every other
// rating is high, so a wrong key would show.
PlayerRecord WithSalarySum(int group, int sum) {
  PlayerRecord p = MakePlayer(group * 10, 99);
  const KeyRatings& keys = kSalaryRatingKeys[static_cast<size_t>(group)];
  for (int k = 0; k < 5; ++k)
    p.RatingByte(keys[static_cast<size_t>(k)]) =
        static_cast<uint8_t>(sum / 5 + (k < sum % 5 ? 1 : 0));
  return p;
}

TEST(PlayerSalaryTest, BandsAndFactorsByGroup) {
  using G = PositionGroup;
  struct Case {
    G group;
    int sum;
    int salary;
  };
  const Case cases[] = {
      {G::kDT, 250, 362},  // 250 x 1.45
      {G::kDT, 300, 435},  // still the second band
      {G::kDT, 301, 571},  // 301 x 1.9
      {G::kDT, 100, 100},  // exactly 100: no factor
      {G::kDT, 101, 222},  // 101-200 take the top factor, 2.2
      {G::kDT, 200, 440}, {G::kDT, 201, 291},
      {G::kDT, 400, 760},                       // exactly 400: the third band's 1.9
      {G::kDT, 401, 882}, {G::kQB, 450, 1327},  // 2.95
      {G::kCB, 350, 472},                       // 1.35 in both middle bands
      {G::kHB, 380, 380},                       // no factors: the plain sum
      {G::kK, 480, 480},
  };
  for (const Case& c : cases) {
    int g = static_cast<int>(c.group);
    PlayerRecord p = WithSalarySum(g, c.sum);
    ASSERT_EQ(SalaryRatingSum(g, p), c.sum);
    EXPECT_EQ(ComputePlayerSalary(g, p), c.salary) << "group " << g << " sum " << c.sum;
  }
  EXPECT_EQ(ComputePlayerSalary(15, MakePlayer(150, 99)), 0);
}

}  // namespace
}  // namespace hm
