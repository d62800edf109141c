#include <gtest/gtest.h>

#include "field/match_state.h"
#include "field/on_field.h"
#include "match/match_camera.h"
#include "match/replay_recorder.h"

namespace hm {
namespace {

class ReplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Field().Reset();
    Match().Reset();
    Camera().Reset();
    Replay().Reset();
  }
  void TearDown() override { SetUp(); }
  // Records `frames` frames in which player 1 stands at x = the frame's
  // number and the camera at height = the frame's number.
  static void RecordPlay(int frames) {
    Pose ball;
    for (int f = 0; f < frames; ++f) {
      Obj(1).posX = f * kYard;
      Camera().height = static_cast<float>(f);
      RecordReplayFrame(ball);
    }
  }
};

TEST_F(ReplayTest, ALongPlayKeepsItsFirst900Frames) {
  RecordPlay(950);
  EXPECT_EQ(Replay().frame, kReplayFrames);
  EXPECT_FLOAT_EQ(Replay().players[kReplayFrames - 1][0].x, 899.0f);
  EXPECT_FLOAT_EQ(Replay().camera[kReplayFrames - 1].height, 899.0f);

  // The replay opens on the last recorded frame and never reads past it.
  StartReplay();
  EXPECT_EQ(Match().state.replayActive, 1);
  Pose ball;
  StepReplay(&ball);
  EXPECT_EQ(Obj(1).posX, 899 * kYard);
  Replay().paused = 0;
  for (int i = 0; i < 5; ++i) StepReplay(&ball);
  EXPECT_EQ(Replay().frame, kReplayFrames - 1);
  EXPECT_EQ(Obj(1).posX, 899 * kYard);
}

TEST_F(ReplayTest, StepsForwardBackwardAndFrameByFrame) {
  RecordPlay(10);
  StartReplay();
  Pose ball;
  ReplayTables& r = Replay();
  r.forward = 0;
  r.paused = 0;
  for (int i = 0; i < 12; ++i) StepReplay(&ball);
  EXPECT_EQ(r.frame, 0);
  EXPECT_EQ(Obj(1).posX, 0);
  EXPECT_FLOAT_EQ(Camera().height, 0.0f);
  // A single step moves one frame and leaves the replay paused.
  r.forward = 1;
  r.singleStep = 1;
  StepReplay(&ball);
  EXPECT_EQ(r.frame, 1);
  EXPECT_EQ(r.paused, 1);
  StepReplay(&ball);
  EXPECT_EQ(r.frame, 1);
  EXPECT_EQ(Obj(1).posX, 1 * kYard);
}

TEST_F(ReplayTest, ACameraMovedByHandKeepsItsPlace) {
  RecordPlay(5);
  StartReplay();
  Camera().height = 60.0f;
  Camera().movedByHand = 1;
  StepReplay(nullptr);
  EXPECT_FLOAT_EQ(Camera().height, 60.0f);
  EXPECT_EQ(Obj(1).posX, 4 * kYard);
}

TEST_F(ReplayTest, TheBallIsMarkedWhileHeldOrJustReleased) {
  Pose ball;
  ball.SetAngles(0x100, 0x200, 0x300);
  Obj(0).posZ = 2 * kYard;
  Play().ballFlags = kBallHeld;
  RecordReplayFrame(ball);
  Play().ballFlags = 0;
  Play().releaseKind = 2;
  Play().flightTicks = 2;
  RecordReplayFrame(ball);
  Play().flightTicks = 3;
  RecordReplayFrame(ball);
  EXPECT_FLOAT_EQ(Replay().ball[0].height, kBallNotDrawn);
  EXPECT_FLOAT_EQ(Replay().ball[1].height, kBallNotDrawn);
  EXPECT_FLOAT_EQ(Replay().ball[2].height, 2.0f);
  EXPECT_EQ(Replay().ball[2].roll, 0x300);
  // An empty buffer replays nothing.
  Replay().Reset();
  Obj(1).posX = 7 * kYard;
  StartReplay();
  StepReplay(&ball);
  EXPECT_EQ(Obj(1).posX, 7 * kYard);
}

}  // namespace
}  // namespace hm
