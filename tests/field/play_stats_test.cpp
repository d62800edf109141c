/*
 * Checks how ClassifyPlayStatistics turns the end state of one play into the PlayStats figures,
 * plus the Record* calls that note receivers, completions, interceptions and returners during a
 * play. Each case sets result bits, play events and player indexes on the play state, classifies,
 * and compares every listed field with the expected record. The stats are reset both before and
 * after each test because the record is shared. Player indexes appear as slots within their side:
 * indexes 1 to 11 map to index - 1 and the other side's indexes to index - 12, so 11 becomes 10
 * and 20 becomes 8.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "field/match_state.h"
#include "field/play_rules.h"
#include "field/play_stats.h"
#include "field_fixture.h"

namespace hm {
namespace {

class PlayStatsTest : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    NumberRecords();
    CurrentPlayStats().Reset();
  }
  void TearDown() override {
    CurrentPlayStats().Reset();
    FieldTest::TearDown();
  }
  // Sets one result bit directly on the play state.
  static void Set(ResultBit b) { Play().playResult.Set(b.byte, b.bit); }
};

TEST_F(PlayStatsTest, KindsOfPlayAndTheirValues) {
  constexpr int kPasser = 6, kBack = 11, kKicker = 10, kTackler = 14, kReturner = 20;
  struct Case {
    const char* what;
    std::function<void()> play;
    PlayStats expected;
  };
  // Builds an expected record that is all defaults apart from the fields the lambda sets.
  auto stats = [](std::function<void(PlayStats&)> f) {
    PlayStats st;
    f(st);
    return st;
  };
  const Case cases[] = {
      {"a touchdown run from the 30",
       [] {
         Match().state.yardLine = 30;
         Set(kResultTouchdown);
         Play().receiverIndex = kBack;
         // The gain comes from the yard line and not from playYards: 100 - 30 = 70.
         Play().playYards = 12 * kYard;  // whatever the path, the rest of the field
       },
       stats([](PlayStats& st) {
         st.touchdown = 1;
         st.yardsGained = 70;
         st.carrierSlot = 10;
       })},
      {"a kick-off into a touchback",
       [] {
         Play().playEvents = kEventKickOff;
         Play().kickerIndex = kKicker;
         Set(kResultTouchback);
       },
       stats([](PlayStats& st) {
         st.touchback = 1;
         st.kickerSlot = 9;
       })},
      {"a punt at rest at 25",
       [] {
         PlayState& s = Play();
         s.playEvents = kEventPunt;
         s.kickerIndex = kKicker;
         s.scrimmageX = -20 * kYard;
         s.deadBallX = s.nextSpotX = 25 * kYard;
       },
       stats([](PlayStats& st) {
         st.kickerSlot = 9;
         // Distance runs from the scrimmage spot to where the ball stops: 25 - (-20) = 45.
         st.kickDistance = 45;
       })},
      {"a punt at rest at 32",
       [] {
         PlayState& s = Play();
         s.playEvents = kEventPunt;
         s.kickerIndex = kKicker;
         s.scrimmageX = -20 * kYard;
         s.deadBallX = s.nextSpotX = 32 * kYard;
       },
       stats([](PlayStats& st) {
         st.kickerSlot = 9;
         st.kickDistance = 52;
         // Resting at 32 is 18 yards from the goal line at 50, so the punt counts as inside the
         // 20, while 25 does not.
         st.puntInside20 = 1;
       })},
      {"a punt into the end zone",
       [] {
         PlayState& s = Play();
         s.playEvents = kEventPunt;
         s.kickerIndex = kKicker;
         s.scrimmageX = -20 * kYard;
         s.deadBallX = 56 * kYard;
         s.nextSpotX = 30 * kYard;
         Set(kResultTouchback);
       },
       stats([](PlayStats& st) {
         st.kickerSlot = 9;
         // A touchback punt is measured to the goal line, 50 - (-20) = 70, not to deadBallX at 56
         // or to the spot at 30.
         st.kickDistance = 70;
         st.touchback = 1;
       })},
      {"a returned punt",
       [] {
         PlayState& s = Play();
         s.playEvents = kEventPunt | kEventCarrierDown;
         s.kickerIndex = kKicker;
         s.returnerIndex = kReturner;
         s.tacklerIndex = 3;
         s.scrimmageX = -20 * kYard;
         s.returnMark = 20 * kYard;
         s.deadBallX = s.nextSpotX = 12 * kYard;
         s.playYards = 8 * kYard;
         Set(kResultReturned);
       },
       stats([](PlayStats& st) {
         st.kickerSlot = 9;
         // A returned punt is measured to the return mark, 20 - (-20) = 40, and the 8 yards of
         // playYards go to the returner, whose slot is 20 - 12 = 8. The tackler at index 3 becomes
         // slot 2.
         st.kickDistance = 40;
         st.yardsGained = 8;
         st.carrierSlot = 8;
         st.tacklerSlot = 2;
       })},
      {"a good field goal from 20",
       [] {
         Play().playEvents = kEventPlaceKick;
         Play().kickerIndex = kKicker;
         Play().scrimmageX = 20 * kYard;
         Set(kResultKickGood);
       },
       stats([](PlayStats& st) {
         st.kickerSlot = 9;
         st.kickGood = 1;
         st.kickDistance = 47;
       })},
      {"a miss under the bar",
       [] {
         Play().playEvents = kEventPlaceKick;
         Play().kickerIndex = kKicker;
         Play().playNotes = kNoteUnderCrossbar;
       },
       stats([](PlayStats& st) {
         st.kickerSlot = 9;
         st.kickDistance = 0;
       })},
      {"any other miss",
       [] {
         Play().playEvents = kEventPlaceKick;
         Play().kickerIndex = kKicker;
       },
       stats([](PlayStats& st) {
         st.kickerSlot = 9;
         st.kickDistance = 120;
       })},
      {"the passer tackled behind the line: a sack, the tackler has it",
       [] {
         PlayState& s = Play();
         Obj(kPasser).roleCode = 0x0050;
         s.ballCarrier = s.receiverIndex = kPasser;
         s.tacklerIndex = kTackler;
         s.playEvents = kEventCarrierDown;
         // -6.5 yards is reported as -6, so the value rounds toward zero.
         s.playYards = -6 * kYard - kYard / 2;  // rounds to -6
         Set(kResultCaught);
       },
       stats([](PlayStats& st) {
         // A sack needs the carrier-down event on the passer. The tackler, index 14, is credited
         // as slot 2 both as tackler and as sacker.
         st.sack = 1;
         st.yardsGained = -6;
         st.tacklerSlot = 2;
         st.sackerSlot = 2;
         st.carrierSlot = 5;
       })},
      {"the passer out of bounds behind the line: a run",
       [] {
         PlayState& s = Play();
         Obj(kPasser).roleCode = 0x0050;
         s.ballCarrier = s.receiverIndex = kPasser;
         s.playYards = -6 * kYard - kYard / 2;  // rounds to -6
         Set(kResultCaught);
       },
       stats([](PlayStats& st) {
         st.yardsGained = -6;
         st.carrierSlot = 5;
       })},
      {"an incomplete pass",
       [] {
         Play().playEvents = kEventForwardPass;
         Set(kResultForwardPass);
       },
       stats([](PlayStats& st) { st.passAttempt = 1; })},
      {"a dropped forward pitch counts as a pass attempt",
       [] { Set(kResultForwardPass); },
       stats([](PlayStats& st) { st.passAttempt = 1; })},
      {"a two-point try run in: no tackler",
       [] {
         PlayState& s = Play();
         Match().state.yardLine = 98;
         s.receiverIndex = kBack;
         s.tacklerIndex = kTackler;
         s.playEvents = kEventCarrierDown;
         Set(kResultTry);
         Set(kResultTouchdown);
       },
       stats([](PlayStats& st) {
         st.touchdown = 1;
         // On a try from the 98 the gain is 100 - 98 = 2. The touchdown leaves the tackler at slot
         // 0 even though one was recorded.
         st.yardsGained = 2;
         st.carrierSlot = 10;
       })},
  };
  for (const Case& c : cases) {
    SetUp();
    c.play();
    ClassifyPlayStatistics();
    PlayStats expected = c.expected;
    expected.scoringSide = 0;
    const PlayStats& got = CurrentPlayStats();
    const std::string w = c.what;
// Compares one field and names it in the failure message together with the case.
#define HM_EXPECT_STAT(field) EXPECT_EQ(got.field, expected.field) << w << ": " #field
    HM_EXPECT_STAT(passAttempt);
    HM_EXPECT_STAT(passCompleted);
    HM_EXPECT_STAT(yardsGained);
    HM_EXPECT_STAT(carrierSlot);
    HM_EXPECT_STAT(interception);
    HM_EXPECT_STAT(returnYards);
    HM_EXPECT_STAT(tacklerSlot);
    HM_EXPECT_STAT(sack);
    HM_EXPECT_STAT(sackerSlot);
    HM_EXPECT_STAT(kickGood);
    HM_EXPECT_STAT(kickDistance);
    HM_EXPECT_STAT(puntInside20);
    HM_EXPECT_STAT(kickerSlot);
    HM_EXPECT_STAT(touchdown);
    HM_EXPECT_STAT(touchback);
    HM_EXPECT_STAT(safety);
#undef HM_EXPECT_STAT
  }
}

TEST_F(PlayStatsTest, TheCatchAndRecoveryNotes) {
  constexpr int kPasser = 6, kSnapper = 1, kBack = 11, kWideout = 8, kDefender = 17;
  Obj(kPasser).roleCode = 0x0050;
  Obj(kSnapper).roleCode = 0x0000;
  Obj(kBack).roleCode = 0x2070;
  PlayState& s = Play();

  // A hand-off or pitch from the snapper or the passer credits the taker; a
  // later lateral from anybody else changes nothing.
  Set(kResultBackwardPass);
  // With a backward pass in the air, a ball that last came from the snapper or the passer makes
  // the taker the credited receiver.
  for (int from : {kSnapper, kPasser}) {
    s.receiverIndex = 0;
    s.lastCarrier = from;
    RecordReceiver(Obj(kBack));
    EXPECT_EQ(s.receiverIndex, kBack) << from;
  }
  // A lateral from the back himself leaves the credit with the back.
  s.lastCarrier = kBack;
  RecordReceiver(Obj(kWideout));
  EXPECT_EQ(s.receiverIndex, kBack);

  // A forward pass credits its catcher; a completion needs a real throw.
  s.playResult = PlayResultBits{};
  Set(kResultForwardPass);
  RecordReceiver(Obj(kWideout));
  EXPECT_EQ(s.receiverIndex, kWideout);
  RecordCompletion(Obj(kWideout));
  // Without the forward-pass event the completion is not counted.
  EXPECT_EQ(CurrentPlayStats().passCompleted, 0);
  s.playEvents = kEventForwardPass;
  RecordCompletion(Obj(kWideout));
  EXPECT_EQ(CurrentPlayStats().passCompleted, 1);
  // The wideout at index 8 is slot 7.
  EXPECT_EQ(CurrentPlayStats().carrierSlot, 7);

  // An interception notes the interceptor and makes him the returner; a
  // defender who takes a place kick is not noted.
  RecordInterception(Obj(kDefender));
  RecordReturner(Obj(kDefender));
  EXPECT_EQ(CurrentPlayStats().interception, 1);
  // The defender at index 17 is slot 5 of his side.
  EXPECT_EQ(CurrentPlayStats().interceptorSlot, 5);
  EXPECT_EQ(s.returnerIndex, kDefender);
  // Starts again from a clean play state, so that returnerIndex begins at 0.
  SetUp();
  Set(kResultPlaceKick);
  RecordReturner(Obj(kDefender));
  EXPECT_EQ(Play().returnerIndex, 0);
  // With the punt bit also set, the same defender is now noted as the returner.
  Set(kResultPunt);
  RecordReturner(Obj(kDefender));
  EXPECT_EQ(Play().returnerIndex, kDefender);
}

}  // namespace
}  // namespace hm
