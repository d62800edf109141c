#include <gtest/gtest.h>

#include <string>

#include "field/ball_handling.h"
#include "field/behaviour.h"
#include "field/field_random.h"
#include "field/passing_game.h"
#include "field_fixture.h"

namespace hm {
namespace {

// The offence (records 1-11) passes toward +x from the line at 0.
class PassingGameTest : public FieldTest {
 protected:
  static constexpr int kPasser = 6;
  void SetUp() override {
    FieldTest::SetUp();
    NumberRecords();
    for (int i = 1; i < kObjectCount; ++i) Place(i, -60 * kYard, (i - 11) * 3 * kYard);
    Obj(kPasser).roleCode = 0x0050;
    Place(kPasser, -7 * kYard, 0);
    Refresh();
  }
  // Receivers numbered 1.. in list order.
  static void Receivers(std::initializer_list<int> records) {
    PlayState& s = Play();
    int n = 0;
    for (int r : records) {
      Obj(r).roleCode = static_cast<uint16_t>(0x0070 | ((n + 1) << kReceiverNumberShift));
      s.receiverList[static_cast<size_t>(n++)] = static_cast<uint8_t>(r);
    }
    s.receiverCount = n;
    s.receiverCursor = 0;
  }
};

TEST_F(PassingGameTest, ReceiversAreScoredByHowOpenTheyAre) {
  Receivers({8, 9, 10});
  OnFieldObject& r1 = Obj(8);
  OnFieldObject& r2 = Obj(9);
  // Number 1 past his break, nobody near: 500. Number 2 past his break with
  // his own defender on him from behind: 425 - 300 - 100 = 25. Number 3 not
  // past his break and with somebody else near: 350 - 400 - 300 = -350.
  r1.playerMarks = kMarkNearBreak;
  r2.playerMarks = kMarkNearBreak;
  Place(9, 10 * kYard, 0);
  Place(15, 9 * kYard, 0);  // behind him as he runs on toward +x
  r2.desiredHeading = 0x4000;
  r2.scriptAngle = 0xFFFF;
  r2.claimedBy = 15;
  Refresh();
  r2.nearbyMask = r2.farMask = 1u << 15;
  Obj(10).nearbyMask = Obj(10).farMask = 1u << 16;
  const PassOption best = RankPassOptions(Obj(kPasser));
  const auto& options = Field().behaviour.passOptions;
  EXPECT_EQ(options[0].score, 425 - 300 - 100);
  EXPECT_EQ(options[1].score, 350 - 400 - 300);
  EXPECT_EQ(options[2].score, 500);
  EXPECT_EQ(best.receiver, 8);
  // The walk leaves the highlight, and so the throw, on the best.
  EXPECT_EQ(Play().receiverCursor, 0);
  EXPECT_NE(Obj(8).sideFlags & kSideHighlighted, 0);
  EXPECT_EQ(Obj(9).sideFlags & kSideHighlighted, 0);

  // The thresholds by the ticks he has held the ball.
  struct Case {
    int32_t score, weight, tick;
    bool throws;
  } cases[] = {{500, 100, 7, true},    {25, 100, 119, false}, {25, 100, 120, true}, {300, 100, 29, false},
               {300, 100, 30, true},   {0, 100, 200, false},  {200, 175, 59, true}, {150, 175, 59, false}};
  for (const Case& c : cases) {
    Play().playTick = c.tick;
    EXPECT_EQ(ShouldThrow(PassOption{8, 0, c.score}, c.weight), c.throws) << c.score << " " << c.tick;
  }
}

TEST_F(PassingGameTest, WithNoReceiversNothingIsThrown) {
  Play().receiverCursor = 2;
  const PassOption o = RankPassOptions(Obj(kPasser));
  EXPECT_EQ(o.receiver, 0);
  EXPECT_EQ(Play().receiverCursor, 2);
  EXPECT_FALSE(ShouldThrow(o, 100));
}

TEST_F(PassingGameTest, OnlyRushersComingAcrossTheLineAreThreats) {
  struct Case {
    const char* what;
    Fixed x;
    Heading runs;
    Fixed speed;
    bool threat;
  } cases[] = {
      {"across, at him, running", -4 * kYard, 0xC000, 0x2000, true},
      {"still on his own side", kYard, 0xC000, 0x2000, false},
      {"walking", -4 * kYard, 0xC000, 0x0FFF, false},
      {"heading away", -4 * kYard, 0x4000, 0x2000, false},
  };
  for (const Case& c : cases) {
    SetUp();
    OnFieldObject& q = Obj(kPasser);
    Place(kPasser, -7 * kYard, 0);
    if (c.x > 0) Place(kPasser, -3 * kYard, 0);
    Place(16, c.x, 0);
    Obj(16).desiredHeading = c.runs;
    Obj(16).speed = c.speed;
    Refresh();
    q.nearbyMask = 1u << 16;
    EXPECT_EQ(PassRushThreats(q) != 0, c.threat) << c.what;
  }
  // Held too long, or near a sideline: he runs.
  OnFieldObject& q = Obj(kPasser);
  Play().playTick = 150;
  EXPECT_FALSE(QuarterbackMustRun(q));
  Play().playTick = 151;
  EXPECT_TRUE(QuarterbackMustRun(q));
  Play().playTick = 0;
  Place(kPasser, 0, kPocketSidelineY + 1);
  EXPECT_TRUE(QuarterbackMustRun(q));
}

TEST_F(PassingGameTest, QuarterbackThrowsToAnOpenNumberOneOnHisFirstLook) {
  Receivers({8, 9});
  Obj(8).playerMarks = kMarkNearBreak;
  Place(8, 12 * kYard, 0);
  OnFieldObject& q = Obj(kPasser);
  q.sideFlags |= kSideCarrier;
  Play().ballCarrier = kPasser;
  Play().ballFlags = kBallHeld;
  StartQuarterback(q);
  RunBehaviour(q);
  EXPECT_EQ(q.behaviourTick, BehaviourQuarterback);
  Play().playTick = kPasser;  // his think tick
  RunBehaviour(q);
  // The throw is under way to the highlighted number 1.
  EXPECT_EQ(HighlightedReceiver(), 8);
  EXPECT_EQ(q.behaviourTick, BehaviourReactOffence);
}

TEST_F(PassingGameTest, GettingOpenDrawsTheLateralSpotFirst) {
  OnFieldObject& p = Obj(8);
  SetFieldSeed(77);
  const int lateral = FieldRandom(53);
  const int depth = FieldRandom(25);
  const uint16_t after = FieldRandomGlobals().fieldSeed;
  SetFieldSeed(77);
  StartGetOpen(p);
  EXPECT_EQ(FieldRandomGlobals().fieldSeed, after);
  Fixed x = (5 + depth) * kYard, y = lateral * kYard - kOpenSpotLateralBase;
  ClampToField(&x, &y, OpenSpotMargin);
  EXPECT_EQ(p.targetX, x);
  EXPECT_EQ(p.targetY, y);
}

}  // namespace
}  // namespace hm

namespace hm {
namespace {

// The next-receiver button steps along the list, wrapping, and passes over
// a receiver who already has the ball.
TEST_F(PassingGameTest, NextReceiverPassesOverTheCarrier) {
  struct Case {
    const char* what;
    std::initializer_list<int> receivers;
    int carrier;  // record; 0 for the ball in the air
    int from;     // list position highlighted before
    int highlighted;  // record highlighted after; 0 for none
    bool dead;
  };
  const Case cases[] = {
      {"the carrier at position 1, from 0", {8, 9, 10}, 9, 0, 10, false},
      {"the carrier at position 0, from 2, wrapping", {8, 9, 10}, 8, 2, 9, false},
      {"nobody carries, from 2", {8, 9, 10}, 0, 2, 8, false},
      {"a lone receiver with the ball", {8}, 8, 0, 0, false},
      {"a dead ball", {8, 9, 10}, 0, 0, 8, true},
  };
  for (const Case& c : cases) {
    SetUp();
    Receivers(c.receivers);
    if (c.carrier != 0) Carrier(c.carrier);
    if (c.dead) Play().ballFlags |= kBallDead;
    SetHighlightedReceiver(c.from);
    const int before = HighlightedReceiver();
    NextReceiver();
    int lit = 0;
    for (int r : c.receivers) {
      if (Obj(r).sideFlags & kSideHighlighted) {
        EXPECT_EQ(lit, 0) << c.what << ": one receiver at a time";
        lit = r;
      }
    }
    EXPECT_EQ(lit, c.highlighted) << c.what;
    if (c.highlighted != 0) {
      EXPECT_EQ(HighlightedReceiver(), c.highlighted) << c.what;
    }
    if (c.dead) {
      EXPECT_EQ(HighlightedReceiver(), before) << c.what;
    }
  }
}

}  // namespace
}  // namespace hm

namespace hm {
namespace {

// The passer leads a receiver to where his route ends; a target whose route
// is over stops there instead of running on along its last leg, and still
// goes for the ball once it is close to landing.
TEST_F(PassingGameTest, PassTargetWhoseRouteIsOverStopsWhereItEnds) {
  struct Case {
    const char* what;
    bool scriptRunning;
    int landingIn;
    Fixed desiredSpeed;
    ObjectFn behaviour;
  };
  const Fixed running = 9728;
  const Case cases[] = {
      {"route over, ball far off", false, 60, 0, BehaviourReceiver},
      {"route still run, ball far off", true, 60, running, BehaviourReceiver},
      {"route over, ball about to land", false, 20, running, BehaviourCatchApproach},
  };
  for (const Case& c : cases) {
    SetUp();
    Receivers({8});
    OnFieldObject& r = Obj(8);
    Place(8, 12 * kYard, 20 * kYard);
    r.topSpeed = running;
    r.speed = r.desiredSpeed = running;
    r.playerMarks = kMarkOpen;
    r.scriptFlags = c.scriptRunning ? kScriptRunning : 0;
    r.commandFlags = c.scriptRunning ? 0 : kCommandRunNow;
    StartReceiver(r);
    PlayState& s = Play();
    s.ballFlags = 0;
    s.passTarget = 8;
    s.playTick = 100;
    Obj(kBallIndex).arrivalTick = s.playTick + c.landingIn;
    Obj(kBallIndex).targetX = 14 * kYard;
    Obj(kBallIndex).targetY = 18 * kYard;
    RunBehaviour(r);
    EXPECT_EQ(r.desiredSpeed, c.desiredSpeed) << c.what;
    EXPECT_EQ(r.behaviourTick, c.behaviour) << c.what;
  }
}

}  // namespace
}  // namespace hm
