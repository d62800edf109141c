/*
 * Checks how FreeJerseyNumber finds a new number for a player whose jersey is already worn at the
 * club, and that RandomJerseyNumber draws only from a position group's range. Wearing and
 * WearingRange build clubs from listed numbers. The table of cases traces the search: it starts in
 * the taken number's decade, moves to another range when that decade is full, and falls back to
 * the lowest free number once the whole cycle is worn. Numbers already handed out by the same move
 * count as worn. The random test seeds the game's generator, so its draws repeat from run to run.
 */
#include "league/jersey_numbers.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <set>

#include "framework/random.h"
#include "tests/league/roster_fixture.h"

namespace hm {
namespace {

// A club whose players wear exactly `numbers`; everyone else's slot is
// empty but keeps jersey 0, as empty slots do.
TeamRecord Wearing(std::initializer_list<int> numbers) {
  TeamRecord team;
  ClearRoster(team);
  // After ClearRoster every slot is given jersey 0, so 0 counts as worn, which the case with no
  // players relies on.
  for (PlayerRecord& p : team.players) p.num = 0;
  int slot = 0;
  for (int n : numbers) team.players[slot++] = MakePlayer(0, 50, n);
  return team;
}

TeamRecord WearingRange(int first, int last, std::initializer_list<int> more = {}) {
  TeamRecord team = Wearing(more);
  // The extra numbers take the first slots and the range follows them; WearingRange(70, 79, {50})
  // puts 50 in slot 0 and 70 to 79 in slots 1 to 10.
  int slot = static_cast<int>(more.size());
  for (int n = first; n <= last; ++n) team.players[slot++] = MakePlayer(0, 50, n);
  return team;
}

TEST(FreeJerseyNumberTest, SearchesFromTheDecadeAndJumpsBetweenRanges) {
  struct Case {
    const char* name;
    TeamRecord team;
    int number;
    int expected;
  };
  const Case cases[] = {
      {"a free number is kept", Wearing({10, 11}), 12, kKeepJerseyNumber},
      {"12 taken: 10 is the first tried", Wearing({12}), 12, 10},
      {"10 taken too: 11", Wearing({10, 12}), 12, 11},
      {"10 to 12 taken: 13", Wearing({10, 11, 12}), 12, 13},
      {"the tens used up wrap to 1", WearingRange(10, 19), 15, 1},
      {"below 10 the search starts at 1", Wearing({7}), 7, 1},
      {"an empty slot's jersey 0 counts as worn", Wearing({}), 0, 1},
      {"23 taken: 20", Wearing({23}), 23, 20},
      {"23 and 20 taken: 21", Wearing({20, 23}), 23, 21},
      {"19 taken: 10", Wearing({19}), 19, 10},
      {"10 to 19 taken: 1", WearingRange(10, 19), 19, 1},
      {"the twenties go on at 30", WearingRange(20, 29), 25, 30},
      {"the forties go on at 10", WearingRange(40, 49), 44, 10},
      {"the seventies go on at 50", WearingRange(70, 79, {50}), 75, 51},
      {"the nineties go on at 60", WearingRange(90, 99), 95, 60},
      // Every number of the cycle 1-19 worn: the lowest free number.
      {"a full cycle from 1 to 19", WearingRange(1, 19, {20, 21}), 5, 22},
      {"a full cycle from 50 to 79", WearingRange(50, 79, {1, 2}), 66, 3},
  };
  for (const Case& c : cases) {
    // The asking player wears the case's number; kKeepJerseyNumber means that number is free.
    PlayerRecord p = MakePlayer(0, 50, c.number);
    EXPECT_EQ(FreeJerseyNumber(c.team, p), c.expected) << c.name;
  }
}

TEST(FreeJerseyNumberTest, NumbersGivenByTheSameMoveCountAsWorn) {
  const std::array<uint8_t, 2> given = {23, 20};
  EXPECT_EQ(FreeJerseyNumber(Wearing({}), MakePlayer(0, 50, 23), given), 21);
  // Only 20 is passed as given and 23 is worn at the club, so both are taken and the search
  // reaches 21.
  EXPECT_EQ(FreeJerseyNumber(Wearing({23}), MakePlayer(0, 50, 23), std::span<const uint8_t>(given).last(1)), 21);
  EXPECT_EQ(FreeJerseyNumber(Wearing({}), MakePlayer(0, 50, 24), given), kKeepJerseyNumber);
}

TEST(RandomJerseyNumberTest, DrawsEveryNumberOfTheGroupsRangeAndNothingElse) {
  GameRand().Seed(11);
  for (int g = 0; g < kPositionGroups; ++g) {
    const JerseyRange range = kJerseyRanges[static_cast<size_t>(g)];
    std::set<int> drawn;
    // With 300 draws per group, the lowest, highest and count of distinct values below show that
    // the range was covered exactly.
    for (int k = 0; k < 300; ++k) drawn.insert(RandomJerseyNumber(MakePlayer(g * 10, 50)));
    EXPECT_EQ(*drawn.begin(), range.first) << "group " << g;
    EXPECT_EQ(*drawn.rbegin(), range.first + range.size - 1) << "group " << g;
    EXPECT_EQ(drawn.size(), range.size) << "group " << g;
  }
}

}  // namespace
}  // namespace hm
