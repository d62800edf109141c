/*
 * Checks how SimulatedGameScreen::AnnouncePlay turns a play's outcome into the next situation:
 * down, distance, yard line, possession, a pending kick-off or try, and both scores. The fixture
 * works on the shared Match, Playbooks and CurrentPlayStats state. Play writes a Situation and an
 * Outcome into that state and calls AnnouncePlay, and Now reads the result back. Because the state
 * is global, each case resets it through SetUp first, and TearDown resets it so later tests start
 * from reset state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "field/play_stats.h"
#include "framework/random.h"
#include "match/match_state.h"
#include "match/sim_random.h"
#include "match/simulated_game_screen.h"
#include "playbook/play_setup.h"

namespace hm {
namespace {

// The game situation the update reads and writes.
struct Situation {
  // Brace lists in the cases fill these in this order (down, distance, line, side, kick-off, try,
  // then both scores); anything left out keeps these defaults.
  int down = 1, toGo = 10, line = 30, side = 0, kickoff = 0, extraPoint = 0;
  int score0 = 0, score1 = 0;
};

// Cases use designated initializers, which must follow this declaration order; Play copies each
// field into the PlayStats field of the same meaning.
struct Outcome {
  int touchdown = 0, safety = 0, firstDown = 0, yards = 0, kickGood = 0, kickDistance = 0;
  int interception = 0, returnYards = 0, fumble = 0, fumbleReturn = 0, passAttempt = 0, passCompleted = 0;
};

class AfterPlayTest : public ::testing::Test {
 protected:
  // A new screen is made on each call, so the screen fields a case checks hold nothing from an
  // earlier case.
  void SetUp() override {
    Match().Reset();
    Playbooks().Reset();
    CurrentPlayStats().Reset();
    Playbooks().sides[0].clubIndex = 4;
    Playbooks().sides[1].clubIndex = 9;
    Match().state.quarter = 1;
    Match().state.simulatedGame = 1;
    screen_ = std::make_unique<SimulatedGameScreen>();
  }
  void TearDown() override {
    Match().Reset();
    Playbooks().Reset();
    CurrentPlayStats().Reset();
  }

  // The play number goes to the offence and the other side gets play 5. PlayStats is reset before
  // it is filled, so any field the Outcome doesn't set holds its reset value, not a leftover from
  // the last play.
  void Play(const Situation& in, int offensePlay, const Outcome& out) {
    MatchState& m = Match().state;
    m.down = static_cast<uint8_t>(in.down);
    m.yardsToGo = static_cast<int16_t>(in.toGo);
    m.yardLine = static_cast<int16_t>(in.line);
    m.possessionSide = static_cast<uint8_t>(in.side);
    m.kickoffPending = static_cast<int16_t>(in.kickoff);
    m.extraPointPending = static_cast<int16_t>(in.extraPoint);
    Playbooks().sides[0].score = static_cast<int16_t>(in.score0);
    Playbooks().sides[1].score = static_cast<int16_t>(in.score1);
    Playbooks().sides[static_cast<size_t>(in.side)].currentPlay = static_cast<int16_t>(offensePlay);
    Playbooks().sides[static_cast<size_t>(1 - in.side)].currentPlay = 5;
    PlayStats& ps = CurrentPlayStats();
    ps.Reset();
    ps.touchdown = static_cast<int16_t>(out.touchdown);
    ps.safety = static_cast<int16_t>(out.safety);
    ps.firstDown = static_cast<int16_t>(out.firstDown);
    ps.yardsGained = static_cast<int16_t>(out.yards);
    ps.kickGood = static_cast<int16_t>(out.kickGood);
    ps.kickDistance = static_cast<int16_t>(out.kickDistance);
    ps.interception = static_cast<int16_t>(out.interception);
    ps.returnYards = static_cast<int16_t>(out.returnYards);
    ps.fumble = static_cast<int16_t>(out.fumble);
    ps.fumbleReturn = static_cast<int16_t>(out.fumbleReturn);
    ps.passAttempt = static_cast<int16_t>(out.passAttempt);
    ps.passCompleted = static_cast<int16_t>(out.passCompleted);
    screen_->AnnouncePlay();
  }

  // Reads the state back in Situation's field order, widening the narrower stored fields to int.
  Situation Now() const {
    const MatchState& m = Match().state;
    return {m.down, m.yardsToGo, m.yardLine, m.possessionSide, m.kickoffPending, m.extraPointPending,
            Playbooks().sides[0].score, Playbooks().sides[1].score};
  }

  std::unique_ptr<SimulatedGameScreen> screen_;
};

std::string Show(const Situation& s) {
  return "down " + std::to_string(s.down) + " to go " + std::to_string(s.toGo) + " line " +
         std::to_string(s.line) + " side " + std::to_string(s.side) + " kick-off " +
         std::to_string(s.kickoff) + " try " + std::to_string(s.extraPoint) + " score " +
         std::to_string(s.score0) + "-" + std::to_string(s.score1);
}

bool operator==(const Situation& a, const Situation& b) {
  return a.down == b.down && a.toGo == b.toGo && a.line == b.line && a.side == b.side &&
         a.kickoff == b.kickoff && a.extraPoint == b.extraPoint && a.score0 == b.score0 && a.score1 == b.score1;
}

TEST_F(AfterPlayTest, SituationAndScoreAfterAPlay) {
  struct Case {
    const char* what;
    Situation in;
    int play;
    Outcome out;
    // Yard lines count from the offence's own goal, and a change of possession turns line x into
    // 100 - x. For example, fourth and 5 at the 40 gaining 3 stops at the 43, so the other side
    // gets first and 10 at 57. A punt from the 54 flying 45 lands at the 99, and a 10-yard return
    // puts the receivers at 100 - 99 + 10 = 11.
    Situation expected;
    // 1 only in the over-on-downs case; the screen's turnoverOnDowns must match it.
    int turnoverOnDowns;
  };
  // After a touchdown the scorer sits at the 97 with 3 to go and a try pending (80 + 25 passes the
  // goal and gives 6 points). After a try or a field goal the scorer kicks off, first and 10 at
  // the 30. Goal to go sets the distance to the goal: 85 + 8 = 93, so 7 to go.
  const std::vector<Case> cases = {
      {"touchdown on an ordinary play", {2, 8, 80, 0}, 30, {.touchdown = 1, .yards = 25},
       {1, 3, 97, 0, 0, 1, 6, 0}, 0},
      {"try by the place kick, good", {1, 3, 97, 0, 0, 1, 6, 0}, 490, {.kickGood = 1},
       {1, 10, 30, 0, 1, 0, 7, 0}, 0},
      {"try by the place kick, missed", {1, 3, 97, 0, 0, 1, 6, 0}, 490, {.kickGood = 0},
       {1, 10, 30, 0, 1, 0, 6, 0}, 0},
      {"two-point try that scores", {1, 3, 97, 1, 0, 1, 0, 6}, 30, {.touchdown = 1, .yards = 4},
       {1, 10, 30, 1, 1, 0, 0, 8}, 0},
      {"two-point try that fails", {1, 3, 97, 1, 0, 1, 0, 6}, 30, {.yards = 1}, {1, 10, 30, 1, 1, 0, 0, 6}, 0},
      {"fourth down short: over on downs", {4, 5, 40, 0}, 30, {.yards = 3}, {1, 10, 57, 1}, 1},
      {"first down inside the 10: goal to go", {2, 4, 85, 0}, 30, {.firstDown = 1, .yards = 8},
       {1, 7, 93, 0}, 0},
      {"first down in the open field", {3, 2, 40, 1}, 30, {.firstDown = 1, .yards = 12}, {1, 10, 52, 1}, 0},
      {"loss on second down", {2, 6, 40, 0}, 30, {.yards = -3}, {3, 9, 37, 0}, 0},
      {"field goal good", {4, 6, 75, 0}, 490, {.kickGood = 1, .kickDistance = 42}, {1, 10, 30, 0, 1, 0, 3, 0}, 0},
      {"field goal missed from the 70", {4, 6, 70, 0}, 490, {.kickDistance = 47}, {1, 10, 30, 1}, 0},
      {"safety on an ordinary play", {2, 10, 2, 0, 0, 0, 7, 0}, 30, {.safety = 1, .yards = -4},
       {1, 10, 20, 0, 1, 0, 7, 2}, 0},
      {"kick-off returned", {1, 10, 30, 0, 1}, 495, {.yards = 25, .kickGood = 1, .kickDistance = 70},
       {1, 10, 25, 1}, 0},
      {"kick-off returned for a touchdown", {1, 10, 30, 0, 1}, 495,
       {.yards = 100, .kickGood = 1, .kickDistance = 70}, {1, 3, 97, 1, 0, 1, 0, 6}, 0},
      {"punt to the goal line is a touchback", {4, 9, 55, 0}, 484, {.kickGood = 1, .kickDistance = 45},
       {1, 10, 20, 1}, 0},
      {"punt returned back to the goal line is a touchback", {4, 9, 60, 0}, 484,
       {.yards = 5, .kickGood = 1, .kickDistance = 45}, {1, 10, 20, 1}, 0},
      {"punt returned", {4, 9, 54, 0}, 484, {.yards = 10, .kickGood = 1, .kickDistance = 45}, {1, 10, 11, 1}, 0},
      {"safety on a kick scores for the kicking side", {1, 10, 30, 0, 1}, 495, {.safety = 1},
       {1, 10, 20, 0, 1, 0, 2, 0}, 0},
      {"interception returned", {2, 10, 40, 0}, 70,
       {.yards = 20, .interception = 1, .returnYards = 15, .passAttempt = 1}, {1, 10, 55, 1}, 0},
      {"interception returned 110 is a touchdown", {2, 10, 40, 0}, 70,
       {.yards = 20, .interception = 1, .returnYards = 110, .passAttempt = 1}, {1, 3, 97, 1, 0, 1, 0, 6}, 0},
      {"interception returned the length of the field", {2, 10, 10, 0}, 70,
       {.yards = 5, .interception = 1, .returnYards = 20, .passAttempt = 1}, {1, 3, 97, 1, 0, 1, 0, 6}, 0},
      {"interception in the end zone is a touchback", {2, 10, 90, 0}, 70,
       {.yards = 15, .interception = 1, .returnYards = 5, .passAttempt = 1}, {1, 10, 20, 1}, 0},
      {"interception in the field, not returned", {3, 7, 60, 1}, 70,
       {.yards = 12, .interception = 1, .returnYards = 0, .passAttempt = 1}, {1, 10, 28, 0}, 0},
  };
  for (const Case& c : cases) {
    // Called by hand because gtest runs the fixture's SetUp once per test, not once per case.
    SetUp();
    Play(c.in, c.play, c.out);
    EXPECT_EQ(Now(), c.expected) << c.what << ": " << Show(Now()) << ", expected " << Show(c.expected);
    EXPECT_EQ(screen_->turnoverOnDowns, c.turnoverOnDowns) << c.what;
    // The outcome flags are used up (the try and a safety on a kick end the
    // update early and leave them).
    const PlayStats& ps = CurrentPlayStats();
    if (!c.in.extraPoint && !(c.in.kickoff && c.out.safety)) {
      EXPECT_EQ(ps.touchdown + ps.safety + ps.fumble + ps.interception + ps.passAttempt + ps.firstDown, 0) << c.what;
    }
  }
}

TEST_F(AfterPlayTest, FumbleRecoveredByTheDefenceOrKept) {
  // Find generator states whose next S(1) is 0 (the defence recovers) and 1.
  SimRandom& sim = SimRand();
  // Kept so the generator is put back as it was at the end, for later tests.
  const uint32_t saved = sim.State();
  uint32_t lost = 0, kept = 0;
  // Tries states from 1 upward until one state's Int(1) draw has given 0 and another's has given
  // 1; the loop stops once both are found.
  for (uint32_t s = 1; lost == 0 || kept == 0; ++s) {
    SimRandom probe;
    probe.SetState(s);
    (probe.Int(1) == 0 ? lost : kept) = s;
  }
  sim.SetState(lost);
  Play({2, 10, 40, 0}, 30, {.yards = 5, .fumble = 1, .fumbleReturn = 3});
  EXPECT_EQ(Now(), (Situation{1, 10, 58, 1})) << Show(Now());  // 100 - 45 + 3

  sim.SetState(lost);
  // Losing 4 from the 3 puts the ball at -1, inside the offence's end zone, so the defence's
  // recovery there scores 6 and sets up its try at the 97.
  Play({2, 10, 3, 0}, 30, {.yards = -4, .fumble = 1, .fumbleReturn = 0});
  EXPECT_EQ(Now(), (Situation{1, 3, 97, 1, 0, 1, 0, 6})) << "recovered in the end zone: " << Show(Now());

  sim.SetState(kept);
  Play({2, 10, 40, 0}, 30, {.yards = 5, .fumble = 1, .fumbleReturn = 3});
  // The offence keeps the ball: 40 + 5 = 45, and second down becomes third with 10 - 5 = 5 to go.
  EXPECT_EQ(Now(), (Situation{3, 5, 45, 0})) << "kept: an ordinary run, " << Show(Now());
  sim.SetState(saved);
}

TEST_F(AfterPlayTest, OvertimeEndsAtTheFirstScore) {
  MatchState& m = Match().state;
  // Four quarters of 3 points each make 12, which matches the 12-12 score given to Play.
  m.quarter = 5;
  for (TeamPlaybook& s : Playbooks().sides) {
    for (int q = 0; q < 4; ++q) s.quarterPoints[q] = 3;
  }
  // Side 1's touchdown in quarter 5 raises its score to 18, counts 6 in its overtime points and
  // ends the game at once.
  Play({1, 10, 80, 1, 0, 0, 12, 12}, 30, {.touchdown = 1, .yards = 30});
  EXPECT_EQ(screen_->gameStatus, kGameOver);
  EXPECT_EQ(Playbooks().sides[1].score, 18);
  EXPECT_EQ(Playbooks().sides[1].overtimePoints, 6);
  EXPECT_EQ(Playbooks().sides[0].overtimePoints, 0);

  // SetUp puts the quarter back to 1, so overtime must be set again; a 4-yard gain scores nothing
  // and play goes on.
  SetUp();
  Match().state.quarter = 5;
  Play({1, 10, 50, 1, 0, 0, 12, 12}, 30, {.yards = 4});
  EXPECT_EQ(screen_->gameStatus, kGamePlaying);
}

}  // namespace
}  // namespace hm
