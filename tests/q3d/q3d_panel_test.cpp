#include "q3d/q3d_panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "framework/field_actor.h"
#include "framework/game_display.h"
#include "host/headless/headless_host.h"
#include "q3d/gm3d_resource.h"
#include "q3d/src/q3d.h"
#include "tests/q3d/view_panel_fixture.h"
#include "tools/writers/art_writers.h"

namespace hm {
namespace {


// A scene actor that keeps the events the view sends it.
class Listener : public SceneActor {
 public:
  int HandleEvent(int kind, int value) override {
    events.push_back({kind, value});
    return 0;
  }
  std::vector<std::pair<int, int>> events;
};

// Pack chunks of the panel tests.
constexpr uint16_t kSquare = 1;     // a flat square model, 10.0 a side, in the x-z plane
constexpr uint16_t kSprites = 2;    // 4 rows x 3 columns of sprites
constexpr uint16_t kPalette = 3;
constexpr uint16_t kFirstCell = 10;  // the sprites' bitmaps, one per cell
constexpr uint8_t kSquareColour = 7;

class Q3DPanelTest : public ViewPanelTest {
 protected:
  void SetUp() override {
    ViewPanelTest::SetUp();
    StartDisplay();
    // The square's colour is matched to the target palette as it loads.
    display_->GamePalette().Target().SetRGB(kSquareColour, 200, 30, 30, 0);

    ModelArt square;
    square.points = {{-5 * kQ3DOne, 0, -5 * kQ3DOne},
                     {5 * kQ3DOne, 0, -5 * kQ3DOne},
                     {5 * kQ3DOne, 0, 5 * kQ3DOne},
                     {-5 * kQ3DOne, 0, 5 * kQ3DOne}};
    square.polygons = {{0, {0, 1, 2, 3}}, {0, {3, 2, 1, 0}}};  // both faces
    square.surfaces = {{0, 0, 200, 30, 30, 0}};
    Put(kSquare, kTagGM3D, ModelChunkData(square));

    SpriteSetArt set;
    set.per_row = 3;
    set.rows = 4;
    set.flags = 2;  // rows by the view direction about y
    set.world_width = 2 * kQ3DOne;
    set.world_height = 2 * kQ3DOne;
    const uint16_t thresholds[3] = {3, 6, 9};
    const uint16_t events[3] = {11, 0, 13};
    for (uint16_t i = 0; i < 12; ++i) {
      Put(kFirstCell + i, kTagPMAP,
          BitmapChunkData({4, 4, 0, 0, 0, std::vector<uint8_t>(16, uint8_t(20 + i))}));
      set.entries.push_back({uint16_t(kFirstCell + i), 0, 1, 0, events[i % 3], thresholds[i % 3]});
    }
    Put(kSprites, kTagSPR3, SpriteSetChunkData(set));
    Palette palette(256);
    Put(kPalette, kTagCMAP, PaletteChunkData(palette));
  }
  Q3DPanel* NewPanel() {
    auto* panel = new Q3DPanel;
    display_->Panels().Append(panel);
    return panel;
  }
  const SPR3Resource& Sprites() {
    return *dynamic_cast<const SPR3Resource*>(display_->GetResource(&refs_[kSprites]));
  }
  uint8_t* Back() { return display_->BackBuffer(); }
  uint8_t BackAt(int x, int y) { return Back()[size_t(y) * 640 + x]; }

  // Descriptors of chunks 0..29 of the test pack.
  std::vector<ResourceRef> refs_ = [] {
    std::vector<ResourceRef> r;
    for (uint16_t i = 0; i < 30; ++i) r.push_back(One(i));
    return r;
  }();
};

TEST_F(Q3DPanelTest, SpriteRowsFollowTheViewDirectionAndColumnsTheFrame) {
  Q3DPanel* panel = NewPanel();
  const SPR3Resource& set = Sprites();
  ASSERT_EQ(set.Rows(), 4);
  struct Case {
    float camera_x, camera_z;
    uint16_t yaw, frame;
    int row, column;
  };
  const Case cases[] = {
      // Camera on +z: the view direction is half a turn from 0.
      {0, 10, 0, 5, 2, 1},
      {0, 10, 0x4000, 5, 3, 1},
      {0, 10, 0x8000, 0, 0, 0},
      {10, 0, 0, 2, 1, 0},
      {10, 0, 0, 3, 1, 1},  // thresholds are "greater than the frame"
      {0, 10, 0, 8, 2, 2},
      {0, 10, 0, 9, 2, 2},  // 9 or more: the last cell
      {0, 10, 0, 500, 2, 2},
      {-10, 0, 0, 6, 3, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.camera_x << " " << c.camera_z << " " << c.yaw << " "
                                    << c.frame);
    SceneActor camera, actor;
    camera.pose.position.Set(c.camera_x, 0, c.camera_z);
    actor.pose.SetAngles(0, c.yaw, 0);
    actor.animation_frame = c.frame;
    uint16_t last = Q3DPanelAttribute::kNoColumn;
    const Q3DSpriteModel* model = panel->PickSpriteFrame(set, actor, &camera, last);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model, set.Element(c.row, c.column)->Model());
    EXPECT_EQ(last, c.column);
  }
}

TEST_F(Q3DPanelTest, AnActorHearsOfACellOnlyWhenTheColumnChanges) {
  Q3DPanel* panel = NewPanel();
  const SPR3Resource& set = Sprites();
  SceneActor camera;
  camera.pose.position.Set(0, 0, 10);
  Listener actor;
  uint16_t last = Q3DPanelAttribute::kNoColumn;
  using Events = std::vector<std::pair<int, int>>;
  auto pick = [&](uint16_t frame, uint16_t yaw) {
    actor.animation_frame = frame;
    actor.pose.SetAngles(0, yaw, 0);
    panel->PickSpriteFrame(set, actor, &camera, last);
  };
  pick(0, 0);  // column 0: event 11
  EXPECT_EQ(actor.events, (Events{{1, 11}}));
  pick(1, 0);  // the same column
  pick(2, 0x4000);  // another row, the same column
  EXPECT_EQ(actor.events, (Events{{1, 11}}));
  pick(4, 0x4000);  // column 1 has no event
  EXPECT_EQ(actor.events, (Events{{1, 11}}));
  EXPECT_EQ(last, 1);
  pick(7, 0);  // column 2: event 13
  pick(8, 0);
  pick(0, 0);  // back to column 0
  EXPECT_EQ(actor.events, (Events{{1, 11}, {1, 13}, {1, 11}}));
}

TEST_F(Q3DPanelTest, CameraMatrixTurnsAboutZThenXThenYThenMoves) {
  Q3DMatrix m;
  BuildCameraMatrix(&m, 1 * kQ3DOne, 2 * kQ3DOne, 3 * kQ3DOne, kQ3DRightAngle, kQ3DRightAngle, 0);
  // x turned about x stays, then about y goes to -z (row-vector rotations).
  Q3DMatrix about_x, about_y, expected;
  Q3DLoadIdentity();
  Q3DRotateX(kQ3DRightAngle);
  Q3DGetMatrix(&about_x);
  Q3DLoadIdentity();
  Q3DRotateY(kQ3DRightAngle);
  Q3DGetMatrix(&about_y);
  Q3DMatMul(about_y, about_x, &expected);  // about x acts first
  expected[12] = 1 * kQ3DOne;
  expected[13] = 2 * kQ3DOne;
  expected[14] = 3 * kQ3DOne;
  EXPECT_EQ(m, expected);

  Pose pose;
  pose.position.Set(1.5f, -2.0f, 0.25f);
  pose.SetAngles(0x4000, 0xFFFF, 0x0100);
  BuildCameraMatrix(&m, pose);
  // -2.0 plus a half, toward zero: one unit short of -2.0.
  BuildCameraMatrix(&expected, 0x18000, -2 * kQ3DOne + 1, 0x4000, 90 * kQ3DOne, 358 * kQ3DOne, 1 * kQ3DOne);
  EXPECT_EQ(m, expected);
  EXPECT_EQ(PoseUnits(-0.5f), 0 - 0x7FFF);  // half up, then toward zero
}

TEST_F(Q3DPanelTest, TheViewDrawsChildrenFromTheCameraWithOneFlush) {
  Q3DPanel* panel = NewPanel();
  ViewCamera camera;
  // 40.0 above the origin, looking straight down.
  camera.pose.position.Set(0, 40, 0);
  camera.pose.SetAngles(0x4000, 0, 0);
  panel->Attach(&camera);
  SceneActor square;
  square.art = &refs_[kSquare];
  panel->AddChild(&square);
  const int16_t level = Q3DGetMatrixStack(kQ3DModelViewStack)->level;

  std::fill(Back(), Back() + 640 * 480, 0);
  panel->Render();
  const uint8_t colour = kSquareColour;
  EXPECT_EQ(BackAt(320, 240), colour);
  EXPECT_EQ(BackAt(5, 5), 0);
  EXPECT_EQ(Q3DQueuedPolygonCount(), 0);
  EXPECT_EQ(Q3DGetMatrixStack(kQ3DModelViewStack)->level, level);

  // Moved off to the right: the square's middle follows.
  square.pose.position.Set(12, 0, 0);
  std::fill(Back(), Back() + 640 * 480, 0);
  panel->Render();
  EXPECT_EQ(BackAt(320, 240), 0);
  EXPECT_EQ(BackAt(320 + 180, 240), colour);

  // Invisible: not drawn. While the kick meter shows nothing is drawn.
  square.visible = 0;
  std::fill(Back(), Back() + 640 * 480, 0);
  panel->Render();
  EXPECT_EQ(BackAt(320 + 180, 240), 0);
  square.visible = 1;
  const uint8_t meterShown = 1;
  Q3DPanel::kick_meter_shown = &meterShown;
  panel->Render();
  EXPECT_EQ(BackAt(320 + 180, 240), 0);
  Q3DPanel::kick_meter_shown = nullptr;
  panel->RemoveChild(&square);
}

TEST_F(Q3DPanelTest, ACameraFieldOfViewRebuildsTheProjectionOnce) {
  Q3DPanel* first = NewPanel();
  Q3DPanel* second = NewPanel();
  Q3DSetProjection(60 * kQ3DOne, Q3DFixed((640LL << 16) / 480), kQ3DOne, 20000 * kQ3DOne);
  const Q3DMatrix sixty = Q3DGetProjection();
  ViewCamera camera;
  camera.field_of_view = 45;
  first->Attach(&camera);
  second->Attach(&camera);
  first->Render();
  const Q3DMatrix fortyfive = Q3DGetProjection();
  EXPECT_NE(fortyfive, sixty);
  EXPECT_EQ(Q3DPanel::last_field_of_view, 45);
  // The second view finds it built: a projection set in between stays.
  Q3DSetProjection(60 * kQ3DOne, Q3DFixed((640LL << 16) / 480), kQ3DOne, 20000 * kQ3DOne);
  second->Render();
  EXPECT_EQ(Q3DGetProjection(), sixty);
  camera.field_of_view = 30;
  second->Render();
  EXPECT_NE(Q3DGetProjection(), sixty);
  EXPECT_EQ(Q3DPanel::last_field_of_view, 30);
}

TEST_F(Q3DPanelTest, ReceiverMarkersRecordWhereTheyWereDrawn) {
  Q3DPanel* panel = NewPanel();
  ViewCamera camera;  // at the origin, looking along +z
  panel->Attach(&camera);
  std::vector<std::unique_ptr<FieldActor>> markers;
  for (int k = 0; k < 5; ++k) {
    markers.push_back(std::make_unique<FieldActor>(0.0f, 0.0f, 0, FieldActor::kFirstReceiverMarker + k));
    markers.back()->art = &refs_[kSquare];
    panel->AddChild(markers.back().get());
  }
  markers[0]->pose.position.Set(0, 0, 50);    // straight ahead: the middle
  markers[1]->pose.position.Set(10, 0, 50);   // to the right
  markers[2]->pose.position.Set(0, 0, -50);   // behind the eye
  markers[3]->visible = 0;                    // not drawn
  markers[4]->art = &refs_[kPalette];         // no model
  panel->Render();
  const auto& s = Q3DPanel::receiver_marker_screen;
  EXPECT_EQ(s[0].x, 0);
  EXPECT_EQ(s[0].y, 0);
  EXPECT_GT(s[1].x, 0);
  EXPECT_EQ(s[2].x, 800 * kQ3DOne);
  EXPECT_EQ(s[2].y, 800 * kQ3DOne);
  EXPECT_EQ(s[3].x, 1);
  EXPECT_EQ(s[3].y, 1);
  EXPECT_EQ(s[4].x, 1);
  EXPECT_EQ(s[4].y, 1);
  // The palette child is named every frame and skipped.
  EXPECT_EQ(Messages(), "Q3DPanel::Render - Unknown Resource\n");
  panel->Render();
  EXPECT_EQ(Messages(), "Q3DPanel::Render - Unknown Resource\n");
  for (auto& m : markers) panel->RemoveChild(m.get());
}

}  // namespace
}  // namespace hm
