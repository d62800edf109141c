/*
 * Keeps one shared CameraValues record and moves it toward targets chosen by the camera mode.
 * CameraSetUp sets a mode's fixed zoom, pitch and height and chooses the end from the play
 * direction, then snaps. CameraFollow runs each frame: it finds the focus point, derives the
 * mode's targets and eases the current values toward them. ZoomDrift nudges the zoom around the
 * whistle. CameraKeys switches modes or flies the free camera, and SaveFreeCamera stores the free
 * view relative to the focus so that later follows can rebuild it. TakeCameraValues copies the
 * record into the camera actor.
 */
#include "match/match_camera.h"

#include <algorithm>
#include <cmath>

#include "field/fixed_math.h"
#include "field/match_state.h"
#include "field/play_phases.h"
#include "match/match_input.h"
#include "playbook/play_setup.h"

namespace hm {

// A function-local static, so every caller shares one record, built on the first call.
CameraValues& Camera() {
  static CameraValues values;
  return values;
}

namespace {

// Fixed values count 65536 per yard, so 0x20000 is 2 yards.
constexpr float kYardUnits = 65536.0f;
constexpr int kKickoffFormation = 12;
constexpr uint16_t kBehindPitch = 5376;

float Yards(Fixed v) { return static_cast<float>(v) / kYardUnits; }

int PossessionFormation() {
  return Playbooks().sides[Match().state.possessionSide & 1].currentFormation;
}
// The punt and place-kick formations of the side with the ball.
bool KickingFormation() {
  const int f = PossessionFormation();
  return f == 11 || f == 13;
}

}  // namespace

void MatchCamera::TakeCameraValues() {
  const CameraValues& v = Camera();
  // The zoom becomes the actor's field of view; the zoom keys keep it between 8 and 80.
  field_of_view = static_cast<uint16_t>(v.zoom);
  pose.position.Set(v.x, v.height, v.depth);
  pose.SetAngles(v.pitch, v.yaw, v.roll);
}

// A quarter of the distance per step, but never less than 0.2: from 0 toward 10 the first step
// gives 2.5; a gap of 0.6 gives a step of 0.2; a gap under 0.2 lands on the target.
float EaseFloat(float current, float target) {
  const float d = std::fabs(target - current);
  if (d < 0.2f) return target;
  const float step = std::max(d / 4.0f, 0.2f);
  return target > current ? current + step : current - step;
}

uint16_t EaseAngle(uint16_t current, uint16_t target) {
  // AbsAngle of the signed difference gives the distance: current 1000 and target 3000 give 2000,
  // a step of 250, and a result of 1250.
  const uint16_t d = AbsAngle(static_cast<Heading>(current - target));
  if (d < 128) return target;
  const uint16_t step = std::max<uint16_t>(static_cast<uint16_t>(d >> 3), 128);
  return target < current ? static_cast<uint16_t>(current - step) : static_cast<uint16_t>(current + step);
}

void CameraFocus(float* x, float* depth) {
  const PlayState& s = Play();
  Fixed fx = s.scrimmageX, fy = Obj(0).posY;
  // With the ball in the air, the focus moves from the scrimmage line and the first object to the
  // kick's progress point.
  if (TestResult(s.playResult, kResultBallInPlay)) {
    // A kicked ball: where the kick came down.
    fx = s.progressX;
    fy = s.progressY;
  }
  *x = Yards(fx);
  *depth = -Yards(fy);
}

void CameraFollow() {
  CameraValues& v = Camera();
  const PlayState& s = Play();
  switch (v.mode) {
    case kCameraBehindLine: {
      v.zoom = 30;
      CameraFocus(&v.targetX, &v.targetDepth);
      // The camera stands 49 yards behind the focus, or 59 for the kicking formations, on the
      // side's end. A yaw of a quarter turn either way faces it down the field.
      const float back = KickingFormation() ? 59.0f : 49.0f;
      v.targetX += v.side == 0 ? -back : back;
      v.targetYaw = v.side == 0 ? 0x4000 : 0xC000;
      break;
    }
    case kCameraFarEnd: {
      v.zoom = 26;
      CameraFocus(&v.targetX, &v.targetDepth);
      const float back = KickingFormation() ? 74.0f : 64.0f;
      v.targetX += v.side == 0 ? back : -back;
      v.targetYaw = v.side == 0 ? 0xC000 : 0x4000;
      break;
    }
    case kCameraSideView: {
      CameraFocus(&v.targetX, &v.targetDepth);
      v.targetDepth = 81.0f;
      float fx = v.targetX;
      if (v.side == 1) fx -= 4.0f;
      // The yaw swings from a half turn by 256 for every 6 yards of focus x: fx 30 gives 0x8000 -
      // 1280 = 31488. The camera's x is then halved.
      v.targetYaw = static_cast<uint16_t>(0x8000 - static_cast<int32_t>(fx / 6.0f * 256.0f));
      v.targetX = fx / 2.0f;
      break;
    }
    case kCameraCorner: {
      CameraFocus(&v.targetX, &v.targetDepth);
      // The corner camera stands 59 yards along x and 48 in depth from the focus, toward the
      // side's corner, at a fixed yaw.
      const float a = v.targetX + v.targetDepth * (1.0f / 131072.0f);
      if (v.side == 1) {
        v.targetDepth = -48.0f;
        v.targetX = a - 59.0f;
        v.targetYaw = 9472;
      } else {
        v.targetDepth = 48.0f;
        v.targetX = a + 59.0f;
        v.targetYaw = 42240;
      }
      break;
    }
    case kCameraFree: {
      float fx = 0, fd = 0;
      CameraFocus(&fx, &fd);
      v.targetPitch = v.saved.pitch;
      v.targetHeight = v.saved.height;
      // The saved offsets are focus minus camera, so subtracting them rebuilds the camera
      // position. When the side has flipped, adding them mirrors the position around the focus, to
      // go with the yaw turned half round.
      if (v.side != v.saved.side) {
        // The play goes the other way: the same view from the other end.
        v.targetYaw = static_cast<uint16_t>(v.saved.yaw - 0x8000);
        v.targetX = fx + v.saved.offsetX;
        v.targetDepth = fd + v.saved.offsetDepth;
      } else {
        v.targetYaw = v.saved.yaw;
        v.targetX = fx - v.saved.offsetX;
        v.targetDepth = fd - v.saved.offsetDepth;
      }
      break;
    }
    default:
      v.targetDepth = 81.0f;
      // The play-over spot takes priority, then the ball in play, then the scrimmage line, because
      // more than one result flag can be set.
      v.targetX = TestResult(s.playResult, kResultPlayOver)     ? Yards(s.nextSpotX)
                  : TestResult(s.playResult, kResultBallInPlay) ? Yards(s.progressX)
                                                                : Yards(s.scrimmageX);
      break;
  }
  v.x = EaseFloat(v.x, v.targetX);
  v.depth = EaseFloat(v.depth, v.targetDepth);
  v.height = EaseFloat(v.height, v.targetHeight);
  v.yaw = EaseAngle(v.yaw, v.targetYaw);
  v.pitch = EaseAngle(v.pitch, v.targetPitch);
  v.roll = EaseAngle(v.roll, v.targetRoll);
  // The view rotation follows the eased yaw, not the target.
  Play().viewRotation = v.yaw;
}

void CameraSnap() {
  CameraFollow();
  CameraValues& v = Camera();
  // CameraFollow has just computed the targets and eased once; copying the targets over makes the
  // camera exact.
  v.x = v.targetX;
  v.depth = v.targetDepth;
  v.height = v.targetHeight;
  v.yaw = v.targetYaw;
  v.pitch = v.targetPitch;
}

void CameraSetUp() {
  CameraValues& v = Camera();
  // Sets the current and target values together, so the snap and later follows have nothing to
  // ease for these.
  auto fixed = [&v](int16_t zoom, uint16_t pitch, float height) {
    v.zoom = zoom;
    v.pitch = v.targetPitch = pitch;
    v.roll = v.targetRoll = 0;
    v.height = v.targetHeight = height;
  };
  switch (v.mode) {
    case kCameraBehindLine: fixed(30, kBehindPitch, 32.0f); break;
    case kCameraFarEnd: fixed(26, kBehindPitch, 32.0f); break;
    case kCameraSideView:
      fixed(22, 4352, 32.0f);
      v.yaw = v.targetYaw = 0x8000;
      break;
    case kCameraCorner: fixed(25, kBehindPitch, 40.0f); break;
    case kCameraFree:
      v.zoom = v.saved.zoom;
      v.roll = v.targetRoll = 0;
      break;
    default: break;
  }
  // The end comes from the low bit of the play direction, flipped for the kickoff formation.
  v.side = Play().playDirection & 1;
  if (PossessionFormation() == kKickoffFormation) v.side ^= 1;
  CameraSnap();
  Play().viewRotation = v.yaw;
  Q3DPanel::last_field_of_view = 0;
  // The drift floor is 80% of the zoom, rounded: 30 gives 24, and 26 gives 21.
  v.zoomBase = static_cast<int16_t>(std::lround(v.zoom * 0.8));
}

void ZoomDrift() {
  CameraValues& v = Camera();
  const PlayState& s = Play();
  const uint8_t phase = s.playPhase;
  // Between the whistle and pause phases, the zoom widens by one every fourth frame; frameCount is
  // not advanced here.
  if (phase >= kPhaseWhistle && phase <= kPhasePause) {
    if (v.frameCount % 4 == 0) ++v.zoom;
  } else if ((s.ballFlags & kBallDead) != 0 && v.zoom > v.zoomBase && phase == kPhaseLive &&
             PossessionFormation() < kFirstKickFormation && v.mode != kCameraFarEnd &&
             v.mode != kCameraCorner) {
    // On a dead ball in the live phase, for non-kicking formations and outside the far-end and
    // corner modes, the zoom narrows by one per call down to zoomBase.
    --v.zoom;
  }
}

void SaveFreeCamera() {
  CameraValues& v = Camera();
  float fx = 0, fd = 0;
  CameraFocus(&fx, &fd);
  v.saved.side = v.side;
  v.saved.pitch = v.pitch;
  v.saved.yaw = v.yaw;
  v.saved.height = v.height;
  // Stored as focus minus camera, which is the form the free case of CameraFollow subtracts back
  // out.
  v.saved.offsetX = fx - v.x;
  v.saved.offsetDepth = fd - v.depth;
  v.saved.zoom = v.zoom;
  v.zoomBase = static_cast<int16_t>(std::lround(v.zoom * 0.8));
}

void CameraKeys(const ControllerState& c) {
  CameraValues& v = Camera();
  MatchState& m = Match().state;
  // The key is ignored during a replay. It toggles the free camera and the pause together.
  // Switching it off saves the view while the mode stays free, so following then uses the saved
  // values.
  if ((c.pressed & pad::kCameraKey) != 0 && m.replayActive == 0) {
    if (m.freeCamera == 0) {
      m.freeCamera = 1;
      m.paused = 1;
      v.mode = kCameraFree;
    } else {
      m.freeCamera = 0;
      m.paused = 0;
      SaveFreeCamera();
    }
  }
  if (m.freeCamera == 0 && m.replayActive == 0) {
    constexpr struct {
      uint16_t key;
      CameraMode mode;
    } kModeKeys[] = {{pad::kF5, kCameraBehindLine},
                     {pad::kF6, kCameraFarEnd},
                     {pad::kF7, kCameraSideView},
                     {pad::kF8, kCameraCorner}};
    // Every pressed mode key is applied in table order, so with several pressed the last one wins.
    for (const auto& k : kModeKeys) {
      if ((c.pressed & k.key) == 0) continue;
      v.mode = k.mode;
      CameraSetUp();
    }
    // In the fixed modes, held buttons do not fly the camera.
    return;
  }
  // The free camera and the replay: the keys fly the camera while held.
  const uint16_t b = c.buttons;
  // Marks movedByHand only when a change actually applies.
  auto move = [&v](bool when, auto&& change) {
    if (!when) return;
    change();
    v.movedByHand = 1;
  };
  move((b & 0x0080) != 0, [&] { v.x += 1.0f; });
  move((b & 0x0010) != 0, [&] { v.x -= 1.0f; });
  move((b & 0x0040) != 0, [&] { v.depth += 1.0f; });
  move((b & 0x0020) != 0, [&] { v.depth -= 1.0f; });
  // The height stops at 100 going up and at 1 going down.
  move((b & 0x0100) != 0 && v.height < 100.0f, [&] { v.height += 1.0f; });
  move((b & 0x0400) != 0 && v.height > 1.0f, [&] { v.height -= 1.0f; });
  // The pitch moves in steps of 256 between 0 and a quarter turn; the yaw wraps freely.
  move((b & pad::kUp) != 0 && v.pitch < 0x4000, [&] { v.pitch = static_cast<uint16_t>(v.pitch + 256); });
  move((b & pad::kDown) != 0 && v.pitch != 0, [&] { v.pitch = static_cast<uint16_t>(v.pitch - 256); });
  move((b & pad::kRight) != 0, [&] { v.yaw = static_cast<uint16_t>(v.yaw + 256); });
  move((b & pad::kLeft) != 0, [&] { v.yaw = static_cast<uint16_t>(v.yaw - 256); });
  // The zoom stays within 8 to 80.
  move((b & pad::kZoomIn) != 0 && v.zoom < 80, [&] { ++v.zoom; });
  move((b & pad::kZoomOut) != 0 && v.zoom > 8, [&] { --v.zoom; });
}

}  // namespace hm
