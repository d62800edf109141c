/*
 * Tests how the CPU offence picks a play through SimulatedGameScreen::PickCpuOffensePlay, reading
 * the choice back from side 0's current formation, set and play. The fixture resets the global
 * match and playbook state and seeds the game's random generator. It then sets first and ten at
 * the 30 in the first quarter with the clock stopped, gives both sides three time-outs and clears
 * every game-plan entry. Plan, Scores and Pick then shape one situation and sample the choice. The
 * cases cover the try after a score, kick-offs, drawing from the plan, clock use late in a half
 * and the last-second kick.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <tuple>

#include "framework/random.h"
#include "match/match_state.h"
#include "match/simulated_game_screen.h"
#include "playbook/play_setup.h"

namespace hm {
namespace {

using Call = std::tuple<int, int, int>;

class CpuPlayCallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Match().Reset();
    Playbooks().Reset();
    // A fixed seed makes the random draws behind each pick the same on every run.
    GameRand().Seed(3);
    MatchState& m = Match().state;
    m.simulatedGame = 1;
    m.quarter = 1;
    m.minutesLeft = 10;
    m.down = 1;
    m.yardsToGo = 10;
    m.yardLine = 30;
    screen_ = std::make_unique<SimulatedGameScreen>();
    screen_->clockStopped = 1;
    for (TeamPlaybook& s : Playbooks().sides) {
      s.timeOutsLeft = 3;
      for (auto& situation : s.offenseGamePlan) {
        // With every entry cleared, only what Plan writes can be drawn, and an empty plan gives
        // the call (0, 0, 0).
        for (PlayCall& c : situation) c.Clear();
      }
    }
  }
  void TearDown() override {
    Match().Reset();
    Playbooks().Reset();
  }
  // Every situation's plan holds this call in these entries.
  void Plan(std::initializer_list<int> entries, int formation, int set, int play) {
    // Only side 0 is filled, but in every situation, so the outcome does not depend on which
    // situation the state falls into.
    for (auto& situation : Playbooks().sides[0].offenseGamePlan) {
      for (int k : entries) {
        situation[k].formation = static_cast<int16_t>(formation);
        situation[k].set = static_cast<int16_t>(set);
        situation[k].play = static_cast<int16_t>(play);
      }
    }
  }
  void Scores(int own, int other) {
    Playbooks().sides[0].score = static_cast<int16_t>(own);
    Playbooks().sides[1].score = static_cast<int16_t>(other);
  }
  // Pick returns the chosen triple from side 0's current fields after the screen has picked for
  // it.
  Call Pick() {
    screen_->PickCpuOffensePlay(0, 0);
    const TeamPlaybook& s = Playbooks().sides[0];
    return {s.currentFormation, s.currentSet, s.currentPlay};
  }
  std::unique_ptr<SimulatedGameScreen> screen_;
};

TEST_F(CpuPlayCallTest, TheTryByTheMargin) {
  Match().state.extraPointPending = 1;
  Match().state.yardLine = 97;
  Plan({3, 4, 5, 6, 7, 8, 9, 10, 11}, 2, 4, 70);
  struct Case {
    int own, other;
    bool forTwo;
  };
  // Margins before the try: tied, up 2 or down 3 take the kick (formation 13, plays 490-492). Up
  // 1, 4 or 19, or down 2 or 10, go for two with the planned call.
  for (const Case& c : std::initializer_list<Case>{{6, 6, false}, {7, 6, true}, {10, 6, true}, {8, 6, false},
                                                   {6, 8, true}, {6, 16, true}, {6, 9, false}, {25, 6, true}}) {
    Scores(c.own, c.other);
    // Twenty draws per score, so a random choice of the other branch would show up.
    for (int i = 0; i < 20; ++i) {
      const Call call = Pick();
      if (c.forTwo) {
        EXPECT_EQ(call, Call(2, 4, 70)) << c.own << "-" << c.other;
      } else {
        EXPECT_EQ(std::get<0>(call), 13) << c.own << "-" << c.other;
        EXPECT_TRUE(std::get<2>(call) >= 490 && std::get<2>(call) <= 492);
      }
    }
  }
  // Going for two with nothing in the plan: formation 0, set 0, play 0.
  SetUp();
  Match().state.extraPointPending = 1;
  Scores(7, 6);
  EXPECT_EQ(Pick(), Call(0, 0, 0));
}

TEST_F(CpuPlayCallTest, Kickoffs) {
  MatchState& m = Match().state;
  m.kickoffPending = 1;
  m.quarter = 4;
  m.minutesLeft = 1;
  Scores(10, 3);
  // In the last minute of the fourth quarter the leader kicks set 65, play 496, and the trailing
  // side set 66, play 498.
  EXPECT_EQ(Pick(), Call(12, 65, 496));
  Scores(3, 10);
  EXPECT_EQ(Pick(), Call(12, 66, 498));
  // From the 20 the same trailing kick-off draws, over fifty picks, exactly plays 493, 494 and
  // 495.
  m.yardLine = 20;
  std::set<int> plays;
  for (int i = 0; i < 50; ++i) plays.insert(std::get<2>(Pick()));
  EXPECT_EQ(plays, (std::set<int>{493, 494, 495}));
}

TEST_F(CpuPlayCallTest, DrawsOnlyFilledEntries) {
  Plan({7}, 1, 8, 33);
  for (int i = 0; i < 30; ++i) EXPECT_EQ(Pick(), Call(1, 8, 33));
  // A second call in entries 2 and 9 joins the first; 100 picks see both and nothing else.
  Plan({2, 9}, 3, 2, 61);
  std::set<Call> calls;
  for (int i = 0; i < 100; ++i) calls.insert(Pick());
  EXPECT_EQ(calls, (std::set<Call>{{1, 8, 33}, {3, 2, 61}}));
  SetUp();
  EXPECT_EQ(Pick(), Call(0, 0, 0));
}

TEST_F(CpuPlayCallTest, LateInTheHalfTheTrailingSideStopsTheClock) {
  MatchState& m = Match().state;
  Plan({0}, 1, 8, 33);
  m.quarter = 2;
  m.minutesLeft = 1;
  m.secondsLeft = 30;
  Scores(3, 10);
  // With the clock running at 1:30 of the second quarter and trailing by 7, one time-out is spent.
  screen_->clockStopped = 0;
  Pick();
  EXPECT_EQ(Playbooks().sides[0].timeOutsLeft, 2);
  EXPECT_EQ(m.minutesLeft, 1);  // no run-off in a simulated game
  EXPECT_EQ(m.secondsLeft, 30);
  // Without time-outs the hurry-up run-off is 9-13 seconds.
  Playbooks().sides[0].timeOutsLeft = 0;
  Pick();
  // From 1:30 a run-off of 9-13 seconds leaves 1:17 to 1:21.
  EXPECT_GE(m.secondsLeft, 17);
  EXPECT_LE(m.secondsLeft, 21);
  // Leading in the third quarter: the full run-off of 25-30.
  m.quarter = 3;
  m.minutesLeft = 10;
  m.secondsLeft = 0;
  Scores(10, 3);
  Pick();
  // 10:00 less 25-30 seconds is 9:30 to 9:35.
  EXPECT_EQ(m.minutesLeft, 9);
  EXPECT_GE(m.secondsLeft, 30);
  EXPECT_LE(m.secondsLeft, 35);
}

TEST_F(CpuPlayCallTest, TheLastSecondKickOnlyWhenItCanDecideTheGame) {
  MatchState& m = Match().state;
  struct Case {
    int quarter, yardLine, own, other;
    bool kick;
  };
  for (const Case& c : std::initializer_list<Case>{
           {4, 70, 10, 13, true},   // three points tie it
           {4, 50, 10, 11, true},   // the longest kick there is wins it
           {5, 80, 7, 7, true},     // overtime, tied
           {4, 49, 10, 13, false},  // no kick carries from there
           {4, 25, 10, 13, false},
           {4, 85, 3, 10, false},   // a field goal still loses
           {4, 85, 17, 10, false},  // leading: nothing to kick for
           {2, 85, 10, 13, false},  // the end of the half is not the end of the game
       }) {
    // Each case starts from a fresh state, so no earlier time-out or clock change carries over.
    SetUp();
    // With all twelve entries holding formation 1, a non-kick pick can never be formation 13.
    Plan({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 1, 8, 33);
    m.quarter = static_cast<int16_t>(c.quarter);
    m.minutesLeft = 0;
    m.secondsLeft = 5;
    m.down = 2;
    m.yardLine = static_cast<int16_t>(c.yardLine);
    Scores(c.own, c.other);
    const Call call = Pick();
    EXPECT_EQ(std::get<0>(call) == 13, c.kick) << "quarter " << c.quarter << ", yard line " << c.yardLine << ", "
                                                << c.own << "-" << c.other;
  }
}

}  // namespace
}  // namespace hm
