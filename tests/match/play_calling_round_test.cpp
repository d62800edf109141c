// The rounds of play calling between shown plays: the recommendation, the
// automatic call after four seconds and the options panel's pause of it,
// and the time a computer offence charges or saves between plays.
#include <gtest/gtest.h>

#include <memory>

#include "field/on_field.h"
#include "field/play_phases.h"
#include "framework/random.h"
#include "league/player_ratings.h"
#include "match/game_core.h"
#include "match/game_statistics.h"
#include "match/match_screen.h"
#include "match/match_state.h"
#include "playbook/depth_chart.h"
#include "playbook/game_playbooks.h"
#include "playbook/play_selection_panel.h"
#include "playbook/play_setup.h"
#include "tests/match/two_club_fixture.h"

namespace hm {
namespace {

// Fixture for the play-calling round tests on top of TwoClubCoreTest; NewRound sets up a round
// with the calling panel shown and the phase idle, which the countdown tests start from.
class PlayCallingRoundTest : public TwoClubCoreTest {
 protected:
  // A new round with its panel up, as the next-play phase starts one.
  void NewRound() {
    core_->PreparePlayCalling();
    core_->SetPanel(MatchPanel::kPlayCalling, true);
    Play().playPhase = kPhaseIdle;
  }
};

TEST_F(PlayCallingRoundTest, AutomaticCallingTakesTheRecommendationAfterFourSeconds) {
  NewRound();
  const TeamPlaybook& user = Playbooks().sides[0];
  // The call is copied before any frame runs, so the checks compare with the entry that was
  // recommended when the round began.
  const PlayCall recommended = user.offenseCallList[core_->playCalling.recommended];
  // The tests treat each Frame(100, 2) as one second: the panel must still be shown after frames
  // one to four, and the fifth commits the call, switches to the field view and moves to pre-snap.
  for (int second = 0; second < 4; ++second) {
    core_->Frame(100, 2);
    ASSERT_TRUE(core_->PanelShown(MatchPanel::kPlayCalling)) << "second " << second;
  }
  core_->Frame(100, 2);
  EXPECT_FALSE(core_->PanelShown(MatchPanel::kPlayCalling));
  EXPECT_TRUE(core_->PanelShown(MatchPanel::kFieldView));
  EXPECT_EQ(Play().playPhase, kPhasePreSnap);
  EXPECT_EQ(user.currentFormation, recommended.formation);
  EXPECT_EQ(user.currentSet, recommended.set);
  EXPECT_EQ(user.currentPlay, recommended.play);
}

// Two seconds run first. After the options panel closes, the closing frame and three more keep the
// calling panel and the fifth ends it, the same as a fresh round, so those two seconds are not
// carried over.
TEST_F(PlayCallingRoundTest, TheOptionsPanelStopsTheCountdownAndClosingItStartsAgain) {
  NewRound();
  core_->Frame(100, 2);
  core_->Frame(100, 2);
  // Setting the call state selects the options directly; the next frame opens that panel and stops
  // the clock.
  core_->playCalling.playCallState = kCallOptions;
  core_->Frame(100, 2);
  ASSERT_TRUE(core_->PanelShown(MatchPanel::kOptions));
  EXPECT_EQ(Play().clockStopFlag, 1);
  // Ten seconds with the options panel up leave the phase idle, so no call is made while it is
  // shown.
  for (int second = 0; second < 10; ++second) core_->Frame(100, 2);
  EXPECT_TRUE(core_->PanelShown(MatchPanel::kOptions));
  EXPECT_EQ(Play().playPhase, kPhaseIdle);
  core_->options.command = kOptionsClosed;
  core_->Frame(100, 2);
  EXPECT_FALSE(core_->PanelShown(MatchPanel::kOptions));
  EXPECT_TRUE(core_->PanelShown(MatchPanel::kPlayCalling));
  for (int second = 0; second < 3; ++second) {
    core_->Frame(100, 2);
    ASSERT_TRUE(core_->PanelShown(MatchPanel::kPlayCalling)) << "second " << second;
  }
  core_->Frame(100, 2);
  EXPECT_FALSE(core_->PanelShown(MatchPanel::kPlayCalling));
}

// Seeds 1 to 199 are tried until the prepared current call is not one of the first five list
// entries. For that call the recommendation is index 4 and the menu starts at 3. If no seed gives
// such a call, the test fails.
TEST_F(PlayCallingRoundTest, ACallPastTheFirstFiveIsRecommendedAsEntryFour) {
  bool seen = false;
  for (uint32_t seed = 1; seed < 200 && !seen; ++seed) {
    GameRand().Seed(seed);
    core_->PreparePlayCalling();
    const TeamPlaybook& s = Playbooks().sides[0];
    bool inFirstFive = false;
    for (int k = 0; k < 5; ++k) {
      const PlayCall& c = s.offenseCallList[k];
      inFirstFive = inFirstFive || (c.formation == s.currentFormation && c.set == s.currentSet &&
                                    c.play == s.currentPlay);
    }
    if (inFirstFive) continue;
    seen = true;
    EXPECT_EQ(core_->playCalling.recommended, 4) << "seed " << seed;
    EXPECT_EQ(PlayMenu().firstShown, 3) << "seed " << seed;
  }
  EXPECT_TRUE(seen);
}

TEST_F(PlayCallingRoundTest, ATrailingComputerOffenceLateInTheHalfSavesTime) {
  struct Case {
    const char* what;
    int timeOuts;
    int minMinutes, minSeconds, maxMinutes, maxSeconds;
  };
  // Both cases start from 90 seconds left. The first keeps all 90, spends one time-out and stops
  // the clock. The second must leave 61 to 65 seconds, so 25 to 29 are charged.
  const Case cases[] = {
      {"with a time-out left it calls one and the clock stops", 3, 1, 30, 1, 30},
      {"without one the time between plays runs: 25 to 29 seconds", 0, 1, 1, 1, 5},
  };
  for (const Case& c : cases) {
    // The clock and the flags are set again in each case because the first case changes them.
    MatchState& m = Match().state;
    m.quarter = 2;
    m.minutesLeft = 1;
    m.secondsLeft = 30;
    m.twoMinuteWarningGiven = 1;
    m.userSide = 1;
    Playbooks().sides[1].score = 7;
    Playbooks().sides[0].timeOutsLeft = static_cast<int16_t>(c.timeOuts);
    Play().clockStopFlag = 0;
    screen_.clockStopped = 0;
    core_->PreparePlayCalling();
    const int left = m.minutesLeft * 60 + m.secondsLeft;
    EXPECT_GE(left, c.minMinutes * 60 + c.minSeconds) << c.what;
    EXPECT_LE(left, c.maxMinutes * 60 + c.maxSeconds) << c.what;
    if (c.timeOuts > 0) {
      EXPECT_EQ(Playbooks().sides[0].timeOutsLeft, c.timeOuts - 1) << c.what;
      EXPECT_EQ(Play().clockStopFlag, 1) << c.what;
    }
  }
}

}  // namespace
}  // namespace hm
