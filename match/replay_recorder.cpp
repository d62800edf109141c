/*
 * Keeps one replay buffer for the whole program. RecordReplayFrame copies the 22 players, the
 * camera and the ball into the slot at frame and moves frame on. StartReplay turns the recorded
 * count into endMark and parks on the last frame. StepReplay writes a frame back onto the field
 * objects and camera, then moves frame as the control flags say. Positions are converted between
 * the objects' Fixed values and floats by a factor of 65536.
 */
#include "match/replay_recorder.h"

#include "field/match_state.h"
#include "match/match_camera.h"

namespace hm {

void ReplayTables::Reset() {
  frame = 0;
  endMark = 0;
  paused = 0;
  singleStep = 0;
  forward = 1;
}

ReplayTables& Replay() {
  // Allocated on the first call and never freed, so every caller shares the same tables for the
  // rest of the program.
  static ReplayTables* tables = new ReplayTables;  // 400 kB: kept off the stack and the image
  return *tables;
}

namespace {

constexpr float kYardUnits = 65536.0f;

float Yards(Fixed v) { return static_cast<float>(v) / kYardUnits; }
Fixed Units(float yards) { return static_cast<Fixed>(yards * kYardUnits + 0.5f); }

}  // namespace

bool BallDrawn() {
  if (Match().state.replayActive != 0) return true;
  const PlayState& s = Play();
  return (s.ballFlags & kBallHeld) == 0 && s.flightTicks > s.releaseKind;
}

void RecordReplayFrame(const Pose& ballPose) {
  ReplayTables& r = Replay();
  if (r.frame >= kReplayFrames) return;
  const size_t f = r.frame;
  for (int i = 0; i < kReplayPlayers; ++i) {
    const OnFieldObject& o = Obj(i + 1);
    ReplayPlayerSample& p = r.players[f][static_cast<size_t>(i)];
    p.x = Yards(o.posX);
    // Players store the negated field y as depth, and StepReplay negates it back; the ball keeps y
    // as it is.
    p.depth = -Yards(o.posY);
    p.height = Yards(o.posZ);
    p.facing = o.facing;
    p.animFrame = static_cast<uint16_t>(o.animFrame);
    p.animSet = o.animSet;
  }
  const CameraValues& v = Camera();
  r.camera[f] = ReplayCameraSample{v.x, v.height, v.depth, v.pitch, v.yaw};
  const OnFieldObject& ball = Obj(0);
  ReplayBallSample& b = r.ball[f];
  b.x = Yards(ball.posX);
  b.y = Yards(ball.posY);
  b.height = BallDrawn() ? Yards(ball.posZ) : kBallNotDrawn;
  b.pitch = ballPose.angles[0];
  b.yaw = ballPose.angles[1];
  b.roll = ballPose.angles[2];
  ++r.frame;
}

void StartReplay() {
  ReplayTables& r = Replay();
  Match().state.replayActive = 1;
  r.forward = 1;
  r.endMark = r.frame;
  // With 120 frames recorded, endMark is 120 and the first frame shown is 119. With none, frame
  // stays 0 and StepReplay does nothing.
  r.frame = r.endMark > 0 ? static_cast<uint16_t>(r.endMark - 1) : 0;
  r.paused = 1;
  Camera().movedByHand = 0;
}

void StepReplay(Pose* ballPose) {
  ReplayTables& r = Replay();
  // Nothing recorded: the field stays as it is.
  if (r.endMark == 0) return;
  if (r.frame >= r.endMark) r.frame = static_cast<uint16_t>(r.endMark - 1);
  const size_t f = r.frame;
  for (int i = 0; i < kReplayPlayers; ++i) {
    OnFieldObject& o = Obj(i + 1);
    const ReplayPlayerSample& p = r.players[f][static_cast<size_t>(i)];
    o.posX = Units(p.x);
    o.posY = Units(-p.depth);
    o.posZ = Units(p.height);
    o.facing = p.facing;
    o.animFrame = static_cast<int16_t>(p.animFrame);
    o.animSet = p.animSet;
  }
  CameraValues& v = Camera();
  if (Match().state.freeCamera == 0 && v.movedByHand == 0) {
    const ReplayCameraSample& c = r.camera[f];
    v.x = c.x;
    v.height = c.height;
    v.depth = c.depth;
    v.pitch = c.pitch;
    v.yaw = c.yaw;
  }
  OnFieldObject& ball = Obj(0);
  const ReplayBallSample& b = r.ball[f];
  ball.posX = Units(b.x);
  ball.posY = Units(b.y);
  ball.posZ = Units(b.height);
  if (ballPose != nullptr) ballPose->SetAngles(b.pitch, b.yaw, b.roll);

  // A single step still shows the current frame, then pauses and moves on once. A plain pause
  // returns before moving.
  if (r.singleStep != 0) {
    r.paused = 1;
    r.singleStep = 0;
  } else if (r.paused != 0) {
    return;
  }
  if (r.forward != 0) {
    if (r.frame < kReplayFrames && r.frame + 1 < r.endMark) ++r.frame;
  } else if (r.frame > 0) {
    --r.frame;
  }
}

}  // namespace hm
