// Whole simulated games, snap after snap, as the simulated-game screen plays
// them: both calls by the computer, the snap set up, the play resolved,
// counted and followed by the after-play update and the clock. Every play's
// values and every game situation must stay within their ranges.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "field/play_stats.h"
#include "framework/random.h"
#include "league/player_ratings.h"
#include "match/game_statistics.h"
#include "match/match_state.h"
#include "match/sim_random.h"
#include "match/simulated_game_screen.h"
#include "playbook/depth_chart.h"
#include "playbook/game_plan.h"
#include "playbook/game_playbooks.h"
#include "playbook/play_setup.h"
#include "playbook/snap_setup.h"
#include "tests/league/roster_fixture.h"
#include "tests/playbook/playbook_fixture.h"

namespace hm {
namespace {

// Plays whole simulated games through the screen's own steps; fresh_ keeps the two generated
// rosters, each new game copies them in, and the counters gather play kinds over every game for
// the final checks.
class SimulatedGameSoakTest : public PlaybookTest {
 protected:
  void SetUp() override {
    PlaybookTest::SetUp();
    WriteGameData();
    Match().Reset();
    GameStats().Reset();
    CurrentPlayStats().Reset();
    for (int side = 0; side < 2; ++side) {
      TeamRecord& team = fresh_[static_cast<size_t>(side)];
      // Seeds 100 and 101 give the two sides different rosters, the same ones on every run.
      GenerateRoster(team, 100u + static_cast<uint32_t>(side), kRoster53);
      ComputeCompositeRatings(team);
    }
    screen_ = std::make_unique<SimulatedGameScreen>();
  }
  // The match, statistics and play tables are shared, so they are reset here as well as in SetUp
  // to keep this game's state away from other tests.
  void TearDown() override {
    Match().Reset();
    GameStats().Reset();
    CurrentPlayStats().Reset();
    PlaybookTest::TearDown();
  }

  // A new game between clubs 4 (visitors) and 9 (home), side 0 kicking off.
  void NewGame() {
    Playbooks().Reset();
    PlaybookState& st = Playbooks();
    st.sides[0].clubIndex = 4;
    st.sides[1].clubIndex = 9;
    // Each game starts from the rosters made in SetUp, not from whatever the previous game left in
    // the table.
    GameStats().teams = fresh_;
    ResetGameStatistics();
    MatchState& m = Match().state;
    m.simulatedGame = 1;
    m.quarter = 1;
    m.quarterLength = 15;
    m.down = 1;
    m.yardsToGo = 10;
    m.yardLine = 30;
    m.kickoffPending = 1;
    m.extraPointPending = 0;
    m.possessionSide = 0;
    PreparePlayLists(0);
    for (int side = 0; side < 2; ++side) {
      BuildComputerDepthChart(st.sides[static_cast<size_t>(side)], GameStats().teams[static_cast<size_t>(side)]);
      st.sides[static_cast<size_t>(side)].timeOutsLeft = 3;
    }
    screen_->gameStatus = kGamePlaying;
    overtime_ = false;
    screen_->ResetQuarterClock();
  }

  // One pass of the screen's tick; false once the game is over.
  bool Snap() {
    MatchState& m = Match().state;
    PlaybookState& st = Playbooks();
    // The defence is always the other side: possession 0 gives d = 1.
    const int o = m.possessionSide, d = 1 - o;
    // Both situation indexes are read from the state before either call is made.
    const int defenseSituation = DefenseSituationIndex();
    const int offenseSituation = OffenseSituationIndex();
    screen_->PickCpuOffensePlay(o, offenseSituation);
    // The defence is told whether this snap is a kickoff.
    PickCpuDefensePlay(d, defenseSituation, m.kickoffPending != 0);
    const TeamPlaybook& ob = st.sides[static_cast<size_t>(o)];
    const TeamPlaybook& db = st.sides[static_cast<size_t>(d)];
    // The calls are kept in locals right after picking, so set-up, resolving and CheckPlay all use
    // the calls that were picked.
    const int offFormation = ob.currentFormation, offSet = ob.currentSet, offPlay = ob.currentPlay;
    const int defFormation = db.currentFormation, defSet = db.currentSet, defPlay = db.currentPlay;
    EXPECT_TRUE(SetUpSnap(o)) << "call " << offFormation << "/" << offSet << "/" << offPlay;
    // Both sides' marks are cleared before the two line-ups are picked, so no mark from the
    // previous snap carries over.
    for (PlaySideState& s : st.sideState) s.onFieldMarks.fill(0);
    GameStatsTables& g = GameStats();
    g.offenseLineup = PickOffensePlayers(offFormation, g.teams[static_cast<size_t>(o)], ob, st.sideState[static_cast<size_t>(o)]);
    g.defenseLineup = PickDefensePlayers(defFormation, g.teams[static_cast<size_t>(d)], db, st.sideState[static_cast<size_t>(d)]);

    // A snap that leaves the game in another status is neither resolved nor timed, but it still
    // goes through the end-of-game rules and CheckSituation below.
    if (screen_->gameStatus == kGamePlaying) {
      screen_->ResolvePlay(offFormation, offSet, offPlay, defFormation, defSet, defPlay);
      CheckPlay(offFormation, offPlay);
      // The total score is taken before counting so that the check below proves counting a play
      // never lowers it.
      const int score = st.sides[0].score + st.sides[1].score;
      if (CountPlay(0)) screen_->AnnouncePlay();
      EXPECT_GE(st.sides[0].score + st.sides[1].score, score);
      screen_->AdvanceSimulatedClock(screen_->playSeconds, screen_->clockStops);
    }
    // In overtime the harness ends the game as soon as the scores differ.
    if (m.quarter == 5 && overtime_ && st.sides[0].score != st.sides[1].score) screen_->gameStatus = kGameOver;
    // A second call with no seconds and no stop, made only while the game is still playing.
    if (screen_->gameStatus == kGamePlaying) screen_->AdvanceSimulatedClock(0, 0);
    // At half time and at the start of overtime the harness sets up the kickoff itself: side 1
    // kicks from the 30, first and ten, and play goes on.
    if (screen_->gameStatus == kGameHalfTime || screen_->gameStatus == kGameOvertimeBegins) {
      m.down = 1;
      m.yardLine = 30;
      m.yardsToGo = 10;
      m.kickoffPending = 1;
      m.possessionSide = 1;
      if (screen_->gameStatus == kGameOvertimeBegins) overtime_ = true;
      screen_->gameStatus = kGamePlaying;
    }
    CheckSituation();
    return screen_->gameStatus != kGameOver;
  }

  void CheckPlay(int offFormation, int offPlay) {
    const PlayStats& ps = CurrentPlayStats();
    const std::string where = "formation " + std::to_string(offFormation) + " play " + std::to_string(offPlay);
    // Every flag must be 0 or 1; the sack and pass check below depends on that.
    for (int flag : {ps.passAttempt, ps.passCompleted, ps.fumble, ps.interception, ps.sack, ps.kickGood}) {
      ASSERT_TRUE(flag == 0 || flag == 1) << where;
    }
    ASSERT_GE(ps.carrierSlot, 0) << where;
    ASSERT_LE(ps.carrierSlot, 10) << where;
    for (int slot : {ps.tacklerSlot, ps.sackerSlot, ps.interceptorSlot, ps.kickerSlot}) {
      ASSERT_GE(slot, kNoSlot) << where;
      ASSERT_LE(slot, 10) << where;
    }
    ASSERT_GE(ps.yardsGained, -20) << where;
    ASSERT_LE(ps.yardsGained, 110) << where;
    ASSERT_GE(screen_->playSeconds, 4) << where;
    ASSERT_LE(screen_->playSeconds, 12) << where;
    // Formations above 10 are checked as kicks: no pass, sack, fumble or interception, and a kick
    // distance from 0 to 117.
    if (offFormation > 10) {
      ASSERT_EQ(ps.passAttempt + ps.sack + ps.fumble + ps.interception, 0) << where;
      ASSERT_GE(ps.kickDistance, 0) << where;
      ASSERT_LE(ps.kickDistance, 117) << where;
      return;
    }
    // Play numbers from 60 up count as passes, lower ones as runs.
    if (offPlay >= 60) {
      ++passes_;
      // With both flags 0 or 1, unequal means exactly one is set: (sack 1, attempt 0) or (0, 1).
      ASSERT_NE(ps.sack, ps.passAttempt) << where << ": a pass is thrown or the passer is sacked";
      if (ps.sack) {
        ++sacks_;
        ASSERT_GE(ps.sackerSlot, 0) << where;
        ASSERT_EQ(ps.carrierSlot, 5) << where;
        // A sack loses between 4 and 9 yards, so -3 or -10 would fail.
        ASSERT_LE(ps.yardsGained, -4) << where;
        ASSERT_GE(ps.yardsGained, -9) << where;
      }
      if (ps.passCompleted) ++completions_;
      if (ps.interception) {
        ++interceptions_;
        ASSERT_EQ(ps.passCompleted, 0) << where;
        ASSERT_GE(ps.interceptorSlot, 0) << where;
        ASSERT_TRUE(ps.returnYards == 110 || (ps.returnYards >= 5 && ps.returnYards <= 25)) << where;
      }
      ASSERT_GE(ps.carrierSlot, 5) << where;
    } else {
      ++runs_;
      ASSERT_EQ(ps.passAttempt + ps.sack + ps.interception, 0) << where;
      ASSERT_GE(ps.tacklerSlot, 0) << where;
      ASSERT_GE(ps.fumbleReturn, 0) << where;
      ASSERT_LE(ps.fumbleReturn, 10) << where;
      ASSERT_GE(ps.yardsGained, -10) << where;
      ASSERT_LE(ps.yardsGained, 99) << where;
      rushingYards_ += ps.yardsGained;
    }
  }

  // This runs after every snap, whether or not a play was resolved.
  void CheckSituation() {
    const MatchState& m = Match().state;
    ASSERT_GE(m.down, 1);
    ASSERT_LE(m.down, 4);
    ASSERT_GE(m.yardLine, 0);
    ASSERT_LE(m.yardLine, 100);
    ASSERT_GE(m.yardsToGo, 0);
    ASSERT_LE(m.yardsToGo, 100);
    ASSERT_LE(m.possessionSide, 1);
    ASSERT_GE(m.quarter, 1);
    ASSERT_LE(m.quarter, 5);
    ASSERT_GE(m.minutesLeft, 0);
    ASSERT_LE(m.minutesLeft, 15);
    ASSERT_GE(m.secondsLeft, 0);
    ASSERT_LE(m.secondsLeft, 59);
    for (const TeamPlaybook& s : Playbooks().sides) {
      ASSERT_GE(s.score, 0);
      ASSERT_GE(s.timeOutsLeft, 0);
    }
  }

  std::array<TeamRecord, 2> fresh_{};
  std::unique_ptr<SimulatedGameScreen> screen_;
  // Set when the screen reports overtime beginning; Snap's game-over rule reads it.
  bool overtime_ = false;
  long runs_ = 0, passes_ = 0, sacks_ = 0, completions_ = 0, interceptions_ = 0, rushingYards_ = 0;
};

TEST_F(SimulatedGameSoakTest, HundredThousandSnapsStayWithinTheRules) {
  // Both generators get fixed starting states, so every run plays the same snaps.
  GameRand().Seed(20261214);
  SimRand().SetState(SimRandom::kInitialState);
  int games = 0, snaps = 0, snapsThisGame = 0;
  long points = 0;
  NewGame();
  while (snaps < 100000) {
    const bool playing = Snap();
    // A failed ASSERT inside Snap only returns from that helper, so the loop has to stop here.
    if (HasFatalFailure()) return;
    ++snaps;
    ++snapsThisGame;
    // A game longer than 2000 snaps counts as one that never ends.
    ASSERT_LT(snapsThisGame, 2000) << "a game that does not end";
    if (!playing) {
      ++games;
      points += Playbooks().sides[0].score + Playbooks().sides[1].score;
      // The score of a finished game adds up by periods.
      for (const TeamPlaybook& s : Playbooks().sides) {
        int sum = s.overtimePoints;
        // The quarters plus overtime must give the final score; for example 7+3+0+14 with no
        // overtime gives 24.
        for (const auto& q : s.quarterPoints) sum += q;
        ASSERT_EQ(sum, s.score);
      }
      NewGame();
      snapsThisGame = 0;
    }
  }
  // Whole games were played, with runs, passes, sacks, completions and
  // interceptions among them and points scored.
  EXPECT_GT(games, 200);
  EXPECT_GT(runs_, 10000);
  EXPECT_GT(passes_, 10000);
  EXPECT_GT(sacks_, 0);
  // Completions must be more than a fifth of passes: 10000 passes need more than 2000 completions.
  EXPECT_GT(completions_, passes_ / 5);
  EXPECT_GT(interceptions_, 0);
  // The average is integer division: 1500 points over 250 games gives 6, which passes.
  EXPECT_GT(points / games, 5);
  RecordProperty("games", games);
  RecordProperty("average points", static_cast<int>(points / games));
}

}  // namespace
}  // namespace hm
