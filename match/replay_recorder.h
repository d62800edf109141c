// The replay: every frame of the last play (players, ball and camera) in a
// 900-frame buffer, played back forward, backward or frame by frame.
#pragma once

#include <array>
#include <cstdint>

#include "framework/actor.h"
#include "field/on_field.h"

namespace hm {

inline constexpr int kReplayFrames = 900;
inline constexpr int kReplayPlayers = 22;
// The ball's height in a frame where it is not drawn.
inline constexpr float kBallNotDrawn = -10000.0f;

struct ReplayPlayerSample {
  float x = 0, depth = 0, height = 0;
  uint16_t facing = 0;
  uint16_t animFrame = 0;
  const void* animSet = nullptr;
};
struct ReplayBallSample {
  float x = 0, y = 0, height = 0;  // y with the field's sign
  uint16_t pitch = 0, roll = 0, yaw = 0;
};
struct ReplayCameraSample {
  float x = 0, height = 0, depth = 0;
  uint16_t pitch = 0, yaw = 0;
};

struct ReplayTables {
  std::array<std::array<ReplayPlayerSample, kReplayPlayers>, kReplayFrames> players{};
  std::array<ReplayBallSample, kReplayFrames> ball{};
  std::array<ReplayCameraSample, kReplayFrames> camera{};
  uint16_t frame = 0;    // the next frame to record, or the frame shown
  uint16_t endMark = 0;  // frames recorded when the replay started
  uint8_t paused = 0;
  uint8_t singleStep = 0;
  uint8_t forward = 1;

  void Reset();
};
ReplayTables& Replay();

// The ball is drawn during a replay, or once it has left the hands for
// longer than its release delay.
bool BallDrawn();

// Records the frame at the counter (players, camera and the ball with the
// ball actor's angles), then moves the counter on; the buffer keeps the
// first 900 frames of a play.
void RecordReplayFrame(const Pose& ballPose);
// The replay starts paused on the last recorded frame.
void StartReplay();
// One frame of the replay: the players, the ball and (unless moved by hand
// or free) the camera take the frame's sample, the ball actor its angles;
// then the counter moves as the controls ask. Nothing is read past the
// last recorded frame.
void StepReplay(Pose* ballPose);

}  // namespace hm
