// Every run of the play catalogue, snapped against a spread of defensive
// calls over a few seeds and played by the computer from the set-up to the
// whistle with every behaviour on the field.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "field/action_states.h"
#include "field/behaviour.h"
#include "field/field_random.h"
#include "field/match_state.h"
#include "field/play_phases.h"
#include "field/play_rules.h"
#include "field/referee.h"
#include "field/sound_events.h"
#include "playbook/game_plan.h"
#include "playbook/script_code.h"
#include "tests/field/field_fixture.h"

namespace hm {
namespace {

// Ten seconds of play at 60 ticks a second is far beyond any run.
constexpr int kTickBound = 600;
constexpr Fixed kStartX = -20 * kYard;  // the offence's own 30, driving toward +x

struct RunLog {
  std::vector<FieldTables> ticks;
  int designated = 0;  // the record of the back the play gives the ball to
  bool designatedHadBall = false;
  bool carrierWentDown = false;
  int whistleTick = -1;
  int holderAtWhistle = 0;  // 0: the ball was loose when the play ended
};

class RunPlayTest : public FieldTest {
 protected:

  // The offence on side 0 toward +x, first and ten; frames of two ticks and
  // one animation step, as the match screen runs them.
  static RunLog RunPlay(const PlayCall& offense, const PlayCall& defense, uint16_t seed, const std::string& who) {
    RunLog log;
    Field().Reset();
    Match().Reset();
    SoundEvents().Reset();
    EXPECT_TRUE(SetUpCall(offense, defense, 0, 0, kStartX, 0)) << who;
    for (int slot = 0; slot < kSidePlayers; ++slot) {
      if (Playbooks().offense[static_cast<size_t>(slot)].script[0] == kOpCarry) log.designated = OffenseBase() + slot;
    }
    PlayState& s = Play();
    s.down = 1;
    s.firstDownLine = kStartX + 10 * kYard;
    s.returnMark = kNoMark;
    StartPlaySetUp(seed);
    for (int t = 0; t < 3000 && (log.whistleTick < 0 || t < log.whistleTick + 4);) {
      for (int k = 0; k < 2; ++k, ++t) {
        PlayTick();
        if (s.ballSnapped && s.ballCarrier == log.designated && log.designated != 0) log.designatedHadBall = true;
        if (s.ballSnapped && IsPlayerIndex(s.ballCarrier)) {
          const OnFieldObject& c = Obj(s.ballCarrier);
          if ((c.tackleFlags & kTackleBeingTackled) || (c.engageFlags & kEngageFalling) ||
              (c.moveFlags & kMoveOnGround)) {
            log.carrierWentDown = true;
          }
        }
        if (log.whistleTick < 0 && TestResult(s.playResult, kResultPlayOver)) {
          log.whistleTick = t;
          log.holderAtWhistle = (s.ballFlags & kBallHeld) ? s.ballCarrier : 0;
        }
        log.ticks.push_back(Field());
      }
      AdvanceAnimations();
    }
    return log;
  }
};

TEST_F(RunPlayTest, EveryRunEndsInATackleOutOfBoundsOrATouchdownAndRepeats) {
  // The catalogue's runs from the scrimmage formations, each play once.
  std::vector<PlayFit> runs;
  std::set<int16_t> seen;
  for (const PlayFit& f : BuiltInPlayTables().offensePlayFits) {
    if (f.play >= 60 || f.formation >= kFirstKickFormation || !seen.insert(f.play).second) continue;
    runs.push_back(f);
  }
  ASSERT_FALSE(runs.empty());
  std::vector<PlayCall> defenses;
  for (const PlayCall& d : kDefaultDefenseCalls) {
    bool have = false;
    for (const PlayCall& e : defenses) have = have || e.play.Get() == d.play.Get();
    if (!have) defenses.push_back(d);
  }
  // The back's run stopped on the field, out of bounds, in the end zone;
  // the passer brought down before the hand-off; the exchange lost.
  int endings[5] = {0, 0, 0, 0, 0};
  for (size_t n = 0; n < runs.size(); ++n) {
    const PlayFit& f = runs[n];
    PlayCall offense;
    offense.formation = f.formation;
    offense.set = f.setWord;
    offense.play = f.play;
    // Each run meets two of the defences, the pairs walking the list.
    for (size_t k = 0; k < 2; ++k) {
      const PlayCall& defense = defenses[(n + k * 3) % defenses.size()];
      const uint16_t seed = static_cast<uint16_t>(1000 + 37 * n + k);
      const std::string who = "run " + std::to_string(f.play) + " formation " + std::to_string(f.formation) +
                              " against " + std::to_string(defense.play.Get()) + " seed " + std::to_string(seed);
      const RunLog log = RunPlay(offense, defense, seed, who);
      ASSERT_NE(log.designated, 0) << who << ": no designated back";
      ASSERT_GE(log.whistleTick, 0) << who << ": no whistle";
      const FieldTables& end = log.ticks[static_cast<size_t>(log.whistleTick)];
      const PlayState& s = end.play;
      ASSERT_LE(end.play.playTick, kTickBound) << who << " whistle at tick " << end.play.playTick;
      if (s.penaltyId != 0) continue;  // a flag before the snap: no run to judge
      const bool touchdown = TestResult(s.playResult, kResultTouchdown);
      const bool outOfBounds = TestResult(s.playResult, kResultOutOfBounds);
      const int passer = FindOffenseRole(0x0050, 0xFFFF);
      if (!log.designatedHadBall) {
        // The ball goes to the designated back unless the passer is brought
        // down with it first or the exchange goes astray and dies loose.
        const bool passerDowned = log.holderAtWhistle == passer && log.carrierWentDown;
        const bool exchangeLost = log.holderAtWhistle == 0;
        EXPECT_TRUE(passerDowned || exchangeLost) << who << ": the ball never reached the back";
        ++endings[passerDowned ? 3 : 4];
      }
      if (log.holderAtWhistle != 0) {
        EXPECT_TRUE(touchdown || outOfBounds || log.carrierWentDown) << who;
      }
      if (log.designatedHadBall) ++endings[touchdown ? 2 : outOfBounds ? 1 : 0];
      if (touchdown) {
        EXPECT_EQ(Match().state.refereeSignal, kSignalTouchdown) << who;
      } else if (TestResult(s.playResult, kResultForwardPass) && !TestResult(s.playResult, kResultCaught)) {
        // An exchange that went forward and fell: back to the line.
        EXPECT_EQ(s.nextSpotX, kStartX) << who;
        EXPECT_EQ(s.down, 2) << who;
      } else if (!TestResult(s.playResult, kResultSafety) && !TestResult(s.playResult, kResultPossessionChanged)) {
        // The next snap is where the ball died, or where its last holder
        // took it when that is farther on; the down follows the gain.
        const bool progress = s.progressX > s.deadBallX;
        const Fixed x = progress ? s.progressX : s.deadBallX;
        const Fixed y = progress ? s.progressY : s.deadBallY;
        EXPECT_EQ(s.nextSpotX, x) << who;
        EXPECT_EQ(s.nextSpotY, std::clamp(y, -kHashMarkY, kHashMarkY)) << who;
        const bool gained = x >= kStartX + 10 * kYard;
        EXPECT_EQ(s.down, gained ? 1 : 2) << who;
        if (gained) {
          EXPECT_EQ(s.firstDownLine, s.nextSpotX + 10 * kYard) << who;
        }
      }
      // The same seed gives the same play, tick by tick.
      const RunLog again = RunPlay(offense, defense, seed, who);
      ASSERT_EQ(again.ticks.size(), log.ticks.size()) << who;
      for (size_t k2 = 0; k2 < log.ticks.size(); ++k2) {
        ASSERT_TRUE(again.ticks[k2] == log.ticks[k2]) << who << " tick " << k2;
      }
    }
  }
  // Most runs reach the back and are stopped on the field.
  EXPECT_GT(endings[0], endings[1] + endings[2] + endings[3] + endings[4]);
  std::printf("runs: %d stopped, %d out of bounds, %d touchdowns; %d passers down first, %d exchanges lost\n",
              endings[0], endings[1], endings[2], endings[3], endings[4]);
}

// One call of each run of the catalogue, from the first formation that
// draws it up.
std::vector<PlayCall> CatalogueRuns() {
  std::vector<PlayCall> runs;
  std::set<int16_t> seen;
  for (const PlayFit& f : BuiltInPlayTables().offensePlayFits) {
    if (f.play >= 60 || f.formation >= kFirstKickFormation || !seen.insert(f.play).second) continue;
    PlayCall c;
    c.formation = f.formation;
    c.set = f.setWord;
    c.play = f.play;
    runs.push_back(c);
  }
  return runs;
}

TEST_F(RunPlayTest, BacksWhoTakeTheBallKeepToThePathToTheHole) {
  // A back who swerves off his path at every defender near him in the
  // backfield drifts sideways, away from the hole, and is met behind the
  // line; keeping to the path takes him into the hole. Counted over the
  // runs of the catalogue against three goal-line calls: the yards the back
  // gains when he has taken the ball (nearly a yard lost a run when he
  // swerved, about nothing now against these stacked fronts).
  int took = 0;
  Fixed gained = 0;
  for (const PlayCall& offense : CatalogueRuns()) {
    for (size_t k = 0; k < 3; ++k) {
      const RunLog log = RunPlay(offense, kDefaultDefenseCalls[k * 2], static_cast<uint16_t>(700 + k),
                                 "run " + std::to_string(offense.play.Get()));
      if (log.designated == 0 || !log.designatedHadBall || log.holderAtWhistle != log.designated) continue;
      const PlayState& s = log.ticks[static_cast<size_t>(log.whistleTick)].play;
      if (s.penaltyId != 0) continue;
      ++took;
      gained += s.deadBallX - kStartX;
    }
  }
  const double perRun = took == 0 ? 0.0 : static_cast<double>(gained) / kYard / took;
  std::printf("%d runs, %.2f yards a run\n", took, perRun);
  ASSERT_GT(took, 60);
  EXPECT_GT(perRun, -0.4);
}

TEST_F(RunPlayTest, FewDefendersAreInTheBackfieldWhenTheBackTakesTheBall) {
  // Down linemen who leave their stance at the snap and run for the ball
  // slip past linemen still stepping to their blocks and are in the
  // backfield, free, before the back has the ball; a lineman who reads the
  // snap first is met at the line. Counted at the exchange over the runs of
  // the catalogue against the goal-line calls, whose four down men rush.
  int exchanges = 0;
  int inBackfield = 0;
  for (const PlayCall& offense : CatalogueRuns()) {
    for (size_t k = 0; k < 3; ++k) {
      const RunLog log = RunPlay(offense, kDefaultDefenseCalls[k * 2 + 1], static_cast<uint16_t>(800 + k),
                                 "run " + std::to_string(offense.play.Get()));
      if (log.designated == 0 || !log.designatedHadBall) continue;
      for (const FieldTables& t : log.ticks) {
        if (t.play.ballCarrier != log.designated) continue;
        ++exchanges;
        for (int i = DefenseBase(); i < DefenseBase() + kSidePlayers; ++i) {
          if (t.objects[static_cast<size_t>(i)].posX < kStartX - kYard) ++inBackfield;
        }
        break;
      }
    }
  }
  std::printf("%d defenders a yard or more into the backfield at %d exchanges\n", inBackfield, exchanges);
  ASSERT_GT(exchanges, 60);
  EXPECT_LT(inBackfield * 2, exchanges);
}

}  // namespace
}  // namespace hm
