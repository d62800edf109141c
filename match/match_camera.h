// The match camera: four fixed modes that follow the play (behind the line
// from either end, a high side view, a corner view) and the free camera the
// user flies while the game is paused. The field step copies the camera
// values into the camera actor every frame.
//
// Distances are yards in the 3D view's axes (x along the field, height,
// depth = -y); angles are 16-bit turns.
#pragma once

#include <cstdint>

#include "field/on_field.h"
#include "q3d/q3d_panel.h"

namespace hm {

enum CameraMode : int16_t {
  kCameraBehindLine = 0,
  kCameraFarEnd = 1,
  kCameraSideView = 2,
  kCameraCorner = 3,
  kCameraFree = 4,
};

struct SavedFreeCamera {
  uint8_t side = 0;
  uint16_t pitch = 0, yaw = 0;
  int16_t zoom = 0;
  float height = 0, offsetX = 0, offsetDepth = 0;
};

struct CameraValues {
  int16_t mode = kCameraBehindLine;
  float x = 0, height = 0, depth = 0;
  uint16_t pitch = 0, roll = 0, yaw = 0;
  int16_t zoom = 30;
  int16_t zoomBase = 0;
  float targetX = 0, targetDepth = 0, targetHeight = 0;
  uint16_t targetPitch = 0, targetRoll = 0, targetYaw = 0;
  uint8_t side = 0;  // which end the fixed modes look from
  SavedFreeCamera saved;
  uint8_t movedByHand = 0;  // a camera key moved it during a replay
  uint32_t frameCount = 0;  // frames of the match, for the zoom's drift

  void Reset() { *this = CameraValues{}; }
};
CameraValues& Camera();

// The match's camera actor: the field step moves it; its own step does
// nothing.
class MatchCamera : public ViewCamera {
 public:
  static constexpr uint16_t kKind = 11;
  MatchCamera() { kind = kKind; }
  void Step() override {}
  // Takes the camera values: zoom, position and angles.
  void TakeCameraValues();
  uint32_t spare = 0;
};

// One step toward a target: within 0.2 the target, else at least 0.2 and a
// quarter of the way.
float EaseFloat(float current, float target);
// One step toward a target angle: within 128 the target, else an eighth of
// the difference (at least 128). The direction follows the plain numeric
// order of the two values, not the shorter way round.
uint16_t EaseAngle(uint16_t current, uint16_t target);

// The point the fixed modes look at, into the target x and depth.
void CameraFocus(float* x, float* depth);
// One frame of easing toward the mode's target.
void CameraFollow();
// The target at once (the roll is left).
void CameraSnap();
// The mode's fixed values, then a snap; before every snap and on a mode key.
void CameraSetUp();
// The zoom's drift around the whistle, once a live frame.
void ZoomDrift();
// The camera keys of controller 0's record.
void CameraKeys(const ControllerState& c);
// Keeps the free camera relative to the focus when it is switched off.
void SaveFreeCamera();

}  // namespace hm
