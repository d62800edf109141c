// The 3D view: a panel that renders its child actors through the 3D library
// into the display's back buffer.
//
// Each child is a scene actor whose art is a model or a sprite set whose
// picture depends on the view direction and the actor's animation frame.
// The panel places each child by its pose, views the scene from an attached
// camera actor, and draws every child with one depth sort a frame. It also
// records where the five receiver markers land on the screen, for the head-up
// display.
#pragma once

#include <array>
#include <cstdint>

#include "framework/actor.h"
#include "framework/attribute.h"
#include "framework/panel.h"
#include "q3d/spr3_resource.h"
#include "q3d/src/q3d.h"

namespace hm {

// A camera for the 3D view: an actor with a pose and a field of view in whole
// degrees. The match's camera is one.
class ViewCamera : public MovingActor {
 public:
  static constexpr uint16_t kDefaultFieldOfView = 60;
  uint16_t field_of_view = kDefaultFieldOfView;
};

// The panel's record of a child actor: the sprite column drawn last, so the
// actor hears of a new column only when it changes.
class Q3DPanelAttribute : public Attribute {
 public:
  static constexpr uint16_t kNoColumn = 19999;
  explicit Q3DPanelAttribute(Actor* actor) : Attribute(actor) {}
  uint16_t last_column = kNoColumn;
};

// A receiver marker's place on the screen: x from -1.0 at the view's left
// edge to 1.0 at its right, y from -1.0 at the bottom to 1.0 at the top.
struct ScreenPoint {
  Q3DFixed x = 0;
  Q3DFixed y = 0;
};

// A float position as 16.16 (rounded half up, then toward zero).
Q3DFixed PoseUnits(float value);
// A 16-bit turn as whole 16.16 degrees (the fraction of a degree dropped).
Q3DFixed PoseDegrees(uint16_t angle);

// A transform that turns a local point about z, then x, then y, then moves
// it to (x, y, z). Angles in 16.16 degrees.
void BuildCameraMatrix(Q3DMatrix* out, Q3DFixed x, Q3DFixed y, Q3DFixed z, Q3DFixed about_x,
                       Q3DFixed about_y, Q3DFixed about_z);
// The same from a pose.
void BuildCameraMatrix(Q3DMatrix* out, const Pose& pose);

class Q3DPanel : public Panel {
 public:
  static constexpr int kNear = 1;
  static constexpr int kFar = 20000;
  static constexpr int kReceiverMarkers = 5;
  // A marker behind the eye is put here, off every screen.
  static constexpr Q3DFixed kBehindEye = 0x3200000;  // 800.0

  // Draws into the display's back buffer; holds a level of the model-view
  // stack for its life. Until a camera is attached the view looks straight
  // down from 30.0 above the origin.
  Q3DPanel();
  ~Q3DPanel() override;

  void Render() override;
  // The camera; an actor that is no ViewCamera detaches it.
  void Attach(Actor* client) override;
  Attribute* CreateAttribute(Actor* actor) override;
  // Drawn after the view is set and before the children (nothing here).
  virtual void DrawOverlay() {}

  // The target takes the back buffer's size.
  void SyncTargetSize();
  // The projection with that field of view and near and far planes (whole
  // numbers) at the back buffer's aspect.
  void SetProjection(int field_of_view, int near_plane, int far_plane);

  // The sprite of a set for an actor seen from the camera: the row by the
  // view direction about the set's axis, the column by the actor's
  // animation frame. A change of column tells the actor the cell's event.
  // Null when the set has no such cell or its picture is gone.
  const Q3DSpriteModel* PickSpriteFrame(const SPR3Resource& set, SceneActor& actor,
                                        const SceneActor* camera, uint16_t& last_column);

  const Q3DBitmap& RenderTarget() const { return target_; }
  const Q3DMatrix& ViewMatrix() const { return view_; }
  const ViewCamera* Camera() const { return camera_; }

  // Shared by every 3D view.
  // Where each receiver marker was drawn at the last render; (1, 1) in raw
  // units when it was not drawn.
  static std::array<ScreenPoint, kReceiverMarkers> receiver_marker_screen;
  // The kick meter's shown flag, kept by whoever shows the meter (null
  // while nobody does): while it is set the view draws nothing.
  static const uint8_t* kick_meter_shown;
  // The camera field of view the projection was last built with (0: none).
  static uint16_t last_field_of_view;

 private:
  Q3DBitmap target_;
  int cached_width_ = 0;
  Q3DMatrix view_;
  ViewCamera* camera_ = nullptr;
  bool holds_level_ = false;  // a level of the model-view stack is the panel's
};

}  // namespace hm
