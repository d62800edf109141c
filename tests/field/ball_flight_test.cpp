// The ball on its own: launch solutions, the flight with gravity and wind,
// bounces, coming to rest, and the pass solution's route trace.
#include <gtest/gtest.h>

#include "field/action_states.h"
#include "field/ball_flight.h"
#include "field/field_random.h"
#include "field/movement_commands.h"
#include "field/play_rules.h"
#include "playbook/script_code.h"
#include "tests/field/field_fixture.h"

namespace hm {
namespace {

class BallFlightTest : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    NumberRecords();
  }
  static OnFieldObject& Ball() { return Obj(kBallIndex); }
  // Flies the ball until its first bounce; the ticks it took.
  static int FlyToBounce() {
    int t = 0;
    while ((Play().ballFlags & kBallBounced) == 0 && t < 1000) {
      BallFlightStep();
      ++t;
    }
    return t;
  }
  // A receiver standing on the line with a script.
  static OnFieldObject& Receiver(std::initializer_list<uint8_t> bytes) {
    OnFieldObject& r = Scripted(3, bytes);
    r.script = AssignmentOf(r)->script.data();
    r.scriptCursor = 0;
    r.scriptFlags |= kScriptRunning;
    r.posX = r.targetX = Play().scrimmageX;
    r.posY = r.targetY = 0;
    r.heading = r.legHeading = 0x4000;
    return r;
  }
};

TEST_F(BallFlightTest, FlightTicksAreTwiceTheWholeTicksToTheApex) {
  struct Case {
    Fixed velZ;
    int32_t ticks;
  };
  const Case cases[] = {{193 * 20, 40}, {193 * 20 + 100, 40}, {193 * 20 - 1, 38}, {0, 0}, {192, 0}};
  for (const Case& c : cases) {
    LaunchBall(0x4000, c.velZ, kYard / 2);
    EXPECT_EQ(Ball().legTicks, c.ticks) << c.velZ;
  }
  // A 40-tick launch comes down where the release predicts, two ticks late
  // (the ball is let fall below the ground before it bounces).
  Ball().posX = Ball().posY = 0;
  LaunchBall(0x4000, 193 * 20, kYard / 2);
  ReleaseBall(Obj(1));
  EXPECT_EQ(Ball().targetX, 40 * (kYard / 2));
  EXPECT_EQ(Ball().arrivalTick, 40);
  EXPECT_EQ(FlyToBounce(), 42);
  EXPECT_EQ(Play().ballGrounded, 1);
}

TEST_F(BallFlightTest, ZeroYardLaunchStaysOnTheGroundAndComesToRest) {
  Ball().posX = 7 * kYard;
  Ball().posY = kYard;
  EXPECT_EQ(LaunchBallAtSpeed(Ball().posX, Ball().posY, Ball().posX, Ball().posY, 2 * kYard), 0);
  EXPECT_EQ(Play().launchElevation, 0);
  EXPECT_EQ(Ball().velZ, 0);
  ReleaseBall(Obj(1));
  for (int t = 0; t < 10; ++t) BallFlightStep();
  EXPECT_EQ(Ball().posX, 7 * kYard);
  EXPECT_EQ(Ball().posY, kYard);
  EXPECT_EQ(Play().deadBallCountdown, kRestTicks - 9);
}

TEST_F(BallFlightTest, OutOfReachThrowsAtFortyFiveDegreesAndFallsShort) {
  const Fixed speed = kYard;
  LaunchBallAtSpeed(0, 0, 500 * kYard, 0, speed);
  EXPECT_EQ(Play().launchElevation, 0x2000);
  EXPECT_EQ(Play().launchSpeed, speed);
  ReleaseBall(Obj(1));
  EXPECT_LT(Ball().targetX, 400 * kYard);
  // In reach and lofted: the landing point is the target, to a yard.
  Ball().posX = Ball().posY = 0;
  LaunchBallAtSpeed(0, 0, 20 * kYard, 5 * kYard, kYard / 3);
  ReleaseBall(Obj(1));
  EXPECT_NEAR(Ball().targetX, 20 * kYard, kYard);
  EXPECT_NEAR(Ball().targetY, 5 * kYard, kYard);
}

TEST_F(BallFlightTest, WindCarriesKicksAndThePredictionHoldsHalfItsDrift) {
  int32_t t = 0;
  auto kick = [&t](Fixed windX, bool isKick) {
    Field().Reset();
    NumberRecords();
    if (isKick) Play().playResult.Set(kResultPunt.byte, kResultPunt.bit);
    Play().windX = windX;
    LaunchBallToPoint(0, 0, 40 * kYard, 0, 0x2000, 3 * kYard);
    ReleaseBall(Obj(1));
    t = Ball().legTicks;
    const Fixed predicted = Ball().targetX;
    FlyToBounce();
    return std::pair<Fixed, Fixed>(predicted, Ball().posX);
  };
  const auto calm = kick(0, true);
  const auto windy = kick(31, true);
  ASSERT_GT(t, 20);
  EXPECT_EQ(windy.first - calm.first, (31 * t / 2) * t);
  EXPECT_GT(windy.second, calm.second + 31 * t * (t - 1) / 2 - 31 * t);
  // A pass does not feel the wind.
  const auto pass = kick(31, false);
  EXPECT_EQ(pass, calm);
}

TEST_F(BallFlightTest, BouncesHalveTheSpeedUntilTheBallStops) {
  // 300 halves to 150: the ball stops and the rest countdown starts.
  Ball().posZ = -10;
  Ball().velX = 100;
  Ball().velZ = -50;
  Play().launchSpeed = 300;
  Play().deadBallCountdown = -1;
  Bounce();
  EXPECT_EQ(Play().launchSpeed, 0);
  EXPECT_EQ(Ball().velX, 0);
  EXPECT_EQ(Ball().velZ, 0);
  EXPECT_EQ(Ball().posZ, 0);
  EXPECT_EQ(Play().deadBallCountdown, kRestTicks);
  EXPECT_TRUE(Play().ballFlags & kBallBounced);

  // 600 bounces on at 300, turned at most 4096 either way, at an elevation
  // of 1024 to 8191 (seen in the vertical speed), over many seeds.
  const Fixed lowest = MulFixed(300, HeadingX(1024));
  const Fixed highest = MulFixed(300, HeadingX(8191));
  for (uint16_t seed = 0; seed < 2000; seed += 7) {
    SetFieldSeed(seed);
    Ball().posZ = -10;
    Ball().desiredHeading = 0x4000;
    Ball().desiredSpeed = 5000;
    Ball().velZ = -100;  // shallow: never kicks back
    Play().launchSpeed = 600;
    Bounce();
    EXPECT_EQ(Play().launchSpeed, 300);
    EXPECT_LE(AbsAngle(static_cast<Heading>(Ball().desiredHeading - 0x4000)), 4096) << seed;
    EXPECT_GE(Ball().velZ, lowest) << seed;
    EXPECT_LE(Ball().velZ, highest) << seed;
  }
}

TEST_F(BallFlightTest, LooseBallLyingStillIsAtRestAfter150Ticks) {
  Ball().posZ = -1;
  Play().launchSpeed = 100;
  Play().deadBallCountdown = -1;
  BallFlightStep();  // the bounce that stops it
  EXPECT_EQ(Play().deadBallCountdown, kRestTicks);
  for (int t = 1; t < kRestTicks; ++t) BallFlightStep();
  EXPECT_EQ(Play().deadBallCountdown, 1);
  BallFlightStep();
  EXPECT_EQ(Play().deadBallCountdown, 0);
  BallFlightStep();
  EXPECT_EQ(Play().deadBallCountdown, 0);
}

TEST_F(BallFlightTest, WaitingReceiverIsPredictedToStandThenRun) {
  Play().scrimmageX = -10 * kYard;
  const OnFieldObject& r = Receiver({20, 10, 21, 40, 0, kScriptEndByte});
  TraceRoute(r);
  Fixed x = 0, y = 0;
  for (int t : {0, 5, 10}) {
    PredictPosition(r, t, &x, &y);
    EXPECT_EQ(x, r.posX) << t;
    EXPECT_EQ(y, r.posY) << t;
  }
  PredictPosition(r, 40, &x, &y);
  EXPECT_GT(x, r.posX + 4 * kYard);
  EXPECT_LT(AbsValue(y), kYard / 4);  // toward the spot ahead of the ball
  PredictPosition(r, 500, &x, &y);
  EXPECT_EQ(x, Play().scrimmageX + 10 * kYard);
  EXPECT_EQ(y, 0);
}

TEST_F(BallFlightTest, RouteTraceStopsAtItsSixthPoint) {
  Play().scrimmageX = 0;
  const OnFieldObject& r = Receiver({20, 2, 20, 2, 20, 2, 20, 2, 20, 2, 20, 2, 22, 40, 0, kScriptEndByte});
  TraceRoute(r);
  EXPECT_EQ(Field().route.count, kRoutePoints);
  Fixed x = 0, y = 0;
  PredictPosition(r, 1000, &x, &y);
  EXPECT_EQ(x, r.posX);  // the move past the table is never seen
  // A running receiver without a script: along his heading at his speed.
  OnFieldObject& free = Obj(4);
  free.posX = 0;
  free.posY = 0;
  free.heading = 0x4000;
  free.speed = free.desiredSpeed = 6000;
  PredictPosition(free, 10, &x, &y);
  EXPECT_EQ(x, MulFixed(60000, HeadingX(0x4000)));
}

TEST_F(BallFlightTest, LeadPassMeetsTheReceiverOnHisRoute) {
  Play().scrimmageX = -20 * kYard;
  OnFieldObject& r = Receiver({22, 0, 60, kScriptEndByte});  // straight across the field
  MoveBy(r, 0, 60);
  r.scriptCursor = 3;
  OnFieldObject& qb = Obj(6);
  qb.posX = Play().scrimmageX - 7 * kYard;
  qb.posY = 0;
  Ball().posX = qb.posX;
  Ball().posY = qb.posY;
  const int32_t t = LeadPass(qb, r.index, kYard / 3, 0);
  ReleaseBall(qb);
  Fixed x = 0, y = 0;
  PredictPosition(r, t, &x, &y);
  EXPECT_GT(y, r.posY + 2 * kYard);  // led, not thrown at where he stands
  EXPECT_NEAR(Ball().targetX, x, kYard);
  EXPECT_NEAR(Ball().targetY, y, 2 * kYard);
}

TEST_F(BallFlightTest, TakingTheBallMakesACarrier) {
  OnFieldObject& p = Obj(9);
  p.roleCode = 0x0070;
  p.burstTicks = 0;
  Play().playKind = 0x07;
  Play().playTick = 12;
  Ball().posX = 3 * kYard;
  TakePossession(p);
  EXPECT_EQ(Play().ballCarrier, 9);
  EXPECT_EQ(Play().lastCarrier, 9);
  EXPECT_TRUE(p.IsCarrier());
  EXPECT_TRUE(Play().ballFlags & kBallHeld);
  EXPECT_EQ(p.burstTicks, 1);
  EXPECT_EQ(Play().progressX, 3 * kYard);
  EXPECT_EQ(Play().playKind & 1, 0);  // the kick is no longer pending
  // The kicking unit's snapper keeps a pending kick.
  OnFieldObject& snapper = Obj(1);
  snapper.roleCode = 0;
  Play().playKind = 0x07;
  TakePossession(snapper);
  EXPECT_EQ(Play().playKind & 1, 1);
}

// A pass coming down on its receiver and a defender who both go for it and
// reach it on the same tick: each would hold it (nobody near to contest),
// so the one the ball meets first has it. That is the receiver whichever
// club has the ball, not the club that happens to hold records 1-11.
TEST_F(BallFlightTest, BallMeetsTheOffenceFirstWhicheverClubHasIt) {
  struct Case {
    uint8_t offenseSide;
    int receiver, defender;
  };
  for (const Case c : {Case{0, 3, 14}, Case{1, 14, 3}}) {
    SCOPED_TRACE(c.offenseSide);
    Field().Reset();
    NumberRecords(c.offenseSide);
    SetResult(kResultBallInPlay);
    SetResult(kResultForwardPass);
    SetResult(kResultKickersAdvance);
    PlayState& s = Play();
    s.passTarget = c.receiver;
    s.launchSpeed = 0x6000;
    s.flightTicks = 30;
    OnFieldObject& ball = Ball();
    ball.posX = 10 * kYard;
    ball.posZ = 2 * kYard;
    ball.velX = kYard / 4;
    ball.velZ = -0x800;
    ball.speed = kYard / 4;
    for (const int i : {c.receiver, c.defender}) {
      OnFieldObject& p = Obj(i);
      p.posX = ball.posX + (i == c.receiver ? kYard / 2 : -kYard / 2);
      p.reachHeight = kUprightReach;
      p.engageFlags |= kEngagePlayingBall;
    }
    Obj(c.receiver).roleCode = 1u << kReceiverNumberShift;
    Refresh();
    Obj(c.receiver).nearbyMask = 0;
    Obj(c.defender).nearbyMask = 0;
    ASSERT_NE(ball.contactMask & Obj(c.receiver).ownBit, 0u);
    ASSERT_NE(ball.contactMask & Obj(c.defender).ownBit, 0u);
    BallTick();
    EXPECT_EQ(s.ballCarrier, c.receiver);
  }
}

}  // namespace
}  // namespace hm
