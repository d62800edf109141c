// Putting the ball in the air: throws, pitches and fakes, the kicks and
// where they aim, the snapper's set, and the catching states.
#include <gtest/gtest.h>

#include <string>

#include "field/action_states.h"
#include "field/ball_flight.h"
#include "field/ball_handling.h"
#include "field/human_control.h"
#include "field/match_state.h"
#include "field/play_rules.h"
#include "field/sound_events.h"
#include "tests/field/field_fixture.h"

namespace hm {
namespace {

// The fixture starts each test with the ball snapped, play phase 4, the line at -20 yd, no return
// mark and the listed result bits set. Tests call SetUp again to reset between cases.
class BallHandlingTest : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    NumberRecords();
    PlayState& s = Play();
    s.ballSnapped = 1;
    s.playPhase = 4;
    s.scrimmageX = -20 * kYard;
    s.returnMark = kNoMark;
    for (ResultBit b : {kResultBallInPlay, kResultKickersAdvance, kResultAnyCatcher, kResultKickersRecover}) SetResult(b);
    // The records stand 4 yd apart along x, with record 11 at 0 and record 1 at -40 yd; tests move
    // only the ones they use.
    for (int i = 1; i < kObjectCount; ++i) {
      Obj(i).posX = (i - 11) * 4 * kYard;
      Obj(i).topSpeed = 11263;
    }
  }
  // Highlight makes the record the only receiver. Record 0 gives an empty list, which the tests
  // use for "nobody to throw to".
  static void Highlight(int record) {
    Play().receiverList[0] = static_cast<uint8_t>(record);
    Play().receiverCount = record != 0;
    Play().receiverCursor = 0;
  }
  // Pairs are refreshed before the action state runs, so it sees this tick's distances. Only then
  // are the animation and the play tick advanced.
  static void Tick(OnFieldObject& p) {
    RefreshAllPairs();
    UpdatePairCache();
    p.actionTick(p);
    AdvanceAnimation(p);
    ++Play().playTick;
  }
};

TEST_F(BallHandlingTest, ThrowAcrossTheLineAndWhichWayItFlies) {
  // Within a yard of the line a diagonal run turns straight across.
  OnFieldObject& q = Carrier(1);
  // Half a yard behind the line at -20 yd falls inside the one-yard band. Masking with 0x7FFF
  // accepts both 0 and 0x8000, whichever way the diagonal leaned.
  q.posX = -20 * kYard - kYard / 2;
  for (Heading h : {Heading{0x2000}, Heading{0x6000}, Heading{0xA000}, Heading{0xE000}}) {
    q.heading = h;
    KeepBehindLine(q);
    EXPECT_EQ(q.heading & 0x7FFF, 0) << h;
  }
  q.heading = 0x2000;
  // Two yards behind is outside the band, so the heading is left as it was.
  q.posX = -22 * kYard;
  KeepBehindLine(q);
  EXPECT_EQ(q.heading, 0x2000);

  struct Case {
    const char* what;
    Fixed receiverX;
    bool forward;
  };
  for (const Case& c : {Case{"downfield", -5 * kYard, true}, Case{"backward", -30 * kYard, false}}) {
    SetUp();
    OnFieldObject& p = Carrier(1);
    p.posX = -25 * kYard;
    p.posY = 0;
    Obj(3).posX = c.receiverX;
    Obj(3).posY = 5 * kYard;
    Highlight(3);
    Play().playEvents = c.forward ? 0 : kEventForwardPass;
    ASSERT_TRUE(StartThrow(p)) << c.what;
    // This loop ticks at most 12 frames and stops once the ball is out of the hand. The release
    // sets the pass target and puts the ball 2 yd up.
    for (int t = 0; t < 12 && p.IsCarrier(); ++t) Tick(p);
    EXPECT_FALSE(p.IsCarrier()) << c.what;
    EXPECT_EQ(Play().passTarget, 3) << c.what;
    EXPECT_EQ(Obj(kBallIndex).posZ, 2 * kYard) << c.what;
    EXPECT_EQ(HasResult(kResultForwardPass), c.forward) << c.what;
    EXPECT_EQ((Play().playEvents & kEventForwardPass) != 0, c.forward) << c.what;
  }

  // Short passes fly slower than long ones; the 15 yards are the
  // octagonal measure, which straight ahead falls short of the true one.
  for (Fixed d : {Fixed{15 * kYard + kYard / 2}, Fixed{17 * kYard}}) {  // 14.6 and 16 yd by it
    SetUp();
    OnFieldObject& p = Carrier(1);
    p.posX = -25 * kYard;
    p.posY = 0;
    Obj(3).posX = -25 * kYard + d;
    Obj(3).posY = 0;
    Highlight(3);
    ASSERT_TRUE(StartThrow(p));
    for (int t = 0; t < 12 && p.IsCarrier(); ++t) Tick(p);
    // The expectation uses the same ApproxDistance measure, so the true 15.5 yd case must get the
    // short-pass speed. The launch speed may differ by up to one fiftieth.
    const Fixed wanted = ApproxDistance(d, 0) < 15 * kYard ? kShortPassSpeed : kLongPassSpeed;
    EXPECT_NEAR(Play().launchSpeed, wanted, wanted / 50) << d;
  }

  // Nobody to throw to, or a second forward pass: refused.
  SetUp();
  OnFieldObject& p = Carrier(1);
  Highlight(0);
  EXPECT_FALSE(StartThrow(p));
  Highlight(3);
  // A dead ball refuses the throw even with a receiver highlighted.
  Play().ballFlags |= kBallDead;
  EXPECT_FALSE(StartThrow(p));
}

// The thrower turns to where his receiver is now and picks the pass's speed
// by that distance, not by the pairs as last refreshed.
TEST_F(BallHandlingTest, TheThrowAimsAtTheReceiverWhereHeIsNow) {
  OnFieldObject& p = Carrier(1);
  p.posX = -25 * kYard;
  p.posY = 0;
  Obj(3).posX = -15 * kYard;  // 10 yd straight on at the last refresh
  Obj(3).posY = 0;
  Highlight(3);
  RefreshAllPairs();
  // The receiver moves after the refresh, so the pair data still says 10 yd straight ahead.
  Obj(3).posX = -25 * kYard;  // now 20 yd off across the field
  Obj(3).posY = 20 * kYard;
  ASSERT_TRUE(StartThrow(p));
  EXPECT_EQ(p.facing, 0x8000);
  EXPECT_EQ(p.desiredHeading, 0x8000);
  // This loop ticks by hand without Tick's pair refresh, so a throw that read the stale pairs
  // would aim and pick its speed wrongly.
  for (int t = 0; t < 12 && p.IsCarrier(); ++t) {
    p.actionTick(p);
    AdvanceAnimation(p);
    ++Play().playTick;
  }
  ASSERT_FALSE(p.IsCarrier());
  EXPECT_NEAR(Play().launchSpeed, kLongPassSpeed, kLongPassSpeed / 50);
}

// With an empty receiver list, none of the four starts changes the action state, the pass target
// or who carries the ball.
TEST_F(BallHandlingTest, NoReceiverNoPitchTossOrFake) {
  OnFieldObject& p = Carrier(1);
  Highlight(0);
  const ObjectFn before = p.actionTick;
  StartPitch(p, -1);
  StartToss(p);
  StartPumpFake(p);
  StartScriptedThrow(p);
  EXPECT_EQ(p.actionTick, before);
  EXPECT_EQ(Play().passTarget, 0);
  EXPECT_TRUE(p.IsCarrier());
}

// goalHeading picks the kind: 0 gives a hand-off and 0x8000 a pitch whose side follows the
// receiver's y. The receiver stands 2 yd behind the thrower, who first stands facing 0x4000.
TEST_F(BallHandlingTest, ScriptedThrowKinds) {
  struct Case {
    Heading kind;
    Fixed receiverY;
  };
  for (const Case& c : {Case{0, 3 * kYard}, Case{0x8000, 3 * kYard}, Case{0x8000, -3 * kYard}}) {
    SetUp();
    OnFieldObject& p = Carrier(1);
    p.posX = -22 * kYard;
    Obj(4).posX = -24 * kYard;
    Obj(4).posY = c.receiverY;
    Highlight(4);
    p.goalHeading = c.kind;
    StartScriptedThrow(p);
    EXPECT_EQ(p.animId, kAnimStand);
    EXPECT_EQ(p.facing, 0x4000);
    Tick(p);
    const uint8_t anim = p.animId;
    const std::string who = "kind " + std::to_string(c.kind) + " y " + std::to_string(c.receiverY);
    if (c.kind == 0) {
      EXPECT_EQ(anim, kAnimHandOff) << who;
    } else {
      EXPECT_TRUE(anim == kAnimPitchPositive || anim == kAnimPitchNegative) << who;
    }
    // Ticks until the throwing animation gives way, at most 12, after which the ball must be gone.
    for (int t = 0; t < 12 && p.animId == anim; ++t) Tick(p);
    EXPECT_FALSE(p.IsCarrier()) << who;
    EXPECT_TRUE(HasResult(kResultBackwardPass)) << who;
    // Each animation leaves the thrower facing its own way: 0x4000 after a hand-off, 0xA000 or
    // 0xE000 after a pitch.
    const Heading turned = anim == kAnimHandOff ? 0x4000 : anim == kAnimPitchPositive ? 0xA000 : 0xE000;
    EXPECT_EQ(p.facing, turned) << who;
  }
}

TEST_F(BallHandlingTest, KickTargets) {
  PlayState& s = Play();
  OnFieldObject& k = Obj(9);
  struct Case {
    const char* what;
    int kind;
    Fixed legSkill;
    Fixed scrimmageX, scrimmageY;
    uint8_t direction;
    bool human;
    int16_t aim, power;
    Fixed x, y;
  };
  // D for kind 0 with legSkill 0.5: 75 yd x (0.33 x 0.5 + 0.67).
  const Fixed half = MulFixed(75 * kYard, MulFixed(0x8000, 21627) + 43909);
  // puntSkill inverts the punt distance formula for 45 yd, and puntD re-applies it. The punt cases
  // therefore expect the rounded distance, which is checked against 45 yd at the end.
  const Fixed punt45 = 45 * kYard;
  const Fixed puntSkill = DivFixed(DivFixed(punt45, 55 * kYard) + 19005, 84541);
  const Fixed puntD = MulFixed(55 * kYard, MulFixed(puntSkill, 84541) - 19005);
  const Case cases[] = {
      {"kick-off, full leg", 0, 0x10000, -20 * kYard, 0, 0, false, 0, 0, 55 * kYard, 0},
      {"kick-off, half leg", 0, 0x8000, -20 * kYard, 0, 0, false, 0, 0, -20 * kYard + half, 0},
      {"kick-off toward -x", 1, 0x10000, 20 * kYard, 0, 1, false, 0, 0, -55 * kYard, -13 * kYard},
      {"squib left", 4, 0x10000, -20 * kYard, 0, 0, false, 0, 0, -9 * kYard, 20 * kYard},
      {"place kick from L 80", 6, 0x10000, 30 * kYard, 2 * kYard, 0, false, 0, 0, 70 * kYard, 0},
      {"punt from own 40, coffin corner", 7, puntSkill, -10 * kYard, 2 * kYard, 0, false, 0, 0, -10 * kYard + puntD, 27 * kYard},
      {"punt from own 20", 7, puntSkill, -30 * kYard, -2 * kYard, 0, false, 0, 0, -30 * kYard + puntD, 0},
      {"human, full power, aim 40", 0, 0x10000, -20 * kYard, 0, 0, true, 40, -160, 55 * kYard, 27 * kYard},
      {"human, no power", 0, 0x10000, -20 * kYard, 0, 0, true, 0, 0, -9 * kYard, 0},
  };
  for (const Case& c : cases) {
    k.legSkill = c.legSkill;
    s.scrimmageX = c.scrimmageX;
    s.scrimmageY = c.scrimmageY;
    s.playDirection = c.direction;
    // Setting this mask makes KickTarget use the kick meter's locked aim and power. With both at
    // zero it lands at -9 yd, the squib's x, instead of at the leg-skill distance.
    s.side0HumanMask = c.human ? 1 : 0;
    Match().kickMeter.lockedAim = c.aim;
    Match().kickMeter.lockedPower = c.power;
    Fixed x = 0, y = 0;
    KickTarget(k, c.kind, &x, &y);
    EXPECT_NEAR(x, c.x, 2) << c.what;
    EXPECT_NEAR(y, c.y, 2) << c.what;
  }
  EXPECT_NEAR(half, 62.6 * kYard, kYard / 10);
  EXPECT_NEAR(puntD, punt45, kYard / 100);
}

TEST_F(BallHandlingTest, KickOffLeavesFromTheTee) {
  PlayState& s = Play();
  // Clearing the fixture's result bits keeps ball-in-play from ending the loop below before the
  // kick.
  s.playResult = PlayResultBits{};
  SetResult(kResultKickOff);
  s.ballFlags = 0;
  OnFieldObject& ball = Obj(kBallIndex);
  ball.posX = -20 * kYard;
  ball.posY = kYard;
  OnFieldObject& k = Obj(6);
  k.posX = -21 * kYard;
  k.legSkill = 0x10000;
  StartKickOff(k);
  EXPECT_EQ(k.animId, kAnimKick);
  for (int t = 0; t < 6 && !HasResult(kResultBallInPlay); ++t) Tick(k);
  ASSERT_TRUE(HasResult(kResultKickedOff));
  EXPECT_EQ(ball.posX, -20 * kYard);
  EXPECT_EQ(ball.posY, kYard);
  EXPECT_EQ(ball.posZ, kKickOffHeight);
  EXPECT_GT(ball.velX, 0);
  EXPECT_EQ(s.kickerIndex, 6);
  EXPECT_EQ(s.releaseKind, kReleaseFromGround);
}

// For a player heading 0x4000, a ball at 0x1800 (0x2800 off) still counts as ahead. Balls at
// 0x0FFF and 0x7001 (0x3001 off either way) take the two side catches.
TEST_F(BallHandlingTest, CatchAnimationBySideOfTheBall) {
  OnFieldObject& p = Obj(3);
  OnFieldObject& ball = Obj(kBallIndex);
  p.heading = 0x4000;
  struct Case {
    Heading ball;
    uint8_t anim;
  };
  for (const Case& c : {Case{0x4000, kAnimCatchAhead}, Case{0x1800, kAnimCatchAhead}, Case{0x0FFF, kAnimCatchPositive}, Case{0x7001, kAnimCatchNegative}}) {
    ball.desiredHeading = c.ball;
    StartCatch(p);
    EXPECT_EQ(p.animId, c.anim) << c.ball;
  }
}

}  // namespace
}  // namespace hm

namespace hm {
namespace {

// A human carrier's throw button: a throw to a receiver more than 10 yards
// away, a pitch to a nearer one more than 2 yards behind him (along the
// direction of play), a throw otherwise.
TEST_F(BallHandlingTest, TheThrowButtonThrowsOrPitchesByWhereTheReceiverIs) {
  struct Case {
    const char* what;
    uint8_t direction;
    Fixed behind, across;  // the receiver from the carrier
    bool pitch;
  };
  // The across distance puts the receiver at the named distance: for example, 3² + 7.416² ≈ 8²,
  // and 1² + 7.937² ≈ 8².
  const Case cases[] = {
      {"8 yards away, 3 behind", 0, 3 * kYard, 7416 * 65536 / 1000, true},
      {"8 yards away, 3 behind, playing toward -x", 1, 3 * kYard, 7416 * 65536 / 1000, true},
      {"8 yards away, 1 behind", 0, kYard, 7937 * 65536 / 1000, false},
      {"8 yards away, 3 ahead", 0, -3 * kYard, 7416 * 65536 / 1000, false},
      {"12 yards away, 3 behind", 0, 3 * kYard, 11619 * 65536 / 1000, false},
  };
  for (const Case& c : cases) {
    // The action state each start gives the same carrier.
    auto start = [&](int how) {
      SetUp();
      Play().playDirection = c.direction;
      OnFieldObject& p = Carrier(1);
      p.posX = -25 * kYard;
      p.posY = 0;
      // The sign keeps "behind" against the direction of play in both directions.
      const Fixed sign = c.direction == 1 ? -1 : 1;
      Obj(3).posX = p.posX - sign * c.behind;
      Obj(3).posY = c.across;
      Highlight(3);
      RefreshAllPairs();
      UpdatePairCache();
      if (how == 0) ThrowToHighlighted(p);
      if (how == 1) StartThrow(p);
      if (how == 2) StartPitch(p, -1);
      return p.actionTick;
    };
    const ObjectFn thrown = start(1), pitched = start(2);
    // The two states must differ, or the comparison below could not tell a pitch from a throw.
    ASSERT_NE(thrown, pitched) << c.what;
    EXPECT_EQ(start(0), c.pitch ? pitched : thrown) << c.what;
  }
}

}  // namespace
}  // namespace hm
