#include <gtest/gtest.h>

#include "field/match_state.h"
#include "field/on_field.h"
#include "field/play_phases.h"
#include "match/match_camera.h"
#include "match/match_input.h"
#include "playbook/play_setup.h"

namespace hm {
namespace {

class MatchCameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Field().Reset();
    Match().Reset();
    Playbooks().Reset();
    Camera().Reset();
    Play().scrimmageX = 10 * kYard;
    Obj(0).posY = -2 * kYard;
  }
  void TearDown() override {
    Field().Reset();
    Match().Reset();
    Playbooks().Reset();
    Camera().Reset();
  }
  static void Press(uint16_t bits) {
    ControllerState c;
    c.buttons = c.pressed = bits;
    CameraKeys(c);
  }
  static void Hold(uint16_t bits) {
    ControllerState c;
    c.buttons = bits;
    CameraKeys(c);
  }
};

TEST_F(MatchCameraTest, EasingStepsAndArrives) {
  EXPECT_FLOAT_EQ(EaseFloat(10.0f, 10.15f), 10.15f);
  EXPECT_FLOAT_EQ(EaseFloat(10.0f, 18.0f), 12.0f);   // a quarter of the way
  EXPECT_FLOAT_EQ(EaseFloat(10.0f, 10.5f), 10.2f);   // never less than 0.2
  EXPECT_FLOAT_EQ(EaseFloat(10.0f, 2.0f), 8.0f);
  EXPECT_EQ(EaseAngle(0x1000, 0x1050), 0x1050);
  EXPECT_EQ(EaseAngle(0x1000, 0x1800), 0x1100);      // an eighth, at least 128
  EXPECT_EQ(EaseAngle(0x1000, 0x1200), 0x1080);
}

TEST_F(MatchCameraTest, EaseAngleTurnsTheLongWayByNumericOrder) {
  // The short way from 0x2500 to 0xC000 is down through 0; the camera goes
  // up through 0x8000 instead.
  uint16_t a = 0x2500;
  bool via_half_turn = false;
  for (int step = 0; step < 200 && a != 0xC000; ++step) {
    const uint16_t next = EaseAngle(a, 0xC000);
    ASSERT_GT(next, a);
    via_half_turn = via_half_turn || (a < 0x8000 && next >= 0x8000);
    a = next;
  }
  EXPECT_EQ(a, 0xC000);
  EXPECT_TRUE(via_half_turn);
}

TEST_F(MatchCameraTest, SetUpPlacesEachFixedMode) {
  struct Case {
    CameraMode mode;
    int formation;
    uint8_t direction;
    int16_t zoom;
    float x, height, depth;
    uint16_t pitch, yaw;
  };
  const Case cases[] = {
      {kCameraBehindLine, 0, 0, 30, 10 - 49.0f, 32, 2, 5376, 0x4000},
      {kCameraBehindLine, 11, 1, 30, 10 + 59.0f, 32, 2, 5376, 0xC000},
      // A kick-off is seen from the kicking side's far end.
      {kCameraBehindLine, 12, 0, 30, 10 + 49.0f, 32, 2, 5376, 0xC000},
      {kCameraFarEnd, 0, 0, 26, 10 + 64.0f, 32, 2, 5376, 0xC000},
      {kCameraFarEnd, 13, 1, 26, 10 - 74.0f, 32, 2, 5376, 0x4000},
      {kCameraSideView, 0, 0, 22, 5.0f, 32, 81, 4352, uint16_t(0x8000 - 426)},
      {kCameraCorner, 0, 0, 25, 10 + 59.0f, 40, 48, 5376, 42240},
      {kCameraCorner, 0, 1, 25, 10 - 59.0f, 40, -48, 5376, 9472},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " formation " << c.formation);
    Camera().mode = c.mode;
    Playbooks().sides[0].currentFormation = static_cast<int16_t>(c.formation);
    Play().playDirection = c.direction;
    CameraSetUp();
    const CameraValues& v = Camera();
    EXPECT_EQ(v.zoom, c.zoom);
    EXPECT_NEAR(v.x, c.x, 1e-4);
    EXPECT_FLOAT_EQ(v.height, c.height);
    EXPECT_NEAR(v.depth, c.depth, 1e-4);
    EXPECT_EQ(v.pitch, c.pitch);
    EXPECT_EQ(v.yaw, c.yaw);
    EXPECT_EQ(Play().viewRotation, c.yaw);
    EXPECT_EQ(v.zoomBase, static_cast<int16_t>(c.zoom * 4 / 5 + (c.zoom * 4 % 5 >= 3 ? 1 : 0)));
  }
}

TEST_F(MatchCameraTest, FreeCameraFliesPausedAndStaysAsModeFour) {
  CameraSetUp();
  Press(pad::kCameraKey);
  EXPECT_EQ(Match().state.freeCamera, 1);
  EXPECT_EQ(Match().state.paused, 1);
  EXPECT_EQ(Camera().mode, kCameraFree);
  // Mode keys do nothing while flying; the letters and arrows move it.
  Press(pad::kF7);
  EXPECT_EQ(Camera().mode, kCameraFree);
  const float x0 = Camera().x, h0 = Camera().height;
  Hold(0x0080 | 0x0100 | pad::kRight);  // "x", "z", Right
  EXPECT_FLOAT_EQ(Camera().x, x0 + 1.0f);
  EXPECT_FLOAT_EQ(Camera().height, h0 + 1.0f);
  EXPECT_EQ(Camera().yaw, 0x4000 + 256);
  Press(pad::kCameraKey);
  EXPECT_EQ(Match().state.paused, 0);
  EXPECT_EQ(Camera().saved.zoom, 30);

  // The next snap from the same end keeps the view where the user left it.
  const CameraValues left = Camera();
  CameraSetUp();
  EXPECT_NEAR(Camera().x, left.x, 1e-4);
  EXPECT_NEAR(Camera().depth, left.depth, 1e-4);
  EXPECT_EQ(Camera().yaw, left.yaw);
  EXPECT_EQ(Camera().pitch, left.pitch);

  // From the other end the view is mirrored about the focus.
  Play().playDirection = 1;
  CameraSetUp();
  EXPECT_NEAR(Camera().x, 10 + (10 - left.x), 1e-4);
  EXPECT_NEAR(Camera().depth, 2 + (2 - left.depth), 1e-4);
  EXPECT_EQ(Camera().yaw, static_cast<uint16_t>(left.yaw - 0x8000));
}

TEST_F(MatchCameraTest, ModeKeysChooseAFixedMode) {
  Press(pad::kF7);
  EXPECT_EQ(Camera().mode, kCameraSideView);
  EXPECT_EQ(Camera().zoom, 22);
  Press(pad::kF6);
  EXPECT_EQ(Camera().mode, kCameraFarEnd);
  Press(pad::kF8);
  EXPECT_EQ(Camera().mode, kCameraCorner);
  Press(pad::kF5);
  EXPECT_EQ(Camera().mode, kCameraBehindLine);
  // In a replay the keys fly the camera and mark it as moved.
  Match().state.replayActive = 1;
  Press(pad::kCameraKey);
  EXPECT_EQ(Match().state.freeCamera, 0);
  Hold(pad::kZoomIn);
  EXPECT_EQ(Camera().zoom, 31);
  EXPECT_EQ(Camera().movedByHand, 1);
}

TEST_F(MatchCameraTest, ZoomWidensAfterTheWhistleAndNarrowsBackOnADeadBall) {
  CameraSetUp();  // zoom 30, base 24
  Play().playPhase = kPhaseWhistle;
  for (uint32_t f = 0; f < 8; ++f) {
    Camera().frameCount = f;
    ZoomDrift();
  }
  EXPECT_EQ(Camera().zoom, 32);
  Play().playPhase = kPhaseLive;
  ZoomDrift();  // the ball is live: it stays
  EXPECT_EQ(Camera().zoom, 32);
  Play().ballFlags = kBallDead;
  for (int i = 0; i < 20; ++i) ZoomDrift();
  EXPECT_EQ(Camera().zoom, 24);
  Camera().mode = kCameraCorner;
  Camera().zoom = 30;
  ZoomDrift();
  EXPECT_EQ(Camera().zoom, 30);
}

}  // namespace
}  // namespace hm
