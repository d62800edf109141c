// Kicks from the play catalogue: field goals and tries from the set-up
// through the snap to the holder, the kick, the posts and the whistle, and
// a kick-off from its tee.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "field/action_states.h"
#include "field/field_random.h"
#include "field/match_state.h"
#include "field/play_phases.h"
#include "field/play_rules.h"
#include "field/referee.h"
#include "field/sound_events.h"
#include "playbook/game_plan.h"
#include "tests/field/field_fixture.h"

namespace hm {
namespace {

struct KickCase {
  const char* what;
  Fixed scrimmageX;
  bool tryKick;
  bool humanAimWide;  // the kick meter locked full left
  int32_t signal;
  bool good;
  Fixed nextSpotX;
  uint8_t offenseSide;
};

// The record of one run: the tables after every tick.
struct KickRun {
  std::vector<FieldTables> ticks;
  int snapTick = -1;
  int holderTick = -1;
  int kickTick = -1;
  int whistleTick = -1;
};

class KickPlayTest : public FieldTest {
 protected:

  // The offence (side 0) drives toward +x; frames of two ticks and one
  // animation step, as the match screen shows them.
  static KickRun RunKick(const KickCase& c, uint16_t seed) {
    KickRun run;
    EXPECT_TRUE(SetUpCall(kFieldGoalCalls[0], kFieldGoalBlockCalls[0], 0, 0, c.scrimmageX, 0)) << c.what;
    PlayState& s = Play();
    s.down = 4;
    s.firstDownLine = kGoalToGo;
    s.returnMark = kNoMark;
    if (c.tryKick) s.playResult.Set(kResultTry.byte, kResultTry.bit);
    StartPlaySetUp(seed);
    const int holder = FindOffenseRole(kRoleHolder, 0xFF);
    EXPECT_NE(holder, 0) << c.what;
    for (int t = 0; t < 1200 && (run.whistleTick < 0 || t < run.whistleTick + 20);) {
      for (int k = 0; k < 2; ++k, ++t) {
        PlayTick();
        if (run.snapTick < 0 && s.ballSnapped) {
          run.snapTick = t;
          if (c.humanAimWide) {
            s.side0HumanMask = 1;
            Match().kickMeter.lockedAim = -40;
            Match().kickMeter.lockedPower = -160;
          }
        }
        if (run.holderTick < 0 && s.ballCarrier == holder) run.holderTick = t;
        if (run.kickTick < 0 && TestResult(s.playResult, kResultPlaceKick)) run.kickTick = t;
        if (run.whistleTick < 0 && TestResult(s.playResult, kResultPlayOver)) run.whistleTick = t;
        run.ticks.push_back(Field());
      }
      AdvanceAnimations();
    }
    return run;
  }
};


TEST_F(KickPlayTest, FieldGoalsAndTriesFromTheSnapToTheResolution) {
  const KickCase cases[] = {
      {"field goal from the opponents' 30", 20 * kYard, false, false, kSignalKickGood, true, -20 * kYard, 0},
      {"field goal aimed wide", 20 * kYard, false, true, kSignalKickNoGood, false, 20 * kYard - 7 * kYard, 1},
      {"field goal from the own 40: short", -10 * kYard, false, false, kSignalKickNoGood, false, -10 * kYard - 7 * kYard, 1},
      {"try kick from the 2", 48 * kYard, true, false, kSignalKickGood, true, -20 * kYard, 0},
  };
  for (const KickCase& c : cases) {
    SetUp();
    const KickRun run = RunKick(c, 2024);
    ASSERT_GT(run.snapTick, 0) << c.what;
    // The snap goes back to the holder, who holds it for the kicker.
    ASSERT_GT(run.holderTick, run.snapTick) << c.what;
    ASSERT_GT(run.kickTick, run.holderTick) << c.what;
    ASSERT_GT(run.whistleTick, run.kickTick) << c.what;
    const FieldTables& end = run.ticks.back();
    const PlayState& s = end.play;
    EXPECT_EQ(TestResult(s.playResult, kResultKickGood), c.good) << c.what;
    EXPECT_EQ(Match().state.refereeSignal, c.signal) << c.what;
    EXPECT_EQ(s.nextSpotX, c.nextSpotX) << c.what;
    EXPECT_EQ(s.offenseSide, c.offenseSide) << c.what;
    EXPECT_EQ(s.playPhase, kPhaseAfterPlay) << c.what;
    EXPECT_TRUE(TestResult(s.nextPlayResult, kResultKickOff) == c.good) << c.what;
    const OnFieldObject& ball = run.ticks[static_cast<size_t>(run.whistleTick)].objects[0];
    if (c.good || c.humanAimWide) {
      // Past the end line, between the uprights or well outside them.
      EXPECT_GT(ball.posX, 60 * kYard) << c.what;
      EXPECT_EQ(AbsValue(ball.posY) < 3 * kYard, c.good) << c.what;
    } else {
      // Short: dead where it first landed, in the field of play.
      EXPECT_LT(ball.posX, kGoalLineX) << c.what;
      EXPECT_EQ(ball.posZ, 0) << c.what;
    }

    // Equal seeds give equal tables tick by tick.
    SetUp();
    const KickRun again = RunKick(c, 2024);
    ASSERT_EQ(again.ticks.size(), run.ticks.size()) << c.what;
    for (size_t k = 0; k < run.ticks.size(); ++k) {
      ASSERT_TRUE(again.ticks[k] == run.ticks[k]) << c.what << " tick " << k;
    }
  }
}

TEST_F(KickPlayTest, KickOffLeavesItsTeeAndLandsLive) {
  std::vector<FieldTables> first;
  for (int run = 0; run < 2; ++run) {
    SetUp();
    ASSERT_TRUE(SetUpCall(kKickoffCalls[0], kKickoffReturnCalls[0], 1, 1, 20 * kYard, 0));
    PlayState& s = Play();
    s.returnMark = kNoMark;
    s.playResult.Set(kResultKickOff.byte, kResultKickOff.bit);
    s.playResult.Set(kResultReceiversAdvance.byte, kResultReceiversAdvance.bit);
    StartPlaySetUp(7);
    const Fixed teeX = Obj(kBallIndex).posX;
    const Fixed teeY = Obj(kBallIndex).posY;
    int kicked = -1, landed = -1;
    std::vector<FieldTables> ticks;
    for (int t = 0; t < 1000 && landed < 0;) {
      for (int k = 0; k < 2; ++k, ++t) {
        const bool before = TestResult(s.playResult, kResultKickedOff);
        PlayTick();
        ticks.push_back(Field());
        if (!before && TestResult(s.playResult, kResultKickedOff)) {
          kicked = t;
          // The ball leaves from where it stood on its tee, toward -x.
          EXPECT_EQ(Obj(kBallIndex).posX, teeX);
          EXPECT_EQ(Obj(kBallIndex).posY, teeY);
          EXPECT_LT(Obj(kBallIndex).velX, 0);
          EXPECT_EQ(s.kickerIndex, FindOffenseRole(kRoleClassKicker, kRoleClassMask));
        }
        // Down on the ground, or in the hands of a returner who got under it.
        if (kicked >= 0 && landed < 0 && (s.ballFlags & (kBallBounced | kBallHeld))) landed = t;
      }
      AdvanceAnimations();
    }
    ASSERT_GT(kicked, 0);
    ASSERT_GT(landed, kicked);
    // A kick-off comes down live, far down the field.
    EXPECT_FALSE(TestResult(s.playResult, kResultPlayOver));
    EXPECT_LT(Obj(kBallIndex).posX, -10 * kYard);
    if (run == 0) {
      first = ticks;
    } else {
      ASSERT_EQ(ticks.size(), first.size());
      for (size_t k = 0; k < ticks.size(); ++k) ASSERT_TRUE(ticks[k] == first[k]) << "tick " << k;
    }
  }
}

}  // namespace
}  // namespace hm
