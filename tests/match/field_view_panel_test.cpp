#include "match/field_view_panel.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/game_display.h"
#include "framework/panel_factory.h"
#include "host/headless/headless_host.h"
#include "match/match_state.h"
#include "playbook/play_setup.h"
#include "q3d/spr3_resource.h"
#include "q3d/src/q3d.h"
#include "tests/q3d/view_panel_fixture.h"
#include "tools/writers/art_writers.h"

namespace hm {
namespace {

constexpr Q3DFixed kOne = kQ3DOne;
constexpr uint32_t kTagCMAPChunk = kTagCMAP;

// Stand-in art for the field view, laid out the way the stadium packs are:
// every pals.out chunk k a palette whose entry i is (k, i, 77), so a test
// can read which chunk and entry each display entry came from; stads.out
// chunk 0 the base palette (255, i, 0) and refs.pak chunk 0 (250, i, 1).
uint32_t PieceEntry(int chunk, int i) { return MakePaletteEntry(uint8_t(chunk), uint8_t(i), 77); }
uint32_t BaseEntry(int i) { return MakePaletteEntry(255, uint8_t(i), 0); }
uint32_t RefereeEntry(int i) { return MakePaletteEntry(250, uint8_t(i), 1); }

std::vector<uint8_t> PaletteOf(uint32_t (*entry)(int chunk, int i), int chunk) {
  Palette p(256);
  for (int i = 0; i < 256; ++i) p.SetEntry(i, entry(chunk, i));
  return PaletteChunkData(p);
}

// Flat-coloured quads as a model: each {corners, colour}.
struct Face {
  std::array<std::array<float, 3>, 4> corners;
  std::array<uint8_t, 3> rgb;
};
ModelArt Faces(const std::vector<Face>& faces) {
  ModelArt art;
  for (const Face& f : faces) {
    const uint16_t first = uint16_t(art.points.size());
    for (const auto& c : f.corners) {
      art.points.push_back({Q3DFixed(c[0] * kOne), Q3DFixed(c[1] * kOne), Q3DFixed(c[2] * kOne)});
    }
    const uint16_t surface = uint16_t(art.surfaces.size());
    art.surfaces.push_back({0, 0, f.rgb[0], f.rgb[1], f.rgb[2], 0});
    art.polygons.push_back({surface, {first, uint16_t(first + 1), uint16_t(first + 2),
                                      uint16_t(first + 3)}});
  }
  return art;
}

class FieldViewPanelTest : public ViewPanelTest {
 protected:
  void SetUp() override {
    ViewPanelTest::SetUp();
    Match().Reset();
    Playbooks().sides[0].clubIndex = 3;
    Playbooks().sides[1].clubIndex = 28;
    for (int k = 0; k < 102; ++k) ASSERT_TRUE(pals_.SetChunk(uint32_t(k), kTagCMAPChunk, PaletteOf(PieceEntry, k), false));
    ASSERT_TRUE(refs_.SetChunk(0, kTagCMAP, PaletteOf([](int, int i) { return RefereeEntry(i); }, 0), false));
    ASSERT_TRUE(stads_.SetChunk(0, kTagCMAP, PaletteOf([](int, int i) { return BaseEntry(i); }, 0), false));
  }
  void TearDown() override {
    ViewPanelTest::TearDown();
    Match().Reset();
    Playbooks().sides[0].clubIndex = 0;
    Playbooks().sides[1].clubIndex = 0;
  }

  void WritePacks() {
    const std::filesystem::path art = root_ / "game" / "win95" / "art";
    ASSERT_TRUE(pals_.Write(art / "pals.out"));
    ASSERT_TRUE(refs_.Write(art / "refs.pak"));
    ASSERT_TRUE(stads_.Write(art / "stads.out"));
    ASSERT_TRUE(players_.Write(art / "players.pak"));
    StartDisplay();
  }

  FieldViewPanel* NewFieldView(PanelId id = panel_id::kFieldView) {
    Panel* panel = display_->CreatePanel(id);
    return dynamic_cast<FieldViewPanel*>(panel);
  }

  const Palette& Shown() { return display_->GamePalette().Current(); }

  PackWriter pals_, refs_, stads_, players_;
};

TEST(FieldViewTablesTest, LightingByWeatherQuarterAndSet) {
  struct Case {
    uint8_t set;
    int weather, quarter;
    uint16_t chunk;
  };
  const Case cases[] = {
      {1, 0, 1, 60}, {1, 0, 2, 61}, {1, 1, 3, 63}, {1, 2, 4, 65}, {1, 2, 1, 64},
      {0, 0, 1, 66}, {0, 1, 2, 69}, {0, 2, 4, 71}, {0, 2, 5, 71}, {0, 0, 0, 66},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LightingChunk(c.set, c.weather, c.quarter), c.chunk)
        << int(c.set) << " " << c.weather << " " << c.quarter;
  }
  // Clubs 28 and 29 play in the same stadium.
  EXPECT_EQ(kClubLightingSets[28].stadiumModel, 144);
  EXPECT_EQ(kClubLightingSets[29].stadiumModel, 144);
  EXPECT_EQ(FieldViewPanel::OverlaysOfClub(28)[1], FieldViewPanel::OverlaysOfClub(29)[1]);
  EXPECT_EQ(FieldViewPanel::OverlaysOfClub(28)[0]->chunk_index, 76);
  EXPECT_EQ(FieldViewPanel::OverlaysOfClub(28)[2], nullptr);
  EXPECT_EQ(FieldViewPanel::OverlaysOfClub(200)[1], nullptr);
}

TEST_F(FieldViewPanelTest, ShowingTheViewBuildsTheMatchPalette) {
  WritePacks();
  RegisterFieldViewPanels();
  struct Case {
    uint8_t visitor, home;
    int weather, quarter;
    int visitor_chunk, home_chunk, stadium_chunk, lighting_chunk;
  };
  const Case cases[] = {
      {3, 28, 0, 1, 42, 33, 82, 66},   // between two clubs other than 5: first colours
      {5, 29, 2, 4, 54, 52, 74, 71},   // a visiting 5: its second colours; snow late
      {5, 29, 2, 5, 54, 52, 74, 71},   // overtime as the fourth quarter
      {0, 5, 1, 2, 53, 54, 76, 63},    // at home club 5 the visitor's second colours
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.home));
    Playbooks().sides[0].clubIndex = c.visitor;
    Playbooks().sides[1].clubIndex = c.home;
    Match().options[kOptionWeather] = uint8_t(c.weather);
    Match().state.quarter = int16_t(c.quarter);
    FieldViewPanel* view = NewFieldView();
    ASSERT_NE(view, nullptr);
    display_->SetCursorVisible(true);
    view->Show(1);
    EXPECT_TRUE(view->IsVisible());
    EXPECT_FALSE(display_->CursorVisible());
    const Palette& p = Shown();
    for (int i = 0; i < 256; ++i) {
      uint32_t expected = BaseEntry(i);
      if (i >= 32 && i <= 47) expected = PieceEntry(c.stadium_chunk, i);
      if (i >= 48 && i <= 95) expected = PieceEntry(c.visitor_chunk, i);
      if (i >= 96 && i <= 143) expected = PieceEntry(c.home_chunk, i - 48);
      if (i >= 144 && i <= 175) expected = PieceEntry(c.lighting_chunk, i);
      ASSERT_EQ(p.GetEntry(i), expected) << i;
    }
    EXPECT_EQ(display_->GamePalette().Target().GetEntry(100), p.GetEntry(100));
    view->Show(0);
    EXPECT_FALSE(view->IsVisible());
    display_->DeletePanel(view);
  }
  // Only the overlay models, which this test leaves out, were missing.
  EXPECT_EQ(Messages().find("pals.out"), std::string::npos);
}

TEST_F(FieldViewPanelTest, TheRefereePaletteIsTakenOncePerRequest) {
  WritePacks();
  RegisterFieldViewPanels();
  FieldViewPanel* view = NewFieldView(panel_id::kFieldView3);
  ASSERT_NE(view, nullptr);
  Match().state.paletteRequest = 1;
  view->Show(1);
  EXPECT_EQ(Match().state.paletteRequest, 0);
  for (int i = 0; i < 32; ++i) ASSERT_EQ(Shown().GetEntry(i), RefereeEntry(i)) << i;
  EXPECT_EQ(Shown().GetEntry(32), PieceEntry(82, 32));
  view->Show(1);
  for (int i = 0; i < 32; ++i) ASSERT_EQ(Shown().GetEntry(i), BaseEntry(i)) << i;
}

TEST_F(FieldViewPanelTest, TheFactoryGivesTheHomeClubsFieldAndStadium) {
  // The field (76), club 28's stadium (144); other chunks hold other models.
  auto square = [](float size, uint8_t red) {
    return ModelChunkData(Faces({{{{{-size, 0, -size}, {size, 0, -size}, {size, 0, size},
                                    {-size, 0, size}}},
                                  {red, 0, 0}}}));
  };
  ASSERT_TRUE(stads_.SetChunk(76, kTagGM3D, square(50, 10), false));
  ASSERT_TRUE(stads_.SetChunk(144, kTagGM3D, square(60, 20), false));
  ASSERT_TRUE(stads_.SetChunk(199, kTagGM3D, square(70, 30), false));
  WritePacks();
  RegisterFieldViewPanels();
  for (PanelId id : {panel_id::kFieldView, panel_id::kFieldView2, panel_id::kFieldView3}) {
    SCOPED_TRACE(id);
    FieldViewPanel* view = NewFieldView(id);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->Overlay(0), nullptr);
    ASSERT_NE(view->Overlay(1), nullptr);
    EXPECT_EQ(view->Overlay(0)->radius, Q3DVecLength({50 * kOne, 0, 50 * kOne}));
    EXPECT_EQ(view->Overlay(1)->radius, Q3DVecLength({60 * kOne, 0, 60 * kOne}));
    EXPECT_EQ(view->Overlay(2), nullptr);
    display_->DeletePanel(view);
  }
  // A stadium chunk that is missing leaves that overlay out.
  Playbooks().sides[1].clubIndex = 3;  // stadium chunk 7, not written
  FieldViewPanel* view = NewFieldView();
  ASSERT_NE(view, nullptr);
  EXPECT_NE(view->Overlay(0), nullptr);
  EXPECT_EQ(view->Overlay(1), nullptr);
}

// The overlays are flushed before the children: a child behind the field
// still lies on top of it.
TEST_F(FieldViewPanelTest, OverlaysLieBeneathEveryActor) {
  // The field: a near square straight below the camera; the child: a square
  // farther down, beneath the field in space.
  ASSERT_TRUE(stads_.SetChunk(76, kTagGM3D,
                              ModelChunkData(Faces({{{{{-20, 0, -20}, {-20, 0, 20}, {20, 0, 20},
                                                       {20, 0, -20}}},
                                                     {0, 200, 0}}})),
                              false));
  ASSERT_TRUE(players_.SetChunk(0, kTagGM3D,
                                ModelChunkData(Faces({{{{{-3, 0, -3}, {-3, 0, 3}, {3, 0, 3},
                                                         {3, 0, -3}}},
                                                       {0, 0, 200}}})),
                                false));
  WritePacks();
  display_->GamePalette().Target().SetRGB(200, 0, 200, 0, 0);
  display_->GamePalette().Target().SetRGB(201, 0, 0, 200, 0);
  static const ResourceRef kChild{ResourceRef::kOneChunk, 0, "game/win95/art/players.pak"};
  static const ResourceRef* const kOverlays[] = {FieldViewPanel::OverlaysOfClub(28)[0], nullptr};
  FieldViewPanel* view = new FieldViewPanel(nullptr, kOverlays);
  display_->Panels().Append(view);
  ViewCamera camera;
  camera.pose.position.Set(0, 30, 0);
  camera.pose.SetAngles(0x4000, 0, 0);
  view->Attach(&camera);
  SceneActor child;
  child.art = &kChild;
  child.pose.position.Set(0, -10, 0);
  view->AddChild(&child);
  view->Render();
  const uint8_t* back = display_->BackBuffer();
  EXPECT_EQ(back[240 * 640 + 320], 201);  // the child
  EXPECT_EQ(back[240 * 640 + 420], 200);  // the field around it
  // While the match shows its kick meter the field is not drawn at all.
  std::fill(display_->BackBuffer(), display_->BackBuffer() + 640 * 480, uint8_t{0});
  Match().kickMeter.shown = 1;
  view->Render();
  EXPECT_EQ(back[240 * 640 + 320], 0);
  EXPECT_EQ(back[240 * 640 + 420], 0);
  Match().kickMeter.shown = 0;
  view->Render();
  EXPECT_EQ(back[240 * 640 + 320], 201);
  view->RemoveChild(&child);
}

// --- a stand-in scene ---------------------------------------------------------

// Palette entries of the stand-in art (the pals.out pieces fill their ranges
// with ramps as the generated art will).
constexpr uint8_t kGrass = 150;   // lighting range: grass greens 144..175
constexpr uint8_t kLine = 250;    // base palette: white
constexpr uint8_t kSkin = 251;
constexpr uint8_t kHelmet = 252;

// u runs across the field, v along it: a tile's first row is its yard line.
uint8_t GrassTexel(int x, int y) {
  if (y < 1 || x < 1) return kLine;
  return uint8_t(kGrass + ((y / 8 + x / 16) % 2) * 4);
}

// A 12 x 24 player: helmet, jersey in the club range, skin, legs.
BitmapArt PlayerPicture(uint8_t jersey) {
  BitmapArt art{12, 24, 6, 23, 0, std::vector<uint8_t>(12 * 24, 0)};
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 12; ++x) {
      uint8_t c = 0;
      if (y < 5 && x >= 3 && x < 9) c = kHelmet;
      else if (y >= 5 && y < 14 && x >= 1 && x < 11) c = uint8_t(jersey + (x == 5 || x == 6 ? 4 : 0));
      else if (y >= 14 && y < 24 && (x == 3 || x == 4 || x == 7 || x == 8)) c = kSkin;
      art.pixels[size_t(y) * 12 + x] = c;
    }
  }
  return art;
}

TEST_F(FieldViewPanelTest, AStandInSceneFromThreeCameras) {
  // Palettes: the pieces as ramps, so the shown colours read as a scene.
  Palette base(256);
  base.SetRGB(kLine, 240, 240, 240, 0);
  base.SetRGB(kSkin, 200, 150, 110, 0);
  base.SetRGB(kHelmet, 230, 200, 40, 0);
  base.SetRGB(0, 0, 0, 0, 0);
  for (int i = 176; i < 250; ++i) base.SetRGB(i, 90, 120, uint8_t(std::min(255, i)), 0);
  ASSERT_TRUE(stads_.SetChunk(0, kTagCMAP, PaletteChunkData(base), false));
  for (int k = 0; k < 102; ++k) {
    Palette piece(256);
    for (int i = 32; i < 48; ++i) piece.SetRGB(i, uint8_t(60 + 8 * (i - 32)), uint8_t(60 + 8 * (i - 32)), 70, 0);
    for (int i = 48; i < 96; ++i) {
      const int level = 80 + (i - 48) * 3;
      // Even chunks red clubs, odd chunks blue ones.
      piece.SetRGB(i, k % 2 ? 30 : uint8_t(level), 30, k % 2 ? uint8_t(level) : 30, 0);
    }
    for (int i = 144; i < 176; ++i) piece.SetRGB(i, 20, uint8_t(70 + 4 * (i - 144)), 30, 0);
    ASSERT_TRUE(pals_.SetChunk(uint32_t(k), kTagCMAP, PaletteChunkData(piece), false));
  }
  // The field: a textured 120 x 54 yard field of 10-yard tiles, x along it.
  BitmapArt grass{32, 32, 0, 0, 0, std::vector<uint8_t>(32 * 32)};
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) grass.pixels[size_t(y) * 32 + x] = GrassTexel(x, y);
  }
  ASSERT_TRUE(stads_.SetChunk(1, kTagPMAP, BitmapChunkData(grass), false));
  ModelArt field;
  for (int i = 0; i < 12; ++i) {
    const float x0 = -60.0f + 10.0f * i, x1 = x0 + 10.0f;
    const uint16_t first = uint16_t(field.points.size());
    for (auto [x, z] : {std::pair{x0, -27.0f}, {x0, 27.0f}, {x1, 27.0f}, {x1, -27.0f}}) {
      field.points.push_back({Q3DFixed(x * kOne), 0, Q3DFixed(z * kOne)});
    }
    field.polygons.push_back({0, {first, uint16_t(first + 1), uint16_t(first + 2), uint16_t(first + 3)}});
  }
  field.surfaces = {{1, 1, 0, 0, 0, 0}};
  ASSERT_TRUE(stads_.SetChunk(76, kTagGM3D, ModelChunkData(field), false));
  // The stadium: four banks of stands around the field, facing in.
  std::vector<Face> stands;
  const std::array<uint8_t, 3> grey{140, 140, 150}, dark{90, 90, 100};
  stands.push_back({{{{-70, 0, 35}, {-70, 20, 55}, {70, 20, 55}, {70, 0, 35}}}, grey});
  stands.push_back({{{{70, 0, -35}, {70, 20, -55}, {-70, 20, -55}, {-70, 0, -35}}}, grey});
  stands.push_back({{{{70, 0, 35}, {90, 20, 55}, {90, 20, -55}, {70, 0, -35}}}, dark});
  stands.push_back({{{{-70, 0, -35}, {-90, 20, -55}, {-90, 20, 55}, {-70, 0, 35}}}, dark});
  ASSERT_TRUE(stads_.SetChunk(144, kTagGM3D, ModelChunkData(Faces(stands)), false));

  // Players: one sprite set per side, the ball a small model.
  for (uint16_t side = 0; side < 2; ++side) {
    ASSERT_TRUE(players_.SetChunk(10 + side, kTagPMAP,
                                  BitmapChunkData(PlayerPicture(side == 0 ? 60 : 108)), false));
    SpriteSetArt set;
    set.per_row = 1;
    set.rows = 1;
    set.flags = 0x42;
    set.world_width = -kOne;
    set.world_height = -kOne;
    set.scale = kOne / 10;
    set.entries = {{uint16_t(10 + side), 0, 0, 0, 0, 0xFFFF}};
    ASSERT_TRUE(players_.SetChunk(side, kTagSPR3, SpriteSetChunkData(set), false));
  }
  const std::array<uint8_t, 3> brown{120, 70, 30};
  ASSERT_TRUE(players_.SetChunk(2, kTagGM3D,
                                ModelChunkData(Faces({{{{{-0.4f, 0.3f, 0}, {0, 0.6f, 0},
                                                         {0.4f, 0.3f, 0}, {0, 0, 0}}},
                                                       brown},
                                                      {{{{0, 0, 0}, {0.4f, 0.3f, 0},
                                                         {0, 0.6f, 0}, {-0.4f, 0.3f, 0}}},
                                                       brown}})),
                                false));
  WritePacks();
  RegisterFieldViewPanels();
  FieldViewPanel* view = NewFieldView();
  ASSERT_NE(view, nullptr);
  view->Show(1);

  static const ResourceRef kSides[2] = {{ResourceRef::kOneChunk, 0, "game/win95/art/players.pak"},
                                        {ResourceRef::kOneChunk, 1, "game/win95/art/players.pak"}};
  static const ResourceRef kBall{ResourceRef::kOneChunk, 2, "game/win95/art/players.pak"};
  std::vector<std::unique_ptr<SceneActor>> actors;
  for (int side = 0; side < 2; ++side) {
    for (int i = 0; i < 11; ++i) {
      auto a = std::make_unique<SceneActor>();
      const float depth = side == 0 ? -1.5f - (i % 3) * 3.0f : 1.5f + (i % 3) * 3.0f;
      a->pose.position.Set(depth, 0, -12.0f + 2.4f * i);
      a->art = &kSides[side];
      view->AddChild(a.get());
      actors.push_back(std::move(a));
    }
  }
  auto ball = std::make_unique<SceneActor>();
  ball->art = &kBall;
  ball->pose.position.Set(-0.5f, 0, 0);
  view->AddChild(ball.get());

  ViewCamera camera;
  view->Attach(&camera);
  struct Pose3 {
    const char* name;
    float x, y, z;
    uint16_t pitch, yaw;
    uint16_t zoom;
  };
  const Pose3 poses[] = {
      {"behind_the_line", -34, 9, 0, 0x0A00, 0x4000, 30},
      {"side", 0, 32, -60, 0x1500, 0, 25},
      {"corner", -55, 28, -45, 0x1000, 0x2000, 30},
  };
  const std::filesystem::path folder = std::filesystem::path(HM_CAPTURE_DIR) / "field_view";
  std::filesystem::create_directories(folder);
  for (const Pose3& p : poses) {
    SCOPED_TRACE(p.name);
    camera.pose.position.Set(p.x, p.y, p.z);
    camera.pose.SetAngles(p.pitch, p.yaw, 0);
    camera.field_of_view = p.zoom;
    // The first present after a palette change sends black, the next the
    // palette.
    display_->Update();
    display_->Update();
    const host::CapturedFrame& frame = host_.LastFrame();
    std::string error;
    ASSERT_TRUE(host::SavePng(frame, (folder / (std::string(p.name) + ".png")).string(), &error))
        << error;
    // Grass, the two clubs' jerseys and the helmets are all on screen.
    int grass = 0, visitors = 0, home = 0, helmets = 0;
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        const uint8_t c = frame.At(x, y);
        grass += c >= 144 && c < 176;
        visitors += c >= 48 && c < 96;
        home += c >= 96 && c < 144;
        helmets += c == kHelmet;
      }
    }
    EXPECT_GT(grass, 640 * 480 / 10);
    EXPECT_GT(visitors, 50);
    EXPECT_GT(home, 50);
    EXPECT_GT(helmets, 20);
  }
  for (auto& a : actors) view->RemoveChild(a.get());
  view->RemoveChild(ball.get());
  view->Attach(nullptr);
}

}  // namespace
}  // namespace hm
