// A new game's weather and kickers, and what a snap's calls count in the
// play-call tallies.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <memory>

#include "framework/random.h"
#include "league/league_tables.h"
#include "match/match_state.h"
#include "match/new_game.h"
#include "match/play_call_tally.h"
#include "match/simulated_game_screen.h"
#include "playbook/play_setup.h"

namespace hm {
namespace {

class NewGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_league.Reset();
    g_league.block.header.league_kind = 1;
    Match().Reset();
    Playbooks().Reset();
    GameRand().Seed(77);
  }
  void TearDown() override {
    g_league.Reset();
    Match().Reset();
    Playbooks().Reset();
  }
};

// Every home club in every month: a covered stadium is never wet, snow
// falls only where it is cold and only from November to February, and wind
// blows only where it is windy. A cold, open field in January snows in
// about nine of ten wet games.
TEST_F(NewGameTest, TheWeatherFollowsTheHomeClubsClimateAndTheMonth) {
  for (int club = 0; club < kClubCount; ++club) {
    for (int month = 0; month < 12; ++month) {
      SCOPED_TRACE("club " + std::to_string(club) + " month " + std::to_string(month));
      Playbooks().sides[1].clubIndex = static_cast<uint8_t>(club);
      g_league.block.header.month = static_cast<uint8_t>(month);
      std::array<int, 3> weather{};
      int windy = 0;
      for (int game = 0; game < 200; ++game) {
        RollWeather(true);
        ++weather[Match().options[kOptionWeather]];
        windy += Match().options[kOptionWind] != 0;
        ASSERT_LE(Match().options[kOptionWind], 3);
        ASSERT_LE(Match().state.windDirection, 7);
      }
      if (ClimateCovered(club)) { EXPECT_EQ(weather[1] + weather[2], 0); }
      if (!ClimateCovered(club)) { EXPECT_GT(weather[1] + weather[2], 20); }
      if (!ClimateCold(club) || month < 8) { EXPECT_EQ(weather[2], 0); }
      if (!ClimateWindy(club)) { EXPECT_EQ(windy, 0); }
      if (ClimateWindy(club)) { EXPECT_GT(windy, 100); }
      if (!ClimateCovered(club) && ClimateCold(club) && month == 10) {
        EXPECT_GT(weather[2], 6 * (weather[1] + weather[2]) / 10);
      }
    }
  }
  // The climate of an index outside the league is all clear.
  for (int club : {-1, 30, 255}) {
    EXPECT_FALSE(ClimateCovered(club) || ClimateCold(club) || ClimateWindy(club));
  }
}

// The weather of one game day per seed, over 1,000 seeds, by month, for a
// covered field, a cold open one and a windy, mild one: the shares of wet
// games, of snow among them and of each wind, as a table in the output.
TEST_F(NewGameTest, TheWeatherOverSeedsByMonthForACoveredAColdAndAWindyClub) {
  constexpr int kCovered = 0, kCold = 1, kWindy = 12;
  constexpr int kSeeds = 1000;
  ASSERT_TRUE(ClimateCovered(kCovered) && !ClimateWindy(kCovered));
  ASSERT_TRUE(ClimateCold(kCold) && !ClimateCovered(kCold));
  ASSERT_TRUE(ClimateWindy(kWindy) && !ClimateCold(kWindy) && !ClimateCovered(kWindy));
  std::printf("club month   wet%%  snow/wet%%  wind 0/1/2/3 %%\n");
  for (int club : {kCovered, kCold, kWindy}) {
    for (int month = 0; month < 12; ++month) {
      SCOPED_TRACE("club " + std::to_string(club) + " month " + std::to_string(month));
      Playbooks().sides[1].clubIndex = static_cast<uint8_t>(club);
      g_league.block.header.month = static_cast<uint8_t>(month);
      std::array<int, 3> weather{};
      std::array<int, 4> wind{};
      for (int seed = 1; seed <= kSeeds; ++seed) {
        GameRand().Seed(static_cast<uint32_t>(seed));
        RollWeather(true);
        ++weather[Match().options[kOptionWeather]];
        ++wind[Match().options[kOptionWind]];
      }
      const int wet = weather[1] + weather[2];
      const double snowShare = wet > 0 ? double(weather[2]) / wet : 0.0;
      std::printf("%4d %5d %6.1f %10.1f  %4.1f/%4.1f/%4.1f/%4.1f\n", club, month, 100.0 * wet / kSeeds,
                  100.0 * snowShare, 100.0 * wind[0] / kSeeds, 100.0 * wind[1] / kSeeds, 100.0 * wind[2] / kSeeds,
                  100.0 * wind[3] / kSeeds);
      if (club == kCovered) {
        EXPECT_EQ(wet, 0);
      } else {
        EXPECT_NEAR(double(wet) / kSeeds, 0.3, 0.05);
      }
      const bool snowMonth = month >= 8;
      if (club != kCold || !snowMonth) { EXPECT_EQ(weather[2], 0); }
      if (club == kCold && (month == 8 || month == 11)) { EXPECT_NEAR(snowShare, 0.5, 0.1); }
      if (club == kCold && (month == 9 || month == 10)) { EXPECT_NEAR(snowShare, 0.9, 0.06); }
      if (club == kCovered) { EXPECT_EQ(wind[0], kSeeds); }
      if (club != kCovered) {
        for (int strength = 0; strength < 4; ++strength) {
          EXPECT_NEAR(double(wind[size_t(strength)]) / kSeeds, 0.25, 0.05) << strength;
        }
      }
    }
  }
}

TEST_F(NewGameTest, ANewGameStartsFromTheCoinsFace) {
  for (int game = 0; game < 50; ++game) {
    Playbooks().sides[0].score = 21;
    Playbooks().sides[1].quarterPoints[2] = 7;
    InitNewGame(true);
    const MatchState& m = Match().state;
    EXPECT_EQ(m.possessionSide, m.tossFace);
    EXPECT_EQ(m.openingKickingSide, m.possessionSide) << "the side with the ball kicks off";
    EXPECT_EQ(m.quarter, 1);
    EXPECT_EQ(m.kickoffPending, 1);
    for (const TeamPlaybook& s : Playbooks().sides) {
      EXPECT_EQ(s.score, 0);
      EXPECT_EQ(s.quarterPoints[2], 0);
      EXPECT_EQ(s.timeOutsLeft, 3);
    }
  }
}

// The second half is kicked off by the side that received the first kick;
// an overtime period's kicker is drawn, and either side can be drawn.
TEST_F(NewGameTest, TheSecondHalfAndOvertimeKickers) {
  auto screen = std::make_unique<SimulatedGameScreen>();
  for (uint8_t kicker : {0, 1}) {
    Match().state.openingKickingSide = kicker;
    screen->gameStatus = kGameHalfTime;
    screen->StartPeriodKickoff();
    EXPECT_EQ(Match().state.possessionSide, 1 - kicker) << "the opening receiver kicks off";
    EXPECT_EQ(screen->gameStatus, kGamePlaying);
    EXPECT_EQ(screen->overtime, 0);
  }
  std::array<int, 2> kickers{};
  for (int period = 0; period < 100; ++period) {
    screen->gameStatus = kGameOvertimeBegins;
    screen->StartPeriodKickoff();
    ++kickers[Match().state.possessionSide];
    EXPECT_EQ(screen->overtime, 1);
    EXPECT_EQ(Match().state.yardLine, 30);
    EXPECT_EQ(Match().state.kickoffPending, 1);
  }
  EXPECT_GT(kickers[0], 20);
  EXPECT_GT(kickers[1], 20);
}

TEST(PlayCallTallyTest, CategoriesOfPlays) {
  struct Case {
    int play, offense, defense;
  };
  const Case cases[] = {
      {0, 0, 0},     {4, 2, 2},     {22, 0, 0},   {30, 1, 2},    {59, 1, 0},   {57, 12, 0},
      {35, 3, 0},    {14, 5, 6},    {12, 6, 8},   {453, 7, -1},  {120, 8, -1}, {63, 9, 0},
      {66, 10, 11},  {481, 10, -1}, {482, 13, -1}, {472, 13, -1}, {76, 11, 0},  {484, -1, -1},
      {490, -1, -1}, {-1, -1, -1},  {100, 9, 13}, {105, 9, 15},  {109, 8, 0},  {110, 9, -1},
      {119, 9, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OffenseTallyCategory(c.play), c.offense) << c.play;
    EXPECT_EQ(DefenseTallyCategory(c.play), c.defense) << c.play;
  }
}

TEST(PlayCallTallyTest, ASnapCountsThreeWordsOfEachClub) {
  auto tally = std::make_unique<TallyWords>();
  // Offence: club 3 calls play 35 (category 3); defence: club 7 calls 101
  // (category 13); offensive situation 5.
  TallyCalls(*tally, 3, 35, 7, 101, 5);
  std::array<int, 6> expected = {0, 172, 178, 913, 1655, 1661};
  int nonZero = 0;
  for (int club = 0; club < kClubCount; ++club) {
    for (int w = 0; w < kTallyWordsPerClub; ++w) nonZero += TallyWord(*tally, club, w) != 0;
  }
  EXPECT_EQ(nonZero, 6);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(TallyWord(*tally, 3, expected[static_cast<size_t>(i)]), 1);
  for (int i = 3; i < 6; ++i) EXPECT_EQ(TallyWord(*tally, 7, expected[static_cast<size_t>(i)]), 1);
  // A kick, a defensive play of 110 or more, a situation or club outside
  // the file: nothing.
  TallyCalls(*tally, 3, 484, 7, 115, 5);
  TallyCalls(*tally, 3, 35, 7, 101, 56);
  TallyCalls(*tally, 30, 35, -1, 101, 5);
  EXPECT_EQ(TallyWord(*tally, 3, 0), 1);
  EXPECT_EQ(TallyWord(*tally, 7, 913), 1);
}

}  // namespace
}  // namespace hm
