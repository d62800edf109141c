/*
 * Tests the per-tick behaviours of a kick: the kicking team's coverage, the return team, and the
 * punter's approach. The fixture stands every record on the scrimmage line at x = -20 yd, spread
 * along y by index. KickInAir puts the ball in play unheld, 10 yd up, heading for a landing spot
 * on y = 0. Each test moves a player, sets the ball state and play tick, then runs one behaviour
 * step and checks which behaviour comes next and the movement targets it left.
 */
#include <gtest/gtest.h>

#include <string>

#include "field/behaviour.h"
#include "field/kick_behaviours.h"
#include "field/movement_commands.h"
#include "field/play_rules.h"
#include "field_fixture.h"

namespace hm {
namespace {

// Records 1-11 kick toward +x from -20 yd; 12-22 receive.
class KickBehavioursTest : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    NumberRecords();
    // Record i stands at y = (i - 11) yd, so the column runs from -10 yd to +11 yd.
    for (int i = 1; i < kObjectCount; ++i) Place(i, -20 * kYard, (i - 11) * kYard);
    Play().scrimmageX = -20 * kYard;
    Refresh();
  }
  static void Set(ResultBit b) { Play().playResult.Set(b.byte, b.bit); }
  // A kick in the air toward x.
  static void KickInAir(Fixed landingX) {
    Set(kResultBallInPlay);
    Play().ballFlags = 0;
    Obj(kBallIndex).targetX = landingX;
    Obj(kBallIndex).targetY = 0;
    // The height and the cleared ball flags together make the ball airborne rather than held.
    Obj(kBallIndex).posZ = 10 * kYard;
  }
};

TEST_F(KickBehavioursTest, CoverageRunsDownfieldThenClosesOnTheBall) {
  OnFieldObject& p = Obj(4);
  Place(4, 0, 0);
  p.targetX = 5 * kYard;  // where his script left him
  StartKickCoverage(p);
  KickInAir(40 * kYard);
  Play().playTick = 50;
  RunBehaviour(p);
  EXPECT_EQ(p.behaviourTick, BehaviourCoverDownfield);
  EXPECT_EQ(p.targetX, 65 * kYard);
  EXPECT_EQ(p.commandTick, MoveTick);

  // The ball 35 yd away, then within 25 yd but before tick 90, then after.
  struct Step {
    Fixed x;
    int32_t tick;
    bool closes;
  } steps[] = {{0, 95, false}, {20 * kYard, 80, false}, {20 * kYard, 91, true}};
  // The steps run in order against the same player, so the closing step sees the behaviour left by
  // the two steps that did not close.
  for (const Step& st : steps) {
    Place(4, st.x, 0);
    Play().playTick = st.tick;
    RunBehaviour(p);
    EXPECT_EQ(p.behaviourTick == BehaviourCoverKick, st.closes) << st.x / kYard << " yd at tick " << st.tick;
  }
  EXPECT_NE(p.engageFlags & kEngagePlayingBall, 0);

  // Closing in: a kick-off's coverage stops 7 yd short, a punt's runs through.
  struct Close {
    Fixed distance;
    bool kickersAdvance;
    bool runs;
  } closes[] = {{8 * kYard, false, true}, {6 * kYard, false, false}, {6 * kYard, true, true}};
  for (const Close& c : closes) {
    if (c.kickersAdvance) Set(kResultKickersAdvance);
    Place(4, 40 * kYard - c.distance, 0);
    // 4 ^ 8 evaluates to 12.
    Play().playTick = 4 ^ 8;  // his think tick
    // An impossible speed of -1 shows that each case writes a fresh desired speed: either the full
    // topSpeed or 0.
    p.desiredSpeed = -1;
    RunBehaviour(p);
    EXPECT_EQ(p.desiredSpeed, c.runs ? p.topSpeed : 0) << c.distance / kYard << " " << c.kickersAdvance;
    EXPECT_EQ(p.desiredHeading, 0x4000);
  }
}

TEST_F(KickBehavioursTest, ReturnTeamHoldsTheFrontOnAHardKick) {
  struct Case {
    const char* what;
    Fixed x;
    Fixed launchSpeed;
    bool holds;
  } cases[] = {
      {"front line, hard kick", -10 * kYard, kHardKickSpeed, true},
      {"15 yd off the line, hard kick", -5 * kYard, kHardKickSpeed, true},
      {"deeper, hard kick", 0, kHardKickSpeed, false},
      {"front line, soft kick", -10 * kYard, kHardKickSpeed - 1, false},
  };
  for (const Case& c : cases) {
    // Each case rebuilds the fixture, so no behaviour or result bit carries over from the previous
    // one.
    SetUp();
    OnFieldObject& p = Obj(15);
    Place(15, c.x, 0);
    StartReturnTeam(p);
    RunBehaviour(p);
    EXPECT_EQ(p.behaviourTick, BehaviourReturnWaitKick) << c.what << ": waits for the kick";
    KickInAir(30 * kYard);
    Play().launchSpeed = c.launchSpeed;
    // The command flags are cleared so that kCommandRunNow can only come from this step.
    p.commandFlags = 0;
    RunBehaviour(p);
    EXPECT_EQ(p.behaviourTick, BehaviourReturnTeam) << c.what;
    EXPECT_EQ((p.commandFlags & kCommandRunNow) != 0, c.holds) << c.what;
    if (!c.holds) {
      EXPECT_EQ(p.targetX, 30 * kYard) << c.what << ": under the ball";
    }
  }
}

TEST_F(KickBehavioursTest, PunterStepsUpOnlyWithTheBall) {
  OnFieldObject& p = Obj(6);
  Place(6, -35 * kYard, 0);
  p.scriptFlags = kScriptRunning;
  StartPunter(p);
  EXPECT_NE(p.scriptFlags & kScriptFollowPath, 0);
  // Three steps take the punter from his start to the step behaviour, which points him along +x
  // (heading 0x4000).
  for (int t = 0; t < 3; ++t) RunBehaviour(p);
  EXPECT_EQ(p.behaviourTick, BehaviourPunterStep);
  EXPECT_EQ(p.desiredHeading, 0x4000);
  p.sideFlags |= kSideCarrier;
  RunBehaviour(p);
  EXPECT_EQ(p.behaviourTick, BehaviourPunterKick);
  // Once he holds the ball, the target is 2 yd ahead of his -35 yd spot toward +x, at the fixed
  // punter step speed.
  EXPECT_EQ(p.targetX, -33 * kYard);
  EXPECT_EQ(p.desiredSpeed, kPunterStepSpeed);
}

}  // namespace
}  // namespace hm
