/*
 * Renders the panel's scene actors through the 3D library into the display's back buffer.
 * Construction sizes the target, builds the projection and pushes a model-view level that the
 * destructor pops. Each Render resets the marker positions, refreshes the projection on a resize
 * or a camera field-of-view change, and inverts the camera's placement into the view matrix. It
 * then pushes each visible child's placement, draws its model or chosen sprite frame and records
 * receiver-marker screen positions. Last it flushes all queued polygons into the target in one
 * pass and renders the children.
 */
#include "q3d/q3d_panel.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "framework/display.h"
#include "framework/field_actor.h"
#include "framework/log.h"
#include "framework/resource.h"
#include "framework/resource_types.h"
#include "q3d/gm3d_resource.h"

namespace hm {

namespace {

constexpr uint32_t kTagGM2D = ChunkTag("GM2D");

// The view before a camera is attached: 30.0 above the origin, looking down.
constexpr Q3DFixed kStartHeight = 30 * kQ3DOne;

// The receiver marker an actor is (1 to 5), or 0.
int ReceiverMarkerOf(const Actor* actor) {
  // The result is 1-based, so 0 can mean "not a marker"; a null actor never matches.
  for (int k = 0; k < FieldActor::kReceiverMarkerCount; ++k) {
    if (actor != nullptr && FieldActor::receiver_markers[k] == actor) return k + 1;
  }
  return 0;
}

bool LibraryStarted() {
  // Both the model-view stack and the polygon queue must exist before any matrix or draw call is
  // made.
  return Q3DGetMatrixStack(kQ3DModelViewStack) != nullptr && g_q3d.queue != nullptr;
}

}  // namespace

std::array<ScreenPoint, Q3DPanel::kReceiverMarkers> Q3DPanel::receiver_marker_screen{};
const uint8_t* Q3DPanel::kick_meter_shown = nullptr;
// Kept at 0 until a camera's field of view is applied, so the first Render with a camera always
// rebuilds the projection.
uint16_t Q3DPanel::last_field_of_view = 0;

Q3DFixed PoseUnits(float value) {
  // Rounds half up before truncating: 1.5 gives 98304.5 and then 98304, and -0.25 gives -16383.5
  // and then -16383. The clamp keeps huge values in 32 bits.
  const double fixed = std::trunc(double(value) * 65536.0 + 0.5);
  return Q3DFixed(std::clamp(fixed, double(INT32_MIN), double(INT32_MAX)));
}

// Only the top byte of the turn counts, so steps are about 1.4 degrees: 0x4000 gives 64 × 360 >> 8
// = 90, and 0xFFFF gives 358.
Q3DFixed PoseDegrees(uint16_t angle) { return Q3DInt(((angle >> 8) * 360) >> 8); }

void BuildCameraMatrix(Q3DMatrix* out, Q3DFixed x, Q3DFixed y, Q3DFixed z, Q3DFixed about_x,
                       Q3DFixed about_y, Q3DFixed about_z) {
  // The push and pop around this leave the current stack's top untouched. The translation is
  // written into elements 12 to 14 after reading the rotation back, so the position itself is not
  // rotated.
  Q3DPushMatrix();
  Q3DLoadIdentity();
  Q3DRotateY(about_y);
  Q3DRotateX(about_x);
  Q3DRotateZ(about_z);
  Q3DGetMatrix(out);
  (*out)[12] = x;
  (*out)[13] = y;
  (*out)[14] = z;
  Q3DPopMatrix();
}

void BuildCameraMatrix(Q3DMatrix* out, const Pose& pose) {
  BuildCameraMatrix(out, PoseUnits(pose.position.x), PoseUnits(pose.position.y),
                    PoseUnits(pose.position.z), PoseDegrees(pose.angles[0]),
                    PoseDegrees(pose.angles[1]), PoseDegrees(pose.angles[2]));
}

Q3DPanel::Q3DPanel() {
  target_.tag = kQ3DBitmapTag;
  // The target must be sized first because SetProjection takes its aspect from it; cached_width_
  // lets Render notice a resize.
  SyncTargetSize();
  SetProjection(ViewCamera::kDefaultFieldOfView, kNear, kFar);
  cached_width_ = target_.width;
  // The projection no longer is any camera's.
  last_field_of_view = 0;
  // Without the library (no display started it) the view draws nothing.
  if (!LibraryStarted()) return;
  // The pushed level is released by the destructor only when holds_level_ is set, so a panel built
  // without the library pops nothing.
  Q3DSelectMatrixStack(kQ3DModelViewStack);
  Q3DPushMatrix();
  holds_level_ = true;
  BuildCameraMatrix(&view_, 0, kStartHeight, 0, kQ3DRightAngle, 0, 0);
}

Q3DPanel::~Q3DPanel() {
  // A panel outliving the display finds the library stopped.
  if (!holds_level_ || !LibraryStarted()) return;
  Q3DSelectMatrixStack(kQ3DModelViewStack);
  Q3DPopMatrix();
}

void Q3DPanel::SyncTargetSize() {
  if (g_display == nullptr) {
    target_.width = target_.height = target_.pitch = 0;
    target_.pixels = nullptr;
    return;
  }
  target_.width = g_display->Width();
  target_.height = g_display->Height();
  target_.pitch = target_.width;
  target_.pixels = g_display->BackBuffer();
}

void Q3DPanel::SetProjection(int field_of_view, int near_plane, int far_plane) {
  // Width over height in 16.16: 640 by 480 gives (640 << 16) / 480 = 87381, about 1.333. A zero
  // height falls back to 1.0.
  const Q3DFixed aspect =
      target_.height > 0 ? Q3DFixed((int64_t(target_.width) << 16) / target_.height) : kQ3DOne;
  Q3DSetProjection(Q3DInt(field_of_view), aspect, Q3DInt(near_plane), Q3DInt(far_plane));
}

// dynamic_cast gives null for a null client or any other actor type, which clears the camera.
void Q3DPanel::Attach(Actor* client) { camera_ = dynamic_cast<ViewCamera*>(client); }

Attribute* Q3DPanel::CreateAttribute(Actor* actor) {
  return new (std::nothrow) Q3DPanelAttribute(actor);
}

const Q3DSpriteModel* Q3DPanel::PickSpriteFrame(const SPR3Resource& set, SceneActor& actor,
                                                const SceneActor* camera,
                                                uint16_t& last_column) {
  const uint16_t flags = set.Flags();
  const Vector3& a = actor.pose.position;
  // Without a camera the view direction is taken as 0.
  const Vector3 c = camera != nullptr ? camera->pose.position : a;
  uint16_t angle = 0;
  double view = 0.0;
  // The lowest set bit of 1, 2 or 4 picks the axis. With none set, both the angle and the view
  // direction stay 0.
  if (flags & 1) {
    angle = actor.pose.angles[0];
    view = std::atan2(double(c.z) - a.z, double(c.y) - a.y);
  } else if (flags & 2) {
    angle = actor.pose.angles[1];
    view = std::atan2(double(c.x) - a.x, double(c.z) - a.z);
  } else if (flags & 4) {
    angle = actor.pose.angles[2];
    view = std::atan2(double(c.y) - a.y, double(c.x) - a.x);
  }
  // Maps atan2's -π..π onto a 16-bit turn: 0 becomes 32768, and π becomes 65536, which wraps to 0.
  const uint16_t turn =
      uint16_t(int32_t((view + 3.141592654) * 0.15915494307111402 * 65536.0));
  const int row = FractionToIndexRounded(uint16_t(angle - turn), set.Rows());
  const SpriteElement* cells = set.Row(row);
  if (cells == nullptr || set.PerRow() == 0) return nullptr;
  uint16_t column = uint16_t(set.PerRow() - 1);
  // The column is the first cell whose word5 exceeds the frame, else the last. With word5 values
  // 4, 8, 12, frame 5 picks column 1 and frame 20 picks column 2.
  for (uint16_t i = 0; i < set.PerRow(); ++i) {
    if (cells[i].word5 > actor.animation_frame) {
      column = i;
      break;
    }
  }
  const SpriteElement& cell = cells[column];
  // last_column starts at kNoColumn, so the first pick counts as a change; it is updated even when
  // the cell's word4 is 0 and no event fires.
  if (column != last_column) {
    if (cell.word4 != 0) actor.HandleEvent(1, cell.word4);
    last_column = column;
  }
  return cell.Model();
}

void Q3DPanel::Render() {
  // Markers not drawn this frame keep (1, 1) raw, even when the kick meter or a stopped library
  // ends the render here.
  for (ScreenPoint& p : receiver_marker_screen) p = {1, 1};
  if ((kick_meter_shown != nullptr && *kick_meter_shown != 0) || !LibraryStarted()) return;
  if (g_display != nullptr && g_display->Width() != cached_width_) {
    SyncTargetSize();
    SetProjection(ViewCamera::kDefaultFieldOfView, kNear, kFar);
    cached_width_ = target_.width;
  }
  if (camera_ != nullptr) {
    if (camera_->field_of_view != last_field_of_view) {
      SetProjection(camera_->field_of_view, kNear, kFar);
      last_field_of_view = camera_->field_of_view;
    }
    Q3DMatrix camera_matrix;
    BuildCameraMatrix(&camera_matrix, camera_->pose);
    // The view is the inverse of the camera's placement; without a camera, the view set by the
    // constructor stays.
    Q3DInvertRigid(camera_matrix, &view_);
  }

  Q3DSelectMatrixStack(kQ3DModelViewStack);
  // The view matrix is pushed under every child's placement and popped after the loop.
  Q3DPushMatrix();
  Q3DMultMatrix(view_);
  DrawOverlay();
  AttributeList::Iterator it(Attributes());
  while (Attribute* attribute = it.Next()) {
    const Resource* resource = ResourceForChild(attribute);
    auto* actor = dynamic_cast<SceneActor*>(attribute->actor);
    if (resource == nullptr || actor == nullptr) continue;
    const Q3DModel* model = nullptr;
    const uint32_t type = resource->Type();
    if (type == kTagGM3D) {
      const auto* mesh = dynamic_cast<const GM3DResource*>(resource);
      model = mesh != nullptr ? mesh->Model() : static_cast<const Q3DModel*>(resource->Data());
    } else if (type == kTagGM2D) {
      model = static_cast<const Q3DModel*>(resource->Data());
    } else if (type == kTagSPR3) {
      const auto* set = dynamic_cast<const SPR3Resource*>(resource);
      auto* record = static_cast<Q3DPanelAttribute*>(attribute);
      // The last column lives on each child's attribute, so every actor tracks its own frame
      // changes.
      if (set != nullptr) model = PickSpriteFrame(*set, *actor, camera_, record->last_column);
    } else if (type == kTagPMAP) {
      // A plain picture is no sprite set: nothing of this program draws one
      // in the 3D view.
    } else {
      LogInfo("Q3DPanel::Render - Unknown Resource");
    }
    // A sprite's column event has already fired by here, even for an invisible actor.
    if (model == nullptr || actor->visible == 0) continue;

    Q3DMatrix placement;
    BuildCameraMatrix(&placement, actor->pose);
    Q3DPushMatrix();
    Q3DMultMatrix(placement);
    if (const int k = ReceiverMarkerOf(actor)) {
      Q3DMatrix m;
      // The current matrix's translation is the actor's origin in view space, and that point is
      // projected. A depth of 0 puts the marker at kBehindEye, off the screen.
      Q3DGetMatrix(&m);
      Q3DProjectedPoint p;
      Q3DProjectPoint({m[12], m[13], m[14]}, &p);
      receiver_marker_screen[size_t(k - 1)] =
          p.depth != 0 ? ScreenPoint{p.x, p.y} : ScreenPoint{kBehindEye, kBehindEye};
    }
    Q3DDrawModel(model);
    Q3DPopMatrix();
  }
  Q3DPopMatrix();
  // Everything queued above is sorted and drawn here, once a frame; the children are rendered
  // after this flush.
  Q3DFlushPolygons(target_, 1);
  RenderChildren();
}

}  // namespace hm
