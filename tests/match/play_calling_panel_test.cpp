// The play-calling board between plays: its situation line and quarter,
// what keys and clicks ask of the match with APPROVAL and with AUTOMATIC
// play calling, the time-out, and the board drawn over the generated art on
// offence and on defence.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "field/on_field.h"
#include "framework/input_manager.h"
#include "framework/log.h"
#include "match/game_core.h"
#include "match/game_statistics.h"
#include "match/match_screen.h"
#include "match/match_state.h"
#include "match/play_calling_panel.h"
#include "league/player_ratings.h"
#include "playbook/depth_chart.h"
#include "playbook/game_plan.h"
#include "playbook/game_playbooks.h"
#include "playbook/play_setup.h"
#include "tests/league/roster_fixture.h"
#include "tests/match/page_art_check.h"
#include "tests/playbook/page_fixture.h"

namespace hm {
namespace {

namespace pc = play_calling;

TEST(PlayCallingBoardTest, SituationLines) {
  struct Case {
    int down, toGo, yardLine;
    bool kickoff;
    const char* line;
  };
  const std::vector<Case> cases = {
      {1, 10, 50, false, "1ST AND 10  BALL ON 50"},
      {2, 7, 65, false, "2ND AND 7  BALL ON 35["},
      {3, 2, 35, false, "3RD AND 2  BALL ON 35]"},
      {4, 1, 20, false, "4TH AND 1  BALL ON 20]"},
      {1, 4, 96, false, "1ST AND GOAL  BALL ON 4["},
      {3, 10, 90, false, "3RD AND GOAL  BALL ON 10["},
      {6, 5, 40, false, "6ST AND 5  BALL ON 40]"},
      {1, 10, 30, true, "BALL ON 30]"},
  };
  for (const Case& c : cases) EXPECT_EQ(pc::SituationLine(c.down, c.toGo, c.yardLine, c.kickoff), c.line);
  EXPECT_EQ(pc::QuarterText(1), "1ST QTR");
  EXPECT_EQ(pc::QuarterText(4), "4TH QTR");
  EXPECT_EQ(pc::QuarterText(5), "O.T. QTR");
}

class PlayCallingInput : public ::testing::Test {
 protected:
  void SetUp() override {
    Match().Reset();
    Playbooks().Reset();
    PlayMenu() = PlayMenuState{};
    Match().state.quarter = 2;
    Match().state.quarterLength = 15;
    Match().state.minutesLeft = 9;
    block_.recommended = 4;
  }
  void TearDown() override {
    Match().Reset();
    Playbooks().Reset();
    PlayMenu() = PlayMenuState{};
  }
  pc::BoardContext Context(bool approval) { return {&block_, approval}; }
  PlayCallingBlock block_;
};

TEST_F(PlayCallingInput, WithApprovalKeysAndClicksCall) {
  PlayMenu().firstShown = 3;
  pc::HandleBoardKey(key::kEnter, Context(true));
  EXPECT_EQ(block_.playCallState, kCallMade);
  EXPECT_EQ(block_.selectedCall, 1) << "the recommendation's place on the page";
  block_.playCallState = kCallNone;
  block_.selectedCall = 0;
  pc::HandleBoardRelease(100, 330, Context(true));  // the second small drawing
  EXPECT_EQ(block_.playCallState, kCallMade);
  EXPECT_EQ(block_.selectedCall, 1);
  pc::HandleBoardRelease(450, 400, Context(true));  // the large drawing
  EXPECT_EQ(block_.selectedCall, kSelectCurrentCall);
  // The list pages by three, to the last page (the second with a kick-off
  // pending).
  for (int k = 0; k < 5; ++k) pc::HandleBoardRelease(27, 230, Context(true));
  EXPECT_EQ(PlayMenu().firstShown, 9);
  pc::HandleBoardRelease(27, 190, Context(true));
  EXPECT_EQ(PlayMenu().firstShown, 6);
  Match().state.kickoffPending = 1;
  PlayMenu().firstShown = 3;
  pc::HandleBoardRelease(27, 230, Context(true));
  EXPECT_EQ(PlayMenu().firstShown, 3);
}

// With AUTOMATIC nothing is called and the list and stepping controls do
// nothing; the options, the replay, the arrows and the top strip still work.
TEST_F(PlayCallingInput, AutomaticIgnoresCalls) {
  PlayMenu().firstShown = 3;
  pc::HandleBoardKey(key::kEnter, Context(false));
  for (int y : {250, 330, 420}) pc::HandleBoardRelease(100, y, Context(false));
  pc::HandleBoardRelease(450, 400, Context(false));
  pc::HandleBoardRelease(27, 230, Context(false));
  pc::HandleBoardRelease(600, 220, Context(false));  // next formation
  EXPECT_EQ(block_.playCallState, kCallNone);
  EXPECT_EQ(PlayMenu().firstShown, 3);
  EXPECT_TRUE(pc::HandleBoardKey(key::kDown, Context(false)));
  EXPECT_EQ(block_.recommended, 5);
  EXPECT_EQ(PlayMenu().firstShown, 3);
  pc::HandleBoardKey(key::kDown, Context(false));
  EXPECT_EQ(PlayMenu().firstShown, 6) << "the page follows the recommendation";
  pc::HandleBoardKey('o', Context(false));
  EXPECT_EQ(block_.playCallState, kCallOptions);
  pc::HandleBoardKey('R', Context(false));
  EXPECT_EQ(block_.playCallState, kCallReplay);
  block_.playCallState = kCallNone;
  pc::HandleBoardRelease(320, 60, Context(false));
  EXPECT_EQ(block_.playCallState, kCallOptions);
}

TEST_F(PlayCallingInput, NoReplayBeforeAnythingIsPlayedInTheHalf) {
  Match().state.quarter = 3;
  Match().state.minutesLeft = 15;
  pc::HandleBoardKey('r', Context(true));
  EXPECT_EQ(block_.playCallState, kCallNone);
  block_.recommended = 11;
  pc::HandleBoardKey(key::kDown, Context(true));
  EXPECT_EQ(block_.recommended, 11) << "the list's last entry";
  block_.recommended = 0;
  pc::HandleBoardKey(key::kUp, Context(true));
  EXPECT_EQ(block_.recommended, 0);
}

TEST(PlayCallingBoardTest, ItsArtIsInTheManifestAndThePacks) {
  ExpectPageArtMade(PlayCallingPanel::ArtUses(), pc::kChalkboard, {});
}

// The board over the generated art with both clubs' books.
class PlayCallingPage : public test::PlayPageTest<PlayCallingPanel> {
 protected:
  void SetUp() override {
    PlayPageTest::SetUp();
    Match().Reset();
    Playbooks().Reset();
    Field().Reset();
    Playbooks().sides[0].clubIndex = 3;
    Playbooks().sides[1].clubIndex = 17;
    Match().options[kOptionPlayCalling] = 1;
    MatchState& m = Match().state;
    m.quarter = 2;
    m.quarterLength = 15;
    m.minutesLeft = 8;
    m.secondsLeft = 5;
    m.playClock = 31;
    m.down = 2;
    m.yardsToGo = 7;
    m.yardLine = 65;
    IndexOffensePlays();
    IndexDefensePlays();
    LoadGamePlaybooks();
  }
  void TearDown() override {
    PlayPageTest::TearDown();
    Match().Reset();
    Playbooks().Reset();
  }
  void Open(int userSide) {
    Match().state.userSide = uint8_t(userSide);
    Match().state.possessionSide = 0;
    PreparePlayLists(0);
    FillOffenseCallList(0, OffenseSituationIndex(), CurrentSnapSituation());
    FillDefenseCallList(1, Playbooks().sides[0].currentFormation, DefenseSituationIndex(), false);
    calls_.recommended = 1;
    page_ = std::make_unique<PlayCallingPanel>();
    page_->Attach(&calls_);
    page_->Show(1);
    Frame();
  }
  PlayCallingBlock calls_;
};

TEST_F(PlayCallingPage, OnOffenceAClickCallsAndTheTimeOutIsTaken) {
  Open(0);
  Save("play_calling_offence");
  Click(150, 250);  // the first small drawing
  EXPECT_EQ(calls_.playCallState, kCallMade);
  EXPECT_EQ(calls_.selectedCall, 0);
  Playbooks().sides[0].timeOutsLeft = int16_t(3);
  const int before = 3;
  page_->CallTimeout();
  EXPECT_EQ(Playbooks().sides[0].timeOutsLeft.Get(), before - 1);
  EXPECT_EQ(Play().clockStopFlag, 1);
  EXPECT_EQ(Match().state.playClock, 40);
}

TEST_F(PlayCallingPage, OnDefence) {
  Open(1);
  Save("play_calling_defence");
  calls_.playCallState = kCallNewRound;
  Frame();
  EXPECT_EQ(calls_.playCallState, kCallNone) << "a new round is drawn afresh";
}

TEST_F(PlayCallingPage, OnDefenceRightAfterTheBallChangedHandsTheLastOffensiveCallIsNotDrawnAsADefence) {
  // The user's side has just lost the ball: its current call is still the
  // offensive one it ran (set 24 is an offensive set) until the round gives
  // it a defensive call.
  Open(1);
  TeamPlaybook& user = Playbooks().sides[1];
  user.currentFormation = 2;
  user.currentSet = 24;
  user.currentPlay = 100;
  std::vector<std::string> warnings;
  const LogSink old = SetLogSink([&warnings](LogLevel level, const std::string& m) {
    if (level >= LogLevel::kWarning) warnings.push_back(m);
  });
  calls_.playCallState = kCallNewRound;  // the board is drawn afresh
  Frame();
  SetLogSink(old);
  EXPECT_TRUE(warnings.empty()) << warnings.front();
  EXPECT_EQ(user.currentSet, 24) << "drawing the board calls nothing";
}

// The board over a real round of play calling: what it draws on each page
// is what the round runs when it is clicked, and Enter runs the computer's
// recommendation.
class PlayCallingRound : public PlayCallingPage {
 protected:
  void SetUp() override {
    PlayCallingPage::SetUp();
    GameStats().Reset();
    for (int side = 0; side < 2; ++side) {
      TeamRecord& team = GameStats().teams[size_t(side)];
      GenerateRoster(team, 300u + uint32_t(side), kRoster53);
      ComputeCompositeRatings(team);
      BuildComputerDepthChart(Playbooks().sides[size_t(side)], team);
      Playbooks().sides[size_t(side)].timeOutsLeft = int16_t(3);
    }
    Match().state.quarter = 1;
    core_ = std::make_unique<GameCore>(screen_, nullptr);
  }
  void TearDown() override {
    page_.reset();
    core_.reset();
    GameStats().Reset();
    PlayCallingPage::TearDown();
  }
  // A new round for the user on `userSide`, the visitors with the ball, and
  // the board up over it.
  void Round(int userSide) {
    Match().state.userSide = uint8_t(userSide);
    Match().state.possessionSide = 0;
    Match().state.minutesLeft = 8;  // the computer's calls charge their time
    core_->PreparePlayCalling();
    core_->SetPanel(MatchPanel::kPlayCalling, true);
    if (page_ == nullptr) {
      page_ = std::make_unique<PlayCallingPanel>();
      page_->Attach(&core_->playCalling);
      page_->Show(1);
    }
    Frame();
  }
  // The user side's call list entry e, its current call, and whether the
  // round made that call.
  static PlayCall Entry(int userSide, int e) {
    const TeamPlaybook& b = Playbooks().sides[size_t(userSide)];
    return userSide == 0 ? b.offenseCallList[e] : b.defenseCallList[e];
  }
  static void ExpectCalled(int userSide, const PlayCall& want, const std::string& what) {
    const TeamPlaybook& b = Playbooks().sides[size_t(userSide)];
    EXPECT_EQ(b.currentFormation, want.formation) << what;
    EXPECT_EQ(b.currentSet, want.set) << what;
    EXPECT_EQ(b.currentPlay, want.play) << what;
  }
  MatchScreen screen_;
  std::unique_ptr<GameCore> core_;
};

TEST_F(PlayCallingRound, EachDrawingOfEitherPageCallsThePlayItDraws) {
  static constexpr int kSmallY[3] = {250, 338, 426};
  for (int user : {0, 1}) {
    for (int page : {0, 1}) {
      for (int s = 0; s < 3; ++s) {
        const std::string what = "user side " + std::to_string(user) + " page " + std::to_string(page) +
                                 " drawing " + std::to_string(s);
        Round(user);
        const int first = PlayMenu().firstShown;
        if (page == 1) Click(27, 230);  // the list down
        const int shown = PlayMenu().firstShown;
        ASSERT_EQ(shown, first + 3 * page) << what;
        const PlayCall want = Entry(user, shown + s);
        if (want.IsEmpty()) continue;
        Click(150, kSmallY[s]);
        ASSERT_EQ(core_->playCalling.playCallState, kCallMade) << what;
        core_->RunPlayCalling();
        ExpectCalled(user, want, what);
        EXPECT_FALSE(core_->PanelShown(MatchPanel::kPlayCalling)) << what;
      }
    }
  }
}

TEST_F(PlayCallingRound, EnterCallsTheRecommendationWhereverTheListWasTurned) {
  for (int user : {0, 1}) {
    for (int downs = 0; downs < 3; ++downs) {
      const std::string what = "user side " + std::to_string(user) + ", list down " + std::to_string(downs);
      Round(user);
      const PlayCall want = Entry(user, core_->playCalling.recommended);
      for (int k = 0; k < downs; ++k) Click(27, 230);
      input_->typed = "\r";
      Frame();
      ASSERT_EQ(core_->playCalling.playCallState, kCallMade) << what;
      core_->RunPlayCalling();
      ExpectCalled(user, want, what);
    }
  }
}

}  // namespace
}  // namespace hm
