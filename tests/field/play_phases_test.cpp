// The play's phases tick by tick: the snap count and what holds or hurries
// the snap, the controllers' players, the wind, the button edges, and whole
// called plays from the formation through the walk to the snap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "field/action_states.h"
#include "field/field_random.h"
#include "field/match_state.h"
#include "field/play_phases.h"
#include "field/play_rules.h"
#include "field/sound_events.h"
#include "framework/random.h"
#include "playbook/game_plan.h"
#include "playbook/play_tables.h"
#include "playbook/snap_setup.h"
#include "tests/field/field_fixture.h"

namespace hm {
namespace {

class PlayPhasesTest : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    NumberRecords();
  }
  static void CallFormation(int formation, int play) {
    TeamPlaybook& off = Playbooks().sides[Play().offenseSide & 1];
    off.currentFormation = static_cast<int16_t>(formation);
    off.currentPlay = static_cast<int16_t>(play);
  }
  // The offence's side run by controller 0.
  static void HumanOffence() {
    Play().controllerSide[0] = static_cast<uint8_t>((Play().offenseSide & 1) + 1);
    AssignControllerSides();
  }
};

TEST_F(PlayPhasesTest, SnapCountsOverSeeds) {
  struct Case {
    const char* what;
    int formation;
    int low, high;
  };
  const Case cases[] = {{"a punt", 12, 30, 89}, {"a run or pass", 3, 120, 179}};
  Match().options[kOptionSounds] = 1;
  for (const Case& c : cases) {
    CallFormation(c.formation, 100);
    int lowest = 1000, highest = 0, calls = 0;
    for (int seed = 0; seed < 3000; seed += 3) {
      SetFieldSeed(static_cast<uint16_t>(seed));
      SoundEvents().callSounds.fill(0);
      SetSnapCount();
      lowest = std::min(lowest, Play().snapCount);
      highest = std::max(highest, Play().snapCount);
      if (SoundEvents().callSounds[0] != 0) ++calls;
    }
    EXPECT_EQ(lowest, c.low) << c.what;
    EXPECT_EQ(highest, c.high) << c.what;
    // Only runs and passes have the call, about every other snap.
    if (c.formation < kFirstKickFormation) {
      EXPECT_GT(calls, 400) << c.what;
      EXPECT_LT(calls, 600) << c.what;
    } else {
      EXPECT_EQ(calls, 0) << c.what;
    }
  }
  // With SOUNDS off no call is made and nothing holds a computer snap.
  Match().options[kOptionSounds] = 0;
  CallFormation(3, 100);
  for (int seed = 0; seed < 300; seed += 3) {
    SetFieldSeed(static_cast<uint16_t>(seed));
    Play().snapCallHold = 0;
    SoundEvents().callSounds.fill(0);
    SetSnapCount();
    EXPECT_EQ(Play().snapCallHold, 0) << seed;
    EXPECT_EQ(SoundEvents().callSounds[0], 0) << seed;
  }
  HumanOffence();
  SetSnapCount();
  EXPECT_EQ(Play().snapCount, kHumanSnapCount);
}

TEST_F(PlayPhasesTest, PlayKindOfKickFormationsAndFakes) {
  struct Case {
    int formation, play;
    uint8_t kind;
  };
  const Case cases[] = {{3, 100, 0}, {11, 480, 7}, {12, 491, 5}, {12, 492, 5}, {11, 485, 5}, {11, 490, 7}};
  for (const Case& c : cases) {
    Play().playKind = 0xF8 | 0x07;
    CallFormation(c.formation, c.play);
    SetPlayKind();
    EXPECT_EQ(Play().playKind, 0xF8 | c.kind) << c.formation << " " << c.play;
  }
}

// Phase 3 with the given count; the ticks until the ball is snapped.
int TicksToSnap(int32_t count, int32_t hold, uint8_t playClock) {
  Play().playPhase = kPhaseAwaitSnap;
  Play().ballSnapped = 0;
  Play().snapCount = count;
  Play().snapCallHold = hold;
  Match().state.playClock = playClock;
  int t = 0;
  while (Play().playPhase == kPhaseAwaitSnap && t < 1000) {
    PlayTick();
    ++t;
  }
  return t;
}

TEST_F(PlayPhasesTest, WhatHoldsAndHurriesTheSnap) {
  CallFormation(3, 100);
  EXPECT_EQ(TicksToSnap(10, 0, 20), 10);
  EXPECT_EQ(Play().playPhase, kPhaseLive);
  EXPECT_EQ(Play().ballSnapped, 1);
  EXPECT_EQ(Match().state.playClockHeld, 1);
  EXPECT_EQ(Play().playTick, 0);
  // A call's hold keeps a computer snap waiting to the call's end.
  for (uint8_t sounds : {0, 1}) {
    Match().options[kOptionSounds] = sounds;
    EXPECT_EQ(TicksToSnap(10, 40, 20), 40) << int{sounds};
    EXPECT_EQ(TicksToSnap(50, 40, 20), 50) << int{sounds};
  }
  // Play clock 1: a computer offence snaps at once.
  EXPECT_EQ(TicksToSnap(100, 80, 1), 1);
  // A finished play never snaps.
  Play().playResult.Set(kResultPlayOver.byte, kResultPlayOver.bit);
  EXPECT_EQ(TicksToSnap(5, 0, 20), 1000);
  Play().playResult = PlayResultBits{};

  // A human offence: only the snap button; the count never runs out, the
  // play clock does not snap for him and the call does not hold him.
  HumanOffence();
  SetSnapCount();
  EXPECT_EQ(TicksToSnap(Play().snapCount, 0, 1), 1000);
  EXPECT_EQ(TicksToSnap(3, 500, 20), 3);
}

TEST_F(PlayPhasesTest, ControllersTakeTheirPlayers) {
  // Controllers 0 and 1 on the first side (the offence), 2 on the second.
  auto& s = Play();
  s.controllerSide = {1, 1, 2, 0, 0, 0, 0, 0};
  AssignControllerSides();
  EXPECT_EQ(s.side0HumanMask, 0x03);
  EXPECT_EQ(s.side1HumanMask, 0x04);
  EXPECT_EQ(s.humanSides, 0x03);
  EXPECT_EQ(s.controllersInUse, 0x07);
  EXPECT_EQ(s.controllerRoleBits[0], 0x01);
  EXPECT_EQ(s.controllerRoleBits[1], 0xFE);
  EXPECT_EQ(s.controllerRoleBits[2], 0xFF);
  EXPECT_EQ(s.controllerRoleBits[3], 0x00);

  auto roles = [] {
    for (int i = 1; i < kObjectCount; ++i) {
      Obj(i).roleCode = 0x0030;
      Obj(i).sideFlags &= static_cast<uint8_t>(~kSideHuman);
    }
    Obj(2).roleCode = 0x0050;
    Obj(5).roleCode = 0x2070;
    Obj(6).roleCode = 0x1070;
    Obj(14).roleCode = 0xE0A0;
    Obj(19).roleCode = 0xE1D0;
    Obj(21).roleCode = 0xE0F0;
  };
  roles();
  AssignControllers();
  EXPECT_EQ(s.controlledObject[0], 2);   // the quarterback
  EXPECT_EQ(s.controlledObject[1], 5);   // a receiver of class 0x70
  EXPECT_EQ(s.controlledObject[2], 21);  // the defence's class 0xF0 first
  EXPECT_EQ(s.controlledObject[3], 0);
  EXPECT_TRUE(Obj(5).IsHuman());
  EXPECT_EQ(Obj(5).controller, 1);

  // Next snap, the same possession: each keeps his player.
  roles();
  Obj(5).roleCode = 0x0030;
  AssignControllers();
  EXPECT_EQ(s.controlledObject[1], 5);

  // The ball changed hands: everyone picks afresh, the first side now by the
  // defence's order.
  roles();
  s.snapOffenseSide = 0;
  s.offenseSide = 1;
  for (int i = 1; i < kObjectCount; ++i) Obj(i).sideFlags ^= kSideDefence;
  AssignControllers();
  EXPECT_EQ(s.controlledObject[0], 1);  // no class 0xF0, 0xC0 or 0xE0 on his side: the first
  EXPECT_EQ(s.controlledObject[1], 2);  // the next one not yet human
  EXPECT_EQ(s.controlledObject[2], 12);  // no 0x50 on this side: no kicker either, the first

  struct Bit {
    int n;
    uint8_t mask;
    int bit;
  };
  for (const Bit& b : {Bit{0, 0x14, 2}, Bit{1, 0x14, 4}, Bit{2, 0x14, -1}, Bit{0, 0, -1}, Bit{7, 0xFF, 7}}) {
    EXPECT_EQ(NthSetBit(b.n, b.mask), b.bit);
  }
}

TEST_F(PlayPhasesTest, WindTurnsAtMostFortyFiveDegrees) {
  constexpr Heading kBase[] = {0, 0xC000, 0xE000, 0xA000, 0x4000, 0x2000, 0x6000, 0x8000};
  Match().options[kOptionWind] = 3;
  for (uint8_t dir = 0; dir < 8; ++dir) {
    Match().state.windDirection = dir;
    int turned = 0, above7 = 0;
    for (int seed = 0; seed < 65536; seed += 97) {
      SetFieldSeed(static_cast<uint16_t>(seed));
      RollWind();
      const Heading d = static_cast<Heading>(Play().windHeading - kBase[dir]);
      EXPECT_TRUE(d == 0 || d == 0x2000 || d == 0xE000) << int{dir} << " " << seed;
      turned += d != 0;
      EXPECT_LT(Play().windSpeed, 8);  // a computer offence
    }
    EXPECT_GT(turned, 0);
    HumanOffence();
    for (int seed = 0; seed < 65536; seed += 97) {
      SetFieldSeed(static_cast<uint16_t>(seed));
      RollWind();
      above7 += Play().windSpeed >= 8;
      EXPECT_LT(Play().windSpeed, 32);
    }
    EXPECT_GT(above7, 0);
    Play().controllerSide[0] = 0;
    AssignControllerSides();
  }
  Match().options[kOptionWind] = 0;
  RollWind();
  EXPECT_EQ(Play().windSpeed, 0);
  EXPECT_EQ(Play().windX, 0);
  EXPECT_EQ(Play().windY, 0);
  // A speed of 31 toward +x adds 31 units a tick.
  Match().state.windDirection = 4;
  Play().windSpeed = 31;
  FromPolar(0x4000, 31, &Play().windX, &Play().windY);
  EXPECT_EQ(Play().windX, 31);
  struct Strength {
    int32_t speed;
    int cls;
  };
  for (const Strength& c : {Strength{0, 0}, Strength{1, 1}, Strength{7, 1}, Strength{8, 2}, Strength{15, 2},
                            Strength{16, 3}, Strength{31, 3}}) {
    Play().windSpeed = c.speed;
    EXPECT_EQ(WindStrengthClass(), c.cls) << c.speed;
  }
}

TEST_F(PlayPhasesTest, ButtonEdgesAtTheTick) {
  ControllerState& c = Play().controllers[0];
  c.buttons = 0x11;
  c.actions = 0x100;
  UpdateControllerEdges();
  EXPECT_EQ(c.tickButtons, 0x11);
  EXPECT_EQ(c.tickPressed, 0x11);
  EXPECT_EQ(c.tickNewActions, 0x100u);
  c.buttons = 0x13;
  UpdateControllerEdges();
  EXPECT_EQ(c.tickPressed, 0x02);
  EXPECT_EQ(c.tickNewActions, 0u);
  Match().state.refereeSignalShown = 1;
  UpdateControllerEdges();
  EXPECT_EQ(c.tickButtons, 0);
  EXPECT_EQ(c.tickPressed, 0);
  Match().state.refereeSignalShown = 0;
  UpdateControllerEdges();
  EXPECT_EQ(c.tickPressed, 0x13);  // held through the signal: new again after it
}

// Whole called plays from M1's set-up through the phases.
class CalledPlayTest : public PlayPhasesTest {
 protected:
  struct Run {
    std::vector<FieldTables> ticks;
    int readyTick = -1;
    int snapTick = -1;
    std::vector<int32_t> snapCounts;
  };

  // Phase 0 for a few frames, the pre-snap set-up, then frames of two
  // ticks and one animation step until 120 ticks after the snap.
  static Run RunPlay(uint16_t seed, uint8_t sounds, int displaced) {
    Run run;
    SetFieldSeed(seed);
    Match().options[kOptionSounds] = sounds;
    Match().state.playClock = 25;
    BeginPlaySetUp();
    for (int f = 0; f < 5; ++f) {
      PlayTick();
      AdvanceAnimations();
    }
    EXPECT_EQ(Play().playPhase, kPhaseFormation);
    BeginPreSnap();
    if (displaced != 0) Obj(displaced).posX -= 4 * kYard;  // a player off his spot walks to it
    int t = 0;
    while (t < 2000 && (run.snapTick < 0 || t < run.snapTick + 120)) {
      for (int k = 0; k < 2; ++k, ++t) {
        PlayTick();
        if (run.readyTick < 0 && Play().playPhase == kPhaseAwaitSnap) {
          run.readyTick = t;
          run.snapCounts.push_back(Play().snapCount);
        }
        if (run.snapTick < 0 && Play().playPhase == kPhaseLive) run.snapTick = t;
        run.ticks.push_back(Field());
      }
      AdvanceAnimations();
    }
    return run;
  }
};

TEST_F(CalledPlayTest, FromTheFormationThroughTheWalkToTheSnap) {
  const auto fits = BuiltInPlayTables().offensePlayFits;
  const PlayFit* pick = nullptr;
  for (const PlayFit& f : fits) {
    if (f.formation <= 10 && f.play >= 60) {
      pick = &f;
      break;
    }
  }
  ASSERT_NE(pick, nullptr);
  const PlayCall offense{pick->formation, pick->setWord, pick->play};
  const PlayCall defense = kDefaultDefenseCalls[0];
  for (uint8_t side : {0, 1}) {
    const std::string who = "play " + std::to_string(pick->play) + " side " + std::to_string(side);
    const int walker = side ? 14 : 3;
    ASSERT_TRUE(SetUpCall(offense, defense, side, side, side ? 15 * kYard : -15 * kYard, -2 * kYard)) << who;
    const uint32_t presentation = PresentationRand().State();
    const Run first = RunPlay(1234, 0, walker);
    EXPECT_EQ(PresentationRand().State(), presentation) << who;

    // Everyone in place only once the displaced player has walked back.
    ASSERT_GT(first.readyTick, 0) << who;
    const FieldTables& ready = first.ticks[static_cast<size_t>(first.readyTick)];
    EXPECT_EQ(ready.play.readyMask, kAllPlayersReady) << who;
    EXPECT_GE(first.readyTick, 20 + 4 * kYard / kWalkToSpotSpeed) << who;
    EXPECT_EQ(first.ticks[static_cast<size_t>(first.readyTick - 1)].play.readyMask,
              kAllPlayersReady & ~(1u << walker)) << who;
    for (int i = 1; i < kObjectCount; ++i) {
      EXPECT_EQ(ready.objects[static_cast<size_t>(i)].speed, 0) << who << " record " << i;
    }
    // The snap comes after the count; then every player stands up and runs
    // his script.
    ASSERT_GT(first.snapTick, first.readyTick) << who;
    const int32_t count = first.snapCounts[0];
    EXPECT_GE(count, 120);
    EXPECT_LT(count, 180);
    EXPECT_GE(first.snapTick - first.readyTick, count) << who;
    const FieldTables& snapped = first.ticks[static_cast<size_t>(first.snapTick)];
    EXPECT_EQ(snapped.play.ballSnapped, 1);
    EXPECT_EQ(snapped.play.playTick, 0);
    const FieldTables& after = first.ticks[static_cast<size_t>(first.snapTick + 1)];
    int scripted = 0;
    for (int i = 1; i < kObjectCount; ++i) scripted += (after.objects[static_cast<size_t>(i)].scriptFlags & kScriptRunning) != 0;
    EXPECT_GT(scripted, 10) << who;
    const FieldTables& late = first.ticks.back();
    int moved = 0;
    for (int i = 1; i < kObjectCount; ++i) {
      moved += AbsValue(late.objects[static_cast<size_t>(i)].posX - snapped.objects[static_cast<size_t>(i)].posX) > kYard;
      EXPECT_LE(AbsValue(late.objects[static_cast<size_t>(i)].posX), kEndLineX);
    }
    EXPECT_GT(moved, 3) << who;

    // Equal seeds give equal tables tick by tick, sounds on or off.
    for (uint8_t sounds : {0, 1}) {
      ASSERT_TRUE(SetUpCall(offense, defense, side, side, side ? 15 * kYard : -15 * kYard, -2 * kYard)) << who;
      const Run again = RunPlay(1234, sounds, walker);
      ASSERT_EQ(again.ticks.size(), first.ticks.size()) << who << " sounds " << int{sounds};
      for (size_t k = 0; k < first.ticks.size(); ++k) {
        ASSERT_TRUE(again.ticks[k] == first.ticks[k]) << who << " sounds " << int{sounds} << " tick " << k;
      }
    }
  }
}

TEST_F(CalledPlayTest, KickOffLinesUpInPlaceAndSnapsSooner) {
  const PlayCall offense = kKickoffCalls[0];
  const PlayCall defense = kKickoffReturnCalls[0];
  ASSERT_TRUE(SetUpCall(offense, defense, 1, 1, 0, 0));
  Play().playResult.Set(kResultKickOff.byte, kResultKickOff.bit);
  const Run run = RunPlay(99, 1, 0);
  ASSERT_GT(run.readyTick, 0);
  const FieldTables& ready = run.ticks[static_cast<size_t>(run.readyTick)];
  // Every player already stands on his line: ready once the waits are over,
  // everyone upright in the plain stance.
  EXPECT_EQ(run.readyTick, 20);
  for (int i = 1; i < kObjectCount; ++i) EXPECT_EQ(ready.objects[static_cast<size_t>(i)].animId, kAnimStand) << i;
  EXPECT_GE(run.snapCounts[0], 30);
  EXPECT_LT(run.snapCounts[0], 90);
  const FieldTables& snapped = run.ticks[static_cast<size_t>(run.snapTick)];
  EXPECT_EQ(snapped.play.playKind & kPlayKindKick, kPlayKindKick);
  EXPECT_FALSE(TestResult(snapped.play.playResult, kResultBallInPlay));
  EXPECT_EQ(snapped.play.ballCarrier, 0);
}

}  // namespace
}  // namespace hm

namespace hm {
namespace {

// A live play in which the forward-progress watch runs for `ticks` ticks
// while the carrier moves stepPer100 along x every 100 ticks, stopping when
// the play ends.
void WatchCarrier(OnFieldObject& carrier, Fixed stepPer100, int ticks) {
  PlayState& s = Play();
  s.playPhase = kPhaseLive;
  s.ballSnapped = 1;
  SetResult(kResultBallInPlay);
  for (int t = 0; t <= ticks && !HasResult(kResultPlayOver); ++t) {
    s.playTick = t;
    if (t > 0 && t % 100 == 0) carrier.posX += stepPer100;
    WatchForwardProgress();
  }
}

// A carrier whom opponents hold upright in one place is whistled down once
// his progress has stopped; one who still moves, or whom nobody touches,
// plays on.
TEST_F(PlayPhasesTest, ACarrierHeldInPlaceIsDown) {
  struct Case {
    const char* what;
    uint32_t contact;   // the carrier's contact bits
    Fixed stepPer100;   // how far he gets every 100 ticks
    int ticks;
    bool down;
  };
  const Case cases[] = {
      {"held by a defender", 1u << 14, 0, kHeldCarrierTicks + 1, true},
      {"not held long enough", 1u << 14, 0, kHeldCarrierTicks - 1, false},
      {"held but still getting somewhere", 1u << 14, kYard, 600, false},
      {"against his own blocker only", 1u << 3, 0, kStalledCarrierTicks - 1, false},
      {"standing in the pocket untouched", 0, 0, kStalledCarrierTicks - 1, false},
  };
  for (const Case& c : cases) {
    SetUp();
    OnFieldObject& carrier = Carrier(6);
    carrier.contactMask = c.contact;
    WatchCarrier(carrier, c.stepPer100, c.ticks);
    EXPECT_EQ(HasResult(kResultPlayOver), c.down) << c.what;
    EXPECT_EQ((Play().playEvents & kEventCarrierDown) != 0, c.down) << c.what;
  }
}

// A carrier the computer runs who gets nowhere toward the goal he attacks,
// held or not (wedged among his own blockers, say), is down where he stands
// once his progress has long stopped, with no tackle credited; one who still
// gains ground, or whom the user steers, plays on.
TEST_F(PlayPhasesTest, ACarrierWhoGetsNowhereIsDown) {
  struct Case {
    const char* what;
    int carrier;
    bool human;
    Fixed stepPer100;  // toward +x every 100 ticks
    int ticks;
    bool down;
  };
  const Case cases[] = {
      {"wedged among his own blockers", 6, false, 0, kStalledCarrierTicks, true},
      {"wedged, not yet for long enough", 6, false, 0, kStalledCarrierTicks - 1, false},
      {"giving ground", 6, false, -kYard, kStalledCarrierTicks, true},
      {"creeping less than a yard in all", 6, false, kYard / 8, kStalledCarrierTicks, true},
      {"gaining a yard and a half every 100 ticks", 6, false, kYard * 3 / 2, 3 * kStalledCarrierTicks, false},
      {"a return gaining toward the other goal", 17, false, -2 * kYard, 3 * kStalledCarrierTicks, false},
      {"a return going the wrong way", 17, false, 2 * kYard, kStalledCarrierTicks, true},
      {"wedged, steered by the user", 6, true, 0, 3 * kStalledCarrierTicks, false},
  };
  for (const Case& c : cases) {
    SetUp();
    OnFieldObject& carrier = Carrier(c.carrier);
    carrier.contactMask = c.carrier <= kSidePlayers ? 1u << 3 : 1u << 14;  // his own blocker
    if (c.human) carrier.sideFlags |= kSideHuman;
    WatchCarrier(carrier, c.stepPer100, c.ticks);
    EXPECT_EQ(HasResult(kResultPlayOver), c.down) << c.what;
    EXPECT_EQ(Play().playEvents & kEventCarrierDown, 0) << c.what;
  }
}

}  // namespace
}  // namespace hm
