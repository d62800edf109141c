#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "league/schedule.h"
#include "tests/league/schedule_fixture.h"

namespace hm {
namespace {

// Clubs by division: 0: 1 9 14 17 19; 1: 3 4 11 22 29; 2: 6 10 12 23 24
// (the first conference); 3: 5 18 20 21 27; 4: 2 7 8 15 26; 5: 0 13 16 25 28.

std::vector<int> Lineup(const Schedule& s, int group) {
  std::vector<int> clubs;
  for (int p = 0; p < kClubsPerDivision; ++p) clubs.push_back(s.LineupClub(group, p));
  return clubs;
}

std::vector<int> Seeds(const Schedule& s, int first, int count) {
  std::vector<int> clubs;
  for (int i = first; i < first + count; ++i) clubs.push_back(s.SeedClub(i));
  return clubs;
}

std::vector<std::pair<int, int>> Pairs(const Schedule& s, int week) {
  std::vector<std::pair<int, int>> pairs;
  for (int i = 0; i < s.GameCount(week); ++i) pairs.emplace_back(s.Game(week, i).visitor, s.Game(week, i).home);
  return pairs;
}

// Two clubs after a few regular-season games, each game in a week of its own.
TEST_F(ScheduleTest, RanksTwoClubsByTheTieBreakChain) {
  struct Case {
    const char* name;
    std::vector<Result> games;
    int a, b;
    bool use_division;
    int b_ahead;  // RankBefore(a, b); the reverse is the opposite unless both are 0
  };
  const std::vector<Case> cases = {
      {"more wins", {{1, 20, 9, 10}}, 9, 1, true, 1},
      {"head-to-head: split meetings 24-21 and 10-30", {{1, 24, 9, 21}, {9, 30, 1, 10}}, 1, 9, true, 1},
      {"division wins", {{1, 20, 9, 10}, {3, 20, 14, 10}}, 3, 1, true, 1},
      {"without the division step, all equal keeps the order", {{1, 20, 9, 10}, {3, 20, 14, 10}}, 3, 1,
       false, 0},
      {"conference wins, across the conferences", {{1, 20, 0, 10}, {5, 20, 2, 10}}, 1, 5, true, 1},
      {"common opponents",
       {{1, 27, 3, 17}, {9, 20, 3, 17}, {1, 17, 5, 20}, {9, 13, 5, 20}}, 9, 1, true, 1},
      {"common opponents: the last meeting counts",
       {{1, 40, 3, 20}, {3, 21, 1, 20}, {9, 20, 3, 17}, {9, 10, 5, 20}}, 1, 9, true, 1},
      {"never met, nothing in common", {{1, 20, 9, 10}, {3, 20, 4, 10}}, 1, 3, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteSchedule(OneGameAWeek(c.games));
    PlayOneGameAWeek(c.games);
    Schedule s = Loaded();
    EXPECT_EQ(s.RankBefore(c.a, c.b, c.use_division), c.b_ahead);
    EXPECT_EQ(s.RankBefore(c.b, c.a, c.use_division), 0);
  }

  // The values of the steps themselves.
  WriteSchedule(OneGameAWeek(cases[1].games));
  PlayOneGameAWeek(cases[1].games);
  EXPECT_EQ(Loaded().HeadToHeadMargin(1, 9), -17);
  WriteSchedule(OneGameAWeek(cases[5].games));
  PlayOneGameAWeek(cases[5].games);
  EXPECT_EQ(Loaded().CompareCommonOpponents(1, 9), 2);
  EXPECT_EQ(Loaded().CompareCommonOpponents(9, 1), -2);
}

// Unplayed games count for nothing: no points, no meeting.
TEST_F(ScheduleTest, OpenGamesCountForNothingInTheTieBreaks) {
  const std::vector<Result> played = {{1, 29, 3, 17}, {9, 27, 3, 17}};
  std::vector<Result> all = played;
  all.push_back({1, 0, 9, 0});  // open: a meeting not yet played
  all.push_back({3, 0, 1, 0});  // open: a later meeting with 3 not yet played
  WriteSchedule(OneGameAWeek(all));
  PlayOneGameAWeek(played);
  Schedule s = Loaded();
  EXPECT_EQ(s.HeadToHeadMargin(1, 9), 0);
  EXPECT_EQ(s.CompareCommonOpponents(1, 9), 1) << "1 beat 3 by 12, 9 by 10; the open rematch is no meeting";
}

// A three-way tie in one division: 1, 9 and 14 each win twice; 1 beat 9,
// and 14 has more division wins than either. The rest keep their order.
TEST_F(ScheduleTest, BreaksAThreeWayTieInADivision) {
  const std::vector<Result> games = {
      {1, 20, 9, 10},  {14, 20, 17, 10}, {14, 20, 19, 10},
      {9, 20, 3, 10},  {9, 20, 5, 10},   {1, 20, 6, 10},
  };
  WriteSchedule(OneGameAWeek(games));
  PlayOneGameAWeek(games);  // the last week also sorts every division with the full chain
  Schedule s = Loaded();
  EXPECT_EQ(Lineup(s, 0), (std::vector<int>{14, 1, 9, 17, 19}));
  EXPECT_EQ(Lineup(s, 1), (std::vector<int>{3, 4, 11, 22, 29})) << "five clubs without a win stay";
  s.SortDivision(0);
  EXPECT_EQ(Lineup(s, 0), (std::vector<int>{14, 1, 9, 17, 19})) << "a sorted division stays sorted";
}

// A season whose standings are set up front, finished by one last game, then
// played through the playoffs round by round.
TEST_F(ScheduleTest, SeedsAndPairsThePlayoffsOfAFinishedSeason) {
  ScheduleLayout layout = SmallSchedule(0, {{OpenGame(24, 23)}});
  const std::vector<std::pair<int, int>> wins = {
      {1, 12}, {9, 9},  {14, 6}, {17, 3}, {3, 11}, {4, 8},  {11, 5}, {22, 2},
      {6, 10}, {10, 7}, {12, 4},                                              // first conference
      {5, 13}, {18, 12}, {20, 6}, {21, 3}, {2, 12}, {7, 9}, {8, 5},  {15, 2},
      {0, 11}, {13, 8}, {16, 4}, {25, 1},                                     // second conference
  };
  for (auto [club, w] : wins) layout.regular[club].wins = static_cast<uint8_t>(w);
  WriteSchedule(layout);
  const int wild_card = 1;

  Record({24, 3, 23, 10}, 0);  // the last regular game: seeds and wild cards at once
  Schedule s = Loaded();
  EXPECT_EQ(Lineup(s, 2), (std::vector<int>{6, 10, 12, 23, 24}));
  EXPECT_EQ(Seeds(s, 0, 15), (std::vector<int>{1, 3, 6, 9, 4, 10, 14, 11, 12, 17, 22, 23, 19, 29, 24}));
  EXPECT_EQ(Seeds(s, 15, 15), (std::vector<int>{5, 2, 0, 18, 7, 13, 20, 8, 16, 21, 15, 25, 27, 26, 28}));
  using P = std::vector<std::pair<int, int>>;
  EXPECT_EQ(Pairs(s, wild_card), (P{{10, 6}, {4, 9}, {13, 0}, {7, 18}}));
  for (int i = 0; i < 4; ++i) {
    EXPECT_FALSE(s.Game(wild_card, i).Played());
    EXPECT_EQ(s.Game(wild_card, i).visitor_score + s.Game(wild_card, i).home_score, 0);
  }
  EXPECT_EQ(Schedule().FindTeamGame(1, wild_card + 1), Schedule::kNoOpenGame) << "seed 1 waits";

  // Seed 6 wins and goes to seed 1; a level game sends the home club on.
  Record({10, 24, 6, 20}, wild_card);
  Record({4, 17, 9, 17}, wild_card);
  Record({13, 3, 0, 30}, wild_card);
  EXPECT_EQ(Pairs(Loaded(), wild_card + 1)[0].first, kScheduleNoClub) << "paired once the week is complete";
  Record({7, 21, 18, 14}, wild_card);
  EXPECT_EQ(Pairs(Loaded(), wild_card + 1), (P{{10, 1}, {9, 3}, {7, 5}, {0, 2}}));

  // Seed 1 loses: the conference game is at the winner of the other game.
  Record({10, 27, 1, 24}, wild_card + 1);
  Record({9, 10, 3, 20}, wild_card + 1);
  Record({7, 13, 5, 28}, wild_card + 1);
  Record({0, 23, 2, 20}, wild_card + 1);
  EXPECT_EQ(Pairs(Loaded(), wild_card + 2), (P{{10, 3}, {0, 5}}));

  Record({10, 14, 3, 21}, wild_card + 2);
  Record({0, 31, 5, 24}, wild_card + 2);
  EXPECT_EQ(Pairs(Loaded(), wild_card + 3), (P{{0, 3}}));

  Record({0, 20, 3, 20}, wild_card + 3);
  s = Loaded();
  EXPECT_EQ(s.Game(wild_card + 3, 0).Winner(), 3) << "a level final goes to the home club";
  EXPECT_EQ(s.RegularStanding(1).wins, 12) << "playoff games stay out of the standings";
  EXPECT_EQ(s.RegularStanding(0).losses, 0);
}

}  // namespace
}  // namespace hm
