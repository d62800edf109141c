/*
 * Tests the match presentation: the kick meter in Match().kickMeter, driven by StartKickMeter,
 * StepKickMeter and StopKickMeter with one controller state per frame, and PresentFieldActors,
 * which copies Field()'s on-field objects and play state into scene actors. The fixture resets the
 * field and match state around each test and points every slot of the actor set at the matching
 * element of actors_.
 */
#include <gtest/gtest.h>

#include <array>

#include "field/match_state.h"
#include "field/on_field.h"
#include "framework/field_actor.h"
#include "match/field_presentation.h"
#include "match/match_input.h"

namespace hm {
namespace {

class FieldPresentationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Field().Reset();
    Match().Reset();
    // Slot i maps to actors_[i], so a test reads what PresentFieldActors wrote for object or actor
    // index i there.
    for (size_t i = 0; i < actors_.size(); ++i) set_[i] = &actors_[i];
  }
  void TearDown() override {
    Field().Reset();
    Match().Reset();
  }
  // Held buttons persist across frames, while pressed marks only the frame a button went down.
  static ControllerState Buttons(uint16_t held, uint16_t pressed) {
    ControllerState c;
    c.buttons = held;
    c.pressed = pressed;
    return c;
  }
  std::array<SceneActor, kFieldActorCount> actors_;
  FieldActorSet set_{};
};

TEST_F(FieldPresentationTest, AKickMeterNeverLockedEndsAtZero) {
  StartKickMeter();
  const KickMeterValues& k = Match().kickMeter;
  // Before the first press the meter ignores steering.
  StepKickMeter(Buttons(pad::kRight, 0));  // not started: nothing moves
  EXPECT_EQ(k.aim, 0);
  StepKickMeter(Buttons(pad::kFirstButton, pad::kFirstButton));
  EXPECT_EQ(k.running, 1);
  EXPECT_EQ(k.shown, 1);
  int frames = 0;
  while (k.active != 0 && frames < 100) {
    StepKickMeter(Buttons(pad::kRight, 0));
    ++frames;
  }
  // The 100-frame cap ends the loop even if the meter never stops.
  EXPECT_EQ(frames, 40);  // 20 down to -160, 20 back up
  EXPECT_EQ(k.power, 0);
  EXPECT_EQ(k.locked, 0);
  EXPECT_EQ(k.lockedPower, 0);
  EXPECT_EQ(k.lockedAim, 40);  // right steps of 8 stop once at 40
  StopKickMeter();
  EXPECT_EQ(k.shown, 0);
}

TEST_F(FieldPresentationTest, TheKickMeterLocksOnThePress) {
  StartKickMeter();
  const KickMeterValues& k = Match().kickMeter;
  StepKickMeter(Buttons(pad::kFirstButton, pad::kFirstButton));
  StepKickMeter(Buttons(0, 0));                         // -8
  StepKickMeter(Buttons(0, pad::kFirstButton));         // -16: not yet below -8 when pressed
  EXPECT_EQ(k.locked, 0);
  for (int i = 0; i < 9; ++i) StepKickMeter(Buttons(pad::kLeft, 0));
  EXPECT_EQ(k.aim, -40);  // left steps of 5 stop at -40
  // The press comes after 2 + 9 = 11 steps of -8, so power locks at -88 together with the aim of
  // -40.
  StepKickMeter(Buttons(0, pad::kFirstButton));
  EXPECT_EQ(k.locked, 1);
  EXPECT_EQ(k.lockedPower, -88);
  EXPECT_EQ(k.lockedAim, -40);
  while (k.active != 0) StepKickMeter(Buttons(0, 0));
  EXPECT_EQ(k.lockedPower, -88);
}

TEST_F(FieldPresentationTest, PlayersTakeTheirPlacesAndSets) {
  OnFieldObject& o = Obj(14);
  // Positions are in kYard units: x 3 stays x, the height of half a yard becomes y 0.5, and y -5
  // becomes z 5. Facing 0x4000 shows as yaw 0x4800.
  o.posX = 3 * kYard;
  o.posY = -5 * kYard;
  o.posZ = kYard / 2;
  o.facing = 0x4000;
  o.animId = 9;
  o.animFrame = 0x6000;
  o.sideFlags = kSideSecond;
  PresentFieldActors(set_);
  EXPECT_EQ(o.animSet, FieldActor::AnimationSetFor(9, true));
  const SceneActor& a = actors_[14];
  EXPECT_FLOAT_EQ(a.pose.position.x, 3.0f);
  EXPECT_FLOAT_EQ(a.pose.position.y, 0.5f);
  EXPECT_FLOAT_EQ(a.pose.position.z, 5.0f);
  EXPECT_EQ(a.pose.angles[1], 0x4800);
  EXPECT_EQ(a.art, FieldActor::AnimationSetFor(9, true));
  EXPECT_EQ(a.animation_frame, 0x6000);
  // A replay's set stands.
  Match().state.replayActive = 1;
  o.animSet = FieldActor::AnimationSetFor(2, false);
  PresentFieldActors(set_);
  EXPECT_EQ(a.art, FieldActor::AnimationSetFor(2, false));
}

TEST_F(FieldPresentationTest, ReceiverMarkersOnlyForAHumanOffenceWithTheBallLive) {
  // Object 3 is highlighted with receiver number 2, and object 1 is the human side's carrier.
  Obj(3).roleCode = 2 << kReceiverNumberShift;
  Obj(3).sideFlags = kSideHighlighted;
  Obj(1).sideFlags = kSideHuman | kSideCarrier;
  const SceneActor& marker = actors_[kFirstMarkerActor + 1];
  struct Case {
    uint8_t humanSides;
    uint8_t ballFlags;
    uint8_t replay;
    uint8_t shown;
  };
  // The marker shows only for human side 1 with a live ball and no replay.
  const Case cases[] = {{1, 0, 0, 1}, {2, 0, 0, 0}, {1, kBallDead, 0, 0}, {1, 0, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << int(c.humanSides) << " " << int(c.ballFlags));
    Play().humanSides = c.humanSides;
    Play().ballFlags = c.ballFlags;
    Match().state.replayActive = c.replay;
    PresentFieldActors(set_);
    EXPECT_EQ(marker.visible, c.shown);
  }
  Play().humanSides = 1;
  Play().ballFlags = 0;
  Match().state.replayActive = 0;
  PresentFieldActors(set_);
  // Two presentations in a row move the marker frame half a turn apart.
  const uint16_t first = marker.animation_frame;
  PresentFieldActors(set_);
  EXPECT_EQ(static_cast<uint16_t>(marker.animation_frame - first), 0x8000);  // it blinks
  EXPECT_EQ(actors_[kHumanCursorActor].visible, 1);
  EXPECT_EQ(actors_[kCarrierCursorActor].visible, 1);
  EXPECT_FLOAT_EQ(marker.pose.position.y, 3.0f);
}

TEST_F(FieldPresentationTest, TheBallSpinsInFlightAndCastsAShadow) {
  OnFieldObject& b = Obj(0);
  Play().flightTicks = 5;
  b.velZ = 0x1000;
  b.posZ = 4 * kYard;
  b.heading = 0x1234;
  PresentFieldActors(set_);
  EXPECT_EQ(actors_[kBallActor].visible, 1);
  // Pitch follows the vertical speed: 0x1000 times -76800, shifted by 16, is -4800, taken as
  // uint16.
  EXPECT_EQ(actors_[kBallActor].pose.angles[0], static_cast<uint16_t>((int64_t{0x1000} * -76800) >> 16));
  EXPECT_EQ(actors_[kBallActor].pose.angles[2], 6000);
  EXPECT_EQ(actors_[kBallActor].pose.angles[1], 0x1234);
  EXPECT_EQ(actors_[kShadowActor].visible, 1);
  // The shadow sits on the ground at y 0 while the ball is 4 yards up.
  EXPECT_FLOAT_EQ(actors_[kShadowActor].pose.position.y, 0.0f);
  // On the tee before a kick-off it stands up and has no shadow.
  b.velZ = 0;
  Match().state.kickoffPending = 1;
  PresentFieldActors(set_);
  EXPECT_EQ(actors_[kBallActor].pose.angles[0], 0x4000);
  EXPECT_EQ(actors_[kShadowActor].visible, 0);
  // In the hands it is not drawn.
  Play().ballFlags = kBallHeld;
  PresentFieldActors(set_);
  EXPECT_EQ(actors_[kBallActor].visible, 0);
}

}  // namespace
}  // namespace hm
